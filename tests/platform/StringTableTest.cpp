/*
 * Looks texts up by a base number plus a language offset, and checks that a missing translation
 * gives the English text at the base number. The language offset read by LoadResString outlives a
 * single call, so the second test puts it back to 0.
 */
#include "platform/StringTable.h"

#include <gtest/gtest.h>

using namespace velumo;

TEST(StringTable, LanguageFallsBackToEnglishAndKeepsEdgeBlanks)
{
    StringTable t;
    t.insert(22, QStringLiteral("Version "));
    t.insert(2022, QStringLiteral("Version (FR) "));
    EXPECT_EQ(t.text(22), QStringLiteral("Version "));
    EXPECT_EQ(t.text(2022), QStringLiteral("Version (FR) "));
    EXPECT_EQ(t.text(4022), QStringLiteral("Version "));  // German missing: English
    EXPECT_EQ(t.text(10022), QStringLiteral("Version ")); // JP has no texts
    // Neither 23 nor a base entry for it exists, so the answer is an empty string.
    EXPECT_EQ(t.text(23), QString());
}

TEST(StringTable, BuiltInTableIsReadAtTheLanguageOffset)
{
    setLanguageOffset(0);
    EXPECT_EQ(LoadResString(1932), QStringLiteral("An error has occured in "));
    setLanguageOffset(2000);
    EXPECT_EQ(LoadResString(1932), QStringLiteral("Une erreur s'est produite dans "));
    setLanguageOffset(0);
}
