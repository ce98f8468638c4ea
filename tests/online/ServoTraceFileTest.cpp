// The trace file: written byte for byte, read back equal, and every refused file leaving the
// trace that was open as it was.
#include "online/ServoTraceFile.h"
#include "online/clsDododArida.h"

#include "core/ProgramValues.h"
#include "platform/StringTable.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScriptedPrompts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velumo;

namespace {

// A file that cannot be opened reads as empty, so compare the result with content that is not
// empty.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT leaves only this helper, not the test that called it. The file is closed on
// return, so the bytes can be read back straight away.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A trace with a recognisable value in every cell: channel c, sample s holds c * 1000 - s,
// so negative values appear too.
void fill(clsDododArida &trace, const QString &file)
{
    // Six header lines: the tag, the date, sampling 20, mode 8001, trigger 6 and the column
    // titles, which the reader accepts empty. The cells hold c * 1000 - s * 7: channel 1 runs from
    // 993 at sample 1 to -2500 at sample 500.
    QStringList lines = {"IdntMCV", "16/12/2026,12:00:00", " 20 ", " 8001 ", " 6 ", ""};
    for (int s = 1; s <= 500; ++s) {
        QStringList values;
        for (int c = 1; c <= 12; ++c)
            values << QStringLiteral("\"%1\"").arg(c * 1000 - s * 7);
        lines << values.join(u',');
    }
    writeAll(file, lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    // The values go in through the reader, so the tests that save depend on LoadFile too. The
    // trace keeps this file name afterwards; a test that saves elsewhere must set another first.
    trace.setFileName(file);
    ASSERT_TRUE(trace.LoadFile());
}

class ServoTraceFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setLanguageOffset(0);
        // The program values are shared by the whole process, so they are reset before a test
        // runs; otherwise a path left by one test could reach the next.
        Trnx::values() = Trnx::ProgramValues{};
        Trnx::values().sProgramFolder = dir.path() + u'/';
    }
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    velumo::testing::ScriptedPrompts user;
    clsDododArida trace;
};

TEST_F(ServoTraceFileTest, ASavedTraceHasItsLinesAndReadsBackEqual)
{
    fill(trace, path("a.mcv"));
    trace.setFileName(path("b.mcv"));
    ASSERT_TRUE(trace.SaveData());
    const QByteArray bytes = readAll(path("b.mcv"));
    const QList<QByteArray> lines = bytes.split('\n');
    // Splitting at LF leaves an empty piece after the last line end, hence one more than the 506
    // lines, and leaves the CR on the others.
    ASSERT_EQ(lines.size(), 507) << "506 lines, each ended by CR LF";
    EXPECT_EQ(lines[0], "IdntMCV\r");
    // Numbers in the header have a space on both sides and no quotes, unlike the samples.
    EXPECT_EQ(lines[2], " 20 \r");
    EXPECT_EQ(lines[3], " 8001 \r");
    EXPECT_EQ(lines[4], " 6 \r");
    // The title line ends in a comma before its line end; the sample lines do not.
    EXPECT_EQ(lines[5], "\"X Target\",\"X P Velocity\",\"X Error\",\"Y Target\",\"Y P Velocity\","
                        "\"Y Error\",\"Z Target\",\"Z P Velocity\",\"Z Error\",\"U Target\","
                        "\"U P Velocity\",\"U Error\",\r");
    // Sample 1 takes 7 from each channel's thousand, so the row starts at 993 and ends at 11993.
    EXPECT_EQ(lines[6], "\"993\",\"1993\",\"2993\",\"3993\",\"4993\",\"5993\",\"6993\",\"7993\","
                        "\"8993\",\"9993\",\"10993\",\"11993\"\r");
    // Line index 505 is six header lines plus 499 samples further on, so it holds sample 500.
    EXPECT_EQ(lines[505].left(8), "\"-2500\",");
    EXPECT_TRUE(lines[506].isEmpty());

    // A second document, so the values can only have come from the file.
    clsDododArida other;
    other.setFileName(path("b.mcv"));
    ASSERT_TRUE(other.LoadFile());
    EXPECT_EQ(other.SFreq(), 20);
    EXPECT_EQ(other.TMode(), 8001);
    EXPECT_EQ(other.TrigVal(), 6);
    for (int c = 1; c <= 12; ++c)
        for (int s : {1, 2, 499, 500})
            EXPECT_EQ(other.value(c, s), c * 1000 - s * 7) << c << "/" << s;
    // The temporary file beside the target must be gone once the save has succeeded.
    EXPECT_FALSE(QFile::exists(path("b.mcv.temp")));
}

