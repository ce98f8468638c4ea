// The communications project file: a save that cannot complete says so and keeps the old file.
#include "platform/middleware/CommsProjectFile.h"

#include "tests/support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velumo;

namespace {

// An unreadable file gives an empty array, which differs from the saved contents, so a lost file
// fails the comparison too.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each entry carries 200 bytes of device text. A hundred of them need over 20000 bytes and pass
// the 4096 limit, and a single one already passes 64.
QList<PlcEntry> manyEntries(int count)
{
    QList<PlcEntry> entries;
    for (int i = 0; i < count; ++i)
        entries.append({"K" + QByteArray::number(i), "PLC" + QByteArray::number(i),
                        QByteArray(200, 'd'), "PLC"});
    return entries;
}

} // namespace

TEST(CommsProjectFile, AFailedSaveReportsFailureAndKeepsTheOldFile)
{
    struct Case
    {
        const char *name;
        rlim_t limit;
        int entries;
    };
    // The small file may fit in a write buffer, so its failure can come as late as the final
    // flush; that must be reported as well.
    const Case cases[] = {
            {"runs out of room among many entries", 4096, 100},
            {"runs out of room in a small file", 64, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("VLM261216031500.rlx");
        ASSERT_TRUE(CommsProjectFile::write(path, manyEntries(1)));
        const QByteArray old = contentsOf(path);

        bool saved = true;
        {
            // The inner block ends the limit's life before the checks below read the files.
            velumo::testing::FileSizeLimit limit(c.limit);
            ASSERT_TRUE(limit.isSet());
            saved = CommsProjectFile::write(path, manyEntries(c.entries));
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(contentsOf(path), old);
        // Equal bytes are not enough: the old file must also still parse to its one entry.
        EXPECT_EQ(CommsProjectFile::read(path)->size(), 1);
        // Nothing half-written is left beside it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"VLM261216031500.rlx"});
    }
}

TEST(CommsProjectFile, ASaveIntoAMissingFolderFails)
{
    QTemporaryDir dir;
    // The folder is not created on the way; the write just returns false.
    EXPECT_FALSE(CommsProjectFile::write(dir.filePath("gone/VLM1.rlx"), manyEntries(1)));
}
