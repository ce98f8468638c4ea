// Help on one program line: what its instruction is and takes, or the form the line must have.
#include "gcode/clsGCodeProgram.h"

#include "gcode/CueCardLink.h"
#include "gcode/VbValue.h"
#include "platform/StringTable.h"

#include <cmath>
#include <utility>

namespace velumo {

namespace {

// Finds the help text for one program line by splitting it into tokens and trying the rules on it.
// ContextHelp guards the state shared with compiling and silences reports, then contextHelpText
// goes through its cases in order, and the first that fits gives the answer. A known G instruction
// gets its terms described by termHelp, and the cue card is moved to it.
const QString CrLf = QStringLiteral("\r\n");

QString twoLines(int first, const QString &second)
{
    return LoadResString(first) + CrLf + second;
}

} // namespace

// A numeric term is a reference: -3 means rule 3, 3 means data type 3, and 0 gives nothing. Other
// text stands for itself.
QString clsGCodeProgram::termHelp(const RuleTerm &term) const
{
    if (vb::isNumeric(term.Text, sDecimal)) {
        const double number = term.Text.typeId() == QMetaType::QString
                                      ? vb::toNumber(term.Text.toString(), sDecimal).value_or(0)
                                      : term.Text.toDouble();
        // Rounds downwards, so 2.7 becomes 2 but -2.5 becomes -3.
        const int v = int(std::floor(number));
        // A reference outside the tables adds nothing.
        if (v < 0)
            return -v <= MaxRules ? Rules[-v].FlyByHelp.toString() : QString();
        return v >= 1 && v <= MaxDataTypes ? DataTypes[v].FlyByHelp.toString() : QString();
    }
    const QString text = term.Text.toString();
    if (text == sAxisLetters)
        return LoadResString(1006);
    return text;
}

QString clsGCodeProgram::ContextHelp(const QString &line)
{
    // The tokens and rule state belong to a running pass.
    if (fCompiling)
        return {};
    CriticalFailure = 0;
    if (!DBLoaded)
        ReadRules();
    const bool keptSilent = fSilent;
    fSilent = true; // looking a line up reports nothing
    const QString help = contextHelpText(line);
    fSilent = keptSilent;
    // Cleared again so that a failure met during the lookup does not remain as if a compile had
    // failed.
    CriticalFailure = 0;
    return help;
}

QString clsGCodeProgram::contextHelpText(const QString &line)
{
    sCurLine = line;
    GetTokens();
    if (token(1) == QLatin1String("*"))
        return twoLines(1009, LoadResString(1010));
    if (ObeysRule(LineStartRule, 1, 1, 0, 2) == 0)
        return twoLines(999, QStringLiteral("'Nxxx'"));
    if (nthLine == 1)
        return twoLines(1000, LoadResString(1001));
    if (nthLine == -1)
        return twoLines(1002, LoadResString(1003));
    FilterMnemonic();
    // The match must end two tokens after the line number: with LineNoTokens at 2, n has to be 4,
    // and token 4 is the instruction number.
    const qint16 n = Native1Rule > 0 ? ObeysRule(Native1Rule, 1, 1, 0, 2) : qint16(0);
    if (n > 0 && n == LineNoTokens + 2) {
        const QString number = token(n).trimmed();
        const QString code = QStringLiteral("G") + number;
        // Rule names are looked up with a closing dot: "01" is sought as "G01.", while Mnems is
        // searched for "G01".
        const qint16 rule = NameToNumber(code + u'.');
        if (rule <= 0 || rule > MaxRules)
            return LoadResString(number.size() == 2 ? 1005 : 1004);
        QString text = code + QStringLiteral(" or ");
        for (int i = 1; i <= NoMnems; ++i) {
            if (std::as_const(Mnems)[i].GCode == code) {
                text += std::as_const(Mnems)[i].Mnemonic + QStringLiteral(": ") + CrLf;
                break;
            }
        }
        const RuleRecord &r = std::as_const(Rules)[rule];
        // The first three terms are passed over and the tenth is the last described. Term counts
        // from 0, so a rule of 6 terms uses Term[3] to Term[5].
        for (int t = 4; t <= qMin(int(r.NoTerms), 10); ++t)
            text += termHelp(r.Term[t - 1]);
        if (r.NoTerms == 3)
            text += LoadResString(1007);
        SynchCuecard(code);
        return text;
    }
    const QString third = token(3).trimmed().toUpper();
    if (third == QLatin1String("M"))
        return twoLines(1008, QStringLiteral("Nxxx Myyy"));
    // The "D" form is offered only for models whose name begins with "LQ"; others get the general
    // text.
    if (third == QLatin1String("D") && sMCType.startsWith(QLatin1String("LQ")))
        return twoLines(1570, QStringLiteral("Nxxx Dyyy"));
    return LoadResString(1011);
}

void clsGCodeProgram::SynchCuecard(const QString &code)
{
    // Without a cue card the help text is still returned and nothing is synchronised.
    if (CueCardLink *card = cueCard())
        card->Sync(code);
}

} // namespace velumo
