// Black-box journey of a bad day: the unit goes away in the middle of a download.
#include "tests/blackbox/UserSteps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velumo::blackbox {
namespace {

class BadDay : public BlackBox
{
};

// The files of a folder, each with its bytes.
QMap<QString, QByteArray> filesIn(const QString &folder)
{
    QMap<QString, QByteArray> files;
    for (const QFileInfo &entry : QDir(folder).entryInfoList(QDir::Files))
        files.insert(entry.fileName(), BlackBox::contents(entry.filePath()));
    return files;
}

TEST_F(BadDay, TheSimulatorStopsDuringADownload)
{
    velumo::test::SimulatorProcess sim;
    ASSERT_TRUE(startUnit(sim));
    const WindowId main = laterStart(*this);
    ASSERT_NE(main, 0u);
    newPlc(*this, main, QStringLiteral("Press"), QStringLiteral("RN700"), sim.port());
    newUnit(*this, main, QStringLiteral("Press"), QStringLiteral("Spindle"), false);
    const QString work = home() + QStringLiteral("/work");
    ASSERT_TRUE(QDir().mkpath(work));
    saveProject(*this, main, work + QStringLiteral("/Line.mci"));

    // Half-way through the download the unit is gone.
    const MessageBox powerCycle = downloadUntilPowerCycle(*this, main, QStringLiteral("Spindle"),
                                                          work + QStringLiteral("/Spindle.mcq"));
    ASSERT_NE(powerCycle.window, 0u);
    const QMap<QString, QByteArray> saved = filesIn(work);
    const QByteArray settings = contents(settingsFile());
    sim.stop();
    press(powerCycle.window, QStringLiteral("Return"));
    waitUntilGone(powerCycle.window);

    // A clear message, in its own box, once the unit has not answered.
    const MessageBox failure = nextMessage(*this, 60000);
    EXPECT_TRUE(failure.text.contains(QStringLiteral("Communications Error")))
            << failure.text.toStdString();
    screenshot(QStringLiteral("failure"));
    press(failure.window, QStringLiteral("Return"));
    EXPECT_TRUE(waitUntilGone(failure.window));

    // The program goes on: the download window is back to its choices, and closes.
    const WindowId transfer = waitForWindow(QStringLiteral("Download"));
    waitForText(transfer, QStringLiteral("All MC Files"));
    press(transfer, QStringLiteral("Escape"));
    EXPECT_TRUE(waitUntilGone(transfer));
    EXPECT_TRUE(programRunning());
    EXPECT_NE(waitForWindow(QStringLiteral("Velumo: .+")), 0u);
    screenshot(QStringLiteral("after-failure"));

    // Nothing saved has changed, and no half-written file is left beside it.
    EXPECT_EQ(filesIn(work), saved);
    EXPECT_EQ(contents(settingsFile()), settings);
    EXPECT_EQ(exitProgram(*this, main), 0);
}

// A program file damaged on the disk, opened through File > Open: the user is told, and the
// program goes on.
TEST_F(BadDay, ADamagedProgramFileIsReported)
{
    const QString work = home() + QStringLiteral("/work");
    ASSERT_TRUE(QDir().mkpath(work));
    const QString damaged = work + QStringLiteral("/Clamp.mcp");
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("IdntMCP\r\nDesc\r\n\r\nEdsc\r\nTitlClamp\r\nMC\r\n");
    file.close();
    const WindowId main = laterStart(*this);
    ASSERT_NE(main, 0u);

    press(main, QStringLiteral("alt+f o"));
    answerFileDialog(*this, QStringLiteral("Open Project File"), damaged);
    const MessageBox failure = nextMessage(*this);
    EXPECT_TRUE(failure.text.contains(QStringLiteral("Error loading file")))
            << failure.text.toStdString();
    screenshot(QStringLiteral("damaged-program"));
    press(failure.window, QStringLiteral("Return"));
    EXPECT_TRUE(waitUntilGone(failure.window));
    EXPECT_TRUE(programRunning());
    EXPECT_NE(waitForWindow(QStringLiteral("Velumo: .+")), 0u);
    EXPECT_EQ(exitProgram(*this, main), 0);
}

} // namespace
} // namespace velumo::blackbox
