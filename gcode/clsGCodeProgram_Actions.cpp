// The built-in actions that rules name: checks grammar alone cannot make, and the records of
// line numbers, jumps and the program number that the pass checks afterwards.
#include "gcode/clsGCodeProgram.h"

#include "core/ProgramValues.h"
#include "gcode/PlainText.h"
#include "gcode/ReusedString.h"
#include "gcode/VbValue.h"
#include "platform/StringTable.h"

#include <cmath>
#include <optional>
#include <utility>

namespace velumo {

void clsGCodeProgram::reportActionError(const QString &text)
{
    AddErr(text);
    CriticalFailure = 1;
}

namespace {

bool isLettersOnly(QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')))
            return false;
    }
    return true;
}

} // namespace

double clsGCodeProgram::genValue(int row) const
{
    return row >= 1 && row <= MaxGenRules ? GenRules[row].Value.toDouble() : 0.0;
}

void clsGCodeProgram::setGenValue(int row, double value)
{
    if (row >= 1 && row <= MaxGenRules)
        GenRules[row].Value = value;
}

const QString &clsGCodeProgram::axisText() const
{
    static const QString none;
    return AxisRule >= 1 && AxisRule <= NoRules ? Rules[AxisRule].Term[0].literal : none;
}

void clsGCodeProgram::setAxisText(const QString &letters)
{
    if (AxisRule < 1 || AxisRule > NoRules)
        return;
    // Every line sets the letters the header named, mostly as they stand already.
    const RuleTerm &now = std::as_const(Rules)[AxisRule].Term[0];
    const QString *text = vb::storedText(now.Text);
    if (text && *text == letters && now.literal == letters && now.kind != RuleTerm::Kind::DataType
        && now.kind != RuleTerm::Kind::SubRule && !vb::isNumeric(letters, sDecimal))
        return;
    // Only the first term's text changes: the rule's name and shape stay as they were.
    RuleTerm &term = Rules.stateSlot(size_t(AxisRule)).Term[0];
    // Letters alone are neither a number nor the wildcard: the term is a literal of them. They
    // are copied into the buffers the term's texts already have, as they change line by line.
    if (vb::storedText(term.Text) && isLettersOnly(letters)) {
        assignKeepingBuffer(*static_cast<QString *>(term.Text.data()), letters);
        assignKeepingBuffer(term.literal, letters);
        term.kind = RuleTerm::Kind::Literal;
        term.ref = 0;
        return;
    }
    // The letters change with almost every axis word: a text already there is overwritten in
    // place rather than a new value made.
    if (vb::storedText(term.Text))
        *static_cast<QString *>(term.Text.data()) = letters;
    else
        term.Text = letters;
    term.classifyText(sDecimal);
}

QString clsGCodeProgram::lineRangeError() const
{
    // Written only when a line is refused: most lines are not.
    return LoadResString(1021) + QString::number(ORG_NEXT_LINE + 1) + QStringLiteral(" - ")
           + QString::number(ORG_NEXT_LINE + NoLines);
}

void clsGCodeProgram::NextLine(int n)
{
    const double v = vb::leadingValue(token(n), sDecimal);
    const int limit = ORG_NEXT_LINE + NoLines + 1;
    if (v < limit) {
        // A table without room stops the pass instead of being written past its end.
        if (nLines >= lineNumberColumns()) {
            reportActionError(lineRangeError());
            return;
        }
        ++nLines;
        nLineNumbers[1][nLines] = vb::toInt16(v).value_or(0);
    }
    const qint16 number = vb::toInt16(v).value_or(0);
    const auto seenSlot = [](qint16 value) { return size_t(quint16(value)); };
    if (nLines == 1) {
        for (size_t i = 1; i < nSeenLineNo.size(); ++i)
            m_seen.reset(seenSlot(nSeenLineNo[i]));
        nSeenLineNo.resize(1);
        nSeenLines = 0;
        if (v == 0) {
            nSeenLines = 1;
            nSeenLineNo.push_back(0);
            m_seen.set(seenSlot(0));
        } else {
            reportActionError(LoadResString(1020) + token(n));
        }
    } else if (nLines > 1) {
        if (m_seen.test(seenSlot(number))) {
            reportActionError(LoadResString(1020) + token(n));
        } else if (nSeenLines >= 32767) {
            reportActionError(lineRangeError());
        } else {
            ++nSeenLines;
            nSeenLineNo.push_back(number);
            m_seen.set(seenSlot(number));
            setGenValue(NextLineRow, genValue(NextLineRow) + 1);
        }
    }
    if (v >= limit)
        reportActionError(lineRangeError());
}

