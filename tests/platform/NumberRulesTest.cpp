#include "platform/NumberRules.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace velumo;
using namespace velumo::NumberRules;

namespace {

// The first argument is the decimal separator, the second the thousands separator; the two
// constants are mirror images, so one text can be read under both.
const LocaleInfo dot = LocaleInfo::withSeparators(QStringLiteral("."), QStringLiteral(","));
const LocaleInfo comma = LocaleInfo::withSeparators(QStringLiteral(","), QStringLiteral("."));

} // namespace

TEST(Locale, ListSeparatorFollowsTheDecimalSeparator)
{
    const LocaleInfo german = LocaleInfo::from(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(german.decimalSeparator, QStringLiteral(","));
    EXPECT_EQ(german.thousandSeparator, QStringLiteral("."));
    // A comma cannot separate list items where it is already the decimal separator, so the list
    // separator becomes a semicolon.
    EXPECT_EQ(german.listSeparator, QStringLiteral(";"));
    EXPECT_FALSE(german.shortDatePattern.isEmpty());

    const LocaleInfo english = LocaleInfo::from(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(english.decimalSeparator, QStringLiteral("."));
    EXPECT_EQ(english.thousandSeparator, QStringLiteral(","));
    EXPECT_EQ(english.listSeparator, QStringLiteral(","));
}

TEST(Locale, InstalledConventionsHoldForTheirScopeOnly)
{
    const LocaleInfo system = userLocale();
    EXPECT_EQ(system, LocaleInfo::from(QLocale::system()));
    {
        // Scopes nest: each installs its conventions and puts back the previous ones when it ends,
        // so leaving the inner one returns to comma and not to the system's.
        ScopedLocale outer(comma);
        EXPECT_EQ(userLocale(), comma);
        EXPECT_TRUE(IsNumeric(QStringLiteral("1,5")));
        {
            ScopedLocale inner(dot);
            EXPECT_EQ(userLocale(), dot);
        }
        EXPECT_EQ(userLocale(), comma);
    }
    EXPECT_EQ(userLocale(), system);
}

TEST(NumberRules, ValReadsTheLeadingNumber)
{
    struct Case
    {
        const char *text;
        std::optional<double> expected;
    };
    // Text that starts with no number gives 0, and only overflow gives an empty result. An
    // exponent without digits is ignored, so "1E" is 1. Four hex digits are read as a signed
    // 16-bit number, so &HFFFF is -1, but the extra digit in &H0FFFF makes it 65535.
    const Case cases[] = {
            {"2000", 2000},     {"12.5", 12.5},     {" 1 2 3", 123},
            {"\t12\n3", 123},   {"-5x", -5},        {"+7", 7},
            {".5", 0.5},        {"-.5", -0.5},      {"5.", 5},
            {"1e3", 1000},      {"2D2", 200},       {"1E", 1},
            {"1.5e-1", 0.15},   {"abc", 0},         {"", 0},
            {"-", 0},           {".", 0},           {"12,5", 12}, // comma is no point
            {"1.2.3", 1.2},     {"--1", 0},         {"1e999", {}},
            {"&H7D0", 2000},    {"&h7d0 ", 2000},   {"&HFFFF", -1}, // 16-bit form
            {"&H8000", -32768}, {"&H7FFF", 32767},  {"&H10000", 65536},
            {"&HFFFFFFFF", -1}, {"&H0FFFF", 65535}, {"&H1FFFFFFFF", {}},
            {"&H", 0},          {"&HZ", 0},         {"&H1G", 1},
            {"&O17", 15},       {"&O177777", -1},   {"&O777777", 262143},
            {"&", 0},           {"& H1", 1}, // blanks are skipped everywhere
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Val(QString::fromLatin1(c.text)), c.expected);
    }
}

TEST(NumberRules, NumericTestAndConversionFollowTheConventions)
{
    struct Case
    {
        const char *text;
        std::optional<double> withDot;   // decimal ".", thousands ","
        std::optional<double> withComma; // decimal ",", thousands "."
    };
    // Unlike Val, the whole text must be a number, so "1.5x" is refused. Thousands separators are
    // dropped without checking their groups: "12.5" under the comma rules is 125. They may not
    // follow the decimal separator, so "1,234.5" has no value there.
    const Case cases[] = {
            {"12.5", 12.5, 125},
            {"12,5", 125, 12.5},
            {" 7 ", 7, 7},
            {"+3", 3, 3},
            {"- 3", -3, -3},
            {"1,234.5", 1234.5, {}},
            {"1.234,5", {}, 1234.5},
            {"1,2,3", 123, {}},
            {".5", 0.5, 5},
            {",5", 5, 0.5},
            {"5.", 5, 5},
            {"1E3", 1000, 1000},
            {"1e-2", 0.01, 0.01},
            {"2d1", 20, 20},
            {"1E", {}, {}},
            {"1E+", {}, {}},
            {"abc", {}, {}},
            {"", {}, {}},
            {" ", {}, {}},
            {"-", {}, {}},
            {".", {}, {}},
            {"X1.5", {}, {}},
            {"1.5x", {}, {}},
            {"1 5", {}, {}},
            {"&H10", 16, 16},
            {"&HFFFF", -1, -1},
            {"&H", {}, {}},
            {"&H1G", {}, {}},
            {"1E999", {}, {}},
            {"1.5.", {}, 15},
            {"007", 7, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(ToDouble(text, dot), c.withDot);
        EXPECT_EQ(ToDouble(text, comma), c.withComma);
        EXPECT_EQ(IsNumeric(text, dot), c.withDot.has_value());
        EXPECT_EQ(IsNumeric(text, comma), c.withComma.has_value());
    }
}

TEST(NumberRules, WholeNumbersRoundHalvesToEvenAndReportOverflow)
{
    struct Case
    {
        double value;
        std::optional<qint16> asInt;
        std::optional<qint32> asLong;
    };
    // Rounding comes before the range check. So 32767.4 fits as 32767, while -32768.5 is a tie
    // that goes to the even -32768 and fits too. The lowest 32-bit value is written as a
    // subtraction because 2147483648 is too large for an int literal.
    const Case cases[] = {
            {2.5, 2, 2},
            {3.5, 4, 4},
            {-2.5, -2, -2},
            {-3.5, -4, -4},
            {0.5, 0, 0},
            {1.5, 2, 2},
            {2.4999, 2, 2},
            {32767.4, 32767, 32767},
            {32767.5, {}, 32768}, // rounds to 32768: no 16-bit number
            {-32768.5, -32768, -32768},
            {-32769, {}, -32769},
            {2147483647.4, {}, 2147483647},
            {2147483647.5, {}, {}},
            {-2147483648.0, {}, qint32(-2147483647 - 1)},
            {1e300, {}, {}},
            {std::numeric_limits<double>::quiet_NaN(), {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CInt(c.value), c.asInt);
        EXPECT_EQ(CLng(c.value), c.asLong);
    }
}

TEST(NumberRules, FormatWritesThePatternsInUse)
{
    struct Case
    {
        double value;
        const char *pattern;
        const char *withDot;
        const char *withComma;
    };
    // A 0 forces a digit and a # shows one only when needed, so "0.000#" turns 1.5 into 1.500. A #
    // before a later 0 in the decimals still counts as a place: "0.###0" gives 1.5000. The double
    // nearest 1.005 lies just below it, and plain binary rounding to two places would give 1.00.
    const Case cases[] = {
            {7, "00", "07", "07"},
            {123, "00", "123", "123"}, // whole digits beyond the places all show
            {5, "000", "005", "005"},
            {-5, "000", "-005", "-005"},
            {12, "00000", "00012", "00012"},
            {-5, "00000000", "-00000005", "-00000005"},
            {2.5, "0", "3", "3"}, // halves away from zero, unlike the whole-number rounding
            {-2.5, "0", "-3", "-3"},
            {0.4, "0", "0", "0"},
            {-0.4, "0", "0", "0"}, // no sign on a number that rounds to zero
            {-0.001, "0.00", "0.00", "0,00"},
            {1000, "0.000#", "1000.000", "1000,000"},
            {1.23456, "0.000#", "1.2346", "1,2346"},
            {1.5, "0.000#", "1.500", "1,500"},
            {0.00004, "0.000#", "0.000", "0,000"},
            {0.00005, "0.000#", "0.0001", "0,0001"},
            {0.5, "#0.##", "0.5", "0,5"},
            {2, "#0.##", "2.", "2,"}, // the caller drops the separator left at the end
            {12.345, "#0.##", "12.35", "12,35"},
            {0.125, "#0.##", "0.13", "0,13"},
            {1.005, "0.00", "1.01", "1,01"}, // rounded on the 15 significant digits
            {1.23456, "0.###0", "1.2346", "1,2346"},
            {1.5, "0.###0", "1.5000", "1,5000"},
            {2.0751950740814209, "###0.0000", "2.0752", "2,0752"},
            {103.75975036621094, "###0.0000", "103.7598", "103,7598"},
            {12, "##0", "12", "12"},
            {0, "##0", "0", "0"},
            {0, "#", "", ""},
            {0.4, "#.##", ".4", ",4"},
            {12.5, "0.000", "12.500", "12,500"},
            {-12.5, "0.000", "-12.500", "-12,500"},
            {3.14159, "0.0", "3.1", "3,1"},
            {9.96, "0.0", "10.0", "10,0"},
            {99.95, "0.0", "100.0", "100,0"},
            {1234567.25, "0000000.0", "1234567.3", "1234567,3"},
            {1e20, "0", "100000000000000000000", "100000000000000000000"},
            {5, "x 0ms", "x 5ms", "x 5ms"}, // characters around the places stay
    };
    for (const Case &c : cases) {
        // The pattern is part of the trace because several cases share a value.
        SCOPED_TRACE(std::string(c.pattern) + " " + std::to_string(c.value));
        const QString pattern = QString::fromLatin1(c.pattern);
        EXPECT_EQ(Format(c.value, pattern, dot), QString::fromLatin1(c.withDot));
        EXPECT_EQ(Format(c.value, pattern, comma), QString::fromLatin1(c.withComma));
    }
}

TEST(NumberRules, HexWritesTwosComplementInTheNumbersWidth)
{
    EXPECT_EQ(Hex(qint16(0)), QStringLiteral("0"));
    // The argument's type picks the width, so the casts matter: -1 is FFFF as a 16-bit number and
    // FFFFFFFF as a 32-bit one.
    EXPECT_EQ(Hex(qint16(255)), QStringLiteral("FF"));
    EXPECT_EQ(Hex(qint16(-1)), QStringLiteral("FFFF"));
    EXPECT_EQ(Hex(qint16(-32768)), QStringLiteral("8000"));
    EXPECT_EQ(Hex(qint32(2000)), QStringLiteral("7D0"));
    EXPECT_EQ(Hex(qint32(-1)), QStringLiteral("FFFFFFFF"));
    EXPECT_EQ(Hex(qint32(65535)), QStringLiteral("FFFF"));
    // What Hex writes, Val reads back in the same width.
    for (const qint16 v : {qint16(0), qint16(1), qint16(-1), qint16(32767), qint16(-32768)})
        EXPECT_EQ(Val(QStringLiteral("&H") + Hex(v)), double(v));
    // These values need more than four hex digits. The 32-bit 65535 would not come back, since it
    // is written as FFFF and Val reads that as -1.
    for (const qint32 v : {qint32(70000), qint32(-70000), qint32(2147483647)})
        EXPECT_EQ(Val(QStringLiteral("&H") + Hex(v)), double(v));
}

TEST(NumberRules, PlainTextOfNumbers)
{
    struct Case
    {
        double value;
        int digits;
        const char *str;
        const char *cstrComma;
    };
    // Str keeps a blank where a minus would stand, and CStr does not. A number with more whole
    // digits than the precision goes to exponent form: at 7 digits 1234567 stays plain, but
    // 12345678 becomes 1.234568E+07. Small numbers change over between 0.0001 and 0.00001.
    const Case cases[] = {
            {0, 15, " 0", "0"},
            {-0.0, 15, " 0", "0"},
            {5, 15, " 5", "5"},
            {-5, 15, "-5", "-5"},
            {12.5, 15, " 12.5", "12,5"},
            {-0.25, 15, "-0.25", "-0,25"},
            {0.1 + 0.2, 15, " 0.3", "0,3"}, // 15 significant digits hide the binary error
            {123456789.123456789, 15, " 123456789.123457", "123456789,123457"},
            {999999999999999, 15, " 999999999999999", "999999999999999"},
            {1e15, 15, " 1E+15", "1E+15"},
            {1.5e100, 15, " 1.5E+100", "1,5E+100"},
            {0.0001, 15, " 0.0001", "0,0001"},
            {0.00001, 15, " 1E-05", "1E-05"},
            {-1.5e-7, 15, "-1.5E-07", "-1,5E-07"},
            {2.0751950740814209, 7, " 2.075195", "2,075195"}, // a single-precision value
            {12345678, 7, " 1.234568E+07", "1,234568E+07"},
            {1234567, 7, " 1234567", "1234567"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Str(c.value, c.digits), QString::fromLatin1(c.str));
        EXPECT_EQ(CStr(c.value, comma, c.digits), QString::fromLatin1(c.cstrComma));
        // The dot form reads back to the same number at its precision.
        EXPECT_EQ(Val(Str(c.value, c.digits)), ToDouble(Str(c.value, c.digits), dot));
    }
}
