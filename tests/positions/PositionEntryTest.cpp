// What a typed value becomes in the position editor, in a full-stop and a comma locale.
#include "positions/PositionEntry.h"
#include "platform/Locale.h"

#include <gtest/gtest.h>

using namespace velumo;

namespace {

struct EntryCase
{
    const char *typed;
    const char *entry; // "'" text, "0" the number 0, "" an empty cell
};

void expectEntries(const LocaleInfo &locale, std::initializer_list<EntryCase> cases)
{
    const ScopedLocale scoped(locale);
    for (const EntryCase &c : cases) {
        EXPECT_EQ(PositionEntry::finishValueEdit(QString::fromUtf8(c.typed)),
                  QString::fromUtf8(c.entry))
                << "typed \"" << c.typed << "\" with separator "
                << locale.decimalSeparator.toStdString();
    }
}

TEST(PositionEntry, TypedValuesAreCleanedCheckedAndCut)
{
    expectEntries(LocaleInfo::withSeparators(QStringLiteral("."), QStringLiteral(",")),
                  {{"12.5", "'12.5"},
                   {" 12.5", ""},
                   {"12.5 ", ""},
                   {"abc", "0"},
                   {"", ""},
                   {"   ", "   "},
                   {"007", "'7"},
                   {"40000000", "0"},
                   {"39999999.5", "0"},
                   {"-39999999", "'-39999999"},
                   {"1.23456", "'1.2346"},
                   {"12345.678912", "'12345.678"},
                   {"1234567.89", "'1234567.8"},
                   {"12345678.5", "'12345678"},
                   {"-0.00001", "'0"},
                   {"-0", "0"},
                   {"+5", "'+5"},
                   {"5.", "'5"},
                   {"'7", "0"},
                   {"1,234.5", "'1234.5"},
                   {"1.2.3", "0"},
                   {"999999999999", "0"}});
}

TEST(PositionEntry, ACommaLocaleTakesItsOwnSeparators)
{
    expectEntries(LocaleInfo::withSeparators(QStringLiteral(","), QStringLiteral(".")),
                  {{"12,5", "'12,5"},
                   {"1,23456", "'1,2346"},
                   {"12345,678912", "'12345,678"},
                   {"1.234,5", "'1234,5"},
                   {"5,", "'5"},
                   {"-0,00001", "'0"},
                   {"40000000", "0"}});
}

TEST(PositionEntry, ValidPositionDropsTheTextPrefixOfACell)
{
    const ScopedLocale scoped(LocaleInfo::withSeparators(QStringLiteral("."), QStringLiteral(",")));
    EXPECT_EQ(PositionEntry::ValidPosition(QStringLiteral("'7")), QStringLiteral("'7"));
    EXPECT_EQ(PositionEntry::cellTextOfEntry(QStringLiteral("'12.5")), QStringLiteral("12.5"));
    EXPECT_EQ(PositionEntry::cellTextOfEntry(QStringLiteral("0")), QStringLiteral("0"));
}

TEST(PositionEntry, ALabelKeepsItsFirst126Characters)
{
    EXPECT_EQ(PositionEntry::finishLabelEdit(QString(300, u'x')).size(), 126);
    EXPECT_EQ(PositionEntry::finishLabelEdit(QStringLiteral("a, \"b\"")),
              QStringLiteral("a, \"b\""));
}

} // namespace
