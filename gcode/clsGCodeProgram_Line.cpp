// The line compiler: one source line checked by its rule and joined into its compiled code.
#include "gcode/clsGCodeProgram.h"

#include "gcode/PlainText.h"
#include "gcode/ReusedString.h"
#include "gcode/VbValue.h"
#include "platform/StringTable.h"

#include <optional>
#include <utility>

namespace velumo {

namespace {

using plain::capital;

const QString CrLf = QStringLiteral("\r\n");

// Leading and trailing blanks off (line breaks of a debug trace stay), in place.
void trimBlanks(QString &text)
{
    const QStringView view(text);
    qsizetype end = view.size();
    while (end > 0 && view[end - 1] == u' ')
        --end;
    qsizetype start = 0;
    while (start < end && view[start] == u' ')
        ++start;
    if (end < view.size())
        text.truncate(end);
    if (start > 0)
        text.remove(0, start);
}

} // namespace

QString clsGCodeProgram::ProcessLine(const QString &line)
{
    return processLine(line);
}

QString clsGCodeProgram::processLine(QStringView line)
{
    assignKeepingBuffer(sCurLine, line);
    fStopOver = false;
    GetTokens();
    CompileLine();
    // A line longer than the token slots would lose its tail from the compiled code.
    if (!sDroppedToken.isEmpty() && CriticalFailure == 0) {
        AddErr(LoadResString(1016) + sDroppedToken);
        CriticalFailure = 1;
    }
    trimBlanks(sCompiledLine);
    return FudgeComment(sCompiledLine);
}

QString clsGCodeProgram::FudgeComment(const QString &code)
{
    return code.size() == 4 ? code + u' ' : code;
}

void clsGCodeProgram::CompileLine()
{
    ClearCentre();
    ResetSpeed();
    ClearMSD();
    const auto reportLine = [this] {
        const QString reason = sRuleError.isEmpty() ? LoadResString(1015) : sRuleError;
        ErrHandler(reason + CrLf + sErrLine + CrLf);
        CriticalFailure = 1;
    };
    if (nthLine == 1) {
        assignKeepingBuffer(sErrLine, sCurLine);
        if (ObeysRule(FirstLineRule, 1, 1, 1, 1) == 0)
            reportLine();
        MakeReturn();
        return;
    }
    setAxisText(sStashedAxes);
    FilterMnemonic();
    qint16 n = 0;
    if (!plain::is(token(1), u'*')) {
        n = LookForTwoMatch();
        if (n == 0) {
            // Kept in a buffer of its own, so that the pending error keeps its buffer too.
            assignKeepingBuffer(m_keptRuleError, sRuleError);
            // The one-token rule's code replaces the two-token attempt's, never doubles it.
            const QString twoTokenCode = sCompiledLine;
            sCompiledLine.clear();
            n = LookForOneMatch();
            if (sCompiledLine.isEmpty())
                sCompiledLine = twoTokenCode;
            assignKeepingBuffer(sRuleError, m_keptRuleError);
        }
    }
    if (n != 0)
        return;
    assignKeepingBuffer(m_keptRuleError, sRuleError);
    const qint16 m = ObeysRule(CommentStartRule, 1, 1, 0, 2);
    assignKeepingBuffer(sRuleError, m_keptRuleError);
    if (m >= CommentTokens) {
        NextLine(LineNoTokens);
        CopyLine();
        return;
    }
    static const char *const debugWord[] = {"D", "E", "B", "U", "G"};
    for (int i = 0; i < 5; ++i) {
        if (token(i + 1) != QLatin1String(debugWord[i])) {
            reportLine();
            return;
        }
    }
    if (fDebug) {
        nDebugLevel = 0;
        fDebug = false;
        return;
    }
    const QString level = token(6);
    nDebugLevel = level > QLatin1String("0") && level < QLatin1String("9")
                          ? vb::toInt16(vb::leadingValue(level, sDecimal)).value_or(0)
                          : 0;
    fDebug = true;
    sDebugText.clear();
}

void clsGCodeProgram::MakeReturn()
{
    qsizetype length = sCompiledLine.size();
    for (int i = 1; i < nNextToken; ++i)
        length += sToken[i].size();
    sCompiledLine.reserve(length);
    for (int i = 1; i < nNextToken; ++i)
        appendInPlace(sCompiledLine, sToken[i]);
    if (fDebug)
        sCompiledLine += CrLf + sDebugText;
}

void clsGCodeProgram::CopyLine()
{
    const int p = int(sCurLine.indexOf(u'*')) + 1; // 1-based, 0 when none
    const int length = int(sCurLine.size());
    for (int i = 1; i <= CommentTokens; ++i)
        sCompiledLine += token(i);
    if (length - p > CommentLength) {
        if (IsMyFormShown() && !fSilent)
            m_panes->setCompiledText(m_panes->compiledText() + LoadResString(1013) + CrLf);
        CriticalFailure = 1;
        return;
    }
    const QStringView line(sCurLine);
    sCompiledLine.reserve(sCompiledLine.size() + line.size() + 1);
    appendInPlace(sCompiledLine, line.mid(1, 3));
    if (line.size() < 5 || line[4] != u' ')
        appendInPlace(sCompiledLine, u' ');
    appendInPlace(sCompiledLine, line.mid(p + 3));
}

qint16 clsGCodeProgram::HasLineNo(const QString &line)
{
    if (!DBLoaded)
        ReadRules();
    sCurLine = line;
    if (sCurLine.startsWith(u'*'))
        sCurLine[0] = u'n';
    GetTokens();
    if (ObeysRule(LineNoRule, 1, 1, 1, 2) != LineNoTokens)
        return -1;
    const auto value = vb::toNumber(token(LineNoTokens), sDecimal);
    const auto number = value ? vb::toInt16(*value) : std::nullopt;
    return number.value_or(-1);
}

qint16 clsGCodeProgram::lookForMatch(const QString &ruleName)
{
    const qint16 rule = NameToNumber(ruleName);
    if (rule == 0)
        return 0;
    const qint16 covered = ObeysRule(rule, 1, 1, 1, 1);
    MakeReturn();
    return covered;
}

qint16 clsGCodeProgram::LookForTwoMatch()
{
    return lookForMatch(ruleNameOf({token(LineNoTokens + 1), token(LineNoTokens + 2)}));
}

qint16 clsGCodeProgram::LookForOneMatch()
{
    return lookForMatch(ruleNameOf({token(LineNoTokens + 1)}));
}

const QString &clsGCodeProgram::ruleNameOf(std::initializer_list<QStringView> tokens)
{
    // The name of the rule for an instruction: its tokens and a point, written into the buffer
    // the last name left.
    emptyKeepingBuffer(m_ruleName);
    for (const QStringView part : tokens)
        appendInPlace(m_ruleName, part);
    appendInPlace(m_ruleName, u'.');
    return m_ruleName;
}

std::optional<bool> clsGCodeProgram::tokensSpell(int first, const QString &word) const
{
    // Plain ASCII keeps one character for one in capitals, so positions stay aligned and the
    // first difference decides; any other character leaves the answer to a full comparison.
    for (const QChar c : word)
        if (c.unicode() >= 128)
            return std::nullopt;
    qsizetype at = 0;
    for (int t = first; t < first + int(word.size()); ++t) {
        for (const QChar c : token(t)) {
            if (c.unicode() >= 128)
                return std::nullopt;
            if (at >= word.size() || capital(c.unicode()) != capital(word[at].unicode()))
                return false;
            ++at;
        }
    }
    return at == word.size();
}

qint16 clsGCodeProgram::FilterMnemonic()
{
    // Copied, not shared, so that the line's text keeps its own buffer for the next line.
    assignKeepingBuffer(sErrLine, sCurLine);
    const qint16 native = ObeysRule(NativeRule, 1, 1, 0, 2);
    CriticalFailure = 0;
    if (plain::is(token(1), u'*') || native != 0)
        return 0;
    const int k = LineNoTokens;
    // A mnemonic whose first letter differs from the line's in plain ASCII is passed over at
    // once: capitals of other scripts cannot make the two the same.
    const QString &head = token(k + 1);
    const char16_t headCapital
            = !head.isEmpty() && head[0].unicode() < 128 ? capital(head[0].unicode()) : 0;
    int taken = 0;
    for (int i = 1; i <= NoMnems && taken == 0; ++i) {
        const QString &word = std::as_const(Mnems)[i].Mnemonic;
        if (word.isEmpty())
            continue;
        if (headCapital != 0 && word[0].unicode() < 128
            && capital(word[0].unicode()) != headCapital)
            continue;
        // Most mnemonics differ from the line at once: compared in place, nothing is built.
        if (const std::optional<bool> spelled = tokensSpell(k + 1, word)) {
            if (*spelled)
                taken = i;
            continue;
        }
        const QString mnemonic = std::as_const(Mnems)[i].Mnemonic.toUpper();
        QString joined;
        for (int t = k + 1; t <= k + mnemonic.size(); ++t)
            joined += token(t);
        if (joined.toUpper() == mnemonic)
            taken = i;
    }
    if (taken == 0) {
        // Only a plain ASCII letter has "D" or "M" as its capital.
        const QString &third = token(3);
        const char16_t letter = third.size() == 1 ? capital(third[0].unicode()) : 0;
        return letter == u'D' || letter == u'M' ? 0 : -1;
    }
    const MnemRecord &found = std::as_const(Mnems)[taken];
    const QString &mnemonic = found.Mnemonic;
    // In plain ASCII, capitals keep every position: the mnemonic is found without a copy.
    const int p = plain::isAscii(sCurLine) && plain::isAscii(mnemonic)
                          ? int(plain::indexOfAnyCase(sCurLine, mnemonic))
                          : int(sCurLine.toUpper().indexOf(mnemonic.toUpper()));
    // Letters split by blanks are not the mnemonic as written: the line stays as it is.
    if (p < 0)
        return -1;
    const QStringView line(sCurLine);
    emptyKeepingBuffer(m_lineWork);
    m_lineWork.reserve(line.size() + found.GCode.size());
    appendInPlace(m_lineWork, line.left(p));
    appendInPlace(m_lineWork, found.GCode);
    appendInPlace(m_lineWork, line.mid(p + mnemonic.size()));
    std::swap(sCurLine, m_lineWork);
    GetTokens();
    return qint16(taken);
}

} // namespace velumo
