/*
 * Pins down how setting texts become numbers, flags, colours and limits, and how flags and colours
 * are written back. A text is first read for its leading number, which is then rounded and checked
 * against the range of the target. For flags and numbers, an empty text gives the default, a text
 * without a number counts as 0, and a number that does not fit leaves the old value in place.
 */
#include "core/SettingText.h"

#include <gtest/gtest.h>

using namespace velumo::SettingText;

TEST(SettingText, TheLeadingNumberOfAText)
{
    struct Case
    {
        const char *text;
        // Empty means the number is too large to hold, as with 1e999 or hexadecimal beyond 32
        // bits. A text with no number in it gives 0 instead.
        std::optional<double> expected;
    };
    // A short hexadecimal run reads as 32 bits ("&hFFFF"); an octal one keeps the 16-bit form.
    const Case cases[] = {
            {"2000", 2000},     {"2000.4", 2000.4}, {" 1 2 3", 123},     {"-5x", -5},
            {"+7", 7},          {".5", 0.5},        {"5.", 5},           {"1e3", 1000},
            {"1E", 1},          {"2d2", 200},       {"abc", 0},          {"", 0},
            {"-", 0},           {".", 0},           {"&h7D0", 2000},     {"&H7d0 ", 2000},
            {"&hFFFFFFFF", -1}, {"&h", 0},          {"&h1FFFFFFFF", {}}, {"1e999", {}},
            {"\t12\n3", 123},   {"12,5", 12},       {"&hFFFF", 65535},   {"&h8000", 32768},
            {"&o177777", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(leadingNumber(QString::fromLatin1(c.text)), c.expected);
    }
}

TEST(SettingText, WholeNumbersRoundHalvesToEvenAndMustFit)
{
    EXPECT_EQ(toInt16(2.5), qint16(2));
    EXPECT_EQ(toInt16(3.5), qint16(4));
    EXPECT_EQ(toInt16(-2.5), qint16(-2));
    // Rounding comes before the range check: 32767.4 becomes 32767 and fits, while 32767.5 becomes
    // 32768 and does not.
    EXPECT_EQ(toInt16(32767.4), qint16(32767));
    EXPECT_EQ(toInt16(32767.5), std::nullopt);
    EXPECT_EQ(toInt16(-32768), qint16(-32768));
    EXPECT_EQ(toInt32(99999), 99999);
    EXPECT_EQ(toInt32(2147483648.0), std::nullopt);
}

TEST(SettingText, EachKindReadsItsText)
{
    struct FlagCase
    {
        const char *text;
        bool before;
        bool expected;
    };
    // "True" turns the flag off because it holds no leading number and so counts as 0; any other
    // number that can be read turns it on.
    const FlagCase flags[] = {
            {"", false, true}, // the default
            {"0", true, false},  {"-1", false, true},   {"5", false, true},
            {" 0", true, false}, {"True", true, false}, {"1e999", true, true}, // keeps
    };
    for (const FlagCase &c : flags) {
        SCOPED_TRACE(c.text);
        bool value = c.before;
        readFlag(QString::fromLatin1(c.text), value, true);
        EXPECT_EQ(value, c.expected);
    }

    struct NumberCase
    {
        const char *text;
        qint16 expected16;
        qint32 expected32;
    };
    // 99999 is too large for 16 bits, so that target keeps its 7 while the 32-bit one takes the
    // number.
    const NumberCase numbers[] = {
            {"", 40, 40},  {"2.5", 2, 2},  {"99999", 7, 99999},
            {"abc", 0, 0}, {"-3", -3, -3}, {"&h10", 16, 16},
    };
    for (const NumberCase &c : numbers) {
        SCOPED_TRACE(c.text);
        qint16 n16 = 7; // the value before: kept when the number does not fit
        qint32 n32 = 7;
        readNumber(QString::fromLatin1(c.text), n16, qint16(40));
        readNumber(QString::fromLatin1(c.text), n32, 40);
        EXPECT_EQ(n16, c.expected16);
        EXPECT_EQ(n32, c.expected32);
    }

    quint32 colour = 1;
    readColour(QString(), colour, 0x00808080);
    EXPECT_EQ(colour, 0x00808080u);
    // Colours are stored in decimal: 16711680 is 255 times 65536, or 0x00FF0000.
    readColour(QStringLiteral("16711680"), colour, 0);
    EXPECT_EQ(colour, 0x00FF0000u);
    EXPECT_EQ(colourText(0x00FF0000), QStringLiteral("16711680"));
    EXPECT_EQ(flagText(true), QStringLiteral("-1"));
    EXPECT_EQ(flagText(false), QStringLiteral("0"));
}

TEST(SettingText, MemoryLimitsAreNumbersOrMinusOne)
{
    struct Case
    {
        const char *text;
        int expected;
    };
    // Here the whole text must be a number, so "5x" gives -1 although a leading 5 could be read.
    // 12.5 rounds to the even 12, and 150 is not cut down to 100.
    const Case cases[] = {{"50", 50},  {" 75 ", 75}, {"150", 150}, {"12.5", 12},
                          {"abc", -1}, {"", -1},     {"5x", -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // No row expects 33, so even an unreadable text must overwrite the old limit.
        int limit = 33;
        readLimit(QString::fromLatin1(c.text), limit);
        EXPECT_EQ(limit, c.expected);
    }
}
