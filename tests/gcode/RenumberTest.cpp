// Renumbering the program in the editor, with jump targets following their lines.
#include "GCodeFixture.h"

#include "core/ProgramValues.h"
#include "platform/StringTable.h"

using namespace velumo;
using velumo::testing::CrLf;
using velumo::testing::GCodeTest;
using velumo::testing::RuleBuilder;
using velumo::testing::shippedDatabase;

namespace {

class Renumber : public GCodeTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, then its settings are adjusted. Colouring is off so
        // that the results can be compared as plain text; the one test that needs it turns it on
        // itself.
        GCodeTest::SetUp();
        Trnx::values().ColourFlag = false;
        program.DBName = shippedDatabase();
    }
    QString renumber(const QString &source)
    {
        // Source goes in and comes out through the editor pane, as ReNumber takes no text and its
        // result is read back from there.
        panes.source = source;
        program.ReNumber();
        return panes.source;
    }
};

TEST_F(Renumber, TheWorkedExample)
{
    const QString source = QStringLiteral("N000 P001\r\n*COMMENT\r\nN005 G01 X10\r\n\r\n"
                                          "20 G01 X20\r\nN030 G20 N005");
    EXPECT_EQ(renumber(source), QStringLiteral("N000 P001\r\n*001COMMENT\r\nN002 G01 X10\r\n"
                                               "N003 G01 X20\r\nN004 G20 N002\r\n"));
    // Five lines come out but only four are in the table: the comment uses up a number without
    // getting an entry.
    ASSERT_EQ(program.nLines, 4);
    const qint16 oldNumbers[] = {0, 5, 20, 30};
    const qint16 newNumbers[] = {0, 2, 3, 4};
    for (int i = 0; i < 4; ++i) {
        // Row 1 holds the old numbers and row 2 the new ones, with entries counted from 1. Jump
        // targets are translated from one row to the other.
        EXPECT_EQ(program.nLineNumbers[1][i + 1], oldNumbers[i]);
        EXPECT_EQ(program.nLineNumbers[2][i + 1], newNumbers[i]);
    }
    ASSERT_EQ(program.nJumps, 1);
    EXPECT_EQ(program.nJumpFrom[1], 4);
    // The target is kept as the old number, 5, while the text already shows the new one, 2.
    EXPECT_EQ(program.nJumpTo[1], 5);
    EXPECT_EQ(panes.errors, LoadResString(1031) + CrLf + LoadResString(1032));
    EXPECT_EQ(panes.sourceCaret, 0);
}

