// Whole programs through the compile pass with the shipped rule set of the T310K-MV281.
#include "GCodeFixture.h"

#include "gcode/ProgramHost.h"
#include "gcode/RuleTables.h"
#include "platform/StringTable.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <utility>

using namespace velumo;
using velumo::MsgAnswer;
using velumo::testing::CrLf;
using velumo::testing::GCodeTest;
using velumo::testing::shippedDatabase;

namespace {

// Whole programs are compiled by CompileWork, whose first argument chooses between the pass that
// reports in the panes and the silent one. The reporting pass takes its text from the source pane
// and the silent pass takes sGCodeTextLine, while both leave their result in vCompiledLines. Most
// checks set this program against the compiled form below it, or a faulty line against its first
// error. Later tests run a corpus of program files, each stating its own expected outcome in its
// second line.
const QStringList goodProgram{
        QStringLiteral("N000 P001 XY"),
        QStringLiteral("*001 Clamp part"),
        QString(),
        QStringLiteral("n002 g01 x10.5 y-3 f100 f50"),
        QStringLiteral("N003 M05 /"),
        QStringLiteral("N004 MOVE X1"),
        QStringLiteral("N005 G20 N002"),
        QStringLiteral("N006 G02 X1 Y2 I3 J4"),
        QStringLiteral("N007 G50 T5 A1 250"),
        QStringLiteral("N008 G51 A1 A2 -5"),
        QStringLiteral("N009 G28 Y5"),
        QStringLiteral("N010 G79"),
};

// The two lists must be edited together. The empty line is dropped, so twelve lines give eleven;
// letters become capitals, M05 and A1 are padded to M005 and A001, and the mnemonic MOVE is
// replaced by G01.
const QStringList goodCompiled{
        QStringLiteral("N000 P001 XY"),
        QStringLiteral("*001 Clamp part"),
        QStringLiteral("N002 G01 X10.5 Y-3 F100 F50"),
        QStringLiteral("N003 M005 /"),
        QStringLiteral("N004 G01 X1"),
        QStringLiteral("N005 G20 N002"),
        QStringLiteral("N006 G02 X1 Y2 I3 J4"),
        QStringLiteral("N007 G50 T5 A001 250"),
        QStringLiteral("N008 G51 A001 A002 -5"),
        QStringLiteral("N009 G28 Y5"),
        QStringLiteral("N010 G79"),
};

class CompilePass : public GCodeTest
{
protected:
    void SetUp() override
    {
        GCodeTest::SetUp();
        program.DBName = shippedDatabase();
    }
    // Fills both the source pane and sGCodeTextLine, so either kind of pass finds the same
    // program. DBLoaded goes back to 0 because tests change the model or DBName between calls on
    // the same program object.
    bool compile(const QStringList &lines, const QString &model = QStringLiteral("T310K-MV281"))
    {
        panes.source = lines.join(CrLf);
        program.sGCodeTextLine = lines;
        program.DBLoaded = 0;
        return program.CompileWork(false, false, model);
    }
    // The errors pane can hold the message, the failing line and a further line, separated by CR
    // LF; only the part before the first break is the message.
    QString firstError() const { return panes.errors.section(CrLf, 0, 0); }
};

TEST_F(CompilePass, AGoodProgramCompilesLineByLine)
{
    ASSERT_TRUE(compile(goodProgram)) << panes.errors.toStdString();
    EXPECT_EQ(panes.errors, LoadResString(1035));
    EXPECT_EQ(panes.errorsColour, 0u);
    EXPECT_EQ(program.vCompiledLines, goodCompiled);
    EXPECT_EQ(panes.compiled, goodCompiled.join(CrLf) + CrLf);
    EXPECT_EQ(program.nProgNo, 1);
    // Here 3 is both the line number and the position counted from 0, because the numbers in
    // goodCompiled run from 000 without a gap.
    EXPECT_EQ(program.CompiledProgramLine(3), QStringLiteral("N003 M005 /"));
    EXPECT_FALSE(program.fCompiling);
}

TEST_F(CompilePass, CompilingTheCompiledCodeGivesItBack)
{
    ASSERT_TRUE(compile(goodProgram));
    // The copy is needed because the second compile replaces vCompiledLines. Padded words such as
    // A001 and the G01 that stood for MOVE must be accepted as input and come out unchanged.
    const QStringList once = program.vCompiledLines;
    ASSERT_TRUE(compile(once)) << panes.errors.toStdString();
    EXPECT_EQ(program.vCompiledLines, once);
}

// Rules that cannot be read are said once and stop the check; no good line is called unknown.
TEST_F(CompilePass, RulesThatCannotBeReadRefuseTheCheckInsteadOfFalseErrors)
{
    QTemporaryDir dir;
    const QString damaged = dir.filePath(QStringLiteral("damaged.mdb"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a database at all");
    file.close();
    // The model's tables as shipped, but its rules table without a row.
    QStringList copy{QStringLiteral("ATTACH DATABASE '%1' AS shipped").arg(shippedDatabase())};
    for (const QString &table :
         {dataTypesTable(QStringLiteral("310/281")), axesTable(QStringLiteral("310/281")),
          generalRulesTable(QStringLiteral("310/281")), rulesTable(QStringLiteral("310/281")),
          mnemonicsByLength()}) {
        // For the rules table the added WHERE 0 selects no row, so the table exists with its
        // columns but is empty. That makes this case differ from a database that cannot be opened.
        // The ATTACH statement has to stay first in the list, since the name shipped is resolved
        // through it.
        copy << QStringLiteral("CREATE TABLE \"%1\" AS SELECT * FROM shipped.\"%1\"%2")
                        .arg(table, table == rulesTable(QStringLiteral("310/281"))
                                            ? QStringLiteral(" WHERE 0")
                                            : QString());
    }
    const velumo::testing::ScratchDatabase withoutRules(copy);
    const QString empty = withoutRules.path();
    const struct
    {
        const char *what;
        QString path;
        QString message;
    } cases[] = {
            {"missing", dir.filePath(QStringLiteral("gone.mdb")),
             LoadResString(1870) + dir.filePath(QStringLiteral("gone.mdb"))},
            {"damaged", damaged, LoadResString(1870) + damaged},
            {"without rules", empty,
             LoadResString(1870) + empty + LoadResString(1872)
                     + rulesTable(QStringLiteral("310/281"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        program.DBName = c.path;
        // The answer is queued before the compile because the reporting pass shows one message in
        // each of these cases.
        prompts.answer(MsgAnswer::Ok);
        // Messages pile up over the three cases, so the check is for one more than before and not
        // for a total of one.
        const int shown = int(prompts.messages().size());
        EXPECT_FALSE(compile(goodProgram));
        ASSERT_EQ(prompts.messages().size(), shown + 1) << "said once";
        EXPECT_EQ(prompts.messages().back(), c.message);
        EXPECT_EQ(panes.errors, c.message);
        // String 1015 is the error that a line with G99 gets in the fault table below. It must not
        // appear when the rules themselves could not be read.
        EXPECT_FALSE(panes.errors.contains(LoadResString(1015)));
        EXPECT_FALSE(program.fCompiling);
        program.sGCodeTextLine = goodProgram;
        EXPECT_FALSE(program.CompileWork(true, false, QStringLiteral("T310K-MV281")))
                << "the silent pass refuses too";
        EXPECT_EQ(prompts.messages().size(), shown + 1) << "the silent pass shows nothing";
    }
}

TEST_F(CompilePass, TheSilentPassAgreesAndWritesNoPane)
{
    // The two panes start with marker texts so that a change shows. The silent pass must keep the
    // compiled pane as it is, yet it does clear the errors pane.
    panes.compiled = QStringLiteral("left alone");
    panes.errors = QStringLiteral("emptied");
    program.sGCodeTextLine = goodProgram;
    EXPECT_TRUE(program.CompileWork(true, false, QStringLiteral("T310K-MV281")));
    EXPECT_EQ(program.vCompiledLines, goodCompiled);
    // Each compiled line in sCode is followed by a null character, the last one too, so eleven
    // lines carry eleven nulls.
    EXPECT_EQ(program.sCode, goodCompiled.join(QChar(0)) + QChar(0));
    EXPECT_EQ(panes.compiled, QStringLiteral("left alone"));
    EXPECT_EQ(panes.errors, QString());
}

TEST_F(CompilePass, ProgramsOfOneModelStillShareTheirRulesAfterACompile)
{
    // A pass writes only the axis letters into the rules: every other rule, data type and
    // mnemonic stays the one kept for the model, so checking many programs copies no tables.
    clsGCodeProgram other;
    other.DBName = program.DBName;
    other.sDecimal = program.sDecimal;
    other.sGCodeTextLine = goodProgram;
    program.sGCodeTextLine = goodProgram;
    const QString model = QStringLiteral("T310K-MV281");
    ASSERT_TRUE(program.CompileWork(true, false, model));
    ASSERT_TRUE(other.CompileWork(true, false, model));
    ASSERT_EQ(program.NoRules, other.NoRules);
    // The loop below counts from 1, so an AxisRule of 0 would never be met and the one expected
    // exception would go unchecked.
    ASSERT_GT(program.AxisRule, 0);
    for (int i = 1; i <= program.NoRules; ++i) {
        // Equal addresses mean that both programs look at the same stored rule. The const view
        // matters: writable access to a copy-on-write container may detach it, and the check
        // itself would then cause the copy it looks for. Only the rule at AxisRule must differ,
        // since each pass writes its own axis letters there.
        const bool shared = &std::as_const(program).Rules[i] == &std::as_const(other).Rules[i];
        EXPECT_EQ(shared, i != program.AxisRule) << "rule " << i;
    }
    for (int i = 1; i <= program.NoDataTypes; ++i)
        EXPECT_EQ(&std::as_const(program).DataTypes[i], &std::as_const(other).DataTypes[i]);
    for (int i = 1; i <= program.NoMnems; ++i)
        EXPECT_EQ(&std::as_const(program).Mnems[i], &std::as_const(other).Mnems[i]);
    EXPECT_EQ(other.vCompiledLines, goodCompiled);
}

TEST_F(CompilePass, EachFaultGivesItsFirstErrorAndStopsThePass)
{
    // Several errors carry the offending text after the message: the second X in the first case
    // gives string 1016 and "X". F50 F100 is refused with "100", although goodProgram has F100 F50
    // and passes, so the order of the two F words counts. G20 N050 names a line that the program
    // does not have, and its error begins with the number of the line holding the G20.
    struct Case
    {
        const char *line;
        QString error;
    } cases[] = {
            {"N001 G01 X1 X2", LoadResString(1016) + QStringLiteral("X")},
            {"N001 G01 X99999999", LoadResString(1027) + QStringLiteral("99999999")},
            {"N001 G01 X1.23456", LoadResString(1029) + QStringLiteral("1.23456")},
            {"N001 G99 X1", LoadResString(1015)},
            {"N000 G01 X1", LoadResString(1020) + QStringLiteral("000")},
            {"N001 G02 X1 R5 I2", LoadResString(1016) + QStringLiteral("I")},
            {"N001 G01 X1 F50 F100", LoadResString(1027) + QStringLiteral("100")},
            {"N001 G50 T5 A1 0", LoadResString(1028) + QStringLiteral("0")},
            {"N001 G73", LoadResString(1018)},
            {"N001 G20 N050", QStringLiteral("N001") + LoadResString(1014)},
            {"N001 M05", LoadResString(1019)},
    };
    for (const Case &c : cases) {
        const QString line = QString::fromLatin1(c.line);
        const QStringList lines{QStringLiteral("N000 P001 XY"), line, QStringLiteral("N999 G79")};
        // String 1019 is the error for a program without its closing G79, so for that case mid(0,
        // 2) keeps just the header and the line under test. The other cases keep N999 G79, so that
        // the line under test is the only fault.
        EXPECT_FALSE(compile(c.error == LoadResString(1019) ? lines.mid(0, 2) : lines)) << c.line;
        EXPECT_EQ(firstError(), c.error) << c.line;
    }
}

TEST_F(CompilePass, ACommentOfMoreThan66ColumnsStopsThePass)
{
    // The prefix "*001 " takes 5 columns and the 61 letters bring it to 66, the widest comment
    // allowed. One more letter makes 67.
    const QString ok = QStringLiteral("*001 ") + QString(61, u'x');
    EXPECT_TRUE(compile({QStringLiteral("N000 P001 XY"), ok, QStringLiteral("N002 G79")}))
            << panes.errors.toStdString();
    const QString wide = ok + u'x';
    EXPECT_FALSE(compile({QStringLiteral("N000 P001 XY"), wide, QStringLiteral("N002 G79")}));
    // The report ends with the line last given to the line compiler.
    EXPECT_EQ(panes.errors,
              LoadResString(1013) + CrLf + wide + CrLf + QStringLiteral("N000 P001 XY"));
    EXPECT_EQ(panes.errorsColour, 255u);
    // The refused comment still takes a place in the list, after the header.
    EXPECT_EQ(program.vCompiledLines.size(), 2);
}

TEST_F(CompilePass, TheSilentPassDropsLineBreaksInALineAndStopsQuietlyAtAWideComment)
{
    QStringList stored = goodProgram;
    // Index 3 is the N002 line, because the empty line of goodProgram counts here. The added break
    // must not reach the compiled text.
    stored[3] += QStringLiteral("\r\n");
    program.sGCodeTextLine = stored;
    EXPECT_TRUE(program.CompileWork(true, false, QStringLiteral("T310K-MV281")));
    EXPECT_EQ(program.vCompiledLines, goodCompiled);

    const QString wide = QStringLiteral("*001 ") + QString(62, u'x');
    program.sGCodeTextLine = {QStringLiteral("N000 P001 XY"), wide, QStringLiteral("N002 G79")};
    panes.errors = QStringLiteral("emptied");
    EXPECT_FALSE(program.CompileWork(true, false, QStringLiteral("T310K-MV281")));
    EXPECT_EQ(panes.errors, QString());
    EXPECT_EQ(program.vCompiledLines, QStringList({QStringLiteral("N000 P001 XY"), QString()}));
    // The refused comment leaves an empty entry, so the header with its null is followed by one
    // more null.
    EXPECT_EQ(program.sCode, QStringLiteral("N000 P001 XY") + QChar(0) + QChar(0));
}

TEST_F(CompilePass, TheEditorsCheckAndADownloadsCheckGiveOneAnswerForTheSameText)
{
    // The editor's text as the user left it; the download compiles the lines the program takes
    // from it. Both must accept or refuse it alike, with the same number or failing line.
    const QString model = QStringLiteral("T310K-MV281");
    const QString first = QStringLiteral("N000 P004 XY");
    const QString middle = QStringLiteral("N001 G01 X10.5 Y-3");
    const QString last = QStringLiteral("N002 G79");
    // Empty lines before the program or after it do not matter, and neither does a first line of
    // blanks. A line of three blanks between two program lines is refused and is itself the failed
    // line. In the last case G79 is absent, so the failed line is the last one there, N001.
    struct Case
    {
        QString text;
        bool compiles;
        QString failedLine;
    } cases[] = {
            {first + CrLf + middle + CrLf + last, true, {}},
            {first + CrLf + middle + CrLf + last + CrLf, true, {}},
            {first + CrLf + middle + CrLf + last + CrLf + CrLf, true, {}},
            {CrLf + first + CrLf + middle + CrLf + last, true, {}},
            {QStringLiteral("  ") + CrLf + first + CrLf + middle + CrLf + last, true, {}},
            {first + CrLf + QStringLiteral("   ") + CrLf + middle + CrLf + last, false,
             QStringLiteral("   ")},
            {first + CrLf + QStringLiteral("N001 G99 X1") + CrLf + last, false,
             QStringLiteral("N001 G99 X1")},
            {first + CrLf + middle + CrLf, false, middle},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        panes.source = c.text;
        // The number is reset before each of the two passes, so a value left by the other pass or
        // by an earlier case cannot satisfy the comparison.
        program.nProgNo = -1;
        program.DBLoaded = 0;
        const bool checked = program.CompileWork(false, false, model);
        EXPECT_EQ(checked, c.compiles) << panes.errors.toStdString();
        EXPECT_EQ(panes.errors == LoadResString(1035), c.compiles) << panes.errors.toStdString();
        EXPECT_EQ(program.failedLine(), c.failedLine);
        const qint16 checkedNumber = program.nProgNo;

        // Splits the same text into sGCodeTextLine, which the silent pass reads. It comes after
        // the reporting pass so that each pass starts from its own form of the text.
        program.StripRichTextCRLFintoArray(c.text, CrLf);
        program.nProgNo = -1;
        EXPECT_EQ(program.CompileWork(true, false, model), checked);
        EXPECT_EQ(program.failedLine(), c.failedLine);
        EXPECT_EQ(program.nProgNo, checkedNumber);
        if (c.compiles) {
            EXPECT_EQ(program.nProgNo, 4);
        }
    }
}

TEST_F(CompilePass, NothingToCompileIsToldAndTouchesNoPane)
{
    // The marker shows that the refusal comes before anything is written to the compiled pane.
    panes.compiled = QStringLiteral("old");
    EXPECT_FALSE(compile({}));
    EXPECT_EQ(prompts.messages(), QStringList{LoadResString(1033)});
    EXPECT_EQ(panes.compiled, QStringLiteral("old"));
}

TEST_F(CompilePass, TheWordRulesInTheErrorsPaneListsTheRulesInstead)
{
    // Compile takes no model argument, so the host supplies it through selectedUnitModel.
    struct Host : ProgramHost
    {
        QString selectedUnitModel() const override { return QStringLiteral("T310K-MV281"); }
    } host;
    program.setHost(&host);
    panes.source = goodProgram.join(CrLf);
    // The word is matched with its capital letter: "Rules" writes the rule listing to the compiled
    // pane and stays in the errors pane, whereas "rules" further down leads to an ordinary
    // compile.
    panes.errors = QStringLiteral("Rules");
    program.Compile();
    EXPECT_TRUE(panes.compiled.startsWith(QStringLiteral("Rules\r\n=====\r\n\r\nNoLines=1000")));
    EXPECT_TRUE(panes.compiled.contains(QStringLiteral(
            "G01. :=\r\n  nline{1} and \"G\"{1} and \"#01#\"{1} and axword{1-2} and "
            "fword{0-2} and stopword{0-2}, executing rule CheckSpeed, with help phrase "
            "'Linear move'\r\n")));
    EXPECT_TRUE(panes.compiled.contains(QStringLiteral("lineno:=\r\n  Range: 0 to 999\r\n"
                                                       "  Precision: 0dp\r\n  Formatting: "
                                                       "\"000\"\r\n  FlyBy help: 'Line "
                                                       "number'\r\n\r\n")));
    EXPECT_TRUE(panes.compiled.contains(QStringLiteral("MOVE    -> G01\r\n")));
    EXPECT_EQ(panes.showCompiledCount, 1);
    EXPECT_EQ(panes.errors, QStringLiteral("Rules"));
    panes.errors = QStringLiteral("rules");
    program.Compile();
    EXPECT_EQ(program.vCompiledLines, goodCompiled);
}

TEST_F(CompilePass, TheProgramNumberOfTheFirstLine)
{
    program.sGCodeTextLine = {QStringLiteral("N000 P042 XY"), QStringLiteral("N001 G79")};
    EXPECT_EQ(program.GetProgNo(true), 42);
    program.sGCodeTextLine = {};
    // An empty list of lines gives 0, while a first line from the pane that yields no number gives
    // -1. The pane text below begins with a break, so its first line is empty.
    EXPECT_EQ(program.GetProgNo(true), 0);
    panes.source = QStringLiteral("\r\nN000 P042 XY");
    EXPECT_EQ(program.GetProgNo(), -1);
    // P100 is refused where P042 was accepted. GetProgNo answers with -1 alone and leaves the
    // errors pane as it was.
    panes.source = QStringLiteral("N000 P100 XY");
    panes.errors = QStringLiteral("kept");
    EXPECT_EQ(program.GetProgNo(), -1);
    EXPECT_EQ(panes.errors, QStringLiteral("kept"));
}

TEST_F(CompilePass, AUnitOfAnotherModelUsingTheFileAsksWhichModelToCompileAs)
{
    struct Host : ProgramHost
    {
        QString answer;
        QStringList offered;
        QString selectedUnitModel() const override { return {}; }
        int PLCCount() const override { return 1; }
        int NoOfMCs() const override { return 3; }
        int NoOfProgs() const override { return 2; }
        QString ProgramFile(int unit, int slot) const override
        {
            if (unit == 2 && slot == 1)
                return {}; // ends this unit's slots
            // The two spellings differ from each other and from sFilename, "Part.mcp", so file
            // names have to be compared without regard to case. Otherwise no unit would count as
            // using the file and no question would be asked.
            return slot == 1 ? QStringLiteral("PART.MCP") : QStringLiteral("part.mcp");
        }
        QString MCType(int unit) const override
        {
            return unit == 1 ? QStringLiteral("RN700-MV281") : QStringLiteral("T310K-MV281");
        }
        QString chooseModel(const QString &, const QStringList &models) override
        {
            // Keeps the list for the test to inspect. Unit 1 has the file in both slots, yet its
            // model must appear only once.
            offered = models;
            return answer;
        }
    } host;
    program.setHost(&host);
    program.sFilename = QStringLiteral("Part.mcp");
    program.sMCType = QStringLiteral("T310K-MV281");
    program.sGCodeTextLine = goodProgram;
    panes.source = goodProgram.join(CrLf);
    // The answer is still empty, which stands for a choice not made: the compile is refused and
    // sMCType keeps its value. Once the host answers with a model, the same call succeeds.
    EXPECT_FALSE(program.CompileWork(false, true, QString()));
    EXPECT_EQ(host.offered, (QStringList{"RN700-MV281", "T310K-MV281"}));
    EXPECT_EQ(program.sMCType, QStringLiteral("T310K-MV281"));
    host.answer = QStringLiteral("T310K-MV281");
    EXPECT_TRUE(program.CompileWork(false, true, QString()));
}

TEST_F(CompilePass, ALineLongerThanTheTokenSlotsIsRefused)
{
    // A hundred bare Y words are added to a valid line. The pass has to end with the repeated-word
    // error, string 1016, however many tokens the line has.
    QString line = QStringLiteral("N001 G01 X1");
    for (int i = 0; i < 100; ++i)
        line += QStringLiteral(" Y");
    EXPECT_FALSE(compile({QStringLiteral("N000 P001 XY"), line, QStringLiteral("N002 G79")}));
    EXPECT_TRUE(panes.errors.contains(LoadResString(1016)));
}

} // namespace

namespace {

// One program of the golden corpus: the model it is written for and what its first comment
// states: "OK", or the first error, optionally preceded by "<n>: " where n is the program line,
// counted from 1, at which the pass stops (a comment holds 66 columns, so the prefix is short).
struct CorpusProgram
{
    QString model;
    QString name;
    QStringList lines;
    bool ok = false;
    // For a good program this holds the text "OK" as well, so look at ok before using it.
    QString error;
    int line = 0; // 0: not stated
};

CorpusProgram readCorpusProgram(const QDir &folder, const QString &name, const QString &model)
{
    CorpusProgram program{model, folder.dirName() + u'/' + name, {}, false, {}, 0};
    QFile file(folder.filePath(name));
    // A file that cannot be opened comes back without lines. The corpus test then stops at its
    // check for more than one line, so the file is not passed over.
    if (!file.open(QIODevice::ReadOnly))
        return program;
    program.lines = QString::fromLatin1(file.readAll()).split(CrLf);
    // A file ending in CR LF yields one empty piece after the last break, which is no program
    // line. Only that one is removed; other empty lines stay, because the stated line numbers
    // count them.
    if (!program.lines.isEmpty() && program.lines.last().isEmpty())
        program.lines.removeLast();
    // The statement is in the second line, after the five characters of a prefix like "*001 ". If
    // there is no second line, value(1) gives an empty string instead of failing.
    const QString stated = program.lines.value(1).mid(5).trimmed();
    program.ok = stated == QLatin1String("OK");
    static const QRegularExpression withLine(QStringLiteral("^(\\d+): (.+)$"));
    const QRegularExpressionMatch match = withLine.match(stated);
    program.error = match.hasMatch() ? match.captured(2) : stated;
    program.line = match.hasMatch() ? match.captured(1).toInt() : 0;
    return program;
}

// The corpus: each sub-folder named after a unit model holds that model's programs.
QList<CorpusProgram> readCorpus()
{
    const QDir corpus(QStringLiteral(VELUMO_TEST_DATA "/gcode"));
    QList<CorpusProgram> programs;
    for (const QString &model : knownModels()) {
        const QDir folder(corpus.filePath(model));
        for (const QString &name : folder.entryList({QStringLiteral("*.txt")}, QDir::Files))
            programs.append(readCorpusProgram(folder, name, model));
    }
    return programs;
}

// The program line (from 1) of the n-th line the pass compiled: the pass skips empty lines.
int sourceLineOfCompiled(const QStringList &lines, int n)
{
    for (int i = 0; i < lines.size(); ++i)
        if (!lines[i].isEmpty() && --n == 0)
            return i + 1;
    return 0;
}

TEST_F(CompilePass, TheCorpusGivesTheFirstErrorEachProgramStates)
{
    const QList<CorpusProgram> corpus = readCorpus();
    ASSERT_FALSE(corpus.isEmpty());
    for (const CorpusProgram &c : corpus) {
        SCOPED_TRACE(c.name.toStdString());
        ASSERT_GT(c.lines.size(), 1);
        EXPECT_EQ(compile(c.lines, c.model), c.ok) << panes.errors.toStdString();
        const QString first = c.ok ? LoadResString(1035) : c.error;
        // The stated error was trimmed when it was read, so the message has to be trimmed too
        // before they are compared.
        EXPECT_EQ(firstError().trimmed().toStdString(), first.toStdString());
        if (c.line != 0) {
            EXPECT_EQ(sourceLineOfCompiled(c.lines, program.nthLine), c.line);
        }
        if (c.ok) {
            // The compiled code is itself a good program that compiles to the same code.
            const QStringList once = program.vCompiledLines;
            EXPECT_TRUE(compile(once, c.model)) << panes.errors.toStdString();
            EXPECT_EQ(program.vCompiledLines, once);
        }
        // Compiling a good program's own output has replaced these lines, so the original ones are
        // put back before the silent pass.
        program.sGCodeTextLine = c.lines;
        program.DBLoaded = 0;
        EXPECT_EQ(program.CompileWork(true, false, c.model), c.ok);
        if (c.line != 0) {
            EXPECT_EQ(sourceLineOfCompiled(c.lines, program.nthLine), c.line);
        }
    }
}

// The codes the compiled lines of a good program use: G codes, and "M" and "D" for M and D words.
QSet<QString> codesUsed(const QStringList &compiled)
{
    // A code counts only after a blank, which keeps the line number at the start out. "N003 M005
    // /" gives M and "N002 G01 X1" gives G01; the digits after M or D are not captured.
    static const QRegularExpression word(QStringLiteral("(?<= )(G\\d\\d|M|D)(?=\\d| |$)"));
    QSet<QString> codes;
    for (const QString &line : compiled) {
        // The free text of a comment may mention a code that the program does not use.
        if (line.startsWith(u'*'))
            continue;
        for (const QRegularExpressionMatch &m : word.globalMatch(line))
            codes.insert(m.captured(1));
    }
    return codes;
}

// The good programs of a model's folder use between them every code the model's rules know.
TEST_F(CompilePass, TheGoodProgramsOfEachModelUseEveryCodeItKnows)
{
    // Rule names of this kind end in a dot, as in "G01.". The dot is left out of the capture so
    // that the name can be compared with the codes from codesUsed. Rules with other names, such as
    // lineno, are passed over.
    static const QRegularExpression codeRule(QStringLiteral("^(G\\d\\d|M|D)\\.$"));
    const QList<CorpusProgram> corpus = readCorpus();
    for (const QString &model : knownModels()) {
        SCOPED_TRACE(model.toStdString());
        QSet<QString> used;
        for (const CorpusProgram &c : corpus) {
            if (c.model != model || !c.ok)
                continue;
            // The compile is needed for more than its result: codesUsed reads vCompiledLines,
            // where mnemonics have already become G codes.
            EXPECT_TRUE(compile(c.lines, model)) << c.name.toStdString();
            used.unite(codesUsed(program.vCompiledLines));
        }
        program.sMCType = model;
        program.ReadRules();
        for (int i = 1; i <= program.NoRules; ++i) {
            const QRegularExpressionMatch rule = codeRule.match(program.Rules[i].Name.toString());
            if (rule.hasMatch()) {
                EXPECT_TRUE(used.contains(rule.captured(1))) << rule.captured(1).toStdString();
            }
        }
    }
}

// Every unit model has good programs and faulty ones in the corpus, and no program is passed
// over for lying outside a folder named after a model.
TEST(Corpus, EveryModelHasGoodAndFaultyPrograms)
{
    const QDir folder(QStringLiteral(VELUMO_TEST_DATA "/gcode"));
    for (const QString &name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        EXPECT_TRUE(knownModels().contains(name)) << name.toStdString();
    EXPECT_EQ(folder.entryList({QStringLiteral("*.txt")}, QDir::Files), QStringList());
    const QList<CorpusProgram> corpus = readCorpus();
    for (const QString &model : knownModels()) {
        int good = 0;
        int faulty = 0;
        // Good or faulty is what the program states about itself; nothing is compiled here.
        for (const CorpusProgram &c : corpus)
            if (c.model == model)
                ++(c.ok ? good : faulty);
        EXPECT_GT(good, 0) << model.toStdString();
        EXPECT_GT(faulty, 0) << model.toStdString();
    }
}

} // namespace

namespace {

TEST_F(CompilePass, TheDebugLineSwitchesTheTraceWithoutAnError)
{
    program.ReadRules();
    program.nthLine = 2;
    // The order matters, since all cases run on one program. Each line without a number follows
    // one that switched the trace on, so it shows the trace going off. "DEBUG 9" switches it on
    // but leaves the level at 0, and small letters work as well.
    const std::tuple<const char *, bool, int> cases[] = {
            {"DEBUG 3", true, 3}, {"DEBUG", false, 0}, {"DEBUG 9", true, 0}, {"debug", false, 0}};
    for (const auto &[line, on, level] : cases) {
        program.ProcessLine(QString::fromLatin1(line));
        EXPECT_EQ(program.fDebug, on) << line;
        EXPECT_EQ(program.nDebugLevel, level) << line;
        EXPECT_EQ(program.CriticalFailure, 0) << line;
    }
    EXPECT_EQ(panes.errors, QString());
}

TEST(FudgeComment, OnlyAFourCharacterCodeGetsABlank)
{
    // The blank is added only at a length of exactly four; shorter and longer texts come back
    // unchanged.
    EXPECT_EQ(clsGCodeProgram::FudgeComment(QStringLiteral("*001")), QStringLiteral("*001 "));
    EXPECT_EQ(clsGCodeProgram::FudgeComment(QStringLiteral("*01")), QStringLiteral("*01"));
    EXPECT_EQ(clsGCodeProgram::FudgeComment(QStringLiteral("*0012")), QStringLiteral("*0012"));
}

TEST_F(CompilePass, TheLineNumberOfALineOrOfAComment)
{
    program.DBLoaded = 0;
    EXPECT_EQ(program.HasLineNo(QStringLiteral("*010 Clamp part")), 10);
    EXPECT_EQ(program.HasLineNo(QStringLiteral("N123 G01 X1")), 123);
    EXPECT_EQ(program.HasLineNo(QStringLiteral("G01 X1")), -1);
}

} // namespace
