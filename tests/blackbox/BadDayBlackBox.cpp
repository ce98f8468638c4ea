// Black-box journeys of a bad day: the unit goes away in the middle of a download; a parameter
// set holding a value its file cannot store is to be downloaded; a program file is damaged.
#include "tests/blackbox/UserSteps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velumo::blackbox {
namespace {

class BadDay : public BlackBox
{
protected:
    // A later start's main window with a project of one PLC on the simulated unit and its unit
    // Spindle, saved as work/Line.mci; 0 when the program does not start.
    WindowId savedProjectWithAUnit()
    {
        const WindowId main = laterStart(*this);
        if (main == 0u)
            return main;
        newPlc(*this, main, QStringLiteral("Press"), QStringLiteral("RN700"), sim.port());
        newUnit(*this, main, QStringLiteral("Press"), QStringLiteral("Spindle"), false);
        EXPECT_TRUE(QDir().mkpath(work));
        saveProject(*this, main, work + QStringLiteral("/Line.mci"));
        return main;
    }
    // The message that ended a download is read and answered; the program goes on: the download
    // window is back to its choices, and closes.
    void answeredAndGoneOn(const MessageBox &message, const QString &expected)
    {
        EXPECT_TRUE(message.text.contains(expected)) << message.text.toStdString();
        screenshot(QStringLiteral("told"));
        press(message.window, QStringLiteral("Return"));
        EXPECT_TRUE(waitUntilGone(message.window));
        goneOn();
    }
    // Every message box that comes, read and answered, until none follows within a few seconds.
    QStringList answerEveryMessage(int firstTimeoutMs)
    {
        QStringList texts;
        const auto anotherComes = [this] {
            return waitUntil(
                    [this] { return !desktop().windows(QStringLiteral("Velumo")).isEmpty(); },
                    10000);
        };
        for (MessageBox message = nextMessage(*this, firstTimeoutMs); message.window != 0u;
             message = anotherComes() ? nextMessage(*this) : MessageBox{}) {
            texts << message.text;
            screenshot(QStringLiteral("told"));
            press(message.window, QStringLiteral("Return"));
            EXPECT_TRUE(waitUntilGone(message.window));
        }
        return texts;
    }
    // The download window is back to its choices, and closes; the program goes on.
    void goneOn()
    {
        const WindowId transfer = waitForWindow(QStringLiteral("Download"));
        waitForText(transfer, QStringLiteral("All MC Files"));
        press(transfer, QStringLiteral("Escape"));
        EXPECT_TRUE(waitUntilGone(transfer));
        EXPECT_TRUE(programRunning());
        EXPECT_NE(waitForWindow(QStringLiteral("Velumo: .+")), 0u);
        screenshot(QStringLiteral("gone-on"));
    }

    velumo::test::SimulatorProcess sim;
    const QString work = home() + QStringLiteral("/work");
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
    ASSERT_TRUE(startUnit(sim));
    const WindowId main = savedProjectWithAUnit();
    ASSERT_NE(main, 0u);

    // Half-way through the download the unit is gone.
    const MessageBox powerCycle = downloadUntilPowerCycle(*this, main, QStringLiteral("Spindle"),
                                                          work + QStringLiteral("/Spindle.mcq"));
    ASSERT_NE(powerCycle.window, 0u);
    const QMap<QString, QByteArray> saved = filesIn(work);
    const QByteArray settings = contents(settingsFile());
    sim.stop();
    press(powerCycle.window, QStringLiteral("Return"));
    waitUntilGone(powerCycle.window);

    // A clear message, in its own box, once the unit has not answered; and, once, what reached the
    // unit and what did not.
    const QStringList told = answerEveryMessage(60000);
    ASSERT_FALSE(told.isEmpty()) << "the stopped download said nothing";
    EXPECT_TRUE(told.first().contains(QStringLiteral("Communications Error")))
            << told.first().toStdString();
    const QStringList summaries
            = told.filter(QStringLiteral("Download stopped before it was complete"));
    ASSERT_EQ(summaries.size(), 1) << told.join(u'|').toStdString();
    EXPECT_TRUE(summaries.first().contains(QStringLiteral("Not sent: Positions")))
            << summaries.first().toStdString();
    EXPECT_FALSE(told.join(u'|').contains(QStringLiteral("Download Complete")));
    goneOn();

    // Nothing saved has changed, and no half-written file is left beside it.
    EXPECT_EQ(filesIn(work), saved);
    EXPECT_EQ(contents(settingsFile()), settings);
    EXPECT_EQ(exitProgram(*this, main), 0);
}

TEST_F(BadDay, ADownloadOfASetThatCannotBeSaved)
{
    ASSERT_TRUE(startUnit(sim));
    const WindowId main = savedProjectWithAUnit();
    ASSERT_NE(main, 0u);
    const QMap<QString, QByteArray> saved = filesIn(work);

    // The set's windows, all of them (Tools > Open Set Windows); in the feed-rate window the
    // maximum feed rate typed far beyond what the file can hold.
    ASSERT_TRUE(selectNode(*this, main, QStringLiteral("Parameter")));
    press(main, QStringLiteral("Return"));
    // Its title, or its task memory frame: the OCR tool may misread the small title.
    waitForText(main, QStringLiteral("Memory (Param|Range)"));
    press(main, QStringLiteral("alt+t w"));
    waitForText(main, QStringLiteral("Zone Param"));
    // Window > Cascade shows every window's title.
    press(main, QStringLiteral("alt+w Return"));
    QRect title;
    ASSERT_TRUE(waitUntil(
            [&] { return !(title = findWord(main, QStringLiteral("FeedRate"))).isEmpty(); },
            StepWaitMs))
            << "no feed-rate window: " << readWindow(main).toStdString();
    desktop().click(title.center());
    // The maximum feed rate: the first high speed, 500.000 mm/s.
    QRect field;
    ASSERT_TRUE(waitUntil(
            [&] { return !(field = findWord(main, QStringLiteral("500.000"))).isEmpty(); },
            StepWaitMs))
            << "no maximum feed rate: " << readWindow(main).toStdString();
    screenshot(QStringLiteral("feed-rate-window"));
    desktop().click(field.center());
    press(main, QStringLiteral("End shift+Home"));
    typeInto(main, QStringLiteral("99999999"));
    press(main, QStringLiteral("Return"));
    // The field keeps it, red, and shows its limits below.
    waitForText(main, QStringLiteral("Upper Limit = 268435"));
    screenshot(QStringLiteral("value-typed"));

    // The download says why it stops, in its own box; no file has changed or been added.
    answeredAndGoneOn(startDownload(*this, main, QStringLiteral("Spindle"),
                                    work + QStringLiteral("/Spindle.mcq")),
                      QStringLiteral("Invalid parameter set"));
    EXPECT_EQ(filesIn(work), saved);
    EXPECT_EQ(exitProgram(*this, main, true), 0);
}

// A program file damaged on the disk, opened through File > Open: the user is told, and the
// program goes on.
TEST_F(BadDay, ADamagedProgramFileIsReported)
{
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
