// The lookup of error codes in the program's database, as built beside the program.
#include "online/ErrorCodeLookup.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace online;

namespace {
// VELUMO_PROGRAM_DIR must be a string literal, since it is joined to the file name at compile
// time.
const QString ProgramDatabase = QStringLiteral(VELUMO_PROGRAM_DIR "/VLMOGB.mdb");
}

TEST(ErrorCodeLookup, FindsTheRecordOfTheCodeAsText)
{
    ErrorCodeLookup lookup;
    ASSERT_TRUE(lookup.open(ProgramDatabase));
    // Codes match whole and in either case: 40000 has a record, its first four digits 4000 have
    // none.
    const struct
    {
        const char *code;
        bool found;
    } cases[] = {{"00A5", true}, {"0101", true},  {"40000", true}, {"4000", false},
                 {"00a5", true}, {"ZZZZ", false}, {"", false}};
    for (const auto &c : cases) {
        auto result = lookup.find(QString::fromLatin1(c.code));
        // The outer optional tells whether the lookup worked, the inner whether a record exists,
        // so ZZZZ passes here with no value inside.
        ASSERT_TRUE(result) << c.code;
        EXPECT_EQ(result->has_value(), c.found) << c.code;
    }
    auto blockError = lookup.find(QStringLiteral("00A5"));
    ASSERT_TRUE(blockError && blockError->has_value());
    EXPECT_EQ((*blockError)->description, QStringLiteral("Block format error"));
    EXPECT_FALSE((*blockError)->cause.isEmpty());
    EXPECT_FALSE((*blockError)->remedy.isEmpty());
}

TEST(ErrorCodeLookup, FailsWithoutDatabaseOrTable)
{
    QTemporaryDir dir;
    ErrorCodeLookup lookup;
    EXPECT_FALSE(lookup.open(dir.filePath(QStringLiteral("missing.mdb"))));
    // A database without the table.
    QFile empty(dir.filePath(QStringLiteral("empty.mdb")));
    // Creates the file with zero bytes, so the path exists and open() must fail on the content.
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_FALSE(lookup.open(empty.fileName()));
    // With no database open the outer optional is empty, unlike for an unknown code.
    EXPECT_FALSE(lookup.find(QStringLiteral("00A5")));
}