// Each refused file: its error number, and the trace that was open stays as it was.
TEST_F(ServoTraceFileTest, ARefusedFileLeavesTheOpenTraceAsItWas)
{
    fill(trace, path("good.mcv"));
    const QByteArray good = readAll(path("good.mcv"));
    // Lines count from 0 here: 2 is the sampling, 3 the mode, 4 the trigger and 6 the first
    // sample. The split took the LF but left the CR, so the new text needs its own CR.
    const auto replaced = [&](int line, const QByteArray &with) {
        QList<QByteArray> lines = good.split('\n');
        lines[line] = with + '\r';
        return lines.join('\n');
    };
    // Keeps the first lines and ends the last with its LF; 505 lines are the header and 499
    // samples.
    const auto cut = [&](int lines) { return good.split('\n').mid(0, lines).join('\n') + '\n'; };
    using F = ServoTraceFile;
    // Samplings 1 and 101 lie just outside the range 2 to 100. A wrong mode and a short file share
    // one error number. The cut in sample 500 falls at the last separator, leaving eleven values
    // with the eleventh unclosed, so a row that has begun does not count as a sample. The 501st
    // sample repeats the first, so only the count is wrong.
    const struct
    {
        const char *name;
        QByteArray bytes;
        int error;
    } cases[] = {
            {"capital tag", replaced(0, "IDNTMCV"), F::NotATraceFile},
            {"sampling 101", replaced(2, " 101 "), F::BadSampling},
            {"sampling 1", replaced(2, " 1 "), F::BadSampling},
            {"mode 8002", replaced(3, " 8002 "), F::BadModeOrTooShort},
            {"trigger 8", replaced(4, " 8 "), F::BadTrigger},
            {"499 samples", cut(505), F::BadModeOrTooShort},
            {"cut in sample 500", good.left(good.lastIndexOf("\",\"")), F::BadModeOrTooShort},
            {"cut in the header", cut(3), F::BadModeOrTooShort},
            {"a letter",
             replaced(100, "\"1\",\"2\",\"x\",\"4\",\"5\",\"6\",\"7\",\"8\",\"9\",\"0\","
                           "\"1\",\"2\""),
             F::BadNumber},
            {"501 samples", good + good.split('\n').value(6) + "\r\n", F::TooManySamples},
            {"empty", QByteArray(), F::NotATraceFile},
            {"binary", QByteArray("\0\xff\x01IdntMCV", 10), F::NotATraceFile},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The parser alone gives the error number; the same bytes then go through LoadFile, which
        // returns only false and tells the user.
        const auto parsed = ServoTraceFile::parse(c.bytes);
        ASSERT_FALSE(parsed);
        EXPECT_EQ(parsed.error().number, c.error);

        writeAll(path("bad.mcv"), c.bytes);
        trace.setFileName(path("bad.mcv"));
        // The answer must be waiting before the load, which shows its error message while it runs.
        user.answer(MsgAnswer::Ok);
        EXPECT_FALSE(trace.LoadFile());
        EXPECT_EQ(trace.SFreq(), 20);
        // The last sample of channel 3 is -500. Several of the files are good almost to their end,
        // so a loader that stored as it read would have altered the trace.
        EXPECT_EQ(trace.value(3, 500), 3000 - 3500);
        ASSERT_FALSE(user.messages().isEmpty());
        EXPECT_TRUE(user.messages().last().startsWith(QStringLiteral("Error loading file\r\n")));
    }
    // A missing file is refused with the system's reason.
    trace.setFileName(path("missing.mcv"));
    user.answer(MsgAnswer::Ok);
    EXPECT_FALSE(trace.LoadFile());
}

