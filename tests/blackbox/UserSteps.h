#pragma once

#include "tests/blackbox/BlackBox.h"
#include "tests/support/SimulatorProcess.h"

namespace velumo::blackbox {

// Steps of the black-box journeys, each done as a user does it with the keyboard: menus through
// their access keys, dialogs through Tab, typing and Return, the project tree with the arrow keys.

// The main window ("Velumo: <project>"), waited for and given the keyboard.
WindowId mainWindow(BlackBox &journey);

// A start of a user who has met the first start already: the main window, or 0 (and a failure).
WindowId laterStart(BlackBox &journey);

// The unit of the on-line journeys: a simulated unit 0 of that model on a free loopback port,
// started with the simulator's further options (e.g. "--state" and a folder for its flash).
::testing::AssertionResult startUnit(velumo::test::SimulatorProcess &sim,
                                     const QString &model = QStringLiteral("RN700-MV481"),
                                     const QStringList &options = {});

// Selects the node of the project tree that shows that word with a click on it, as a user does:
// false (and a failure) when the tree does not show it, or its row does not take the selection.
bool selectNode(BlackBox &journey, WindowId main, const QString &word);

// Edit > New PLC: a PLC of that name and type on UDP 127.0.0.1 at that port.
void newPlc(BlackBox &journey, WindowId main, const QString &name, const QString &type,
            quint16 port);

// Edit > New MC on the PLC of that name (clicked in the project tree): a unit of that name, of
// that model (typed into the dialog's list; its first model when none is given), unit number 0.
// With `readDevice` the dialog's Device Information is read from the unit first: what the
// dialog shows then is returned.
QString newUnit(BlackBox &journey, WindowId main, const QString &plc, const QString &name,
                bool readDevice, const QString &model = {});

// Answers the file dialog of that title with the path.
void answerFileDialog(BlackBox &journey, const QString &title, const QString &path);

// File > Save Project of a project that has no file yet: its file dialog answered with the path.
void saveProject(BlackBox &journey, WindowId main, const QString &path);

// File > Exit; the program's exit code (-1 when it does not end). With `discardProject` the
// question whether to save the project is answered No.
int exitProgram(BlackBox &journey, WindowId main, bool discardProject = false);

// The next message box ("Velumo"): its text as read from the screen.
struct MessageBox
{
    WindowId window = 0;
    QString text;
};
MessageBox nextMessage(BlackBox &journey, int timeoutMs = StepWaitMs);

// The On-line menu's Download to MC on the unit of that name, All MC Files, through the first
// question and the parameter file's name (when the parameter set has no file yet); returns the
// next message box, still up.
MessageBox startDownload(BlackBox &journey, WindowId main, const QString &unit,
                         const QString &parameterFile);

// The same download, up to the question that asks for the unit's power cycle (the download's
// middle), the message box still up.
MessageBox downloadUntilPowerCycle(BlackBox &journey, WindowId main, const QString &unit,
                                   const QString &parameterFile);

// The whole download (startDownload), the unit power-cycled through the simulator when the
// download asks for it and OK pressed: "Download Complete" is answered and the download's window
// closed. False (and a failure) when the download never asked.
bool downloadWithPowerCycle(BlackBox &journey, WindowId main, const QString &unit,
                            const QString &parameterFile, velumo::test::SimulatorProcess &sim);

// The message that ended a transfer, which must contain `expected`, read and answered; the
// transfer's window (of that title) is closed then.
void closeTransfer(BlackBox &journey, const MessageBox &message, const QString &expected,
                   const QString &transferTitle);

} // namespace velumo::blackbox
