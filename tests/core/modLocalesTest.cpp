/*
 * Covers reading the locale's separators and the conversions built on them: between "." and the
 * local decimal sign, tidying typed numbers, filtering keys and localising numbers within a line.
 * Each test installs conventions through a ScopedLocale, which hold while that object lives, so a
 * result depends on the scope a call stands in. Most of the operations change their text in place
 * and report success separately, and both are compared. The unreadable conventions show what
 * happens when no separator can be found.
 */
#include "core/modLocales.h"

#include "platform/Locale.h"

#include <gtest/gtest.h>

using velumo::LocaleInfo;
using velumo::ScopedLocale;

namespace {

// The decimal sign comes first, then the thousands sign.
const LocaleInfo comma = LocaleInfo::withSeparators(QStringLiteral(","), QStringLiteral("."));
const LocaleInfo dot = LocaleInfo::withSeparators(QStringLiteral("."), QStringLiteral(","));
// Conventions that cannot be read.
const LocaleInfo unreadable{};

// The outcome of an operation that changes its text in place.
struct Outcome
{
    // What the text holds after the call, also when the operation reports failure.
    const char *text;
    bool result;
};

// Works for any operation that edits one text and returns a bool. The text is compared after a
// failure as well, so an operation that spoils a refused input is noticed.
void expectOutcome(bool (*operation)(QString &), const char *input, const Outcome &expected)
{
    SCOPED_TRACE(input);
    QString text = QString::fromUtf8(input);
    EXPECT_EQ(operation(text), expected.result);
    EXPECT_EQ(text, QString::fromUtf8(expected.text));
}

} // namespace

TEST(modLocales, SeparatorsAreReadFromTheConventions)
{
    {
        // Lives in its own block, so the comma conventions are gone before the unreadable ones are
        // installed.
        ScopedLocale locale(comma);
        QString decimal, list, thousands;
        EXPECT_TRUE(modLocales::GetDecimalSeparator(decimal));
        EXPECT_TRUE(modLocales::GetListSeparator(list));
        EXPECT_TRUE(modLocales::GetThousandSeparator(thousands));
        EXPECT_EQ(decimal, QStringLiteral(","));
        EXPECT_EQ(list, QStringLiteral(";"));
        EXPECT_EQ(thousands, QStringLiteral("."));
    }
    ScopedLocale locale(unreadable);
    // One text goes through all three failing calls; if any of them wrote to it, the final
    // comparison would show it.
    QString kept = QStringLiteral("kept");
    EXPECT_FALSE(modLocales::GetDecimalSeparator(kept));
    EXPECT_FALSE(modLocales::GetListSeparator(kept));
    EXPECT_FALSE(modLocales::GetThousandSeparator(kept));
    EXPECT_EQ(kept, QStringLiteral("kept"));
}

// Outer blanks are trimmed and every point is replaced, whether or not the text is a number:
// "1.2.3" becomes "1,2,3".
TEST(modLocales, DotToLocaleDecimal)
{
    ScopedLocale locale(comma);
    struct Case
    {
        const char *text;
        const char *expected;
    };
    for (const Case &c : {Case{" 12.5 ", "12,5"}, Case{".5", ",5"}, Case{"1.2.3", "1,2,3"},
                          Case{"12", "12"}, Case{"", ""}}) {
        SCOPED_TRACE(c.text);
        QString text = QString::fromLatin1(c.text);
        EXPECT_TRUE(modLocales::DotToLocaleDecimal(text));
        EXPECT_EQ(text, QString::fromLatin1(c.expected));
    }
    QString given = QStringLiteral("1.5");
    // A separator passed in takes the place of the locale's own.
    EXPECT_TRUE(modLocales::DotToLocaleDecimal(given, QStringLiteral("#")));
    EXPECT_EQ(given, QStringLiteral("1#5"));

    ScopedLocale none(unreadable);
    // A false result does not mean an unchanged text here, so a caller that needs the original
    // must keep a copy.
    QString text = QStringLiteral(" 1.5 ");
    EXPECT_FALSE(modLocales::DotToLocaleDecimal(text));
    EXPECT_EQ(text, QStringLiteral("15")); // trimmed; every point replaced by nothing
}

// A text with the local decimal sign gets that sign swapped and keeps its form: "1,5E3" becomes
// "1.5E3". Without the sign the number's value is written out anew, so "007" becomes "7" and
// "15E-1" becomes "1.5". A text that is no number stays as it was and gives false.
TEST(modLocales, LocaleDecimalToDot)
{
    {
        ScopedLocale locale(comma);
        for (const auto &[input, expected] :
             std::initializer_list<std::pair<const char *, Outcome>>{
                     {"12,5", {"12.5", true}},
                     {"+12,5", {"+12.5", true}},
                     {"-12,5", {"-12.5", true}},
                     {"007", {"7", true}},
                     {"1.234", {"1234", true}}, // thousands separators go
                     {"15E-1", {"1.5", true}},  // the number's own text, in the "." form
                     {"1,5E3", {"1.5E3", true}},
                     {"abc", {"abc", false}},
                     {"", {"", false}},
             }) {
            expectOutcome(modLocales::LocaleDecimalToDot, input, expected);
        }
    }
    // The same split with "." as the decimal sign: "1,234.5" keeps its thousands comma, while
    // "1,234" is written anew as "1234".
    ScopedLocale locale(dot);
    expectOutcome(modLocales::LocaleDecimalToDot, "1,234.5", {"1,234.5", true});
    expectOutcome(modLocales::LocaleDecimalToDot, "1,234", {"1234", true});
}