TEST_F(ServoTraceFileTest, AnEmptyLineAfterTheLastSampleIsFine)
{
    fill(trace, path("good.mcv"));
    // The extra line stands where a 501st sample would, but being empty it is not counted as one.
    writeAll(path("tail.mcv"), readAll(path("good.mcv")) + "\r\n");
    clsDododArida other;
    other.setFileName(path("tail.mcv"));
    EXPECT_TRUE(other.LoadFile());
}

// A trace file whose CR LF became LF, or that an editor began with a UTF-8 byte-order mark, is
// the same trace.
TEST_F(ServoTraceFileTest, LineEndsAndAByteOrderMarkReadAlike)
{
    fill(trace, path("good.mcv"));
    const QByteArray good = readAll(path("good.mcv"));
    // The replacement works in place, so it is made on a copy and the CR LF text stays for the
    // cases below.
    const QByteArray lf = QByteArray(good).replace("\r\n", "\n");
    for (const QByteArray &bytes : {lf, "\xEF\xBB\xBF" + good, "\xEF\xBB\xBF" + lf}) {
        writeAll(path("other.mcv"), bytes);
        clsDododArida other;
        other.setFileName(path("other.mcv"));
        ASSERT_TRUE(other.LoadFile());
        EXPECT_EQ(other.SFreq(), 20);
        EXPECT_EQ(other.value(3, 500), 3000 - 3500);
    }
    EXPECT_TRUE(user.messages().isEmpty());
}

TEST_F(ServoTraceFileTest, SaveAsSavesWhereTheUserSaidWhicheverFilter)
{
    fill(trace, path("good.mcv"));
    // With no name set, the dialog must propose the default one checked below.
    trace.setFileName(QString());
    // The name has no extension and the second filter, all files, is chosen; the save must still
    // add .mcv.
    user.answerFile(path("any"), 2);
    trace.SaveFileAs();
    ASSERT_EQ(user.asked().size(), 1u);
    const FileRequest &asked = user.asked().front().file;
    EXPECT_EQ(asked.title, QStringLiteral("Save Servo data as"));
    EXPECT_EQ(asked.fileName, QStringLiteral("Servos1"));
    EXPECT_EQ(asked.filter, QStringLiteral("Servo files (*.mcv)|*.mcv|All files (*.*)|*.*"));
    EXPECT_TRUE(QFile::exists(path("any.mcv")));
    EXPECT_EQ(trace.FileName(), path("any.mcv"));
    EXPECT_EQ(Trnx::values().LastUsedPath, dir.path() + u'/');

    // An empty answer is the user's cancel.
    user.answerFile(QString());
    trace.SaveFileAs();
    EXPECT_EQ(trace.FileName(), path("any.mcv")) << "a cancel changes nothing";
}

TEST_F(ServoTraceFileTest, AFailedSaveKeepsTheOldFileAndSaysSo)
{
    fill(trace, path("good.mcv"));
    const QString target = path("t.mcv");
    writeAll(target, "old");
    trace.setFileName(target);
    user.answer(MsgAnswer::Ok);
    {
        // The disk fills up part-way through the new file.
        velumo::testing::FileSizeLimit full(4096);
        // The block lifts the limit again before the checks. 500 lines of twelve quoted values far
        // exceed 4096 bytes, so the write fails after it has begun, when the old file could
        // already have been lost.
        ASSERT_TRUE(full.isSet());
        EXPECT_FALSE(trace.SaveData());
    }
    EXPECT_EQ(readAll(target), "old");
    ASSERT_EQ(user.messages().size(), 1);
    EXPECT_TRUE(user.messages().front().startsWith(QStringLiteral("Error saving file\r\n")));
    // The pattern also matches names that extend the target's, such as t.mcv.temp.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("t.mcv*")}, QDir::Files),
              QStringList{QStringLiteral("t.mcv")})
            << "no temporary file is left behind";
}

} // namespace
