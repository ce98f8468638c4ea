// Matching the tokens of a line against rules built in the test.
#include "GCodeFixture.h"

#include "platform/StringTable.h"

using namespace velumo;
using velumo::testing::GCodeTest;
using velumo::testing::RuleBuilder;

namespace {

// Builds small rule sets in memory, so each matching rule can be tested without the shipped
// database. A test builds its rules, then calls eval, whose result is the number of tokens
// covered.
class Engine : public GCodeTest
{
protected:
    // Evaluates the named rule over the line from token 1.
    int eval(const QString &rule, const QString &line, int comp = 1, int level = 1)
    {
        tokenize(line);
        // A failure left by an earlier call would make each later rule fail at its first term, so
        // it is cleared to let one test evaluate several lines.
        program.CriticalFailure = 0;
        // With comp 0 a rule is only tried, with 1 it is required. Level 1 is the top, where text
        // left over is an error; tests of inner behaviour pass 2.
        return program.ObeysRule(program.NameToNumber(rule), 1, 1, comp, level);
    }
};

TEST_F(Engine, AnEmptyLineMissesTheFirstCompulsoryTerm)
{
    // A term's text that is the name of a data type refers to that type; other text, such as G, is
    // a literal.
    RuleBuilder(program)
            .dataType(QStringLiteral("num"), 0, 10)
            .rule(QStringLiteral("lit"), 1, {{QStringLiteral("G")}})
            .rule(QStringLiteral("typed"), 1, {{QStringLiteral("num")}})
            .done();
    EXPECT_EQ(eval(QStringLiteral("lit"), QString()), 0);
    // A missing literal can be named in the message. For a missing typed value there is no text to
    // show, so message 1023 stands alone.
    EXPECT_EQ(program.sRuleError, LoadResString(1022) + QStringLiteral("G"));
    EXPECT_EQ(eval(QStringLiteral("typed"), QString()), 0);
    EXPECT_EQ(program.sRuleError, LoadResString(1023));
}

TEST_F(Engine, RepeatsAreGreedyAndNeverRetried)
{
    RuleBuilder(program)
            .rule(QStringLiteral("gs"), 1, {{QStringLiteral("G"), 0, 3}})
            .rule(QStringLiteral("set"), 1, {{QStringLiteral("MSD"), 1, 6}})
            .rule(QStringLiteral("hash"), 1, {{QStringLiteral("#M#")}, {QStringLiteral("#M#")}})
            .done();
    // Up to three G are allowed and two are there; the X ends the repeat without an error.
    EXPECT_EQ(eval(QStringLiteral("gs"), QStringLiteral("G G X"), 0, 2), 2);
    // A literal accepts every token that occurs within it.
    EXPECT_EQ(eval(QStringLiteral("set"), QStringLiteral("M S D MS SD MSD"), 1, 2), 6);
    // The first term takes M, the second refuses S, and the rule as a whole covers nothing.
    EXPECT_EQ(eval(QStringLiteral("hash"), QStringLiteral("M S"), 0, 2), 0);
    // What the first term did is not undone: the token keeps the blank put behind it although the
    // rule failed.
    EXPECT_EQ(program.sToken[1], QStringLiteral("M "));
}

TEST_F(Engine, DataTypesCheckBoundsBeforeDecimalsAndFormatTheToken)
{
    // From 0 to 100, at most one decimal, written in the form 0.0.
    RuleBuilder(program)
            .dataType(QStringLiteral("val"), 0, 100, 1, QStringLiteral("0.0"))
            .rule(QStringLiteral("v"), 1, {{QStringLiteral("val")}})
            .done();
    // 99.95 lies within the bounds and fails for its two decimals (1029). 100.05 breaks both rules
    // and is reported as too large (1027), which shows that the bounds come first. An accepted 100
    // is rewritten as 100.0.
    struct Case
    {
        const char *token;
        int covered;
        int errorId;
        // Null for refused tokens, whose text after the call is not checked.
        const char *rewritten;
    } cases[] = {
            {"100", 1, 0, "100.0"},    {"2.5", 1, 0, "2.5"},         {"99.95", 0, 1029, nullptr},
            {"101", 0, 1027, nullptr}, {"100.05", 0, 1027, nullptr}, {"-1", 0, 1028, nullptr},
            {"X", 0, 1026, nullptr},
    };
    for (const Case &c : cases) {
        const QString token = QString::fromLatin1(c.token);
        EXPECT_EQ(eval(QStringLiteral("v"), token, 1, 2), c.covered) << c.token;
        if (c.errorId)
            EXPECT_EQ(panes.errors, LoadResString(c.errorId) + token) << c.token;
        else
            EXPECT_EQ(program.sToken[1], QString::fromLatin1(c.rewritten)) << c.token;
        // Messages add up in the pane, so it is emptied for the next row.
        panes.errors.clear();
    }
}

TEST_F(Engine, ACommaLocaleNumberCompilesWithAPoint)
{
    program.sDecimal = QStringLiteral(",");
    // No output form is given, so the change of the decimal sign is not a side effect of
    // formatting.
    RuleBuilder(program)
            .dataType(QStringLiteral("val"), 0, 10, 1)
            .rule(QStringLiteral("v"), 1, {{QStringLiteral("val")}})
            .done();
    EXPECT_EQ(eval(QStringLiteral("v"), QStringLiteral("2,5")), 1);
    EXPECT_EQ(program.sToken[1], QStringLiteral("2.5"));
}

TEST_F(Engine, AnOrRuleReportsItsLastAlternativesErrorEvenWhenProbing)
{
    // Kind 2 is a choice between the terms; kind 1 needs them in sequence.
    RuleBuilder(program)
            .dataType(QStringLiteral("val"), 0, 10)
            .rule(QStringLiteral("either"), 2,
                  {{QStringLiteral("X")}, {QStringLiteral("Y")}, {QStringLiteral("val")}})
            .done();
    // X is tried first and fails, but that leaves no failure behind once Y matches.
    EXPECT_EQ(eval(QStringLiteral("either"), QStringLiteral("Y"), 0, 2), 1);
    EXPECT_EQ(program.CriticalFailure, 0);
    EXPECT_EQ(eval(QStringLiteral("either"), QStringLiteral("Z"), 0, 2), 0);
    // The message is that of the data type tried last, not of X or Y, and it appears although comp
    // is 0.
    EXPECT_EQ(panes.errors, LoadResString(1026) + QStringLiteral("Z"));
    EXPECT_EQ(program.CriticalFailure, 1);
    // The text is in the pane by now, and this mark takes its place in sRuleError.
    EXPECT_EQ(program.sRuleError, QStringLiteral("#done#"));
}

TEST_F(Engine, ASubRuleWithSpaceFollowsPutsOneBlankAfterItsLastToken)
{
    // The last argument of pair asks for the blank behind it. Each of its terms accepts A or B, as
    // both occur in the literal AB.
    RuleBuilder(program)
            .rule(QStringLiteral("pair"), 1, {{QStringLiteral("AB")}, {QStringLiteral("AB")}}, 1)
            .rule(QStringLiteral("line"), 1,
                  {{QStringLiteral("#anything#"), 2, 2}, {QStringLiteral("pair"), 0, 1}})
            .done();
    EXPECT_EQ(eval(QStringLiteral("line"), QStringLiteral("X Y A B")), 4);
    // The blank becomes part of the token's text, and only the last token of the sub-rule gets it.
    EXPECT_EQ(tokens(), (QStringList{"X", "Y", "A", "B "}));
    // Covering nothing, the token before the sub-rule takes the blank.
    EXPECT_EQ(eval(QStringLiteral("line"), QStringLiteral("X Y Z"), 0, 2), 2);
    EXPECT_EQ(tokens(), (QStringList{"X", "Y ", "Z"}));
    // At the end of the line there is no token to try, and nothing changes.
    EXPECT_EQ(eval(QStringLiteral("line"), QStringLiteral("X Y"), 0, 2), 2);
    EXPECT_EQ(tokens(), (QStringList{"X", "Y"}));
}

TEST_F(Engine, ALevelOneRuleReportsTextLeftOverButKeepsItsCount)
{
    RuleBuilder(program)
            .rule(QStringLiteral("three"), 1, {{QStringLiteral("#anything#"), 3, 3}})
            .done();
    // The rule takes A, B and C and stops at its upper limit; D is the first token left over and
    // the one reported, while the result is still 3.
    EXPECT_EQ(eval(QStringLiteral("three"), QStringLiteral("A B C D E")), 3);
    EXPECT_EQ(panes.errors, LoadResString(1016) + QStringLiteral("D"));
    // The call that follows goes to ObeysRule directly, because eval would clear this flag first.
    EXPECT_EQ(program.CriticalFailure, 1);
    // Once the pass has failed, every rule fails at its first term.
    EXPECT_EQ(program.ObeysRule(1, 1, 1, 0, 2), 0);
}

TEST_F(Engine, AnAndRuleBelowTheTopMustCoverAsManyTokensAsItHasTerms)
{
    RuleBuilder(program)
            .rule(QStringLiteral("ab"), 1, {{QStringLiteral("A")}, {QStringLiteral("B"), 0, 1}})
            .done();
    EXPECT_EQ(eval(QStringLiteral("ab"), QStringLiteral("A B"), 0, 2), 2);
    // A matches and B may be missing, yet one token covered is fewer than the two terms, so the
    // result is 0. An optional term does not lower the number required below the top.
    EXPECT_EQ(eval(QStringLiteral("ab"), QStringLiteral("A C"), 0, 2), 0);
}

TEST_F(Engine, RulesThatReachThemselvesOrNothingFailInsteadOfCrashing)
{
    // Three broken sets: a rule that contains itself, a term -40 with no such rule, and a term 7
    // where only one data type exists.
    RuleBuilder(program)
            .rule(QStringLiteral("loop"), 1, {{QStringLiteral("loop")}})
            .rule(QStringLiteral("ref"), 1, {{-40}})
            .dataType(QStringLiteral("unused"), 0, 1)
            .rule(QStringLiteral("badtype"), 1, {{7}})
            .done();
    EXPECT_EQ(eval(QStringLiteral("loop"), QStringLiteral("A")), 0);
    EXPECT_EQ(program.CriticalFailure, 1);
    // The nesting count is back at zero after the endless rule was stopped, so later evaluations
    // start with the full depth.
    EXPECT_EQ(program.nRuleDepth, 0);
    EXPECT_EQ(eval(QStringLiteral("ref"), QStringLiteral("A"), 0, 2), 0);
    EXPECT_EQ(eval(QStringLiteral("badtype"), QStringLiteral("1"), 0, 2), 0);
    EXPECT_EQ(program.ObeysRule(0, 1, 1, 0, 2), 0);
    // Rule numbers outside the table, below in the line before and above here, cover nothing
    // instead of being used as an index.
    EXPECT_EQ(program.ObeysRule(151, 1, 1, 0, 2), 0);
}

TEST_F(Engine, ActionsRunByExactNameAfterTheRuleWhetherItMatchedOrNot)
{
    RuleBuilder(program)
            .rule(QStringLiteral("r"), 1, {{QStringLiteral("R")}, {QStringLiteral("#anything#")}},
                  {}, {}, QStringLiteral("Radius"))
            .rule(QStringLiteral("lower"), 1, {{QStringLiteral("R")}}, {}, {},
                  QStringLiteral("radius"))
            .done();
    // The second term finds no token, so the rule fails, but its Radius action has still run.
    EXPECT_EQ(eval(QStringLiteral("r"), QStringLiteral("R"), 0, 2), 0);
    EXPECT_TRUE(program.fRadius);
    // Resets the flag, so that the second rule alone decides the last check.
    program.ClearCentre();
    // The action is spelled in lower case, matches no action by exact name, and so leaves the flag
    // alone.
    eval(QStringLiteral("lower"), QStringLiteral("R"), 0, 2);
    EXPECT_FALSE(program.fRadius);
}

TEST_F(Engine, TheDebugTraceFollowsTheEvaluation)
{
    RuleBuilder(program).rule(QStringLiteral("a"), 1, {{QStringLiteral("A")}}).done();
    // Both are set before the evaluation, since the trace is written while the rule runs.
    program.fDebug = true;
    program.nDebugLevel = 1;
    eval(QStringLiteral("a"), QStringLiteral("A"));
    EXPECT_TRUE(program.sDebugText.contains(QStringLiteral("(1) a, 1, 1\r\n")));
    EXPECT_TRUE(program.sDebugText.contains(QStringLiteral("Set res (1): 1, 1, 1\r\n")));
    // The trace of a single rule evaluated on its own has no phase lines.
    EXPECT_FALSE(program.sDebugText.contains(QStringLiteral("Phase: ")));
}

} // namespace
