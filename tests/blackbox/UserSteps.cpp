/*
 * Drives the program as a user would, through keys, clicks and text read back from the screen, and
 * keeps no state of its own: the journey object and window ids carry everything from step to step.
 * A typical step sends keys to one window, waits for the next by its title, answers it and waits
 * until it is gone, so that later keys and searches do not meet a closing dialog. The download
 * helpers build on one another, from the first question through the power cycle to the closing of
 * the transfer window. Many failed expectations are recorded while the step goes on, so callers
 * look at the returned window, text or flag before relying on it.
 */
#include "tests/blackbox/UserSteps.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace velumo::blackbox {

WindowId mainWindow(BlackBox &journey)
{
    // At least one character must follow the colon and space, so a message box titled just
    // "Velumo" is not taken for the main window.
    return journey.waitForWindow(QStringLiteral("Velumo: .+"));
}

WindowId laterStart(BlackBox &journey)
{
    // The seeding has to come before the start, so that the program finds it when it comes up.
    journey.seedLaterStart();
    return journey.startProgram() ? mainWindow(journey) : 0;
}

::testing::AssertionResult startUnit(velumo::test::SimulatorProcess &sim, const QString &model,
                                     const QStringList &options)
{
    // The further options follow the fixed ones, as in "--unit 0 --model LQ5W-MV481 --state
    // <folder>".
    if (sim.start(QStringList{QStringLiteral("--unit"), QStringLiteral("0"),
                              QStringLiteral("--model"), model}
                  + options))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << sim.errorString().toStdString();
}

namespace {

// The selection's colour behind a tree node's text: the pixel just left of the text.
bool selected(const QImage &screen, const QRect &text)
{
    const QColor behind = screen.pixelColor(text.left() - 2, text.center().y());
    // A strong blue with little red counts as selected: (0, 120, 215) passes, white fails on its
    // red of 255 and black on its blue of 0. A point outside the picture gives an invalid colour,
    // whose blue is 0, and so reads as not selected.
    return behind.blue() > 150 && behind.red() < 100;
}

} // namespace

bool selectNode(BlackBox &journey, WindowId main, const QString &word)
{
    QRect place;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The word is looked for afresh in each round, as the tree may have moved since the last
        // click. A word that does not turn up within the whole wait ends the rounds at once, since
        // the retries are meant for clicks that did not hold.
        if (!BlackBox::waitUntil([&] { return !(place = journey.findWord(main, word)).isEmpty(); },
                                 StepWaitMs))
            break;
        journey.desktop().click(place.center());
        // The tree may still be settling after a dialog (it selects a node of its own): a click
        // that it undid is clicked again.
        if (BlackBox::waitUntil([&] { return selected(journey.desktop().screen(), place); }, 5000))
            return true;
    }
    ADD_FAILURE() << "no node " << word.toStdString()
                  << " to select; the window shows: " << journey.readWindow(main).toStdString();
    journey.screenshot(QStringLiteral("missing-node"));
    return false;
}

void newPlc(BlackBox &journey, WindowId main, const QString &name, const QString &type,
            quint16 port)
{
    journey.press(main, QStringLiteral("alt+e n"));
    const WindowId dialog = journey.waitForWindow(QStringLiteral("Communications Settings"));
    // A fatal assertion leaves this function and not the test that called it, so the journey goes
    // on with the failure recorded.
    ASSERT_NE(dialog, 0u);
    // Name, then the type (typed: the list goes to the entry that starts so), the network type
    // and the protocol left at TREKOS and UDP, the host and the port.
    journey.press(dialog, QStringLiteral("ctrl+a"));
    journey.typeInto(dialog, name);
    journey.press(dialog, QStringLiteral("Tab"));
    journey.typeInto(dialog, type);
    // Three tabs pass the network type and the protocol and reach the host; ctrl+a then selects
    // what stands there, so that the typing replaces it.
    journey.press(dialog, QStringLiteral("Tab Tab Tab ctrl+a"));
    journey.typeInto(dialog, QStringLiteral("127.0.0.1"));
    journey.press(dialog, QStringLiteral("Tab ctrl+a"));
    journey.typeInto(dialog, QString::number(port));
    journey.screenshot(QStringLiteral("plc-") + name);
    journey.press(dialog, QStringLiteral("Return"));
    EXPECT_TRUE(journey.waitUntilGone(dialog)) << "the PLC dialog stays up";
}

