// Whole programs through the compile pass with the shipped rule set of the T310K-MV281.
#include "GCodeFixture.h"

#include "gcode/ProgramHost.h"
#include "platform/StringTable.h"

#include <QDir>
#include <QFile>

using namespace velumo;
using velumo::testing::GCodeTest;
using velumo::testing::shippedDatabase;

namespace {

const QString CrLf = QStringLiteral("\r\n");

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

const QStringList goodCompiled{
        QStringLiteral("N000 P001 XY"),
        QStringLiteral("*001 Clamp part"),
        QStringLiteral("N002 G01 X10.5 Y-3 F100 F50"),
        QStringLiteral("N003 M005 /"),
        QStringLiteral("N004 G01 X1"),
        QStringLiteral("N005 G20 N002"),
        QStringLiteral("N006 G02 X1 Y2 I3 J4"),
        QStringLiteral("N007 G50 T5A001 250"),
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
    bool compile(const QStringList &lines)
    {
        panes.source = lines.join(CrLf);
        program.sGCodeTextLine = lines;
        program.DBLoaded = 0;
        return program.CompileWork(false, false, QStringLiteral("T310K-MV281"));
    }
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
    EXPECT_EQ(program.CompiledProgramLine(3), QStringLiteral("N003 M005 /"));
    EXPECT_FALSE(program.fCompiling);
}

TEST_F(CompilePass, CompilingTheCompiledCodeGivesItBack)
{
    ASSERT_TRUE(compile(goodProgram));
    const QStringList once = program.vCompiledLines;
    ASSERT_TRUE(compile(once)) << panes.errors.toStdString();
    EXPECT_EQ(program.vCompiledLines, once);
}

TEST_F(CompilePass, TheSilentPassAgreesAndWritesNoPane)
{
    panes.compiled = QStringLiteral("left alone");
    panes.errors = QStringLiteral("emptied");
    program.sGCodeTextLine = goodProgram;
    EXPECT_TRUE(program.CompileWork(true, false, QStringLiteral("T310K-MV281")));
    EXPECT_EQ(program.vCompiledLines, goodCompiled);
    EXPECT_EQ(program.sCode, goodCompiled.join(QChar(0)) + QChar(0));
    EXPECT_EQ(panes.compiled, QStringLiteral("left alone"));
    EXPECT_EQ(panes.errors, QString());
}

TEST_F(CompilePass, EachFaultGivesItsFirstErrorAndStopsThePass)
{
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
        EXPECT_FALSE(compile(c.error == LoadResString(1019) ? lines.mid(0, 2) : lines)) << c.line;
        EXPECT_EQ(firstError(), c.error) << c.line;
    }
}

TEST_F(CompilePass, ACommentOfMoreThan66ColumnsStopsThePass)
{
    const QString ok = QStringLiteral("*001 ") + QString(61, u'x');
    EXPECT_TRUE(compile({QStringLiteral("N000 P001 XY"), ok, QStringLiteral("N002 G79")}))
            << panes.errors.toStdString();
    const QString wide = ok + u'x';
    EXPECT_FALSE(compile({QStringLiteral("N000 P001 XY"), wide, QStringLiteral("N002 G79")}));
    // The report ends with the line last given to the line compiler.
    EXPECT_EQ(panes.errors,
              LoadResString(1013) + CrLf + wide + CrLf + QStringLiteral("N000 P001 XY"));
    EXPECT_EQ(panes.errorsColour, 255u);
    EXPECT_EQ(program.vCompiledLines.size(), 2);
}

TEST_F(CompilePass, TheSilentPassDropsLineBreaksInALineAndStopsQuietlyAtAWideComment)
{
    QStringList stored = goodProgram;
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
    EXPECT_EQ(program.sCode, QStringLiteral("N000 P001 XY") + QChar(0) + QChar(0));
}