TEST_F(Renumber, LinesAndTargetsInTheirVariousForms)
{
    // A lone CR ends a line too. When two lines share the old number 5, a jump to it follows the
    // later one, N001. A target that no line carries stays N005. "N1,0" is left as written but
    // still uses up number 0, so the next line is N001.
    struct Case
    {
        const char *source;
        const char *result;
    } cases[] = {
            {"N0 P1\rN7 G79\nN9 G79", "N000 P1\r\nN001 G79\r\nN002 G79\r\n"},
            {"*5 note\r\n* note", "*000 note\r\n*001 note\r\n"},
            {"   ", "N000   \r\n"},
            {"N5 G01 X1\r\nN5 G01 X2\r\nN9 G20 N5",
             "N000 G01 X1\r\nN001 G01 X2\r\nN002 G20 N001\r\n"},
            {"N1 G20 N5", "N000 G20 N005\r\n"},
            {"N1 G01 X1\r\nG20 N1", "N000 G01 X1\r\nN001G20 N1\r\n"},
            {"N7 G01 X1\r\nN30 JUMP N7", "N000 G01 X1\r\nN001 JUMP N000\r\n"},
            {"N1,0 G79\r\nN8 G79", "N1,0 G79\r\nN001 G79\r\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(renumber(QString::fromLatin1(c.source)), QString::fromLatin1(c.result))
                << c.source;
}

TEST_F(Renumber, NumbersFromAThousandHaveFourDigits)
{
    QString source;
    // All lines carry the same old number, so the new numbers can only come from counting. Index
    // 1000 is the first line past 999, where the padding to three digits no longer limits the
    // width.
    for (int i = 0; i < 1001; ++i)
        source += QStringLiteral("N1 G01 X1\r\n");
    const QStringList lines = renumber(source).split(CrLf);
    EXPECT_EQ(lines[999], QStringLiteral("N999 G01 X1"));
    EXPECT_EQ(lines[1000], QStringLiteral("N1000 G01 X1"));
}

TEST_F(Renumber, AnEmptyEditorIsToldAndLineBreaksAloneVanish)
{
    // The old text shows whether the error pane is touched: an empty editor gives a prompt and
    // leaves the pane alone, while line breaks alone run the full pass and replace it.
    panes.errors = QStringLiteral("old");
    EXPECT_EQ(renumber(QString()), QString());
    EXPECT_EQ(prompts.messages(), QStringList{LoadResString(1030)});
    EXPECT_EQ(panes.errors, QStringLiteral("old"));
    EXPECT_EQ(renumber(QStringLiteral("\r\n\n\r")), QString());
    EXPECT_EQ(panes.errors, LoadResString(1031) + CrLf + LoadResString(1032));
}

TEST_F(Renumber, ARenumberedProgramCompilesClean)
{
    // The comment becomes 001, N50 becomes N002, the line without a number gets N003, HOME N004
    // and the jump N005. Its target N50 therefore has to read N002.
    const QString source = QStringLiteral("N0 P1 XY\r\n*9 part\r\nN50 G01 X1 F10\r\n"
                                          "G01 Y2\r\nN40 HOME X0\r\nN3 G20 N50\r\nN7 G79");
    const QString renumbered = renumber(source);
    // The renumbered text ends with a line break, so a plain split would hand the compiler an
    // extra empty line.
    program.sGCodeTextLine = renumbered.split(CrLf, Qt::SkipEmptyParts);
    EXPECT_TRUE(program.CompileWork(false, false, QStringLiteral("T310K-MV281")))
            << panes.errors.toStdString();
    EXPECT_TRUE(renumbered.contains(QStringLiteral("N005 G20 N002")));
}

TEST_F(Renumber, AProbeThatFailsThePassLosesNoLine)
{
    // A comment rule whose last alternative reports its error even when probed.
    RuleBuilder(program)
            .general(QStringLiteral("LineNoTokens"), 2)
            .general(QStringLiteral("OrgNextLine"), -1)
            .general(QStringLiteral("NoLines"), 100)
            .dataType(QStringLiteral("num"), 0, 999)
            .rule(QStringLiteral("line_start"), 1, {{QStringLiteral("N")}})
            .rule(QStringLiteral("comment_start"), 2,
                  {{QStringLiteral("*")}, {QStringLiteral("num")}})
            .done();
    // "X1" is neither a line start nor a comment, so both probes fail and the second reports an
    // error. The line must still be kept and take number 1, with N5 moving on to 2.
    EXPECT_EQ(renumber(QStringLiteral("N0 A\r\nX1\r\nN5 B")),
              QStringLiteral("N000 A\r\nN001X1\r\nN002 B\r\n"));
}

TEST_F(Renumber, ColouringPutsTheResultInWithItsColours)
{
    // This has to come after SetUp, which turns colouring off.
    Trnx::values().ColourFlag = true;
    renumber(QStringLiteral("N5 G01 X1\r\n*x"));
    // The final line break does not count as a third line in the coloured view.
    ASSERT_EQ(panes.sourceLines.size(), 2);
    EXPECT_EQ(panes.source, QStringLiteral("N000 G01 X1\r\n*001x\r\n"));
    EXPECT_EQ(panes.sourceCaret, 0);
}

} // namespace