QString newUnit(BlackBox &journey, WindowId main, const QString &plc, const QString &name,
                bool readDevice, const QString &model)
{
    if (!selectNode(journey, main, plc))
        return {};
    journey.press(main, QStringLiteral("alt+e m"));
    const WindowId dialog = journey.waitForWindow(QStringLiteral("Motion Controller"));
    if (!dialog)
        return {};
    journey.typeInto(dialog, name);
    if (!model.isEmpty()) {
        // The model list follows the name; typing goes to the entry that starts so.
        journey.press(dialog, QStringLiteral("Tab"));
        journey.typeInto(dialog, model);
    }
    // Stays empty unless the device is read, so an empty result does not by itself mean that the
    // unit was not made.
    QString shown;
    if (readDevice) {
        journey.press(dialog, QStringLiteral("alt+d"));
        // The unit answers with its model and firmware, shown below the settings.
        shown = journey.waitForText(dialog, QStringLiteral("MC UNIT v"));
        journey.screenshot(QStringLiteral("device-information"));
    }
    // The device text has been taken by now, as it goes away with the dialog.
    journey.press(dialog, QStringLiteral("alt+o"));
    EXPECT_TRUE(journey.waitUntilGone(dialog)) << "the unit dialog stays up";
    return shown;
}

void answerFileDialog(BlackBox &journey, const QString &title, const QString &path)
{
    const WindowId dialog = journey.waitForWindow(title);
    ASSERT_NE(dialog, 0u);
    // The file name box has the keyboard; a whole path goes straight to its folder.
    journey.press(dialog, QStringLiteral("ctrl+a"));
    journey.typeInto(dialog, path);
    journey.press(dialog, QStringLiteral("Return"));
    EXPECT_TRUE(journey.waitUntilGone(dialog)) << title.toStdString() << " stays up";
}

void saveProject(BlackBox &journey, WindowId main, const QString &path)
{
    journey.press(main, QStringLiteral("alt+f v"));
    answerFileDialog(journey, QStringLiteral("Save Project As"), path);
    // The dialog's closing does not show that the file is written, so its size is awaited. A new
    // QFileInfo is made for each look because one object may keep the size it read first.
    EXPECT_TRUE(BlackBox::waitUntil([&] { return QFileInfo(path).size() > 0; }))
            << "no project file " << path.toStdString();
}

int exitProgram(BlackBox &journey, WindowId main, bool discardProject)
{
    journey.press(main, QStringLiteral("alt+f x"));
    if (discardProject) {
        const MessageBox question = nextMessage(journey);
        EXPECT_TRUE(question.text.contains(QStringLiteral("save project")))
                << question.text.toStdString();
        // The exit goes on only after this answer; a question left open would use up the wait
        // below.
        journey.press(question.window, QStringLiteral("alt+n"));
    }
    const int code = journey.waitForExit(20000);
    // The code -1 is reported as a hang only while the program still runs; the titles then shown
    // can name the dialog that holds it up.
    if (code == -1 && journey.programRunning()) {
        ADD_FAILURE() << "the program does not end; shown: "
                      << journey.shownTitles().join(QStringLiteral(" | ")).toStdString();
        journey.screenshot(QStringLiteral("not-ended"));
    }
    return code;
}

MessageBox nextMessage(BlackBox &journey, int timeoutMs)
{
    MessageBox box;
    box.window = journey.waitForWindow(QStringLiteral("Velumo"), timeoutMs);
    if (!box.window)
        return box;
    // Read until the box has drawn itself: two readings alike.
    QString previous;
    BlackBox::waitUntil(
            [&] {
                // The last reading moves to previous as the new one comes in. Readings of "",
                // "Save", "Save project" and "Save project" end the wait at the fourth. If they
                // never agree within 5 seconds, the latest one is returned as it is.
                previous = std::exchange(box.text, journey.readWindow(box.window));
                return !box.text.isEmpty() && box.text == previous;
            },
            5000);
    return box;
}

