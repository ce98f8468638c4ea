#include "core/ProgramValues.h"

#include "platform/StringTable.h"

#include <gtest/gtest.h>

// The offset kept as a program-wide value is the one every user text is read at: a text shows
// in the language whose offset was set, and an id with no translation falls back to English.
TEST(ProgramValues, TheLanguageOffsetChoosesTheLanguageOfEveryText)
{
    struct Case
    {
        int offset;
        const char *cancel; // string 2
    };
    const Case cases[] = {
            {0, "&Cancel"},     {2000, "A&nnuler"}, {4000, "&Abbrechen"}, {6000, "&Cancelar"},
            {8000, "&Annulla"}, {10000, "&Cancel"}, // JP has no table of its own: English
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.offset);
        Trnx::setLanguageOffset(c.offset);
        EXPECT_EQ(velumo::LoadResString(2), QString::fromUtf8(c.cancel));
        EXPECT_EQ(Trnx::nLanguageOffset(), c.offset);
    }
    Trnx::setLanguageOffset(0);
}
