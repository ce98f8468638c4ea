// The type of a document file from its first line, as the servo trace window asks it.
#include "scripts/DocumentFileType.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velumo;

namespace {

// The three bytes of the mark are skipped before the first line is compared, but one ordinary
// character in front, as in f.mcv, makes the line match no type and gives 0.
TEST(DocumentFileType, TheFirstLineGivesTheTypeWhateverItsEndOrAByteOrderMark)
{
    const struct
    {
        const char *name;
        QByteArray content;
        int type;
    } cases[] = {
            {"a.mcv", "IdntMCV\r\n 20 \r\n", 6},      {"b.mcv", "IdntMCV\n 20 \n", 6},
            {"c.mcv", "\xEF\xBB\xBFIdntMCV\r\n", 6},  {"d.mcv", "\xEF\xBB\xBFIdntMCV\n", 6},
            {"e.mcp", "\xEF\xBB\xBF#001 Main\n", 12}, {"f.mcv", "xIdntMCV\n", 0},
    };
    const QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(dir.filePath(QString::fromLatin1(c.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        // Closing flushes the buffered bytes; the type is then asked by file name, which would
        // otherwise find the file still empty.
        file.close();
        EXPECT_EQ(documentFileType(file.fileName()), c.type);
    }
}

} // namespace
