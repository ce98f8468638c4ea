// The number conversions and patterns the rule data relies on.
#include "gcode/VbValue.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace velumo;

namespace {

// Checks three groups of helpers against fixed values: formatting by pattern, lenient and strict
// reading of numbers, and the exactness of the text to double conversion. The decimal separator is
// passed in with each call that needs one, so the same helpers are tried with a point and with a
// comma. Conversions that can fail return an empty optional instead of a substitute number.
TEST(VbValue, PatternsGiveForcedDigitsAndDecimals)
{
    struct Case
    {
        double value;
        const char *pattern;
        const char *decimal;
        // Halves round away from zero here: 2.25 gives 2.3 and -2.25 gives -2.3. A "#" place is
        // left out when not needed, so 12 has no trailing separator, and -0.01 rounded to 0 loses
        // its minus sign.
        const char *text;
    } cases[] = {
            {100, "0.0", ".", "100.0"}, {2.25, "0.0", ".", "2.3"},  {-2.25, "0.0", ".", "-2.3"},
            {7, "000", ".", "007"},     {1234, "000", ".", "1234"}, {5, "0.000", ",", "5,000"},
            {0.5, "#0.##", ".", "0.5"}, {12, "#0.##", ".", "12"},   {-0.01, "0", ".", "0"},
            {2.5, "000", ".", "003"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vb::formatNumber(c.value, QString::fromLatin1(c.pattern),
                                   QString::fromLatin1(c.decimal)),
                  QString::fromLatin1(c.text))
                << c.value << " " << c.pattern;
}

TEST(VbValue, NumbersAreReadAsTheCheckerNeedsThem)
{
    const QString dot = QStringLiteral(".");
    EXPECT_TRUE(vb::isNumeric(QStringLiteral("010 "), dot)); // a token with its blank
    EXPECT_TRUE(vb::isNumeric(QStringLiteral("-3.5"), dot));
    EXPECT_TRUE(vb::isNumeric(QStringLiteral("2,5"), QStringLiteral(",")));
    EXPECT_FALSE(vb::isNumeric(QStringLiteral(""), dot));
    EXPECT_FALSE(vb::isNumeric(QStringLiteral("X"), dot));
    EXPECT_FALSE(vb::isNumeric(QStringLiteral("1.2.3"), dot));
    EXPECT_DOUBLE_EQ(vb::leadingValue(QStringLiteral("12AB"), dot), 12.0);
    EXPECT_DOUBLE_EQ(vb::leadingValue(QStringLiteral("AB"), dot), 0.0);
    // Halves go to the even neighbour, unlike in formatNumber: 2.5 gives 2 here but "003" with the
    // pattern "000".
    EXPECT_EQ(vb::toInt16(2.5), 2);
    EXPECT_EQ(vb::toInt16(3.5), 4);
    // 40000 is above the 16-bit limit of 32767, so there is no value rather than a wrapped one.
    EXPECT_EQ(vb::toInt16(40000.0), std::nullopt);
    EXPECT_EQ(vb::toInt16(QVariant(QStringLiteral("007"))), 7);
    EXPECT_EQ(vb::toInt16(QVariant()), std::nullopt);
    EXPECT_EQ(vb::format000(5), QStringLiteral("005"));
    EXPECT_EQ(vb::format000(1234), QStringLiteral("1234"));
}

TEST(VbValue, ANumberTextGivesTheNearestDoubleAsAFullConversionDoes)
{
    // Short texts are read digit by digit, long ones by the full conversion: both must give
    // the very double the text names, bit for bit.
    const char *texts[] = {"0",
                           "-0",
                           "+7",
                           "5.",
                           ".5",
                           "0.1",
                           "-3.3",
                           "39999999.9999",
                           "123456789012345",
                           "1234567890123456",
                           "99999999999999999999",
                           "0.0000000000000000000001",
                           "0.00000000000000000000001",
                           "3.14159265358979323846",
                           "000000000000000000012.5",
                           "9007199254740993",
                           "1.7976931348623157"};
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        const QString value = QString::fromLatin1(text);
        QString plain = value;
        plain.remove(u'+');
        const double expected = plain.toDouble();
        const std::optional<double> read = vb::toNumber(value, QStringLiteral("."));
        ASSERT_TRUE(read);
        // Comparing bytes also tells -0 from 0, which == treats as equal.
        EXPECT_EQ(std::memcmp(&*read, &expected, sizeof expected), 0) << *read << " " << expected;
        QString comma = value;
        comma.replace(u'.', u',');
        EXPECT_EQ(vb::toNumber(comma, QStringLiteral(",")), read);
        // The added X1 must end the number without changing its value.
        EXPECT_EQ(vb::leadingValue(value + QStringLiteral("X1"), QStringLiteral(".")), *read);
    }
}

} // namespace