TEST_F(CompilePass, NothingToCompileIsToldAndTouchesNoPane)
{
    panes.compiled = QStringLiteral("old");
    EXPECT_FALSE(compile({}));
    EXPECT_EQ(prompts.messages(), QStringList{LoadResString(1033)});
    EXPECT_EQ(panes.compiled, QStringLiteral("old"));
}

TEST_F(CompilePass, TheWordRulesInTheErrorsPaneListsTheRulesInstead)
{
    struct Host : ProgramHost
    {
        QString selectedUnitModel() const override { return QStringLiteral("T310K-MV281"); }
    } host;
    program.setHost(&host);
    panes.source = goodProgram.join(CrLf);
    panes.errors = QStringLiteral("Rules");
    program.Compile();
    EXPECT_TRUE(panes.compiled.startsWith(QStringLiteral("Rules\r\n=====\r\n\r\nNoLines=1000")));
    EXPECT_TRUE(panes.compiled.contains(QStringLiteral(
            "G01. :=\r\n  nline{1} and \"G\"{1} and \"#01#\"{1} and axword{1-2} and "
            "fword{0-2} and stopword{0-1}, executing rule CheckSpeed, with help phrase "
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
    EXPECT_EQ(program.GetProgNo(true), 0);
    panes.source = QStringLiteral("\r\nN000 P042 XY");
    EXPECT_EQ(program.GetProgNo(), -1);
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
            return slot == 1 ? QStringLiteral("PART.MCP") : QStringLiteral("part.mcp");
        }
        QString MCType(int unit) const override
        {
            return unit == 1 ? QStringLiteral("RN700-MV281") : QStringLiteral("T310K-MV281");
        }
        QString chooseModel(const QString &, const QStringList &models) override
        {
            offered = models;
            return answer;
        }
    } host;
    program.setHost(&host);
    program.sFilename = QStringLiteral("Part.mcp");
    program.sMCType = QStringLiteral("T310K-MV281");
    program.sGCodeTextLine = goodProgram;
    panes.source = goodProgram.join(CrLf);
    EXPECT_FALSE(program.CompileWork(false, true, QString()));
    EXPECT_EQ(host.offered, (QStringList{"RN700-MV281", "T310K-MV281"}));
    EXPECT_EQ(program.sMCType, QStringLiteral("T310K-MV281"));
    host.answer = QStringLiteral("T310K-MV281");
    EXPECT_TRUE(program.CompileWork(false, true, QString()));
}

TEST_F(CompilePass, ALineLongerThanTheTokenSlotsIsRefused)
{
    QString line = QStringLiteral("N001 G01 X1");
    for (int i = 0; i < 100; ++i)
        line += QStringLiteral(" Y");
    EXPECT_FALSE(compile({QStringLiteral("N000 P001 XY"), line, QStringLiteral("N002 G79")}));
    EXPECT_TRUE(panes.errors.contains(LoadResString(1016)));
}

} // namespace

namespace {

// Every program of the corpus states on its comment line the first error it must give, or OK.
TEST_F(CompilePass, TheCorpusGivesTheFirstErrorEachProgramStates)
{
    const QDir corpus(QStringLiteral(VELUMO_TEST_DATA "/gcode"));
    const QStringList files = corpus.entryList({QStringLiteral("*.txt")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &name : files) {
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QStringList lines = QString::fromLatin1(file.readAll()).split(CrLf);
        const QString expected = lines.value(1).mid(5).trimmed();
        const bool ok = expected == QLatin1String("OK");
        EXPECT_EQ(compile(lines), ok) << name.toStdString();
        const QString first = ok ? LoadResString(1035) : expected;
        EXPECT_EQ(firstError().trimmed(), first) << name.toStdString();
        program.sGCodeTextLine = lines;
        EXPECT_EQ(program.CompileWork(true, false, QStringLiteral("T310K-MV281")), ok)
                << name.toStdString();
    }
}

} // namespace

namespace {

TEST_F(CompilePass, TheDebugLineSwitchesTheTraceWithoutAnError)
{
    program.ReadRules();
    program.nthLine = 2;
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
