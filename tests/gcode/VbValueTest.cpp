// The number conversions and patterns the rule data relies on.
#include "gcode/VbValue.h"

#include <gtest/gtest.h>

using namespace velumo;

namespace {

TEST(VbValue, PatternsGiveForcedDigitsAndDecimals)
{
    struct Case
    {
        double value;
        const char *pattern;
        const char *decimal;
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
    EXPECT_EQ(vb::toInt16(2.5), 2);
    EXPECT_EQ(vb::toInt16(3.5), 4);
    EXPECT_EQ(vb::toInt16(40000.0), std::nullopt);
    EXPECT_EQ(vb::toInt16(QVariant(QStringLiteral("007"))), 7);
    EXPECT_EQ(vb::toInt16(QVariant()), std::nullopt);
    EXPECT_EQ(vb::format000(5), QStringLiteral("005"));
    EXPECT_EQ(vb::format000(1234), QStringLiteral("1234"));
}

} // namespace
