// The built-in actions: line numbers, program numbers, jumps, axes, arcs, speeds, stop-overs.
#include "GCodeFixture.h"

#include "platform/StringTable.h"

using namespace velumo;
using velumo::testing::GCodeTest;
using velumo::testing::RuleBuilder;

namespace {

// Each test cuts short lines into tokens and calls the checker's actions directly with token
// slots, which count from 1, instead of running a whole pass. The fixture supplies a small rule
// set: a line limit of 999, main programs 0 to 49, sub programs 50 to 99 and one axis rule of four
// letters. Results are read from the program's counters and tables and from the messages in
// panes.errors. Messages and action state last from one call to the next, so a test with several
// cases clears them in between.
class Actions : public GCodeTest
{
protected:
    void SetUp() override
    {
        GCodeTest::SetUp();
        RuleBuilder(program)
                .general(QStringLiteral("NoLines"), 999)
                .general(QStringLiteral("LineNoTokens"), 2)
                .general(QStringLiteral("NextLine"), 0)
                .general(QStringLiteral("OrgNextLine"), 0)
                .general(QStringLiteral("ProgNo"), 0)
                .general(QStringLiteral("MinMain"), 0)
                .general(QStringLiteral("MaxMain"), 49)
                .general(QStringLiteral("MinSub"), 50)
                .general(QStringLiteral("MaxSub"), 99)
                .rule(QStringLiteral("axis"), 1, {{QStringLiteral("XYZU")}})
                .done(QStringLiteral("XYZU"));
        program.ResetFirstLine();
    }
    // Runs NextLine on each number as a line "N <number>", returning the errors.
    QString numbers(std::initializer_list<const char *> list)
    {
        // Every list counts as a new program, but panes.errors is left alone: after an expected
        // error the caller must clear it, or the old text is returned again.
        program.ResetFirstLine();
        for (const char *number : list) {
            tokenize(QStringLiteral("N ") + QString::fromLatin1(number));
            program.NextLine(2);
        }
        return panes.errors;
    }
};

TEST_F(Actions, LineNumbersStartAtZeroAndNeverRepeat)
{
    // The first line number has to be zero; the message quotes the number as written, leading
    // zeros included.
    EXPECT_EQ(numbers({"0010"}), LoadResString(1020) + QStringLiteral("0010"));
    panes.errors.clear();
    // Gaps and falling numbers are accepted, since 0010 may follow 0020; only a repeat is refused,
    // as the next list shows.
    EXPECT_EQ(numbers({"0000", "0020", "0010"}), QString());
    EXPECT_EQ(program.nLines, 3);
    // Three accepted lines leave 2 here, one less than nLines.
    EXPECT_EQ(program.GenRules[program.NextLineRow].Value.toInt(), 2);
    EXPECT_EQ(numbers({"0000", "0010", "0010"}), LoadResString(1020) + QStringLiteral("0010"));
    panes.errors.clear();
    EXPECT_EQ(numbers({"0000", "0001", "1000"}), LoadResString(1021) + QStringLiteral("1 - 999"));
    EXPECT_EQ(program.nLines, 2); // a number at the limit is not recorded
}

TEST_F(Actions, ALineNumberTableWithoutRoomStopsThePass)
{
    RuleBuilder(program).general(QStringLiteral("NoLines"), 0).done();
    program.ResetFirstLine();
    // This makes 101 calls, one more than the count of 100 expected below.
    for (int i = 0; i <= 100; ++i) {
        tokenize(QStringLiteral("N 0"));
        program.NextLine(2);
    }
    EXPECT_EQ(program.nLines, 100);
    // Only the end is compared, because messages of earlier rounds may stand in front.
    EXPECT_TRUE(panes.errors.endsWith(LoadResString(1021) + QStringLiteral("1 - 0")));
}

TEST_F(Actions, ProgramNumbersAndTheirTerminators)
{
    tokenize(QStringLiteral("N 000 P 051"));
    program.progno(4);
    EXPECT_EQ(program.nProgNo, 51);
    program.TerminateSub();
    EXPECT_EQ(panes.errors, QString());
    // 51 lies in the sub range 50 to 99, so the sub terminator passed and the main one is refused.
    // Program 3 below is the reverse case.
    program.TerminateMain();
    EXPECT_EQ(panes.errors, LoadResString(1017));
    tokenize(QStringLiteral("N 000 P 3"));
    program.progno(4);
    panes.errors.clear();
    program.TerminateSub();
    EXPECT_EQ(panes.errors, LoadResString(1018));
}

TEST_F(Actions, JumpsAreRecordedUpToTheTableAndNoFurther)
{
    tokenize(QStringLiteral("N 050 G 20 N 007"));
    // The same jump from 50 to 7 takes a new row every time, so repeats alone fill the table. Rows
    // count from 1, which makes MaxJumps the last one.
    for (int i = 0; i < MaxJumps; ++i)
        program.JumpTarget(6);
    EXPECT_EQ(program.nJumps, MaxJumps);
    EXPECT_EQ(program.nJumpFrom[MaxJumps], 50);
    EXPECT_EQ(program.nJumpTo[MaxJumps], 7);
    EXPECT_EQ(program.CriticalFailure, 0);
    program.JumpTarget(6);
    EXPECT_EQ(program.nJumps, MaxJumps);
    EXPECT_EQ(program.CriticalFailure, 1);
}

TEST_F(Actions, AxesAreStashedUsedAndRestored)
{
    tokenize(QStringLiteral("N 000 P 1 X Y Z U"));
    program.StashAxes();
    EXPECT_EQ(program.sStashedAxes, QStringLiteral("XYZU"));
    tokenize(QStringLiteral("X"));
    program.UseAxis(1);
    // The used letter is taken out of the rule table itself, so the change lasts until RestoreAxes
    // puts the full literal back.
    EXPECT_EQ(program.Rules[program.AxisRule].Term[0].literal, QStringLiteral("YZU"));
    program.RestoreAxes();
    EXPECT_EQ(program.Rules[program.AxisRule].Term[0].literal, QStringLiteral("XYZU"));
}

TEST_F(Actions, ArcWordsAppearOnceAndRadiusNeverWithACentre)
{
    struct Case
    {
        const char *words;
        const char *error; // the token named in "Too much text: ", empty for none
    } cases[] = {{"R I", "I"}, {"I R", "R"}, {"J J", "J"}, {"I J K H", ""}, {"R R", "R"}};
    for (const Case &c : cases) {
        panes.errors.clear();
        program.ClearCentre();
        program.CriticalFailure = 0;
        tokenize(QString::fromLatin1(c.words));
        // Both actions see every token, so each must pass over the other's words. For "R I", slot
        // 1 notes the radius and slot 2 is then refused as a centre word, giving one message that
        // names I.
        for (int t = 1; t < program.nNextToken; ++t) {
            program.Radius(t);
            program.Relcentre(t);
        }
        const QString expected
                = *c.error ? LoadResString(1016) + QString::fromLatin1(c.error) : QString();
        EXPECT_EQ(panes.errors, expected) << c.words;
    }
}

TEST_F(Actions, StopOversAndTheirCompanions)
{
    tokenize(QStringLiteral("/ /"));
    program.HaveStopOver(1);
    EXPECT_EQ(panes.errors, QString());
    program.HaveStopOver(2);
    EXPECT_EQ(panes.errors, LoadResString(1560));
    panes.errors.clear();
    // The companion checks start from a cleared state. M and D may stand together, but the slash
    // after them is one word too many.
    program.ClearMSD();
    tokenize(QStringLiteral("M D /"));
    program.StopOverCheck(1);
    program.StopOverCheck(2);
    EXPECT_EQ(panes.errors, QString());
    program.StopOverCheck(3);
    EXPECT_EQ(panes.errors, LoadResString(1016) + QStringLiteral("/"));
}

TEST_F(Actions, ASecondSpeedMustBeLowerThanTheFirst)
{
    // The second speed must be strictly lower: 100 then 50 passes, while 50 then 50 is refused and
    // the message names the second value. A single speed, or a first one that is no number, gives
    // no message.
    struct Case
    {
        const char *line;
        const char *error;
    } cases[] = {{"F 100 F 50", ""},
                 {"F 50 F 100", "100"},
                 {"F 50 F 50", "50"},
                 {"F 50", ""},
                 {"F X F 10", ""}};
    for (const Case &c : cases) {
        panes.errors.clear();
        tokenize(QString::fromLatin1(c.line));
        for (int t = 1; t < program.nNextToken; ++t)
            program.SaveSpeed(t);
        program.CheckSpeed();
        const QString expected
                = *c.error ? LoadResString(1027) + QString::fromLatin1(c.error) : QString();
        EXPECT_EQ(panes.errors, expected) << c.line;
        // The check also drops the first speed, so it cannot be compared with a speed on the next
        // line.
        EXPECT_FALSE(program.fFirstSpeed);
    }
}

TEST_F(Actions, ATrailingNegativeNumberIsSplitUnlessAnOperatorPrecedesIt)
{
    // The sign becomes a token of its own, as in X, -, 5, unless an operator stands before it:
    // after X+ the -5 stays whole. A number alone on the line is split too.
    struct Case
    {
        const char *line;
        QStringList tokens;
    } cases[] = {
            {"X -5", {"X", "-", "5"}}, {"X+ -5", {"X", "+", "-5"}}, {"X 5", {"X", "5"}},
            {"X Y", {"X", "Y"}},       {"-2.5", {"-", "2.5"}},
    };
    for (const Case &c : cases) {
        tokenize(QString::fromLatin1(c.line));
        program.CheckNeg();
        EXPECT_EQ(tokens(), c.tokens) << c.line;
    }
    // With 99 words in front, -5 sits in slot 100. Splitting it would need slot 101, so it stays
    // whole and nNextToken remains 101.
    QString full;
    for (int i = 0; i < 99; ++i)
        full += QStringLiteral("A ");
    tokenize(full + QStringLiteral("-5"));
    program.CheckNeg();
    EXPECT_EQ(program.nNextToken, 101);
    EXPECT_EQ(program.sToken[100], QStringLiteral("-5"));
}

TEST_F(Actions, TypedValuesAreCheckedByTheirTypeDigit)
{
    // Slot 6 holds the type digit and slot 9 the value. For type 5, 0 and 251 are refused with
    // different messages; X is no number and passes. The last line fills only eight slots, so
    // whatever slot 9 still holds must not raise a message.
    struct Case
    {
        const char *line;
        int errorId;
    } cases[] = {{"N 1 G 50 T 5 A 1 0", 1028},   {"N 1 G 50 T 5 A 1 251", 1027},
                 {"N 1 G 50 T 6 A 1 101", 1027}, {"N 1 G 50 T 8 A 1 65000", 0},
                 {"N 1 G 50 T 9 A 1 99999", 0},  {"N 1 G 50 T 5 A 1 X", 0},
                 {"N 1 G 50 T 5 A 1", 0}};
    for (const Case &c : cases) {
        panes.errors.clear();
        tokenize(QStringLiteral("A B C D E F G H 7")); // leaves a number kind in slot 9
        tokenize(QString::fromLatin1(c.line));
        program.HashRanges();
        const QString expected
                = c.errorId ? LoadResString(c.errorId) + program.sToken[9] : QString();
        EXPECT_EQ(panes.errors, expected) << c.line;
    }
}

} // namespace
