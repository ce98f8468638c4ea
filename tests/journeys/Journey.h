#pragma once

#include "tests/core/CoreFixture.h"
#include "tests/support/TextPrinter.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <ostream>

class frmMDI;
class ProgramStart;
class QAction;
class QMenu;
class QMessageBox;
class QTreeWidgetItem;

namespace velumo {
class ProjectTreeView;
} // namespace velumo

namespace velumo::journeys {

// One user journey through the whole program on the private X display: the program folder holds
// the real databases and help pages of the build, every question is a real dialog, and the test
// answers the dialogs as a user would, from a timer, by finding the one that is up. Each journey
// leaves screenshots of the windows it met under the build tree (journeys/<journey>/).
class Journey : public velumo::testing::CoreFixture
{
public:
    Journey();
    ~Journey() override;
    void SetUp() override;
    void TearDown() override;

    using CoreFixture::programFolder;
    using CoreFixture::store;
    using CoreFixture::stored;

    // Starts the program as its main() does (splash, language question when the language is
    // not set yet, main window) and waits for the main window; null when it never came.
    frmMDI *startProgram();
    // Starts the program as startProgram() does, with this command line.
    frmMDI *startProgramWith(const QStringList &commandLine);
    // Closes the main window as File > Exit does and forgets everything held in memory, as the
    // program's end does; the settings stay for the next start.
    void exitProgram();
    frmMDI *main() const;

    // A click on the menu command of that tool name (as its menu item, tool button or key does):
    // fails the test when the command is not there or not enabled. Modal dialogs it opens must
    // have been expected with onDialog() before.
    bool menu(const QString &toolName);
    QAction *action(const QString &toolName) const;
    // Opens a menu of the menu bar (its band name, e.g. "FileMenu") with a click on its title, as
    // the user does, so that the program fills it; null when it does not open. closeMenus()
    // takes every open menu down again.
    QMenu *openMenu(const QString &bandName);
    static void closeMenus();

    // The project tree as the user sees it, and a click (or double click) on the node showing
    // that text; false when no node shows it.
    ProjectTreeView *treeView() const;
    QTreeWidgetItem *treeItem(const QString &text) const;
    bool clickNode(const QString &text, bool doubleClick = false);
    // The texts of the children of the node showing that text, in order.
    QStringList childTexts(const QString &text) const;

    // Saves the project as File > Save Project As does, the file dialog answered with that path.
    void saveProjectAs(const QString &path);
    // Answers the next file dialog with that path.
    void onFileDialog(const QString &path);

    // The next modal dialog to come up (its class name or object name), answered by `act`.
    // Dialogs come in the order they were expected; one nobody expected is shot, reported as a
    // failure and closed, so a journey never hangs on a question.
    void onDialog(const QString &name, std::function<void(QWidget &)> act);
    // The next message box: its text is recorded and the button with that standard role pressed.
    void onMessage(int standardButton, QString *text = nullptr);
    // A dialog whose answer goes on from its own timer after `act` has returned (a window that
    // polls the unit while the journey watches it): it counts as being answered until it closes.
    void keepAnswering(QWidget &dialog) { m_kept.append(&dialog); }
    // Runs `look` on every dialog as it comes up, before it is answered.
    void lookAtEveryDialog(std::function<void(QWidget &)> look) { m_look = std::move(look); }
    // From now on every message box nobody expected is recorded and answered with that standard
    // button (0: such a box is a failure again), for steps whose messages vary with timing.
    void answerOtherMessages(int standardButton);
    // True when every expected dialog has come and gone.
    bool dialogsDone() const;
    // The texts of every message box shown so far, in order.
    const QStringList &messages() const { return m_messages; }

    // Waits (with events flowing) until `condition` holds; false after the time limit.
    static bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 10000);
    // The visible top-level window of that object or class name.
    static QWidget *shownWindow(const QString &name);
    // A visible widget of that object or class name anywhere in the program's windows.
    static QWidget *shownWidget(const QString &name);

    // Saves a picture of the whole screen as <build>/journeys/<journey>/<nn>-<name>.png.
    void screenshot(const QString &name);
    QString screenshotFolder() const;

    // The program folder's copy of the build's databases and help pages is made for each journey.
    QString languageFile(const QString &language, const char *suffix) const;

private:
    // Runs the start made ready and waits for its main window.
    frmMDI *waitForMainWindow();
    void forgetProgram();
    struct Expected
    {
        QString name;
        std::function<void(QWidget &)> act;
    };
    void answerDialogs();
    static bool named(const QWidget &widget, const QString &name);

    std::unique_ptr<ProgramStart> m_start;
    QPointer<frmMDI> m_main;
    QList<Expected> m_expected;
    // The dialogs being answered now (an answer may open the next dialog).
    QList<QPointer<QWidget>> m_answering;
    QList<QPointer<QWidget>> m_kept;
    QPointer<QWidget> m_unexpected;
    int m_unexpectedTicks = 0;
    int m_otherMessages = 0;
    std::function<void(QWidget &)> m_look;
    QStringList m_messages;
    QList<QPointer<QWidget>> m_seenBoxes;
    int m_shots = 0;
    std::unique_ptr<QObject> m_timerOwner;
};

} // namespace velumo::journeys
