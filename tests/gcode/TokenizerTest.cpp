// Cutting lines into tokens, and collecting errors into the errors pane.
#include "GCodeFixture.h"

using velumo::testing::GCodeTest;

namespace {

// Runs lines through the fixture's tokenizer and reads the result straight from the program's
// arrays. Tokens and their kinds are stored from index 1, and nNextToken is the index just past
// the last stored token. Kind 1 is a letter, 2 a number and 3 another character. The later tests
// push past the token limit and then check which error texts reach the pane.
struct TokenCase
{
    const char *line;
    const char *decimal;
    QStringList tokens;
    QList<qint16> kinds;
};

TEST_F(GCodeTest, LinesAreCutIntoLetterNumberAndCharacterTokens)
{
    const TokenCase cases[] = {
            {"", ".", {}, {}},
            {" \t  ", ".", {}, {}},
            {"n010 g01 x-10.5", ".", {"N", "010", "G", "01", "X", "-10.5"}, {1, 2, 1, 2, 1, 2}},
            {"n010 g01 x-10.5", ",", {"N", "010", "G", "01", "X", "-10,5"}, {1, 2, 1, 2, 1, 2}},
            {"X10,5", ".", {"X", "105"}, {1, 2}},
            {"X10,5", ",", {"X", "10,5"}, {1, 2}},
            {",5", ".", {"5"}, {2}},
            {",", ".", {""}, {2}},
            {"5-3", ".", {"5", "-3"}, {2, 2}},
            {"--5", ".", {"-", "-5"}, {3, 2}},
            {"5-", ".", {"5", "-"}, {2, 3}},
            {"G 01", ".", {"G", "01"}, {1, 2}},
            {"G\t01", ".", {"G", "01"}, {1, 2}},
            {"G01", ".", {"G", "01"}, {1, 2}},
            {"\u00e9*/", ".", {"\u00c9", "*", "/"}, {3, 3, 3}},
            {"-1.2.3", ".", {"-1.2.3"}, {2}},
    };
    for (const TokenCase &c : cases) {
        // With "." as separator the comma in "X10,5" is dropped and the number becomes 105; with
        // "," it stays as 10,5.
        program.sDecimal = QString::fromLatin1(c.decimal);
        tokenize(QString::fromUtf8(c.line));
        EXPECT_EQ(tokens(), c.tokens) << c.line << " with " << c.decimal;
        for (int i = 0; i < c.kinds.size(); ++i)
            EXPECT_EQ(program.nTokenType[i + 1], c.kinds[i]) << c.line << " token " << i + 1;
        // The program is reused for each case, so a short line after a long one must not leave an
        // old token behind its end.
        EXPECT_TRUE(program.sToken[program.nNextToken].isEmpty());
    }
}

TEST_F(GCodeTest, ALineIsCutAtAHundredTokensAndTheFirstLostOneIsKept)
{
    QString line;
    for (int i = 0; i < 120; ++i)
        line += QStringLiteral("%1 ").arg(QChar(u'A' + i % 26));
    tokenize(line);
    EXPECT_EQ(program.nNextToken, 101);
    // Token 100 comes from i = 99, and 99 % 26 = 21 gives V; the next letter, W, is the one that
    // no longer fits.
    EXPECT_EQ(program.sToken[100], QStringLiteral("V"));
    EXPECT_EQ(program.sDroppedToken, QStringLiteral("W"));
}

TEST_F(GCodeTest, ALineLongerThanTheSixteenBitPositionIsCutWithoutReadingOutsideIt)
{
    // One word and blank-separated words, both past 32 767 characters: the place in the line
    // must not wrap round to a negative index.
    struct Case
    {
        QString tail;
        const char *dropped;
    };
    const Case cases[] = {{QStringLiteral("X1"), "X"}, {QStringLiteral(" X1"), "X"}};
    for (const Case &c : cases) {
        QString line = QStringLiteral("N001 G01 ");
        while (line.size() < 40000)
            line += c.tail;
        tokenize(line);
        EXPECT_EQ(program.nNextToken, velumo::MaxTokens + 1);
        // N, 001, G and 01 take four places and X, 1 pairs follow, so the last even place holds a
        // 1 and the lost token is an X.
        EXPECT_EQ(program.sToken[velumo::MaxTokens], QStringLiteral("1"));
        EXPECT_EQ(program.sDroppedToken, QLatin1String(c.dropped));
        program.nthLine = 2;
        program.CriticalFailure = 0;
        program.ProcessLine(line);
        EXPECT_EQ(program.CriticalFailure, 1) << "a line that lost tokens is refused";
    }
}

TEST_F(GCodeTest, TheFirstErrorOfAPassIsKeptAndLaterOnesAreAppended)
{
    program.ErrHandler(QStringLiteral("first"));
    program.ErrHandler(QStringLiteral("second"));
    program.AddErr(QStringLiteral(" more"));
    EXPECT_EQ(panes.errors, QStringLiteral("first more"));

    // Silence must stop both calls; a hidden pane is then tried with AddErr.
    panes.errors.clear();
    program.fSilent = true;
    program.ErrHandler(QStringLiteral("x"));
    program.AddErr(QStringLiteral("y"));
    EXPECT_EQ(panes.errors, QString());

    program.fSilent = false;
    panes.shown = false;
    program.AddErr(QStringLiteral("y"));
    EXPECT_EQ(panes.errors, QString());
}

} // namespace
