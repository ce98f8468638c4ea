/*
 * Writes and reads real files in temporary folders to pin down how text becomes bytes in
 * Windows-1252 and Shift_JIS, how lines are split, and which error number each kind of failure
 * gives. Many tests compare raw bytes through fileBytes, so that a fault in the reading side
 * cannot hide one in the saving side. The rule behind the saving tests is all or nothing: new
 * content replaces the old file only once a commit succeeds, and a failure leaves the old bytes
 * and no extra file in the folder.
 */
#include "platform/TextFile.h"
#include "tests/support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velumo;

namespace {

// Gives empty bytes when the file cannot be opened, so a missing file and an empty one look alike
// here. The comparisons with non-empty content still notice a missing file.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Returns void because ASSERT_TRUE needs that. A failed assert leaves only this helper, and the
// calling test runs on. The bytes are flushed when the QFile goes out of scope, so they are on
// hand for the next step of the test.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Everything in the folder but the given names: a failed save must not leave its fresh file.
QStringList strayFiles(const QTemporaryDir &dir, const QStringList &expected)
{
    // QDir::Hidden is needed because entryList otherwise leaves out dot files, and a leftover with
    // such a name would go unnoticed.
    QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : expected)
        names.removeAll(name);
    return names;
}

} // namespace

TEST(TextFile, SavesCrLfInTheCodePageAndReadsBack)
{
    struct Case
    {
        CodePage page;
        QStringList lines;
        QByteArray bytes;
    };
    // In Windows-1252 the euro sign is byte 80 and U+0081, which has no printable character there,
    // passes through as byte 81. The empty second line shows as two CR LF pairs in a row. The
    // literal is split before "5" because the hex escape would otherwise take that digit in as
    // well. In Shift_JIS the kanji take two bytes each and the half-width katakana one (B6 C5),
    // while the backslash and tilde keep their ASCII bytes.
    const Case cases[] = {
            {CodePage::Windows1252,
             {QStringLiteral("Caf\u00e9 \u20ac5"), QString(),
              QStringLiteral("\u201cq\u201d\u0081")},
             QByteArray("Caf\xe9 \x80"
                        "5\r\n\r\n\x93q\x94\x81\r\n")},
            {CodePage::ShiftJis,
             {QStringLiteral("\u65e5\u672c\u8a9e"), QStringLiteral("\uff76\uff85 A\\~"),
              QStringLiteral("\uff5e")},
             QByteArray("\x93\xfa\x96\x7b\x8c\xea\r\n\xb6\xc5 A\\~\r\n\x81\x60\r\n")},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("round.txt"));
    // Both cases save to the same path, so the second one also checks that a save replaces an
    // existing file completely.
    for (const Case &c : cases) {
        const Result<void> saved = TextFile::saveLines(path, c.lines, c.page);
        ASSERT_TRUE(saved) << saved.error().message.toStdString();
        EXPECT_EQ(fileBytes(path), c.bytes);
        const Result<QStringList> read = TextFile::readLines(path, c.page);
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, c.lines);
    }
    EXPECT_EQ(TextFile::codePageFor(QStringLiteral("JP")), CodePage::ShiftJis);
    EXPECT_EQ(TextFile::codePageFor(QStringLiteral("GB")), CodePage::Windows1252);
}

// Files written by other tools may hold any byte; each must survive a read and a save.
TEST(TextFile, EveryWindows1252ByteSurvivesARoundTrip)
{
    // Includes control bytes and the five values that Windows-1252 leaves unassigned (81, 8D, 8F,
    // 90, 9D). Decoding has to give each byte a character of its own, or encoding could not find
    // the way back.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = TextFile::decode(all, CodePage::Windows1252);
    const Result<QByteArray> back = TextFile::encode(text, CodePage::Windows1252);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, all);
}

TEST(TextFile, SplitsLinesAtEveryKindOfEnd)
{
    struct Case
    {
        const char *text;
        LineEnds ends;
        QStringList lines;
    };
    // An end closes a line and does not open another: "a\nb\n" is two lines, "\r\n" is one empty
    // line and an empty text has none. CR LF counts as one end, but LF CR counts as two, which is
    // why "a\n\rb" has an empty line in the middle.
    const Case cases[] = {
            {"a\r\nb", LineEnds::Any, {"a", "b"}},
            {"a\nb\n", LineEnds::Any, {"a", "b"}},
            {"a\rb\r", LineEnds::Any, {"a", "b"}},
            {"a\r\n\r\nb\r\n", LineEnds::Any, {"a", "", "b"}},
            {"a\n\rb", LineEnds::Any, {"a", "", "b"}},
            {"\r\n", LineEnds::Any, {""}},
            {"", LineEnds::Any, {}},
            // The old runtime's rule: a lone LF stays in the line.
            {"a\nb\r\nc", LineEnds::CrOrCrLf, {"a\nb", "c"}},
            {"a\rb\n", LineEnds::CrOrCrLf, {"a", "b\n"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TextFile::splitLines(QString::fromLatin1(c.text), c.ends), c.lines) << c.text;
}

TEST(TextFile, ReadsAFileWithLfAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("unix.txt"));
    // The last line holds raw E9 bytes, so this also checks that the code page is applied to files
    // with LF ends.
    writeBytes(path, "IdntMCP\nDesc\n\xe9t\xe9\n");
    const Result<QStringList> read = TextFile::readLines(path, CodePage::Windows1252);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, QStringList({"IdntMCP", "Desc", QStringLiteral("\u00e9t\u00e9")}));
}

