/*
 * Checks how nextName numbers a new window from the captions already in use. Each row gives a
 * base, the captions and the expected name; the base matches in either case, and text after the
 * number, such as a unit's name, does no harm.
 */
#include "mainwindow/NextName.h"

#include <gtest/gtest.h>

namespace velumo::testing {
namespace {

TEST(NextNameTest, OneMoreThanTheHighestNumberAfterTheBase)
{
    // The expected names follow from adding one before rounding, with halves going to the even
    // number: 3.5 becomes 4.5 and then 4. The number 32767 is passed over, so beside it Program4
    // leads to Program5.
    struct Case
    {
        const char *base;
        QStringList captions;
        const char *name;
    } cases[] = {
            {"Positions", {}, "Positions1"},
            {"Positions",
             {QStringLiteral("Positions1: MC1"), QStringLiteral("POSITIONS7")},
             "Positions8"},
            // The base alone, or a rest without a number, counts as 0.
            {"Positions",
             {QStringLiteral("Positions"), QStringLiteral("Positions Unit: MC1")},
             "Positions1"},
            {"Parameter Set ", {QStringLiteral("Parameter Set 12")}, "Parameter Set 13"},
            {"Program", {QStringLiteral("Program 2.5"), QStringLiteral("Program3.5")}, "Program4"},
            {"Program", {QStringLiteral("Program1.5")}, "Program2"}, // 2.5 rounds to 2
            {"Program", {QStringLiteral("Program1e2")}, "Program101"},
            {"Program", {QStringLiteral("Program32766")}, "Program32767"},
            {"Program", {QStringLiteral("Program32767"), QStringLiteral("Program4")}, "Program5"},
            {"Program", {QStringLiteral("Program-4")}, "Program1"},
            {"Program", {QStringLiteral("Prog9")}, "Program1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(nextName(QLatin1String(c.base), c.captions), QLatin1String(c.name))
                << c.base << " " << c.captions.join(u'|').toStdString();
}

} // namespace
} // namespace velumo::testing
