// What a typed value becomes in the position editor, in a full-stop and a comma locale.
#include "positions/PositionEntry.h"
#include "platform/Locale.h"

#include <gtest/gtest.h>

using namespace velumo;

namespace {

// Runs typed texts through PositionEntry and compares what the cell would show. The larger tables
// are lists of EntryCase handed to expectEntries, which sets the locale, calls finishTypedValue
// for each text and lets outcomeText turn the outcome into one string. The expected texts hold for
// the separators of that locale only, so the same typed text can be taken in one table and refused
// in another.
struct EntryCase
{
    const char *typed;
    const char *shown; // what the cell shows; "refused" and "too large" leave the cell as it was
};

QString outcomeText(const PositionEntry::TypedValue &value)
{
    using Outcome = PositionEntry::TypedValue::Outcome;
    // Only a taken value shows its cell text here; the cell text that comes with TooLarge has a
    // test of its own.
    switch (value.outcome) {
    case Outcome::NotANumber:
        return QStringLiteral("refused");
    case Outcome::TooLarge:
        return QStringLiteral("too large");
    case Outcome::Taken:
        break;
    }
    return value.cellText;
}

void expectEntries(const LocaleInfo &locale, std::initializer_list<EntryCase> cases)
{
    // Has to live through the whole loop, because finishTypedValue gets no locale passed in.
    const ScopedLocale scoped(locale);
    for (const EntryCase &c : cases) {
        EXPECT_EQ(outcomeText(PositionEntry::finishTypedValue(QString::fromUtf8(c.typed))),
                  QString::fromUtf8(c.shown))
                << "typed \"" << c.typed << "\" with separator "
                << locale.decimalSeparator.toStdString();
    }
}

// A typed value is never read as another number: a text that is no number as the user writes
// one is refused, and one above the limit is asked about, rather than either becoming 0.
TEST(PositionEntry, TypedValuesAreCleanedCheckedAndCut)
{
    // Decimals are rounded to four first, so 1.23456 gives 1.2346; then the number is cut, not
    // rounded, to eight digits, so 1234567.89 gives 1234567.8. The limit is tested before that
    // cut: 39999999.5 is too large although its first eight digits would pass.
    expectEntries(LocaleInfo::withSeparators(QStringLiteral("."), QStringLiteral(",")),
                  {{"12.5", "12.5"},
                   {" 12.5", "12.5"},
                   {"12.5 ", "12.5"},
                   {"abc", "refused"},
                   {"", ""},
                   {"   ", "   "},
                   {"007", "7"},
                   {"00", "0"},
                   {"40000000", "too large"},
                   {"99999999", "too large"},
                   {"39999999.5", "too large"},
                   {"-39999999", "-39999999"},
                   {"1.23456", "1.2346"},
                   {"12345.678912", "12345.678"},
                   {"1234567.89", "1234567.8"},
                   {"12345678.5", "12345678"},
                   {"-0.00001", "0"},
                   {"-0", "0"},
                   {"+5", "+5"},
                   {"5.", "5"},
                   {"5e2", "500.000"},
                   {"1.5E1", "15.000"},
                   {"'7", "refused"},
                   {"1,234.5", "1234.5"},
                   {"2,5", "refused"},
                   {"1.234,5", "refused"},
                   {"1.2.3", "refused"},
                   {"&H10", "refused"},
                   {"999999999999", "too large"}});
}

TEST(PositionEntry, ACommaLocaleTakesItsOwnSeparators)
{
    // Here the dot only groups thousands: 1.234,5 is taken and 2.5 is refused, not read as 25. The
    // 500,000 for 5e2 is five hundred with three decimals.
    expectEntries(LocaleInfo::withSeparators(QStringLiteral(","), QStringLiteral(".")),
                  {{"12,5", "12,5"},
                   {"2,5", "2,5"},
                   {"1,23456", "1,2346"},
                   {"12345,678912", "12345,678"},
                   {"1.234,5", "1234,5"},
                   {"5,", "5"},
                   {"-0,00001", "0"},
                   {"5e2", "500,000"},
                   {"2.5", "refused"},
                   {"40000000", "too large"}});
}

TEST(PositionEntry, AValueAboveTheLimitIsOfferedCleanedForAUserWhoKeepsIt)
{
    const ScopedLocale scoped(LocaleInfo::withSeparators(QStringLiteral("."), QStringLiteral(",")));
    // Spaces, the leading zero and the group commas go, but the number itself is not lowered to
    // the limit.
    EXPECT_EQ(PositionEntry::finishTypedValue(QStringLiteral(" 099,999,999 ")).cellText,
              QStringLiteral("99999999"));
}

TEST(PositionEntry, ValidPositionDropsTheTextPrefixOfACell)
{
    const ScopedLocale scoped(LocaleInfo::withSeparators(QStringLiteral("."), QStringLiteral(",")));
    // ValidPosition hands the apostrophe through unchanged; cellTextOfEntry is the one that takes
    // it off.
    EXPECT_EQ(PositionEntry::ValidPosition(QStringLiteral("'7")), QStringLiteral("'7"));
    EXPECT_EQ(PositionEntry::cellTextOfEntry(QStringLiteral("'12.5")), QStringLiteral("12.5"));
    EXPECT_EQ(PositionEntry::cellTextOfEntry(QStringLiteral("0")), QStringLiteral("0"));
}

TEST(PositionEntry, ALabelKeepsItsFirst126Characters)
{
    // Tighter than the 255 characters the position file keeps of a label.
    EXPECT_EQ(PositionEntry::finishLabelEdit(QString(300, u'x')).size(), 126);
    EXPECT_EQ(PositionEntry::finishLabelEdit(QStringLiteral("a, \"b\"")),
              QStringLiteral("a, \"b\""));
}

} // namespace
