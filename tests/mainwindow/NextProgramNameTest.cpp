/*
 * Checks the number given to the next program, from a list of names and the base "Program". Upper
 * and lower case match alike, gaps are not filled, and names without a usable number leave the
 * count at 1.
 */
#include "mainwindow/NextProgramName.h"

#include <gtest/gtest.h>

namespace velumo::testing {
namespace {

TEST(NextProgramName, OneMoreThanTheHighestNumberAfterTheBase)
{
    struct Case
    {
        QStringList names;
        const char *want;
    };
    // In Program12abc the digits count and the letters after them are ignored, so 12 beats 2 and
    // gives 13.
    const Case cases[] = {
            {{}, "Program1"},
            {{"Program1", "Program3", "program7"}, "Program8"},
            {{"Program", "Programme", "Other9"}, "Program1"},
            {{"Program12abc", "Program2"}, "Program13"},
            {{"Program 4"}, "Program5"},             // blanks before the number are read past
            {{"Program99999999999999"}, "Program1"}, // too large to be a name's number
            {{"Program-3"}, "Program1"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(NextProgramName::sNextGCodeObjectName(c.names, QStringLiteral("Program")),
                  QLatin1String(c.want))
                << c.names.join(',').toStdString();
    }
}

} // namespace
} // namespace velumo::testing
