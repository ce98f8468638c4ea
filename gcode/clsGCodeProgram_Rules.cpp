// Reading the rule tables of the program's unit model from the rule database.
#include "gcode/clsGCodeProgram.h"

#include "core/EventLog.h"
#include "gcode/LoadedRules.h"
#include "gcode/RuleSource.h"
#include "gcode/RuleTables.h"
#include "gcode/VbValue.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"

#include <utility>

namespace velumo {

// Fills the program's rule tables for one unit model and notes the first thing found missing. The
// reads pass through readTables, which works out the model tag, takes a kept set of tables from
// the source or builds and keeps a new one, then looks up the common rules and the problem text.
// Rows count from 1 in each table, with the number of filled rows in a member beside it, so 0 can
// stand for "no row". Rule terms begin as text and end as row numbers once all the rules are in.
void clsGCodeProgram::ReadRules()
{
    RuleSource source(DBName);
    readTables(source, false);
    DBLoaded = 1;
}

// DBLoaded is set before the open check, so callers that test it, such as VerifyTitle2, do not try
// a failed database again. When the source is not open, the tables and counts stay as they were.
bool clsGCodeProgram::ReadRulesSilent()
{
    RuleSource source(DBName);
    DBLoaded = 1;
    if (!source.isOpen()) {
        m_rulesProblem = findRulesProblem(source);
        reportRulesProblem(true);
        return false;
    }
    readTables(source, true);
    return m_rulesProblem.isEmpty();
}

// Leaves DBLoaded as it was, unlike the other two reads, so a caller that tests the flag may still
// read the rules again.
void clsGCodeProgram::ReadRulesDB(bool silent)
{
    RuleSource source(DBName);
    readTables(source, silent);
}

void clsGCodeProgram::readTables(RuleSource &source, bool silent)
{
    // Data types come before the rules, whose terms are resolved against them.
    InitSystem(silent);
    BusyCursor busy;
    // The built tables depend on the model and on the decimal sign the terms are read with.
    const QString key = sDBTag + QLatin1Char('\n') + sDecimal;
    if (const auto kept = source.loadedRules(key)) {
        useTables(*kept);
    } else {
        buildTables(source);
        source.keepLoadedRules(key, shareTables());
    }
    // These row numbers are not part of the kept tables, so they are looked up after either
    // branch, once Rules and NoRules are in place.
    SetCommonRules();
    m_rulesProblem = findRulesProblem(source);
    reportRulesProblem(silent);
}

// Clearing the tables leaves their counts alone; each reader sets its own count to 0 before it
// adds rows.
void clsGCodeProgram::buildTables(RuleSource &source)
{
    // Built afresh, so that nothing this program wrote earlier goes into the shared tables.
    DataTypes.clear();
    GenRules.clear();
    Mnems.clear();
    Rules.clear();
    ReadDataTypesDB(source);
    ReadAxesLettersDB(source);
    ReadGenRulesDB(source);
    ReadRuleTextsDB(source);
    ReadMnemonicsDB(source);
}

// Each table travels with its count, as rows past the count must not be read. A table added here
// has to be taken over in useTables too.
std::shared_ptr<const LoadedRules> clsGCodeProgram::shareTables()
{
    auto loaded = std::make_shared<LoadedRules>();
    loaded->dataTypes = DataTypes.share();
    loaded->noDataTypes = NoDataTypes;
    loaded->axisLetters = sAxisLetters;
    loaded->genRules = GenRules.share();
    loaded->noGenRules = NoGenRules;
    loaded->mnems = Mnems.share();
    loaded->noMnems = NoMnems;
    loaded->rules = Rules.share();
    loaded->noRules = NoRules;
    return loaded;
}

void clsGCodeProgram::useTables(const LoadedRules &loaded)
{
    DataTypes.use(loaded.dataTypes);
    NoDataTypes = loaded.noDataTypes;
    sAxisLetters = loaded.axisLetters;
    GenRules.use(loaded.genRules);
    NoGenRules = loaded.noGenRules;
    Mnems.use(loaded.mnems);
    NoMnems = loaded.noMnems;
    Rules.use(loaded.rules);
    NoRules = loaded.noRules;
    // Members such as MinMain and the line number table are not in the shared set, so the general
    // rules are applied again, in row order: of two rows with the same name the later one wins, as
    // when building.
    for (int n = 1; n <= NoGenRules; ++n)
        applyGeneralRule(n);
}

// Checks go from the database to its tables to the rule count, and the first failure is the one
// returned. An empty string means that no problem was found.
QString clsGCodeProgram::findRulesProblem(RuleSource &source) const
{
    // An unknown model has been told already and has no tables to miss.
    if (sDBTag.isEmpty())
        return {};
    const QString start = LoadResString(1870) + DBName;
    if (!source.isOpen())
        return start;
    const QString tables[] = {dataTypesTable(sDBTag), axesTable(sDBTag), generalRulesTable(sDBTag),
                              rulesTable(sDBTag), mnemonicsByLength()};
    for (const QString &table : tables) {
        if (!source.table(table))
            return start + LoadResString(1871) + table;
    }
    // Without a single rule every line would be "unknown".
    if (NoRules == 0)
        return start + LoadResString(1872) + rulesTable(sDBTag);
    return {};
}

void clsGCodeProgram::reportRulesProblem(bool silent)
{
    if (m_rulesProblem.isEmpty())
        return;
    Trnx::LogEvent(QStringLiteral("clsGCodeProgram.ReadRules ") + m_rulesProblem);
    if (!silent)
        msgBox(m_rulesProblem, MsgButtons::Ok, MsgIcon::Exclamation);
}

void clsGCodeProgram::InitSystem(bool silent)
{
    (void)silent; // an unknown model is told even on a silent read
    sDBTag = DBTagOf(sMCType);
    if (sDBTag.isEmpty())
        msgBox(LoadResString(1012), MsgButtons::Ok);
}

namespace {

// A table's records; none when the database or the table cannot be read.
const std::vector<QVariantList> &rowsOf(const RuleTableRows *table)
{
    // Static because a reference to it is returned. With a null table the callers' loops run zero
    // times, so their table->value calls are never reached.
    static const std::vector<QVariantList> none;
    return table ? table->rows : none;
}

} // namespace

void clsGCodeProgram::ReadDataTypesDB(RuleSource &source)
{
    NoDataTypes = 0;
    const RuleTableRows *table = source.table(dataTypesTable(sDBTag));
    for (const QVariantList &row : rowsOf(table)) {
        if (NoDataTypes >= MaxDataTypes)
            break;
        DataTypeRecord &type = DataTypes[NoDataTypes + 1];
        type.Name = table->value(row, QStringLiteral("name"));
        type.Min = table->value(row, QStringLiteral("Min"));
        type.Max = table->value(row, QStringLiteral("Max"));
        type.dp = table->value(row, QStringLiteral("dp"));
        type.Format = table->value(row, QStringLiteral("Format"));
        type.FlyByHelp = table->value(row, QStringLiteral("FlyBy Help"));
        ++NoDataTypes;
    }
}

// Joins the letters in record order and passes over null ones: X, Y, null, Z gives "XYZ".
void clsGCodeProgram::ReadAxesLettersDB(RuleSource &source)
{
    sAxisLetters.clear();
    const RuleTableRows *table = source.table(axesTable(sDBTag));
    for (const QVariantList &row : rowsOf(table)) {
        const QVariant letter = table->value(row, QStringLiteral("letter"));
        if (!letter.isNull())
            sAxisLetters += letter.toString();
    }
}

void clsGCodeProgram::ReadGenRulesDB(RuleSource &source)
{
    NoGenRules = 0;
    const RuleTableRows *table = source.table(generalRulesTable(sDBTag));
    for (const QVariantList &row : rowsOf(table)) {
        if (NoGenRules >= MaxGenRules)
            break;
        AddGeneralRule(table->value(row, QStringLiteral("rule")),
                       table->value(row, QStringLiteral("Value")));
    }
}

// The rule is applied by row number, before the count takes the row in, because NextLine and
// ProgNo keep the row itself rather than a value.
void clsGCodeProgram::AddGeneralRule(const QVariant &rule, const QVariant &value)
{
    if (NoGenRules >= MaxGenRules)
        return;
    const int n = NoGenRules + 1;
    GenRules[n].Rule = rule;
    GenRules[n].Value = value;
    applyGeneralRule(n);
    ++NoGenRules;
}

// Most names copy a 16-bit number into a member, which keeps its earlier value when Value gives no
// number. NextLine and ProgNo store the row n instead. Names must match in case, and an unlisted
// name stays in the table without effect here.
void clsGCodeProgram::applyGeneralRule(int n)
{
    // Read through the shared table: a plain read must not make the program take a copy.
    const GenRuleRecord &general = std::as_const(GenRules)[n];
    const QString name = general.Rule.toString();
    const auto number = vb::toInt16(general.Value);
    const auto setMember = [&](qint16 &member) {
        if (number)
            member = *number;
    };
    if (name == QLatin1String("CommentTokens"))
        setMember(CommentTokens);
    else if (name == QLatin1String("CommentLength"))
        setMember(CommentLength);
    else if (name == QLatin1String("LineNoTokens"))
        setMember(LineNoTokens);
    else if (name == QLatin1String("NextLine"))
        NextLineRow = qint16(n);
    else if (name == QLatin1String("OrgNextLine"))
        setMember(ORG_NEXT_LINE);
    else if (name == QLatin1String("NoLines")) {
        if (number) {
            NoLines = *number;
            makeLineNumberTable();
        }
    } else if (name == QLatin1String("ProgNo"))
        ProgNoRow = qint16(n);
    else if (name == QLatin1String("MinMain"))
        setMember(MinMain);
    else if (name == QLatin1String("MaxMain"))
        setMember(MaxMain);
    else if (name == QLatin1String("MinSub"))
        setMember(MinSub);
    else if (name == QLatin1String("MaxSub"))
        setMember(MaxSub);
}

// A NoLines of 500 gives 600 columns and 601 entries a row, so index 600 is still inside; -5 gives
// 101 entries. Entries already in the rows are lost.
void clsGCodeProgram::makeLineNumberTable()
{
    // A negative count would make no table at all; every row keeps at least its 100 spare
    // columns so that the bounds below always hold.
    const int columns = qMax(0, int(NoLines)) + 100;
    for (auto &row : nLineNumbers)
        row.assign(columns + 1, 0);
}

void clsGCodeProgram::ReadRuleTextsDB(RuleSource &source)
{
    NoRules = 0;
    const RuleTableRows *table = source.table(rulesTable(sDBTag));
    for (const QVariantList &row : rowsOf(table)) {
        if (NoRules >= MaxRules)
            break;
        const auto field = [&](const QString &name) { return table->value(row, name); };
        const int n = NoRules + 1;
        RuleRecord &rule = Rules[n];
        rule.Name = field(QStringLiteral("name"));
        rule.Logic = field(QStringLiteral("Logic"));
        rule.NoTerms = vb::toInt16(field(QStringLiteral("no terms"))).value_or(0);
        rule.SpaceFollows = field(QStringLiteral("space follows"));
        rule.StoreTerm = field(QStringLiteral("store term"));
        rule.StoreIn = field(QStringLiteral("store in"));
        rule.TermRule = field(QStringLiteral("term rule"));
        rule.FlyByHelp = field(QStringLiteral("FlyBy Help"));
        for (int k = 1; k <= 10; ++k) {
            // Term 1 is read even when NoTerms is 0. With 3 the loop stops at k = 4, and with 12
            // it ends after the ten terms a rule can hold.
            if (k > 1 && rule.NoTerms < k)
                break;
            const QString number = QString::number(k);
            SetTerm(k, field(QStringLiteral("term ") + number),
                    field(QStringLiteral("min ") + number), field(QStringLiteral("max ") + number),
                    n);
        }
        rule.classify();
        ++NoRules;
    }
    // Waits for the last record, because a term may name a rule that stands further down the
    // table.
    CompileRules();
}

// Takes term and rule numbers from 1, while Term itself counts from 0. A number out of range or an
// empty text leaves the slot untouched, limits included.
void clsGCodeProgram::SetTerm(int termno, const QVariant &text, const QVariant &iiMin,
                              const QVariant &iiMax, int phraseno)
{
    if (termno < 1 || termno > 10 || phraseno < 1 || phraseno > MaxRules)
        return;
    const QString asText = text.isNull() ? QString() : text.toString();
    if (asText.isEmpty())
        return;
    RuleTerm &term = Rules[phraseno].Term[termno - 1];
    // A quoted text loses its first and last characters, so "G0" in quotes becomes G0; other
    // values are kept as the variant they came in.
    if (asText.startsWith(u'"'))
        term.Text = asText.mid(1, asText.size() - 2);
    else
        term.Text = text;
    term.Min = iiMin;
    term.Max = iiMax;
    term.classify(sDecimal);
}

// Turns a term that names something into a number: the row of a data type, or minus the row of a
// rule. A name borne by type 4 and rule 12 first becomes 4, then -12, since s still holds the
// name. Among equal names the lowest row is taken, and a text that matches nothing stays as it is.
void clsGCodeProgram::CompileRules()
{
    for (int i = 1; i <= NoRules; ++i) {
        RuleRecord &rule = Rules[i];
        const int terms = qBound(0, int(rule.NoTerms), 10);
        for (int k = 1; k <= terms; ++k) {
            RuleTerm &term = rule.Term[k - 1];
            const QString s = vb::plainText(term.Text, sDecimal);
            for (int v = 1; v <= NoDataTypes; ++v) {
                if (DataTypes[v].Name.toString() == s) {
                    term.Text = v;
                    break;
                }
            }
            // A rule of the same name wins over a data type.
            for (int v = 1; v <= NoRules; ++v) {
                if (Rules[v].Name.toString() == s) {
                    term.Text = -v;
                    break;
                }
            }
            term.classify(sDecimal);
        }
    }
}

qint16 clsGCodeProgram::NameToNumber(const QString &name) const
{
    const int last = qMin(int(NoRules), MaxRules);
    // The name index is rebuilt when the rules have changed or their count differs; otherwise
    // lookups share the one already made.
    if (m_ruleNamesAt != Rules.changes() || m_ruleNamesCount != last) {
        m_ruleNames.clear();
        for (int i = 1; i <= last; ++i)
            m_ruleNames.add(Rules[size_t(i)].nameKey, i);
        m_ruleNamesAt = Rules.changes();
        m_ruleNamesCount = last;
    }
    const size_t key = ruleNameKey(name);
    // The first rule of the key is the one asked for when it bears the name; a rule read
    // without a key, or another name of the same key, needs the full walk.
    if (!m_ruleNames.hasUnkeyed()) {
        // No rule with this key means no rule with this name, as equal names give equal keys. If
        // rules 5 and 9 share a key and 9 is wanted, first gives 5, the names differ, and the walk
        // below finds 9.
        const int first = m_ruleNames.first(key);
        if (first == 0)
            return 0;
        if (Rules[size_t(first)].name == name)
            return qint16(first);
    }
    for (int i = 1; i <= last; ++i) {
        const RuleRecord &rule = Rules[size_t(i)];
        if ((rule.nameKey == key || rule.nameKey == 0) && rule.name == name)
            return qint16(i);
    }
    return 0;
}

// A name the model lacks leaves 0 in its member, so code using these members must take 0 as "no
// such rule".
void clsGCodeProgram::SetCommonRules()
{
    FirstLineRule = NameToNumber(QStringLiteral("first_line"));
    AxisRule = NameToNumber(QStringLiteral("axis"));
    LineNoRule = NameToNumber(QStringLiteral("line_no"));
    LineStartRule = NameToNumber(QStringLiteral("line_start"));
    CommentStartRule = NameToNumber(QStringLiteral("comment_start"));
    LastLineRule = NameToNumber(QStringLiteral("last_line"));
    JumpersRule = NameToNumber(QStringLiteral("jumpers"));
    NativeRule = NameToNumber(QStringLiteral("native"));
    Native1Rule = NameToNumber(QStringLiteral("native1"));
}

// The table name takes no model tag, unlike those of the other readers. Null fields become empty
// strings.
void clsGCodeProgram::ReadMnemonicsDB(RuleSource &source)
{
    NoMnems = 0;
    const RuleTableRows *table = source.table(mnemonicsByLength());
    for (const QVariantList &row : rowsOf(table)) {
        if (NoMnems >= MaxMnems)
            break;
        ++NoMnems;
        MnemRecord &mnem = Mnems[NoMnems];
        mnem.Mnemonic = table->value(row, QStringLiteral("Mnemonic")).toString();
        mnem.GCode = table->value(row, QStringLiteral("G Code")).toString();
        mnem.Title = table->value(row, QStringLiteral("Title")).toString();
    }
}

} // namespace velumo