void clsGCodeProgram::progno(int s)
{
    const double v = vb::leadingValue(token(s), sDecimal);
    setGenValue(ProgNoRow, v);
    if (const auto number = vb::toInt16(v))
        nProgNo = *number;
}

void clsGCodeProgram::TerminateMain()
{
    const double program = genValue(ProgNoRow);
    if (program > MaxMain || program < MinMain)
        reportActionError(LoadResString(1017));
}

void clsGCodeProgram::TerminateSub()
{
    const double program = genValue(ProgNoRow);
    if (program > MaxSub || program < MinSub)
        reportActionError(LoadResString(1018));
}

void clsGCodeProgram::JumpTarget(int s)
{
    if (nJumps >= MaxJumps) {
        reportActionError(lineRangeError());
        return;
    }
    ++nJumps;
    nJumpTo[nJumps] = vb::toInt16(vb::leadingValue(token(s), sDecimal)).value_or(0);
    nJumpFrom[nJumps] = vb::toInt16(vb::leadingValue(token(LineNoTokens), sDecimal)).value_or(0);
}

void clsGCodeProgram::StashAxes()
{
    // The header names each axis once; the letter rule alone takes a repeat as another axis.
    // Text the rule left over has been reported already.
    QString named;
    for (int i = 5; i < nNextToken && CriticalFailure == 0; ++i) {
        const QString letter = token(i).toUpper();
        if (named.contains(letter)) {
            reportActionError(LoadResString(1016) + token(i));
            return;
        }
        named += letter;
    }
    sStashedAxes = token(5) + token(6) + token(7) + token(8);
    setAxisText(sStashedAxes);
}

void clsGCodeProgram::RestoreAxes()
{
    setAxisText(sStashedAxes);
}

namespace {

char16_t asciiCapital(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
}

// Writes the letters in capitals without any of the one letter, when both are plain ASCII;
// false (and nothing written) otherwise.
bool withoutAsciiLetter(QString &out, QStringView letters, QStringView used)
{
    if (used.size() != 1 || used[0].unicode() >= 128 || !plain::isAscii(letters))
        return false;
    const char16_t gone = asciiCapital(used[0].unicode());
    emptyKeepingBuffer(out);
    for (const QChar c : letters) {
        const char16_t capital = asciiCapital(c.unicode());
        if (capital != gone)
            appendInPlace(out, QChar(capital));
    }
    return true;
}

} // namespace

void clsGCodeProgram::UseAxis(int t)
{
    // Most axis words are one plain letter: the letters left are made in one go.
    if (withoutAsciiLetter(m_axisWork, axisText(), token(t))) {
        setAxisText(m_axisWork);
        return;
    }
    QString letters = axisText().toUpper();
    const QString used = token(t).toUpper();
    if (!used.isEmpty())
        letters.remove(used);
    setAxisText(letters);
}

void clsGCodeProgram::CheckNeg()
{
    const int n = nNextToken - 1;
    if (n < 1)
        return;
    const auto value = vb::toNumber(sToken[n], sDecimal);
    if (!value || *value >= 0)
        return;
    const QString before = token(n - 1);
    if (!before.isEmpty() && QStringLiteral("+-*/").contains(before[0]))
        return;
    // A full line has no slot for the magnitude: it stays as it is.
    if (n + 1 > MaxTokens)
        return;
    sToken[n + 1] = vb::plainText(std::fabs(*value), sDecimal);
    nTokenType[n + 1] = 2;
    sToken[n] = QStringLiteral("-");
    nTokenType[n] = 3;
    ++nNextToken;
}

