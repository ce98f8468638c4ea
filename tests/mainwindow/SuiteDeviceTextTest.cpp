// The texts a suite start-up derives for its target unit: the unit model, the unit number and
// the unit's time-out in its PLC's configuration.
#include "mainwindow/SuiteLink.h"

#include <gtest/gtest.h>

namespace {

// Checks the text helpers that turn a suite's target data into a unit model, a two-digit unit
// number and a PLC configuration with the unit's time-out. They are plain functions on strings, so
// tables of inputs and expected results suffice.
TEST(SuiteDeviceText, TheUnitModelEndsAtTheSeriesTheSuitesModelNames)
{
    // The text is cut after the first series found, whatever its case, and the series is put in
    // capitals: RN700-mv281-MV481 gives RN700-MV281, while lq5w keeps its small letters. A name
    // without a series passes unchanged.
    const struct
    {
        const char *suite;
        const char *model;
    } cases[] = {{"LQ5W-MV481 rev.2", "LQ5W-MV481"}, {"lq5w-mv481x", "lq5w-MV481"},
                 {"T310K-MV281", "T310K-MV281"},     {"RN700-mv281-MV481", "RN700-MV281"},
                 {"Cell drive", "Cell drive"},       {"", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(suiteUnitModel(QLatin1String(c.suite)), QLatin1String(c.model)) << c.suite;
    EXPECT_EQ(suiteUnitNumberText(7), QStringLiteral("07"));
    EXPECT_EQ(suiteUnitNumberText(12), QStringLiteral("12"));
}

// An existing TMO entry is rewritten in place, in either case. Otherwise the entry goes in front
// of FRAME, even inside a longer word as in [XFRAME, but not when FRAME starts the text or
// directly follows its opening bracket.
TEST(SuiteDeviceText, TheUnitsTimeOutReplacesThePLCsOrGoesBeforeItsFrameEntry)
{
    const struct
    {
        const char *config;
        const char *timed; // null: left unchanged
    } cases[] = {
            {"[DEV]DEV:RN700;[NET]TMO:3000;NET:X;", "[DEV]DEV:RN700;[NET]TMO:10000;NET:X;"},
            {"[NET]tmo:3000", "[NET]TMO:10000"},
            {"[DEV]DEV:RN700;FRAME:2;", "[DEV]DEV:RN700;TMO:10000;FRAME:2;"},
            {"[XFRAME:2;", "[XTMO:10000;FRAME:2;"},
            {"[FRAME:2;", nullptr},
            {"FRAME:2;", nullptr},
            {"[DEV]DEV:RN700;", nullptr},
    };
    for (const auto &c : cases) {
        const std::optional<QString> timed = withUnitTimeout(QLatin1String(c.config));
        if (c.timed)
            EXPECT_EQ(timed, std::optional<QString>(QLatin1String(c.timed))) << c.config;
        else
            EXPECT_FALSE(timed) << c.config;
    }
}

} // namespace
