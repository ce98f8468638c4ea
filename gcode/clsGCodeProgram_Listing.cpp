// The listing of everything loaded for the program's unit model, for whoever keeps the rules.
#include "gcode/clsGCodeProgram.h"

#include "gcode/VbValue.h"

namespace velumo {

namespace {
// Turns the loaded rule tables into one readable text and puts it in the compiled pane. The entry
// point reads the tables when needed, gives up when no form is shown, and otherwise fills the pane
// from a const builder that changes nothing. The text runs from general values through data types
// and rules to mnemonics. Rule terms point at data types and other rules by number, so all tables
// must be loaded before building starts.
const QString CrLf = QStringLiteral("\r\n");
} // namespace

void clsGCodeProgram::ShowPhrases()
{
    // This comes before the form check, so the tables are read even when nothing can be shown.
    // restoreOwnType clears DBLoaded when it swaps the model back, so a listing after such a pass
    // reads them again.
    if (!DBLoaded)
        ReadRules();
    if (!IsMyFormShown())
        return;
    m_panes->setCompiledText(PhraseListing());
    m_panes->showCompiled();
    m_panes->setCompiledCaret(0);
}

QString clsGCodeProgram::PhraseListing() const
{
    const auto text = [this](const QVariant &value) { return vb::plainText(value, sDecimal); };
    QString out = QStringLiteral("Rules") + CrLf + QStringLiteral("=====") + CrLf + CrLf;

    // The number is the slot in GenRules, not a running count: 5 and 7 are left out, so each label
    // must keep its own slot.
    static const std::pair<int, const char *> general[]
            = {{1, "NoLines="},      {2, "CommentTokens="}, {3, "CommentLength="},
               {4, "LineNoTokens="}, {6, "OrgNextLine="},   {8, "MinMain="},
               {9, "MaxMain="},      {10, "MinSub="},       {11, "MaxSub="}};
    for (const auto &[slot, label] : general)
        out += QLatin1String(label) + text(GenRules[slot].Value) + CrLf + CrLf;

    for (int i = 1; i <= NoDataTypes; ++i) {
        const DataTypeRecord &type = DataTypes[i];
        out += text(type.Name) + QStringLiteral(":=") + CrLf;
        out += QStringLiteral("  Range: ") + text(type.Min) + QStringLiteral(" to ")
               + text(type.Max) + CrLf;
        out += QStringLiteral("  Precision: ") + text(type.dp) + QStringLiteral("dp") + CrLf;
        out += QStringLiteral("  Formatting: ")
               + (vb::hasText(type.Format) ? u'"' + text(type.Format) + u'"'
                                           : QStringLiteral("As is"))
               + CrLf;
        if (vb::hasText(type.FlyByHelp))
            out += QStringLiteral("  FlyBy help: '") + text(type.FlyByHelp) + u'\'' + CrLf;
        out += CrLf;
    }

    for (int i = 1; i <= NoRules; ++i) {
        const RuleRecord &rule = Rules[i];
        out += text(rule.Name) + QStringLiteral(" :=") + CrLf + QStringLiteral("  ");
        // k counts from 1 but Term from 0: a count of 12 is cut to 10 and reads Term[0] to
        // Term[9], and a negative count lists no terms.
        const int terms = qBound(0, int(rule.NoTerms), 10);
        for (int k = 1; k <= terms; ++k) {
            const RuleTerm &term = rule.Term[k - 1];
            if (vb::isNumeric(term.Text, sDecimal)) {
                // A numeric term is a reference whose sign picks the table: 2 gives the name of
                // DataTypes[2], -3 that of Rules[3]. Zero, or a number past the table's end, adds
                // no name.
                const int n = vb::toInt16(vb::toNumber(text(term.Text), sDecimal).value_or(0))
                                      .value_or(0);
                if (n < 1)
                    out += -n <= NoRules && -n >= 1 ? text(Rules[-n].Name) : QString();
                else
                    out += n <= NoDataTypes ? text(DataTypes[n].Name) : QString();
            } else {
                out += u'"' + text(term.Text) + u'"';
            }
            const QString low = text(term.Min);
            const QString high = text(term.Max);
            // Limits are compared as text, and equal ones are written once: 1 and 3 give {1-3}, 2
            // and 2 give {2}.
            out += low != high ? u'{' + low + u'-' + high + u'}' : u'{' + high + u'}';
            if (k < terms)
                out += Logic(i) == 1 ? QStringLiteral(" and ") : QStringLiteral(" or ");
        }
        if (rule.spaceFollows)
            out += QStringLiteral(" then <Space>");
        if (vb::hasText(rule.StoreTerm))
            out += QStringLiteral(", storing token ") + text(rule.StoreTerm)
                   + QStringLiteral(" in general variable ") + text(rule.StoreIn);
        if (vb::hasText(rule.TermRule))
            out += QStringLiteral(", executing rule ") + text(rule.TermRule);
        if (vb::hasText(rule.FlyByHelp))
            out += QStringLiteral(", with help phrase '") + text(rule.FlyByHelp) + u'\'';
        out += CrLf + CrLf;
    }

    // The longest mnemonic is found first so that the arrows line up: with lengths 3 and 5, both
    // are padded to 5.
    int width = 1;
    for (int i = 1; i <= NoMnems; ++i)
        width = qMax(width, int(Mnems[i].Mnemonic.size()));
    for (int i = 1; i <= NoMnems; ++i)
        out += Mnems[i].Mnemonic.leftJustified(width) + QStringLiteral(" -> ") + Mnems[i].GCode
               + CrLf;
    return out;
}

} // namespace velumo
