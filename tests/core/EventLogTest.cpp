/*
 * Follows the event log from a text logged in memory, through WriteEventLog, to the bytes of
 * VLMO.LOG and back into a later run. A second run is imitated by restart(), which drops what is
 * in memory but leaves the file. LogEntries has to be set again after newRun(), because that
 * resets the program values. Most tests keep the stamped line that log() returns and compare it
 * with the file, so they need not know the time.
 */
#include "core/EventLog.h"

#include "CoreFixture.h"
#include "core/ProgramValues.h"
#include "core/Startup.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <csignal>
#include <sys/resource.h>

using velumo::testing::CoreFixture;

namespace {

class EventLogTest : public CoreFixture
{
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        Trnx::values().LogEntries = 40;
    }
    // The next start of the program, with the default ring.
    void restart()
    {
        newRun();
        Trnx::values().LogEntries = 40;
    }

    QString logPath() const { return programFolder() + QStringLiteral("VLMO.LOG"); }
    QByteArray logBytes() const
    {
        // A missing file reads as empty.
        QFile file(logPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList logLines() const
    {
        // The CR LF after the last line leaves one empty element at the end. Just that one is
        // removed, so an unexpected empty line elsewhere still fails a comparison.
        QStringList lines = QString::fromLatin1(logBytes()).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    void writeOldLog(const QStringList &lines)
    {
        addProgramFile(QStringLiteral("VLMO.LOG"),
                       lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    }
    // Logs a text and gives the stamped line back.
    static QString log(const QString &text)
    {
        // LogEvent writes the stamped line into its argument, so it needs a variable of its own.
        QString line = text;
        Trnx::LogEvent(line);
        return line;
    }
    static QStringList oldLines(int count)
    {
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines << QStringLiteral("20200101 00:00:%1 old %1").arg(i, 2, 10, QLatin1Char('0'));
        return lines;
    }
};

} // namespace

TEST_F(EventLogTest, TheCallersTextBecomesTheStampedLine)
{
    // Cleared first, so that the flag checked at the end comes from this call.
    Trnx::ClearLogUsed();
    QString text = QStringLiteral("Crv0101 fail (Unit 1)");
    const QDateTime before = QDateTime::currentDateTime();
    Trnx::LogEvent(text);
    const QDateTime after = QDateTime::currentDateTime();
    // The stamp is the local time of the call, to the second.
    const QDateTime stamp
            = QDateTime::fromString(text.left(17), QStringLiteral("yyyyMMdd HH:mm:ss"));
    // The stamp has no milliseconds: a call at 10:00:00.500 is stamped 10:00:00, which is earlier
    // than the unrounded time before it.
    EXPECT_GE(stamp, before.addMSecs(-before.time().msec())) << qPrintable(text);
    EXPECT_LE(stamp, after) << qPrintable(text);
    static const QRegularExpression stamped(
            QStringLiteral("^\\d{8} \\d{2}:\\d{2}:\\d{2} Crv0101 fail \\(Unit 1\\)$"));
    EXPECT_TRUE(stamped.match(text).hasMatch()) << qPrintable(text);
    EXPECT_TRUE(Trnx::bLogUsed());
}

TEST_F(EventLogTest, TheLogSurvivesARestartOldestFirst)
{
    QStringList lines = {log(QStringLiteral("one")), log(QStringLiteral("two")),
                         log(QStringLiteral("three"))};
    ASSERT_TRUE(Trnx::WriteEventLog());
    // Lines of one second have equal stamps and are then ordered by text, giving one, three, two.
    // Only if the clock ticks just before the third call is "three" last, hence the two endings
    // accepted below.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(logLines(), lines);
    EXPECT_TRUE(logBytes().endsWith("three\r\n") || logBytes().endsWith("two\r\n"));

    restart();
    // Memory now holds just this line; the first three must come from the file.
    lines << log(QStringLiteral("four, with \"quotes\""));
    ASSERT_TRUE(Trnx::WriteEventLog());
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(logLines(), lines);
}

TEST_F(EventLogTest, TheRingKeepsTheNewestLogEntriesLines)
{
    struct Case
    {
        const char *what;
        int entries;
        int oldCount;
        int keptFrom; // the first old line still in the file afterwards
    };
    const Case cases[] = {
            {"file fills the ring", 3, 3, 2}, // the new entry replaces the oldest line
            {"file longer than the ring", 3, 5, 4},
            {"file shorter than the ring", 40, 5, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Without a new run the ring of the case before would still be in memory.
        newRun();
        Trnx::values().LogEntries = qint16(c.entries);
        writeOldLog(oldLines(c.oldCount));
        const QString line = log(QStringLiteral("new"));
        ASSERT_TRUE(Trnx::WriteEventLog());
        // With a ring of 3 and 5 old lines, mid(3) leaves old 04 and old 05, and the new line
        // makes three.
        EXPECT_EQ(logLines(), oldLines(c.oldCount).mid(c.keptFrom - 1) << line);
    }
}

TEST_F(EventLogTest, ARingOfNoLinesStillKeepsTheNewestOne)
{
    // Zero and negative sizes act as a ring of one: the old lines and "a" give way to "b".
    for (const qint16 entries : {qint16(0), qint16(-5)}) {
        newRun();
        Trnx::values().LogEntries = entries;
        writeOldLog(oldLines(3));
        log(QStringLiteral("a"));
        const QString last = log(QStringLiteral("b"));
        ASSERT_TRUE(Trnx::WriteEventLog());
        EXPECT_EQ(logLines(), QStringList{last}) << entries;
    }
}

TEST_F(EventLogTest, ARunThatLogsNothingLeavesTheFileAlone)
{
    writeOldLog(oldLines(2));
    const QDateTime before = QFileInfo(logPath()).lastModified();
    // Lets the clock move on, so that a rewrite would show in the file time.
    QThread::msleep(20);
    EXPECT_TRUE(Trnx::WriteEventLog());
    EXPECT_FALSE(Trnx::bLogUsed());
    EXPECT_EQ(logLines(), oldLines(2));
    EXPECT_EQ(QFileInfo(logPath()).lastModified(), before);
}

TEST_F(EventLogTest, AnEmptyLineStopsTheSortAndIsDropped)
{
    addProgramFile(QStringLiteral("VLMO.LOG"),
                   "20200101 00:00:03 c\r\n20200101 00:00:02 b\r\n\r\n20200101 00:00:01 a\n");
    const QString line = log(QStringLiteral("new"));
    ASSERT_TRUE(Trnx::WriteEventLog());
    // The two lines before the empty one are sorted to b, c. The line after it stays behind them
    // despite its older stamp. The file's last line ends in a lone LF and is still read as a line.
    EXPECT_EQ(logLines(), (QStringList{QStringLiteral("20200101 00:00:02 b"),
                                       QStringLiteral("20200101 00:00:03 c"),
                                       QStringLiteral("20200101 00:00:01 a"), line}));
}

TEST_F(EventLogTest, TheFileIsWindows1252Text)
{
    // Every byte of an old file comes back as it was, the five undefined codes included.
    addProgramFile(QStringLiteral("VLMO.LOG"), "20200101 00:00:01 odd \x81\x8d\x8f\x90\x9d\r\n");
    // The euro sign becomes byte 80 and the accented e byte E9; the Chinese character has no code
    // there.
    log(QStringLiteral("Preis 5 \u20ac, caf\u00e9 \u4e2d"));
    ASSERT_TRUE(Trnx::WriteEventLog());
    EXPECT_TRUE(logBytes().startsWith("20200101 00:00:01 odd \x81\x8d\x8f\x90\x9d\r\n"));
    // A character the code page lacks becomes "?" rather than costing the log.
    EXPECT_TRUE(logBytes().endsWith(QByteArray("Preis 5 \x80, caf\xe9 ?\r\n")));
    restart();
    log(QStringLiteral("later"));
    ASSERT_TRUE(Trnx::WriteEventLog());
    EXPECT_TRUE(logBytes().contains(QByteArray("Preis 5 \x80, caf\xe9 ?\r\n")));
}

TEST_F(EventLogTest, AFailedRewriteKeepsTheOldFile)
{
    writeOldLog(oldLines(2));
    const QByteArray old = logBytes();
    // The old file has two lines of 26 bytes, 52 in all, so the limit below is 62. The new log
    // needs forty lines of 62 bytes.
    for (int i = 0; i < 40; ++i)
        log(QStringLiteral("a line long enough to outgrow the old file"));

    // The file system refuses anything larger than the old file: the new file cannot be
    // completed.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Lowers the soft limit alone, so the saved value can be set again. With SIGXFSZ ignored, a
    // write past the limit fails; by default the signal would end the test process.
    small.rlim_cur = rlim_t(old.size() + 10);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = Trnx::WriteEventLog();
    // Put back before any check, since the limit holds for the whole process, test output
    // included.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(logBytes(), old);
    // No half-written second file may stay behind either.
    EXPECT_EQ(QDir(m_program.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("VLMO.LOG")});
}

TEST_F(EventLogTest, AClosedProgramFolderSendsTheLogToTheUsersFolder)
{
    Trnx::values().sProgramFolder = m_program.filePath(QStringLiteral("missing/"));
    const QString target = Trnx::WritableProgramFile(QStringLiteral("VLMO.LOG"));
    // A log left by an earlier run would add its lines and break the exact comparison below.
    QFile::remove(target);
    const QString line = log(QStringLiteral("elsewhere"));
    ASSERT_TRUE(Trnx::WriteEventLog());
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), line.toLatin1() + "\r\n");
    file.remove();
}
