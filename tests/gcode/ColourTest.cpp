// Colour spans of program lines and the coloured source they make.
#include "GCodeFixture.h"

#include "core/ProgramValues.h"

using namespace velumo;
using velumo::testing::GCodeTest;
using velumo::testing::shippedDatabase;

namespace {

// Lines of program text go through HighlightLine and come back from ColourPatch as runs of start,
// length and colour, which are compared with runs written out by hand. The fixture first puts four
// fixed colours into the values shared through Trnx::values(), so the expected runs do not depend
// on other settings. The later tests colour a whole program into the source pane and check that
// highlighting leaves a running pass alone.
constexpr quint32 Green = 0x008000, Red = 0x0000FF, Grey = 0x808080, Blue = 0xFF0000;

class Colour : public GCodeTest
{
protected:
    void SetUp() override
    {
        GCodeTest::SetUp();
        Trnx::ProgramValues &values = Trnx::values();
        values.GreenText = Green;
        values.RedText = Red;
        values.GreyText = Grey;
        values.BlueText = Blue;
        program.DBName = shippedDatabase();
    }
    QList<ColourRun> runs(const QString &line)
    {
        program.HighlightLine(line);
        return program.ColourPatch(line).runs;
    }
};

TEST_F(Colour, EachKindOfLineGetsItsSpans)
{
    // In "N002 G01 X1" the number is columns 0 to 3 and G01 is 5 to 7; " X1" from 8 has colour 0.
    // The blank at column 4 belongs to no run.
    struct Case
    {
        const char *line;
        QList<ColourRun> runs;
    } cases[] = {
            {"*001 Clamp part", {{0, 15, Green}}},
            {"N002 G01 X1", {{0, 4, Grey}, {5, 3, Blue}, {8, 3, 0}}},
            {"N004 move X1", {{0, 4, Grey}, {5, 4, Blue}, {9, 3, 0}}},
            {"N003 M05", {{0, 4, Grey}, {5, 1, Blue}, {6, 2, 0}}},
            {"N000 P001 XY", {{0, 4, Grey}, {5, 1, Blue}, {6, 6, 0}}},
            {"N003 D05", {{0, 4, Grey}}},
            {"N005 FOO X1", {{0, 11, Red}}},
            {"G01 X1", {{0, 6, Red}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(runs(QString::fromLatin1(c.line)), c.runs) << c.line;
}

TEST_F(Colour, ColouringAProgramKeepsEveryLineWhateverTheRulesSay)
{
    panes.source = QStringLiteral("old");
    program.ColourProgram(QString());
    EXPECT_EQ(panes.source, QStringLiteral("old"));
    program.CriticalFailure = 1;
    // The text mixes CR LF, a lone CR and a lone LF and has one empty line. Four lines remain,
    // each ending in CR LF.
    program.ColourProgram(QStringLiteral("N000 P001 XY\r\n\r\nN001 G01 X1 X2\rrubbish\n*002 c"));
    ASSERT_EQ(panes.sourceLines.size(), 4);
    EXPECT_EQ(panes.source,
              QStringLiteral("N000 P001 XY\r\nN001 G01 X1 X2\r\nrubbish\r\n*002 c\r\n"));
    EXPECT_EQ(panes.sourceLines[2].runs, (QList<ColourRun>{{0, 7, Red}}));
    EXPECT_EQ(program.CriticalFailure, 1);
    EXPECT_EQ(panes.errors, QString()); // colouring reports nothing
}

TEST_F(Colour, ALineShownDuringAPassLeavesThePassAlone)
{
    program.ReadRules();
    program.sCurLine = QStringLiteral("N001 G01 X1");
    program.GetTokens();
    // The flag stands for a pass in progress, so the tokens of sCurLine must survive the highlight
    // call.
    program.fCompiling = true;
    program.HighlightLine(QStringLiteral("*comment"));
    EXPECT_EQ(program.sToken[3], QStringLiteral("G"));
    EXPECT_EQ(program.GreenStart, -1);
    program.ReNumber();
    program.Compile();
    EXPECT_TRUE(prompts.messages().isEmpty());
}

} // namespace
