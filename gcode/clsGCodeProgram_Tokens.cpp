// Cutting a program line into tokens, and collecting the errors of a line or a pass.
#include "gcode/clsGCodeProgram.h"

#include "gcode/PlainText.h"
#include "gcode/ReusedString.h"

namespace velumo {

namespace {
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
bool isSeparator(QChar c)
{
    return c == u'.' || c == u',';
}
QChar capital(QChar c)
{
    return QChar(plain::capital(c.unicode()));
}

void appendNumberDigits(QString &out, QStringView digits, bool keepSeparators,
                        const QString &decimal)
{
    // Runs of digits go in whole; a separator becomes the user's decimal point, or (in a number
    // without a sign) is left out unless it is that point.
    qsizetype run = 0;
    for (qsizetype k = 0; k < digits.size(); ++k) {
        const QChar d = digits[k];
        if (isDigit(d))
            continue;
        appendInPlace(out, digits.mid(run, k - run));
        if (keepSeparators || (decimal.size() == 1 && decimal[0] == d))
            appendInPlace(out, decimal);
        run = k + 1;
    }
    appendInPlace(out, digits.mid(run));
}

} // namespace

void clsGCodeProgram::GetTokens()
{
    InitParse();
    // The words are the runs between blanks and tabs. The place in the line is a full-size
    // index: a line longer than the 16-bit position is still read to its end, never outside.
    const QStringView line(sCurLine);
    const qsizetype size = line.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype at = 0;
    while (at < size) {
        while (at < size && blank(line[at]))
            ++at;
        const qsizetype start = at;
        while (at < size && !blank(line[at]))
            ++at;
        if (at > start)
            MakeTokens(line.sliced(start, at - start));
        // A full line keeps only its first lost token: the words after it change nothing.
        if (nNextToken > MaxTokens && !sDroppedToken.isEmpty())
            break;
    }
    nCharPos = qint16(qMin(size + 1, qsizetype(32767)));
    fEndOfLine = true;
    if (!fDebug)
        return;
    sDebugText = QStringLiteral("tokens: \r\n");
    for (int i = 1; i < nNextToken; ++i)
        sDebugText += sToken[i] + u':';
    if (IsMyFormShown())
        m_panes->setCompiledText(m_panes->compiledText() + QStringLiteral("\r\n") + sDebugText);
}

void clsGCodeProgram::InitParse()
{
    sCompiledLine.clear();
    nCharPos = 1;
    fEndOfLine = false;
    // Only the slots below the next free one are ever filled.
    for (int i = 1; i < nNextToken && i < int(sToken.size()); ++i)
        emptyKeepingBuffer(sToken[i]);
    nNextToken = 1;
    nRuleDepth = 0;
    sDroppedToken.clear();
}

void clsGCodeProgram::EatWhite()
{
    const QStringView line(sCurLine);
    while (nCharPos <= line.size() && (line[nCharPos - 1] == u' ' || line[nCharPos - 1] == u'\t'))
        ++nCharPos;
    if (nCharPos > line.size())
        fEndOfLine = true;
}

QStringView clsGCodeProgram::nextWord()
{
    const QStringView line(sCurLine);
    const int start = nCharPos;
    while (nCharPos <= line.size() && line[nCharPos - 1] != u' ' && line[nCharPos - 1] != u'\t')
        ++nCharPos;
    if (nCharPos > line.size())
        fEndOfLine = true;
    return line.mid(start - 1, nCharPos - start);
}

QString clsGCodeProgram::GetText()
{
    return nextWord().toString();
}

void clsGCodeProgram::MakeTokens(QStringView ttext)
{
    // Capitals of other scripts may change a word's length: those words are cut after a full
    // conversion; plain ASCII ones are cut in place.
    if (plain::isAscii(ttext))
        appendWordTokens(ttext);
    else
        appendWordTokens(ttext.toString().toUpper());
}

void clsGCodeProgram::appendWordTokens(QStringView word)
{
    const int length = int(word.size());
    int i = 0;
    while (i < length) {
        const QChar c = capital(word[i]);
        qint16 kind = 3;
        int next = i + 1;
        enum class Shape { Single, SignedNumber, Number } shape = Shape::Single;
        if (c >= u'A' && c <= u'Z') {
            kind = 1;
        } else if (c == u'-' && i + 1 < length && isDigit(word[i + 1])) {
            next = i + 2;
            while (next < length && (isDigit(word[next]) || isSeparator(word[next])))
                ++next;
            kind = 2;
            shape = Shape::SignedNumber;
        } else if (isDigit(c) || isSeparator(c)) {
            next = i;
            while (next < length && (isDigit(word[next]) || isSeparator(word[next])))
                ++next;
            kind = 2;
            shape = Shape::Number;
        }
        const auto fill = [&](QString &out) {
            switch (shape) {
            case Shape::Single:
                appendInPlace(out, c);
                break;
            case Shape::SignedNumber:
                appendInPlace(out, u'-');
                appendInPlace(out, word[i + 1]);
                appendNumberDigits(out, word.mid(i + 2, next - i - 2), true, sDecimal);
                break;
            case Shape::Number:
                appendNumberDigits(out, word.mid(i, next - i), false, sDecimal);
                break;
            }
        };
        if (nNextToken > MaxTokens) {
            // The line is cut at its last slot; the first lost token is kept for the report.
            if (sDroppedToken.isEmpty()) {
                fill(sDroppedToken);
                if (sDroppedToken.isEmpty()) // separators only: the text as written
                    sDroppedToken = word.mid(i, next - i).toString();
            }
            return;
        }
        fill(sToken[nNextToken]);
        nTokenType[nNextToken] = kind;
        ++nNextToken;
        i = next;
    }
}

void clsGCodeProgram::ErrHandler(const QString &eText)
{
    if (!IsMyFormShown() || fSilent || fDontSetErrRef)
        return;
    if (!m_panes->errorsText().isEmpty())
        return;
    m_panes->setErrorsText(eText);
}

void clsGCodeProgram::AddErr(const QString &eText)
{
    if (!IsMyFormShown() || fSilent || fDontSetErrRef)
        return;
    m_panes->setErrorsText(m_panes->errorsText() + eText);
}

} // namespace velumo