void clsGCodeProgram::HaveStopOver(int t)
{
    if (plain::is(token(t), u'/')) {
        if (fStopOver)
            reportActionError(LoadResString(1560));
        fStopOver = true;
    }
    StopOverCheck(t);
}

void clsGCodeProgram::StopOverCheck(int t)
{
    const QString &tok = token(t);
    if (plain::is(tok, u'M'))
        fStopM = true;
    else if (plain::is(tok, u'D'))
        fStopD = true;
    else if (plain::is(tok, u'/'))
        fStopSlash = true;
    if (fStopM && fStopD && fStopSlash)
        reportActionError(LoadResString(1016) + tok);
}

void clsGCodeProgram::SaveSpeed(int t)
{
    const QString &tok = token(t);
    const bool japanese = Trnx::values().currentUnitLanguage == QLatin1String("JP");
    const bool isF = japanese ? tok.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0
                              : plain::is(tok, u'F');
    if (!isF || t + 1 < 1 || t + 1 > MaxTokens || nTokenType[t + 1] != 2)
        return;
    const double value = vb::leadingValue(token(t + 1), sDecimal);
    if (!fFirstSpeed) {
        fFirstSpeed = true;
        nFirstSpeed = value;
    } else {
        fSecondSpeed = true;
        nSecondSpeed = value;
    }
}

void clsGCodeProgram::CheckSpeed()
{
    if (fFirstSpeed && fSecondSpeed && !(nFirstSpeed > nSecondSpeed))
        reportActionError(LoadResString(1027) + vb::plainText(nSecondSpeed, sDecimal));
    ResetSpeed();
}

void clsGCodeProgram::Relcentre(int t)
{
    const QString &tok = token(t);
    bool *flag = nullptr;
    if (plain::is(tok, u'I'))
        flag = &fCentreI;
    else if (plain::is(tok, u'J'))
        flag = &fCentreJ;
    else if (plain::is(tok, u'K'))
        flag = &fCentreK;
    else if (plain::is(tok, u'H'))
        flag = &fCentreH;
    if (!flag)
        return;
    if (*flag || fRadius)
        reportActionError(LoadResString(1016) + tok);
    else
        *flag = true;
}

void clsGCodeProgram::Radius(int t)
{
    if (!plain::is(token(t), u'R'))
        return;
    if (fRadius || fCentreI || fCentreJ || fCentreK || fCentreH)
        reportActionError(LoadResString(1016) + QStringLiteral("R"));
    fRadius = true;
}

void clsGCodeProgram::ClearCentre()
{
    fCentreI = fCentreJ = fCentreK = fCentreH = false;
    fRadius = false;
}

void clsGCodeProgram::HashRanges()
{
    // Token 9 must be a token of this line, not a kind left from a longer earlier line.
    if (nNextToken <= 9 || nTokenType[9] != 2)
        return;
    const QString &typeDigit = sToken[6];
    const double w = vb::leadingValue(sToken[9], sDecimal);
    const QString high = LoadResString(1027) + sToken[9];
    if (typeDigit == QLatin1String("5")) {
        if (w > 250)
            reportActionError(high);
        else if (w < 1)
            reportActionError(LoadResString(1028) + sToken[9]);
    } else if (typeDigit == QLatin1String("6") && w > 100) {
        reportActionError(high);
    } else if (typeDigit == QLatin1String("7") && w > 10000) {
        reportActionError(high);
    } else if (typeDigit == QLatin1String("8") && w > 65000) {
        reportActionError(high);
    }
}

void clsGCodeProgram::ClearMSD()
{
    fStopD = fStopM = fStopSlash = false;
}

void clsGCodeProgram::ResetSpeed()
{
    fFirstSpeed = fSecondSpeed = false;
}

} // namespace velumo