// A missing zero before the decimal sign is added, while surplus leading zeros, thousands signs
// and a trailing decimal sign are dropped. True does not promise a number: "00" and " 5" are
// accepted and leave an empty text. Refused input such as "1,2,3" stays unchanged.
TEST(modLocales, NormaliseNumberText)
{
    {
        ScopedLocale locale(comma);
        for (const auto &[input, expected] :
             std::initializer_list<std::pair<const char *, Outcome>>{
                     {",5", {"0,5", true}},
                     {"-,5", {"-0,5", true}},
                     {"+,5", {"+0,5", true}},
                     {"007,50", {"7,50", true}},
                     {"1.234,5", {"1234,5", true}},
                     {"1E3", {"1000,000", true}},
                     {"1,23456E1", {"12,3456", true}},
                     {"00", {"", true}},
                     {"0", {"0", true}},
                     {"0,0", {"0,0", true}},
                     {"5,", {"5", true}},
                     {"-5", {"-5", true}},
                     {"12", {"12", true}},
                     {"1e3", {"", true}}, // only a capital E is rewritten; the e ends the walk
                     {" 5", {"", true}},  // so does a blank
                     {"abc", {"abc", false}},
                     {"1,2,3", {"1,2,3", false}},
             }) {
            expectOutcome(modLocales::NormaliseNumberText, input, expected);
        }
    }
    ScopedLocale locale(dot);
    expectOutcome(modLocales::NormaliseNumberText, ".5", {"0.5", true});
    expectOutcome(modLocales::NormaliseNumberText, "1,234.5", {"1234.5", true});
}

// A refused key is set to 0; digits, minus, the local decimal sign and control keys such as 8 and
// 13 keep their code. If the separator cannot be read, nothing is filtered and even 'a' passes.
TEST(modLocales, FilterNumericKeyLetsNumberKeysThrough)
{
    struct Case
    {
        qint16 key;
        qint16 withComma;
        qint16 unreadableSeparator;
    };
    const Case cases[] = {
            {'a', 0, 'a'},   {'+', 0, '+'},   {'.', 0, '.'},   {' ', 0, ' '},   {'~', 0, '~'},
            {'5', '5', '5'}, {'0', '0', '0'}, {',', ',', ','}, {'-', '-', '-'}, {8, 8, 8},
            {13, 13, 13},    {127, 127, 127}, {200, 200, 200},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        qint16 key = c.key;
        {
            ScopedLocale locale(comma);
            modLocales::FilterNumericKey(key);
            EXPECT_EQ(key, c.withComma);
        }
        // The first call may have set the key to 0, so it is restored for the second locale.
        key = c.key;
        ScopedLocale locale(unreadable);
        modLocales::FilterNumericKey(key);
        EXPECT_EQ(key, c.unreadableSeparator);
    }
    ScopedLocale locale(dot);
    // The point is refused under the comma conventions but passes here, where it is the decimal
    // sign.
    qint16 point = '.';
    modLocales::FilterNumericKey(point);
    EXPECT_EQ(point, '.');
}

TEST(modLocales, PrepareNumberTextChangesNothing)
{
    EXPECT_FALSE(modLocales::PrepareNumberText(QStringLiteral("1,5")));
}

// The search begins again after each replacement, so four backslashes shrink to three, two and
// then one, where a single pass would stop at two. A replacement that contains the searched text
// would keep this going for ever, so such calls change nothing. The result is false when the
// searched text is longer than the text; true does not mean that something was replaced.
TEST(modLocales, ReplaceAllRescansFromTheStart)
{
    struct Case
    {
        const char *text;
        const char *searched;
        const char *replacement;
        const char *expected;
        bool result;
    };
    const Case cases[] = {
            {"a\\\\\\\\b", "\\\\", "\\", "a\\b", true}, // four backslashes become one
            {"1,5;2,5", ",", "@DEC@", "1@DEC@5;2@DEC@5", true},
            {"abc", "x", "y", "abc", true},
            {"", "x", "y", "", false}, // searched text longer than the text
            {"ab", "abc", "", "ab", false},
            {"aaa", "a", "a", "aaa", true},  // the same text: nothing to do
            {"aaa", "a", "aa", "aaa", true}, // would never end: left alone
            {"abc", "", "x", "abc", true},   // nothing to search for: left alone
            {"aXbXc", "X", "", "abc", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(modLocales::ReplaceAll(text, QString::fromLatin1(c.searched),
                                         QString::fromLatin1(c.replacement)),
                  c.result);
        EXPECT_EQ(text, QString::fromLatin1(c.expected));
    }
}

// Words between blanks are taken one at a time and changed only if the whole word is a number, so
// "X1.5" stays. In "A1.5 1.5" the second word must be changed at its own place, not at the first
// "1.5" found.
TEST(modLocales, LocaliseNumbersInText)
{
    struct Case
    {
        const char *text;
        const char *expected;
    };
    const Case cases[] = {
            {"X 1.5 Y 2", "X 1,5 Y 2"},
            {"X1.5", "X1.5"},
            {"A1.5 1.5", "A1.5 1,5"},
            {"  -0.25  G01 ", "  -0,25  G01 "}, // blanks stay where they were
            {"", ""},
    };
    ScopedLocale locale(comma);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        QString text = QString::fromLatin1(c.text);
        // The new text is both returned and left in the argument, so the two are compared
        // separately.
        EXPECT_EQ(modLocales::LocaliseNumbersInText(text), QString::fromLatin1(c.expected));
        EXPECT_EQ(text, QString::fromLatin1(c.expected));
    }
}