MessageBox startDownload(BlackBox &journey, WindowId main, const QString &unit,
                         const QString &parameterFile)
{
    if (!selectNode(journey, main, unit))
        return {};
    journey.press(main, QStringLiteral("alt+l d"));
    const WindowId transfer = journey.waitForWindow(QStringLiteral("Download"));
    if (!transfer)
        return {};
    // All MC Files is chosen already.
    journey.screenshot(QStringLiteral("download"));
    journey.press(transfer, QStringLiteral("alt+t"));
    const MessageBox confirm = nextMessage(journey);
    EXPECT_TRUE(confirm.text.contains(QStringLiteral("affect the state")))
            << confirm.text.toStdString();
    journey.press(confirm.window, QStringLiteral("Return"));
    // The next message box bears the same title, so this one must be gone before the search for
    // it, or it would be found again.
    journey.waitUntilGone(confirm.window);
    // A parameter set that never had a file gets one before it goes down.
    const QString fileQuestion = QStringLiteral("Save parameter file as");
    // Waiting for either title ends as soon as one of them shows, so a parameter set that already
    // has a file costs no full wait for a dialog that does not come. The second look tells which
    // of the two it was.
    if (journey.waitForWindow(fileQuestion + QStringLiteral("|Velumo")) != 0
        && !journey.desktop().windows(fileQuestion).isEmpty())
        answerFileDialog(journey, fileQuestion, parameterFile);
    return nextMessage(journey);
}

MessageBox downloadUntilPowerCycle(BlackBox &journey, WindowId main, const QString &unit,
                                   const QString &parameterFile)
{
    MessageBox powerCycle = startDownload(journey, main, unit, parameterFile);
    // A box with another text fails here but is still returned, so the caller can answer it.
    EXPECT_TRUE(powerCycle.text.contains(QStringLiteral("power-cycle")))
            << powerCycle.text.toStdString();
    journey.screenshot(QStringLiteral("power-cycle"));
    return powerCycle;
}

bool downloadWithPowerCycle(BlackBox &journey, WindowId main, const QString &unit,
                            const QString &parameterFile, velumo::test::SimulatorProcess &sim)
{
    const MessageBox powerCycle = downloadUntilPowerCycle(journey, main, unit, parameterFile);
    // Just a missing box ends the download here; one with an unexpected text has already been
    // recorded as a failure and is answered like the question.
    if (powerCycle.window == 0u) {
        ADD_FAILURE() << "the download never asked for the power cycle";
        return false;
    }
    // The unit is cycled while the question is still up, since Return tells the program that it
    // has been done.
    EXPECT_TRUE(sim.control(QStringLiteral("power-cycle 0")).startsWith(QStringLiteral("OK")));
    journey.press(powerCycle.window, QStringLiteral("Return"));
    journey.waitUntilGone(powerCycle.window);
    closeTransfer(journey, nextMessage(journey), QStringLiteral("Download Complete"),
                  QStringLiteral("Download"));
    return true;
}

void closeTransfer(BlackBox &journey, const MessageBox &message, const QString &expected,
                   const QString &transferTitle)
{
    // A small box over the transfer's window may need the second way of reading a window.
    if (!message.text.contains(expected))
        journey.waitForText(message.window, QRegularExpression::escape(expected), StepWaitMs);
    journey.screenshot(QStringLiteral("told"));
    // The message lies over the transfer's window and is answered first; Escape then goes to the
    // window beneath, found again by its title.
    journey.press(message.window, QStringLiteral("Return"));
    EXPECT_TRUE(journey.waitUntilGone(message.window));
    const WindowId transfer = journey.waitForWindow(transferTitle);
    journey.press(transfer, QStringLiteral("Escape"));
    EXPECT_TRUE(journey.waitUntilGone(transfer));
}

} // namespace velumo::blackbox
