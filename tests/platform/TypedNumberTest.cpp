// Numbers as users type them, in a full-stop and in a comma convention.
#include "platform/TypedNumber.h"

#include <gtest/gtest.h>

namespace velumo {
namespace {

// Reads each text under both conventions, where nullopt means the text is refused. The separators
// are given explicitly, so the machine's own locale has no influence.
TEST(TypedNumber, ReadsOnlyWhatTheConventionWritesAsANumber)
{
    const LocaleInfo fullStop
            = LocaleInfo::withSeparators(QStringLiteral("."), QStringLiteral(","));
    const LocaleInfo comma = LocaleInfo::withSeparators(QStringLiteral(","), QStringLiteral("."));
    // Thousands groups need three digits, so "1,23,456" fails under both conventions. "012,345" is
    // 12345 with the full stop because the leading group is not all zeros, whereas "00,250" is
    // refused there. An exponent may be marked with E or D ("1D3" is 1000) but needs digits after
    // it. "1e999" is beyond the range of a double and is refused and not returned as infinity.
    const struct
    {
        const char *typed;
        std::optional<double> withFullStop;
        std::optional<double> withComma;
    } cases[] = {
            {"2.5", 2.5, std::nullopt},
            {"2,5", std::nullopt, 2.5},
            {"450,5", std::nullopt, 450.5},
            {"1,234.5", 1234.5, std::nullopt},
            {"1.234,5", std::nullopt, 1234.5},
            {"12,345,678", 12345678, std::nullopt},
            {"1234,567", std::nullopt, 1234.567},
            {"1,23,456", std::nullopt, std::nullopt},
            // The other convention's fraction is not taken for thousands.
            {"0,001", std::nullopt, 0.001},
            {"0.001", 0.001, std::nullopt},
            {"-0,250", std::nullopt, -0.25},
            {"00,250", std::nullopt, 0.25},
            {"012,345", 12345, 12.345},
            {",5", std::nullopt, 0.5},
            {"5.", 5, std::nullopt},
            {"5,", std::nullopt, 5},
            {" -7 ", -7, -7},
            {"+5", 5, 5},
            {"5e2", 500, 500},
            {"1D3", 1000, 1000},
            {"-1.5E-2", -0.015, std::nullopt},
            {"5e", std::nullopt, std::nullopt},
            {"abc", std::nullopt, std::nullopt},
            {"", std::nullopt, std::nullopt},
            {".", std::nullopt, std::nullopt},
            {"-", std::nullopt, std::nullopt},
            {"5-", std::nullopt, std::nullopt},
            {"&H10", std::nullopt, std::nullopt},
            {"1 000", std::nullopt, std::nullopt},
            {"'7", std::nullopt, std::nullopt},
            {"1e999", std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        // The doubles are compared exactly, with no tolerance, so 2.5 or -0.015 must come out as
        // the same double the compiler makes of the literal.
        EXPECT_EQ(typedNumber(QString::fromUtf8(c.typed), fullStop), c.withFullStop) << c.typed;
        EXPECT_EQ(typedNumber(QString::fromUtf8(c.typed), comma), c.withComma) << c.typed;
    }
}

} // namespace
} // namespace velumo