// A character that the code page cannot hold refuses the save: the old file stays as it was
// rather than the character turning into "?" without a word.
TEST(TextFile, RefusesACharacterOutsideTheCodePage)
{
    struct Case
    {
        CodePage page;
        QString bad;
        const char *code;
    };
    // Each character is absent from the page beside it. U+301C is refused in Shift_JIS although
    // the similar U+FF5E is saved as 81 60 in the round-trip test, so the two must not be merged.
    // U+1F600 takes two UTF-16 units, and the message has to name the one code point and not its
    // halves.
    const Case cases[] = {
            {CodePage::Windows1252, QStringLiteral("\u65e5"), "U+65E5"},
            {CodePage::ShiftJis, QStringLiteral("\u00e9"), "U+00E9"},
            {CodePage::ShiftJis, QStringLiteral("\u301c"), "U+301C"},
            {CodePage::Windows1252, QString::fromUcs4(U"\U0001F600"), "U+1F600"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.txt"));
    const QByteArray old("old content\r\n");
    for (const Case &c : cases) {
        // Written again for each case, so that every refusal is tested against the same old
        // content.
        writeBytes(path, old);
        const QStringList lines{QStringLiteral("fine"), QStringLiteral("x") + c.bad};
        const Result<void> saved = TextFile::saveLines(path, lines, c.page);
        ASSERT_FALSE(saved) << c.code;
        EXPECT_EQ(saved.error().number, FileErrorNumber::NotInCodePage);
        EXPECT_TRUE(saved.error().message.contains(QLatin1String(c.code)))
                << saved.error().message.toStdString();
        EXPECT_TRUE(saved.error().message.contains(QLatin1String("line 2")));
        EXPECT_EQ(fileBytes(path), old);
        EXPECT_TRUE(strayFiles(dir, {QStringLiteral("kept.txt")}).isEmpty());
        EXPECT_FALSE(TextFile::encode(c.bad, c.page));
    }
}

// Bytes that are no Shift_JIS character read as U+FFFD, so saving the text back is refused
// instead of writing other bytes in their place.
TEST(TextFile, InvalidShiftJisBytesAreNeverWrittenBackChanged)
{
    struct Case
    {
        QByteArray bytes;
        QString text;
    };
    // In the first case 20 cannot be the second byte of a pair, so only 81 turns into U+FFFD and
    // the space is kept as a character of its own. In the second case 82 starts a pair but the
    // data ends there. The third case is valid and shows that good bytes do come back unchanged.
    const Case cases[] = {
            {QByteArray("A\x81\x20"
                        "B"),
             QStringLiteral("A\ufffd B")},
            {QByteArray("\x93\xfa\x82"), QStringLiteral("\u65e5\ufffd")},
            {QByteArray("\x93\xfa\x96\x7b"), QStringLiteral("\u65e5\u672c")},
    };
    for (const Case &c : cases) {
        const QString text = TextFile::decode(c.bytes, CodePage::ShiftJis);
        EXPECT_EQ(text, c.text) << c.bytes.toHex().toStdString();
        const Result<QByteArray> back = TextFile::encode(text, CodePage::ShiftJis);
        // Encoding must succeed exactly when no replacement character is in the text; the byte
        // comparison below then applies only to the valid case.
        EXPECT_EQ(back.ok(), !text.contains(QChar(QChar::ReplacementCharacter)));
        if (back) {
            EXPECT_EQ(*back, c.bytes);
        }
    }
}

TEST(TextFile, ReportsPathsThatCannotBeReadOrWritten)
{
    QTemporaryDir dir;
    const QString plainFile = dir.filePath(QStringLiteral("plain"));
    writeBytes(plainFile, "x");
    struct Case
    {
        QString path;
        int number;
    };
    // A missing file in an existing folder differs from a missing folder: the first is
    // FileNotFound, the second PathNotFound. A folder given as the file is an access error, and an
    // empty path is a bad name.
    const Case readCases[] = {
            {dir.filePath(QStringLiteral("missing.txt")), FileErrorNumber::FileNotFound},
            {dir.filePath(QStringLiteral("no/such/folder.txt")), FileErrorNumber::PathNotFound},
            {dir.path(), FileErrorNumber::PathFileAccess},
            {QString(), FileErrorNumber::BadFileName},
    };
    for (const Case &c : readCases) {
        const Result<QStringList> read = TextFile::readLines(c.path, CodePage::Windows1252);
        ASSERT_FALSE(read) << c.path.toStdString();
        EXPECT_EQ(read.error().number, c.number) << c.path.toStdString();
    }
    // The second path treats an ordinary file as a folder, which counts as a path that does not
    // exist.
    const Case writeCases[] = {
            {dir.filePath(QStringLiteral("no/such/folder.txt")), FileErrorNumber::PathNotFound},
            {plainFile + QStringLiteral("/below.txt"), FileErrorNumber::PathNotFound},
            {dir.path(), FileErrorNumber::PathFileAccess},
    };
    for (const Case &c : writeCases) {
        const Result<void> saved = TextFile::saveLines(c.path, {"a"}, CodePage::Windows1252);
        ASSERT_FALSE(saved) << c.path.toStdString();
        EXPECT_EQ(saved.error().number, c.number) << c.path.toStdString();
    }
    EXPECT_EQ(fileBytes(plainFile), "x");
}

using velumo::testing::FileSizeLimit;

// A write that fails half-way reports the failure, keeps the old file and leaves no partial
// file behind: whether it fails among many writes or in the one write of a small file, which
// reaches the disk only at commit.
TEST(TextFile, AFailedWriteKeepsTheOldFile)
{
    struct Case
    {
        const char *name;
        rlim_t limit;
        int lines;
    };
    // Each line is 100 characters plus CR LF, so 102 bytes. The first case asks for 1000 of them,
    // 102000 bytes against a limit of 4096; the second asks for 102 bytes against 64. Neither can
    // fit.
    const Case cases[] = {
            {"many lines", 4096, 1000},
            {"one piece", 64, 1},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("project.mci"));
        const QByteArray old("IdntMCI\r\nthe good copy\r\n");
        writeBytes(path, old);

        // Declared outside the block so that the result outlives the writer and the limit. Both
        // are gone before the checks below look at the folder.
        Result<void> committed;
        {
            FileSizeLimit limit(c.limit);
            ASSERT_TRUE(limit.isSet()) << c.name;
            TextFileWriter writer(path, CodePage::Windows1252);
            const QString line(100, u'x');
            // The loop ends early at the first line refused. Its result is not checked, because
            // commit has to report the failure wherever it arose.
            for (int i = 0; i < c.lines && writer.writeLine(line); ++i) {
            }
            committed = writer.commit();
        }

        ASSERT_FALSE(committed) << c.name;
        EXPECT_EQ(committed.error().number, FileErrorNumber::DiskFull) << c.name;
        EXPECT_EQ(fileBytes(path), old) << c.name;
        EXPECT_TRUE(strayFiles(dir, {QStringLiteral("project.mci")}).isEmpty()) << c.name;
    }
}

TEST(TextFileWriter, WritesInStepsAndReplacesOnlyOnCommit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prog.mcp"));
    writeBytes(path, "old\r\n");
    {
        // Destroyed without a commit, so its accepted line must be dropped and the old file stay.
        TextFileWriter abandoned(path, CodePage::Windows1252);
        EXPECT_TRUE(abandoned.writeLine(QStringLiteral("half")));
    }
    EXPECT_EQ(fileBytes(path), "old\r\n");

    TextFileWriter writer(path, CodePage::Windows1252);
    // Only writeLine adds CR LF. "Prog" and "001" therefore join into one line, and "no end"
    // finishes the file without a line end.
    writer.write(QStringLiteral("Prog"));
    writer.writeLine(QStringLiteral("001"));
    writer.write(QStringLiteral("no end"));
    EXPECT_EQ(fileBytes(path), "old\r\n");
    ASSERT_TRUE(writer.commit());
    EXPECT_EQ(fileBytes(path), "Prog001\r\nno end");

    // After the first failure everything else is ignored and the failure is what commit says.
    TextFileWriter failing(path, CodePage::Windows1252);
    failing.writeLine(QStringLiteral("a"));
    EXPECT_FALSE(failing.writeLine(QStringLiteral("\u65e5")));
    EXPECT_FALSE(failing.writeLine(QStringLiteral("b")));
    EXPECT_TRUE(failing.failed());
    const Result<void> result = failing.commit();
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().number, FileErrorNumber::NotInCodePage);
    EXPECT_EQ(fileBytes(path), "Prog001\r\nno end");
}

TEST(TextFileWriter, WritesEveryWindows1252CharacterAndCountsLineFeedsInText)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("all.txt"));
    QByteArray all;
    // The bytes 0A and 0D are among these, so the comparison also proves that write passes line
    // ends inside a text through as they are, without turning a lone LF into CR LF.
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    TextFileWriter writer(path, CodePage::Windows1252);
    EXPECT_TRUE(writer.write(QStringLiteral("plain ")));
    EXPECT_TRUE(writer.write(TextFile::decode(all, CodePage::Windows1252)));
    ASSERT_TRUE(writer.commit());
    EXPECT_EQ(fileBytes(path), "plain " + all);

    // A line feed inside a text moves the line a later failure names.
    TextFileWriter failing(path, CodePage::Windows1252);
    EXPECT_TRUE(failing.writeLine(QStringLiteral("a\nb\u00e9")));
    EXPECT_FALSE(failing.writeLine(QStringLiteral("x\u65e5")));
    const Result<void> result = failing.commit();
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.error().message.endsWith(QStringLiteral("(line 3: x\u65e5)")))
            << result.error().message.toStdString();
    EXPECT_EQ(fileBytes(path), "plain " + all);
}
