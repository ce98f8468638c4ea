// Cutting a program line into tokens, and collecting the errors of a line or a pass.
#include "gcode/clsGCodeProgram.h"

namespace velumo {

void clsGCodeProgram::GetTokens()
{
    InitParse();
    while (!fEndOfLine) {
        EatWhite();
        MakeTokens(GetText());
    }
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
    for (QString &slot : sToken)
        slot.clear();
    nNextToken = 1;
    nRuleDepth = 0;
    sDroppedToken.clear();
}

void clsGCodeProgram::EatWhite()
{
    while (nCharPos <= sCurLine.size()
           && (sCurLine[nCharPos - 1] == u' ' || sCurLine[nCharPos - 1] == u'\t'))
        ++nCharPos;
    if (nCharPos > sCurLine.size())
        fEndOfLine = true;
}

QString clsGCodeProgram::GetText()
{
    const int start = nCharPos;
    while (nCharPos <= sCurLine.size() && sCurLine[nCharPos - 1] != u' '
           && sCurLine[nCharPos - 1] != u'\t')
        ++nCharPos;
    if (nCharPos > sCurLine.size())
        fEndOfLine = true;
    return sCurLine.mid(start - 1, nCharPos - start);
}

namespace {
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
bool isSeparator(QChar c)
{
    return c == u'.' || c == u',';
}
} // namespace

void clsGCodeProgram::MakeTokens(const QString &ttext)
{
    const QString word = ttext.toUpper();
    const int length = int(word.size());
    int i = 0; // 0-based here
    while (i < length) {
        const QChar c = word[i];
        QString accumulator;
        qint16 kind = 3;
        int next = i + 1;
        if (c >= u'A' && c <= u'Z') {
            accumulator = c;
            kind = 1;
        } else if (c == u'-' && i + 1 < length && isDigit(word[i + 1])) {
            accumulator = QStringLiteral("-") + word[i + 1];
            next = i + 2;
            while (next < length && (isDigit(word[next]) || isSeparator(word[next]))) {
                accumulator += isSeparator(word[next]) ? sDecimal : QString(word[next]);
                ++next;
            }
            kind = 2;
        } else if (c == u'-') {
            accumulator = c;
        } else if (isDigit(c) || isSeparator(c)) {
            next = i;
            while (next < length && (isDigit(word[next]) || isSeparator(word[next]))) {
                const QChar d = word[next];
                if (isDigit(d))
                    accumulator += d;
                else if (QString(d) == sDecimal)
                    accumulator += sDecimal;
                ++next;
            }
            kind = 2;
        } else {
            accumulator = c;
        }
        if (nNextToken > MaxTokens) {
            // The line is cut at its last slot; the first lost token is kept for the report.
            if (sDroppedToken.isEmpty())
                sDroppedToken = accumulator.isEmpty() ? word.mid(i, next - i) : accumulator;
            return;
        }
        sToken[nNextToken] = accumulator;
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
