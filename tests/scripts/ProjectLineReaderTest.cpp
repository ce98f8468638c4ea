// A block gathered in runs of bytes must hold exactly what joining its lines one by one holds,
// whatever line ends the file uses and wherever the reader's chunks cut the file.
#include "scripts/ProjectLineReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velumo;

namespace {

QString writeFile(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath(QStringLiteral("p.mci"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// The block as a line-by-line join makes it, with what follows it; nothing when it never ends.
struct Gathered
{
    bool ended = false;
    QByteArray block;
    QByteArray after;
};

Gathered oneByOne(const QString &path, QByteArrayView endTag)
{
    ProjectLineReader file(path, CodePage::Windows1252);
    Gathered read;
    if (!file.open() || !file.nextBytes())
        return read;
    read.block = "start";
    for (;;) {
        auto line = file.nextBytes();
        if (!line)
            return read;
        read.block += "\r\n";
        read.block += *line;
        if (line->compare(endTag, Qt::CaseInsensitive) == 0)
            break;
    }
    read.ended = true;
    if (auto next = file.nextBytes())
        read.after = next->toByteArray();
    return read;
}

Gathered inRuns(const QString &path, QByteArrayView endTag)
{
    ProjectLineReader file(path, CodePage::Windows1252);
    Gathered read;
    if (!file.open() || !file.nextBytes())
        return read;
    read.block = "start";
    if (!file.appendLinesThrough(read.block, endTag))
        return read;
    read.ended = true;
    if (auto next = file.nextBytes())
        read.after = next->toByteArray();
    return read;
}

TEST(ProjectLineReader, BlockInRunsHoldsWhatALineByLineJoinHolds)
{
    // Lines long enough to put a line end on the reader's 64 KiB chunk border.
    const QByteArray toBorder(65536 - 6, 'x');
    const struct
    {
        const char *what;
        QByteArray bytes;
    } cases[] = {
            {"CR LF lines", "FilA\r\none\r\ntwo\r\nFEOA\r\nEomc\r\n"},
            {"lone CR lines", "FilA\rone\rtwo\rfeoa\rEomc"},
            {"mixed line ends", "FilA\r\none\rtwo\r\n\r\nthree\rFeOa\r\nEomc"},
            {"lone line feed inside a line", "FilA\r\non\ne\r\nFEOA\nx\r\nFEOA\r\nnext"},
            {"end tag as the last line", "FilA\r\none\r\nFEOA"},
            {"end tag with a lone CR at the end", "FilA\r\none\r\nFEOA\r"},
            {"end tag only as part of a line", "FilA\r\nFEOAX\r\nXFEOA\r\nFEOA\r\nnext"},
            {"never ends", "FilA\r\none\r\ntwo\r\n"},
            {"never ends, no last line end", "FilA\r\none\rtwo"},
            {"CR LF cut by the chunk border", "FilA\r\n" + toBorder + "\r\nFEOA\r\nnext"},
            {"lone CR on the chunk border", "FilA\r\n" + toBorder + "\rFEOA\r\nnext"},
            {"lone CR just before the border",
             "FilA\r\n" + toBorder.first(toBorder.size() - 1) + "\r\rFEOA\r\nnext"},
            {"many chunks", "FilA\r\n" + (toBorder + "\r\n").repeated(3) + "a\rb\r\nFEOA\r\nn"},
    };
    const QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = writeFile(dir, c.bytes);
        ASSERT_FALSE(path.isEmpty());
        const Gathered expected = oneByOne(path, "FEOA");
        const Gathered got = inRuns(path, "FEOA");
        EXPECT_EQ(got.ended, expected.ended);
        if (expected.ended) {
            EXPECT_EQ(got.block, expected.block);
            EXPECT_EQ(got.after, expected.after);
        }
    }
}

// The lines of a file as its readers take them: ended by CR LF, a lone CR or a lone LF, and a
// last line without an end only when it holds something.
QList<QByteArray> linesOf(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    QByteArray line;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') {
            line += bytes[i];
            continue;
        }
        lines << line;
        line.clear();
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

QList<QByteArray> readLines(const QString &path)
{
    ProjectLineReader file(path, CodePage::Windows1252);
    QList<QByteArray> lines;
    if (!file.open())
        return {QByteArray("not opened")};
    while (!file.atEnd()) {
        const auto line = file.nextBytes();
        if (!line)
            return lines << QByteArray("failed");
        lines << line->toByteArray();
    }
    if (file.position() != lines.size())
        lines << QByteArray("miscounted");
    return lines;
}

// Lines of every length from none to past 64 bytes, with every kind of line end, so that line
// ends fall on every place of the reader's search windows and on its chunk borders.
QByteArray mixedLines(quint32 seed, qsizetype size)
{
    QByteArray bytes;
    while (bytes.size() < size) {
        seed = seed * 1664525u + 1013904223u;
        const int length = int(seed >> 25); // 0 to 127
        for (int i = 0; i < length; ++i)
            bytes += char('a' + (i + length) % 26);
        switch ((seed >> 8) % 5) {
        case 0:
            bytes += '\r';
            break;
        case 1:
            bytes += '\n';
            break;
        default:
            bytes += "\r\n";
            break;
        }
    }
    return bytes;
}

TEST(ProjectLineReader, LinesAreTheFilesLinesWhereverTheirEndsFall)
{
    const QByteArray border(65536 - 1, 'y');
    const struct
    {
        const char *what;
        QByteArray bytes;
    } cases[] = {
            {"empty file", ""},
            {"one line without an end", "abc"},
            {"empty lines only", "\r\n\r\r\n\r"},
            {"line ends at the 64th byte",
             QByteArray(63, 'a') + "\r\n" + QByteArray(62, 'b') + "\r\rc"},
            {"a CR as the 64th and 65th byte", QByteArray(63, 'a') + "\r\r\n" + "d"},
            {"no CR in many windows", QByteArray(1000, 'e') + "\r\nf"},
            {"CR LF cut by the chunk border", border + "\r\n" + "g\r\n"},
            {"lone CR on the chunk border", border + "\rh"},
            {"CR last in the chunk after a short line",
             "abc\r\n" + QByteArray(65536 - 6, 'z') + "\r\nk\r\n"},
            {"lone CR last in the file", "i\r\nj\r"},
            {"LF alone", "IdntMCI\nDesc\n\nEDsc\nTitlT\n"},
            {"LF alone on the chunk border", border + "\nl\n"},
            {"LF CR", "m\n\rn"},
            {"short mixed lines across chunks", mixedLines(7, 3 * 65536 + 100)},
            {"other mixed lines", mixedLines(12345, 65536 + 7)},
    };
    const QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = writeFile(dir, c.bytes);
        ASSERT_FALSE(path.isEmpty());
        EXPECT_EQ(readLines(path), linesOf(c.bytes));
    }
}

// A UTF-8 byte-order mark that an editor put first is no part of the first line; the UTF-8 text
// after it reads in the code page when the code page holds it, and byte for byte otherwise.
TEST(ProjectLineReader, AByteOrderMarkIsNoPartOfTheFirstLine)
{
    const struct
    {
        const char *what;
        QByteArray bytes;
        QList<QByteArray> lines;
    } cases[] = {
            {"mark and CR LF", "\xEF\xBB\xBFIdntMCI\r\nTitl\r\n", {"IdntMCI", "Titl"}},
            {"mark and LF", "\xEF\xBB\xBFIdntMCI\nTitl caf\xC3\xA9\n", {"IdntMCI", "Titl caf\xE9"}},
            {"outside the code page", "\xEF\xBB\xBFL\xC5\x81\r\n", {"L\xC5\x81"}},
            {"not UTF-8 after all", "\xEF\xBB\xBF\xE9t\xE9", {"\xE9t\xE9"}},
            {"the mark alone", "\xEF\xBB\xBF", {}},
            {"the mark later", "a\r\n\xEF\xBB\xBF", {"a", "\xEF\xBB\xBF"}},
    };
    const QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(readLines(writeFile(dir, c.bytes)), c.lines);
    }
}

} // namespace
