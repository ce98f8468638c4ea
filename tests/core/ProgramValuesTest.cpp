#include "core/ProgramValues.h"

#include "platform/StringTable.h"

#include <gtest/gtest.h>

TEST(ProgramValues, LanguageOffsetIsTheOneTheStringTableReadsAt)
{
    Trnx::setLanguageOffset(4000);
    EXPECT_EQ(velumo::languageOffset(), 4000);
    Trnx::setLanguageOffset(0);
    EXPECT_EQ(Trnx::nLanguageOffset(), 0);
}
