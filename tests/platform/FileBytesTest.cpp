/*
 * Checks that readFileBytes returns a file's content up to a byte limit, whether or not the source
 * can tell its size. Content is made by lettersOfSize and compared byte for byte, and failures are
 * told by a stage and an errno value.
 */
#include "platform/FileBytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <thread>

#include <unistd.h>

using namespace velumo;

namespace {

// The letters repeat after 26, so a lost or misplaced piece usually shows in the comparison, which
// equal bytes would hide.
QByteArray lettersOfSize(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 26);
    return bytes;
}

} // namespace

// Files of sizes about the first read's size, read whole and cut at a limit.
TEST(FileBytes, ReadsAFileWholeOrUpToTheLimit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data"));
    for (const qsizetype size : {0, 1, 255, 256, 257, 999, 1000, 1001, 70000}) {
        const QByteArray written = lettersOfSize(size);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(written);
        file.close();
        const FileBytes whole = readFileBytes(path, 1 << 20);
        ASSERT_TRUE(whole) << size;
        EXPECT_EQ(whole.bytes, written) << size;
        // A file longer than the limit is cut without an error: 1001 bytes give the first 1000,
        // while 999 come back whole.
        const FileBytes head = readFileBytes(path, 1000);
        ASSERT_TRUE(head) << size;
        EXPECT_EQ(head.bytes, written.left(1000)) << size;
    }
}

// A pipe tells no size: it is read in growing pieces until its writer is done.
TEST(FileBytes, ReadsAStreamOfNoSizeToItsEnd)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const QByteArray written = lettersOfSize(5000);
    // The last piece is shorter: seven writes of 700 leave 100 of the 5000 bytes. Closing the
    // write end is what lets the reader see the end.
    std::thread writer([&] {
        for (qsizetype at = 0; at < written.size(); at += 700)
            (void)!::write(ends[1], written.constData() + at,
                           size_t(std::min<qsizetype>(700, written.size() - at)));
        ::close(ends[1]);
    });
    const FileBytes read = readFileBytes(QStringLiteral("/proc/self/fd/%1").arg(ends[0]), 1 << 20);
    writer.join();
    ::close(ends[0]);
    ASSERT_TRUE(read);
    EXPECT_EQ(read.bytes, written);
}

TEST(FileBytes, TellsAFailedOpeningFromAFolder)
{
    QTemporaryDir dir;
    const FileBytes missing = readFileBytes(dir.filePath(QStringLiteral("missing")), 100);
    EXPECT_EQ(missing.failed, FileBytes::Failed::Opening);
    EXPECT_EQ(missing.error, ENOENT);
    const FileBytes folder = readFileBytes(dir.path(), 100);
    EXPECT_EQ(folder.failed, FileBytes::Failed::Opening);
    // A folder counts as a failed opening too, so only the error number tells it from a missing
    // file.
    EXPECT_EQ(folder.error, EISDIR);
    EXPECT_TRUE(folder.bytes.isEmpty());
}
