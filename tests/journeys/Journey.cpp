/*
 * Drives the complete program from inside a test. SetUp() fills a program folder and starts a
 * timer whose ticks run answerDialogs(), which matches the dialog on screen against the queue in
 * m_expected. A step therefore queues its answers with onDialog() or a helper built on it first,
 * then gives the command and waits with waitUntil(), whose event processing keeps the ticks
 * coming. exitProgram() and TearDown() delete the main window and reset the process-wide state, so
 * several starts can share one process.
 */
#include "tests/journeys/Journey.h"

#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "core/Startup.h"
#include "mainwindow/MainWindowSeams.h"
#include "mainwindow/ProgramStart.h"
#include "mainwindow/frmMDI.h"
#include "model/MCClass.h"
#include "model/clsPLC.h"
#include "platform/middleware/Middleware.h"
#include "project/TreeClass.h"
#include "project/ui/ProjectTreeView.h"
#include "tests/support/TopLevelWindows.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <iostream>
#include <sys/resource.h>

namespace velumo::journeys {

namespace {

// Falls back to a fixed name when no test is running. For a parameterized test the name holds a
// slash, such as "SomeTest/FR", so the screenshot folder built from it is nested.
QString testName()
{
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? QString::fromLatin1(info->name()) : QStringLiteral("journey");
}

QString describe(const QWidget &widget)
{
    QString text = QString::fromLatin1(widget.metaObject()->className()) + u' '
                   + widget.objectName() + QStringLiteral(" \"") + widget.windowTitle() + u'"';
    if (const auto *box = qobject_cast<const QMessageBox *>(&widget))
        text += QStringLiteral(": ") + box->text();
    return text;
}

// Leaves an unexpected dialog the safe way: Cancel or No where offered, else the first button.
void dismiss(QWidget &widget)
{
    if (auto *box = qobject_cast<QMessageBox *>(&widget)) {
        for (auto role : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok}) {
            if (QAbstractButton *button = box->button(role)) {
                button->click();
                return;
            }
        }
        if (!box->buttons().isEmpty())
            box->buttons().first()->click();
        return;
    }
    // reject() ends a dialog's exec() with the rejected result, while a plain widget offers only
    // close().
    if (auto *dialog = qobject_cast<QDialog *>(&widget))
        dialog->reject();
    else
        widget.close();
}

} // namespace

// Constructor and destructor are defined here because the header only forward declares
// ProgramStart, and the unique_ptr member needs the complete type to delete it.
Journey::Journey() = default;
Journey::~Journey() = default;

void Journey::SetUp()
{
    CoreFixture::SetUp();
    // The program folder of the build: databases, help pages, the suite bridge and the
    // middleware's message files (not the programs themselves).
    const QDir build(QStringLiteral(VELUMO_PROGRAM_DIR));
    for (const QFileInfo &file : build.entryInfoList(QDir::Files)) {
        // Shared libraries may carry the execute bit too, so the .so ending exempts them from the
        // skip.
        if (file.isExecutable() && !file.fileName().endsWith(QLatin1String(".so")))
            continue;
        const QString copy = programFolder() + file.fileName();
        // QFile::copy() does not overwrite, so a file already in the folder fails here. The
        // assertion leaves SetUp() before the timer exists; TearDown() still runs and copes with
        // the missing owner.
        ASSERT_TRUE(QFile::copy(file.filePath(), copy)) << file.fileName().toStdString();
        // The copy takes over the source's permissions, so without this a read-only build file
        // would give a copy that cannot be written.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    Trnx::projectFlags() = Trnx::ProjectFlags{};
    middleware().setEntryEditor({});
    // This object owns the timer and is also the context of the delayed answers in
    // answerDialogs(). Resetting it stops the ticks and drops any answer not yet run.
    m_timerOwner = std::make_unique<QObject>();
    auto *timer = new QTimer(m_timerOwner.get());
    QObject::connect(timer, &QTimer::timeout, m_timerOwner.get(), [this] { answerDialogs(); });
    timer->start(25);
    // Each run leaves the pictures of its own steps only.
    QDir(screenshotFolder()).removeRecursively();
    QDir().mkpath(screenshotFolder());
}

// What the program's start installed and the window left behind, undone so the next start (or
// the next journey) begins as the program does.
void Journey::forgetProgram()
{
    m_start.reset();
    setCurrentProject(nullptr);
    setObCurrentPLC(nullptr);
    clearObCurrentMC();
    middleware().setEntryEditor({});
}

void Journey::TearDown()
{
    EXPECT_TRUE(m_expected.isEmpty()) << "a dialog the journey waited for never came: "
                                      << m_expected.value(0).name.toStdString();
    if (m_main) {
        Trnx::values().bProjectChanged = false;
        Trnx::values().fScriptPolling = false;
        m_main->fIsSavingProject = false;
        // Windows still open hand their documents back as they close, which marks the project
        // changed again: the end of a journey keeps nothing.
        m_otherMessages = QMessageBox::No;
        // The timer must still be running here: a question asked during close() blocks in its own
        // event loop, and only a tick can press No.
        m_main->close();
        // The QPointer is null if closing already destroyed the window, and deleting null does
        // nothing.
        delete m_main.data();
    }
    // Stopped before the remaining windows are deleted, so no tick looks at them while they go.
    m_timerOwner.reset();
    velumo::test::deleteTopLevelWindows();
    QCoreApplication::sendPostedEvents();
    forgetProgram();
    CoreFixture::TearDown();
}

frmMDI *Journey::startProgram()
{
    m_start = std::make_unique<ProgramStart>();
    return waitForMainWindow();
}

frmMDI *Journey::startProgramWith(const QStringList &commandLine)
{
    // The command line has to be set before waitForMainWindow() calls run().
    m_start = std::make_unique<ProgramStart>();
    m_start->setCommandLine(commandLine);
    return waitForMainWindow();
}

frmMDI *Journey::waitForMainWindow()
{
    // Dialogs of the start itself are answered by the timer during this call and the wait below,
    // so their answers must be queued before the program is started.
    m_start->run(programFolder());
    const bool up = waitUntil(
            [this] {
                frmMDI *window = m_start->mainWindow();
                return window && window->isVisible() && !window->fStartingUp();
            },
            30000);
    EXPECT_TRUE(up) << "the main window did not come up";
    // Taken over even after a timeout, so that TearDown() closes a window that exists but never
    // became ready.
    m_main = m_start->mainWindow();
    return m_main;
}

void Journey::exitProgram()
{
    ASSERT_TRUE(m_main);
    menu(QStringLiteral("MenuFileExit"));
    // A window that was destroyed rather than hidden leaves m_main null, which counts as closed
    // too.
    EXPECT_TRUE(waitUntil([this] { return !m_main || !m_main->isVisible(); }))
            << "the main window stayed open";
    delete m_main.data();
    QCoreApplication::sendPostedEvents();
    // A plain sendPostedEvents() can hold back deleteLater() requests, so they are asked for by
    // type before the program's state is dropped.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    forgetProgram();
    newRun();
}

frmMDI *Journey::main() const
{
    return m_main.data();
}

QAction *Journey::action(const QString &toolName) const
{
    return m_main ? m_main->findChild<QAction *>(toolName) : nullptr;
}

QMenu *Journey::openMenu(const QString &bandName)
{
    QMenu *popup = m_main ? m_main->findChild<QMenu *>(bandName) : nullptr;
    QMenuBar *bar = m_main ? m_main->findChild<QMenuBar *>() : nullptr;
    if (!popup || !bar) {
        ADD_FAILURE() << "no menu " << bandName.toStdString();
        return nullptr;
    }
    // The click goes to the middle of the title's rectangle in the menu bar, found through the
    // action that stands for the popup there.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(popup->menuAction()).center());
    if (!waitUntil([popup] { return popup->isVisible(); }, 5000)) {
        ADD_FAILURE() << "the menu " << bandName.toStdString() << " did not open";
        return nullptr;
    }
    return popup;
}

void Journey::closeMenus()
{
    // Submenus stack up as popups, so the innermost is closed first and the loop ends when none is
    // left.
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    QCoreApplication::processEvents();
}

// Expected answers are dropped when the command fails, so a later wait on dialogsDone() does not
// run to its time limit and TearDown() does not report a second failure for the same cause.
bool Journey::menu(const QString &toolName)
{
    QAction *command = action(toolName);
    // A command that cannot be given opens none of the dialogs expected of it.
    if (!command) {
        ADD_FAILURE() << "no menu command " << toolName.toStdString();
        m_expected.clear();
        return false;
    }
    if (!command->isEnabled()) {
        ADD_FAILURE() << "menu command " << toolName.toStdString() << " is not enabled";
        m_expected.clear();
        return false;
    }
    // If the command opens a dialog with exec(), this call returns only once that dialog is
    // closed, so the answer must already be queued.
    command->trigger();
    QCoreApplication::processEvents();
    return true;
}

ProjectTreeView *Journey::treeView() const
{
    return m_main ? m_main->findChild<ProjectTreeView *>() : nullptr;
}

// Compares the first column exactly and returns the first match in tree order, so with duplicate
// texts the later nodes cannot be reached by this method.
QTreeWidgetItem *Journey::treeItem(const QString &text) const
{
    ProjectTreeView *view = treeView();
    if (!view)
        return nullptr;
    for (QTreeWidgetItemIterator it(view); *it; ++it) {
        if ((*it)->text(0) == text)
            return *it;
    }
    return nullptr;
}

bool Journey::clickNode(const QString &text, bool doubleClick)
{
    ProjectTreeView *view = treeView();
    QTreeWidgetItem *item = treeItem(text);
    // A missing tree view ends here as well, since treeItem() then returns null; below this point
    // the view is known to exist.
    if (!item) {
        ADD_FAILURE() << "no node " << text.toStdString() << " in the project tree";
        return false;
    }
    // A click on a window that is not active activates it first, as the window manager does
    // (the private display has none): only then does the click give the tree the focus.
    if (!view->window()->isActiveWindow()) {
        view->window()->activateWindow();
        waitUntil([view] { return view->window()->isActiveWindow(); }, 2000);
    }
    // The item must be scrolled into view first: its rectangle is in viewport coordinates and
    // would otherwise lie outside the area that can be clicked.
    view->scrollToItem(item);
    const QPoint at = view->visualItemRect(item).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    if (doubleClick)
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    return true;
}

// Lists direct children only; an unknown node gives an empty list without failing the test.
QStringList Journey::childTexts(const QString &text) const
{
    QStringList texts;
    if (QTreeWidgetItem *item = treeItem(text)) {
        for (int i = 0; i < item->childCount(); ++i)
            texts << item->child(i)->text(0);
    }
    return texts;
}

void Journey::onFileDialog(const QString &path)
{
    onDialog(QStringLiteral("QFileDialog"), [path](QWidget &widget) {
        // The path typed into the file name box, then Enter.
        auto *name = widget.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        // The line edit belongs to Qt's own file dialog, not to a native one. If it is missing,
        // the assertion only leaves this answer: the dialog stays up and, unless another
        // expectation fits it, is later dismissed as unexpected.
        ASSERT_NE(name, nullptr);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
}

void Journey::saveProjectAs(const QString &path)
{
    onFileDialog(path);
    menu(QStringLiteral("MenuFileSaveProjectAs"));
    EXPECT_TRUE(waitUntil([this] { return dialogsDone(); }));
}

void Journey::onDialog(const QString &name, std::function<void(QWidget &)> act)
{
    m_expected.append({name, std::move(act)});
}

// The answer runs later, from the timer, so the string behind `text` must outlive the step that
// waits for the message.
void Journey::onMessage(int standardButton, QString *text)
{
    onDialog(QStringLiteral("QMessageBox"), [standardButton, text](QWidget &widget) {
        auto *box = qobject_cast<QMessageBox *>(&widget);
        if (text)
            *text = box->text();
        QAbstractButton *button = box->button(QMessageBox::StandardButton(standardButton));
        if (!button) {
            ADD_FAILURE() << "the message has no such button: " << box->text().toStdString();
            // Without closing the box here, the command that opened it would stay blocked in it.
            dismiss(widget);
            return;
        }
        button->click();
    });
}

void Journey::answerOtherMessages(int standardButton)
{
    m_otherMessages = standardButton;
}

// An expectation leaves the queue before its answer runs, so an empty queue is not enough: answers
// still running and kept dialogs still visible count as well.
bool Journey::dialogsDone() const
{
    const bool keptOpen = std::any_of(m_kept.begin(), m_kept.end(), [](const QPointer<QWidget> &w) {
        return w && w->isVisible();
    });
    return m_expected.isEmpty() && m_answering.isEmpty() && !keptOpen;
}

// Climbs the class hierarchy, so "QMessageBox" also matches a subclass of it. Class names from the
// meta-object include their namespace.
bool Journey::named(const QWidget &widget, const QString &name)
{
    if (widget.objectName() == name)
        return true;
    for (const QMetaObject *type = widget.metaObject(); type; type = type->superClass()) {
        if (name == QLatin1String(type->className()))
            return true;
    }
    return false;
}

// Runs on every timer tick. An expected dialog is tried first, then the standing answer for other
// messages, and whatever remains is counted towards a failure.
void Journey::answerDialogs()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal && !m_expected.isEmpty())
        modal = shownWindow(m_expected.first().name);
    // Entries of deleted widgets have turned null and are cleared out here.
    m_kept.removeAll(QPointer<QWidget>());
    if (!modal || !modal->isVisible() || m_answering.contains(modal) || m_kept.contains(modal)) {
        m_unexpectedTicks = 0;
        return;
    }
    // The same box is met on many ticks but its text is recorded once. The list holds QPointers,
    // so a new box that reuses a deleted one's address is still recorded.
    if (auto *box = qobject_cast<QMessageBox *>(modal); box && !m_seenBoxes.contains(box)) {
        m_seenBoxes.append(box);
        m_messages << box->text();
    }
    // The next expected dialog may also be a window that is up without blocking the others.
    if (!m_expected.isEmpty() && !named(*modal, m_expected.first().name)) {
        if (QWidget *window = shownWindow(m_expected.first().name);
            window && !m_answering.contains(window))
            modal = window;
    }
    if (!m_expected.isEmpty() && named(*modal, m_expected.first().name)) {
        const Expected next = m_expected.takeFirst();
        // The answer runs after this tick, so that the dialogs it opens in turn are answered by
        // later ticks (a timer does not fire again while its own tick runs).
        QPointer<QWidget> answering = modal;
        // Marks the dialog as taken, so ticks that fire while its answer waits or runs leave it
        // alone.
        m_answering.append(answering);
        m_unexpectedTicks = 0;
        QTimer::singleShot(0, m_timerOwner.get(), [this, answering, next] {
            // Let the dialog paint before it is shot and answered.
            QTest::qWait(50);
            if (answering) {
                screenshot(answering->objectName().isEmpty()
                                   ? QString::fromLatin1(answering->metaObject()->className())
                                   : answering->objectName());
                if (m_look)
                    m_look(*answering);
                // Checked again because the look may have closed and deleted the dialog.
                if (answering)
                    next.act(*answering);
            }
            // Reached only after the answer returns, including any dialogs it opened and waited
            // for; until then dialogsDone() stays false.
            m_answering.removeAll(answering);
            m_answering.removeAll(QPointer<QWidget>());
        });
        return;
    }
    // A box that lacks the chosen button falls through and is treated as unexpected.
    if (auto *box = qobject_cast<QMessageBox *>(modal); box && m_otherMessages) {
        if (QAbstractButton *button = box->button(QMessageBox::StandardButton(m_otherMessages))) {
            screenshot(QStringLiteral("message"));
            button->click();
            return;
        }
    }
    m_unexpected = modal;
    // 120 ticks of 25 ms give a dialog about three seconds to go away or become expected before it
    // counts as a failure.
    if (++m_unexpectedTicks < 120)
        return;
    m_unexpectedTicks = 0;
    screenshot(QStringLiteral("unexpected"));
    ADD_FAILURE() << "a dialog nobody expected: " << describe(*modal).toStdString()
                  << (m_expected.isEmpty()
                              ? std::string()
                              : " (expected " + m_expected.first().name.toStdString() + ')');
    // Closing it lets the command blocked behind it return, so the journey goes on with a recorded
    // failure instead of hanging.
    dismiss(*modal);
}

// A timeout only returns false; the caller has to turn it into a test failure.
bool Journey::waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

QWidget *Journey::shownWindow(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && named(*w, name))
            return w;
    }
    return nullptr;
}

// Each visible window is tested before its descendants. A child inside a hidden parent is not
// visible and is passed over.
QWidget *Journey::shownWidget(const QString &name)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        if (named(*top, name))
            return top;
        for (QWidget *w : top->findChildren<QWidget *>()) {
            if (w->isVisible() && named(*w, name))
                return w;
        }
    }
    return nullptr;
}

QString Journey::screenshotFolder() const
{
    return QStringLiteral(VELUMO_BINARY_DIR "/journeys/") + testName();
}

void Journey::screenshot(const QString &name)
{
    // Pending paint events are handled first so that the picture shows the current state.
    QCoreApplication::processEvents();
    QScreen *screen = QGuiApplication::primaryScreen();
    // While a journey plays a full disk, no picture is written (the image writer would fail
    // half-way).
    rlimit fileSize{};
    if (!screen || (getrlimit(RLIMIT_FSIZE, &fileSize) == 0 && fileSize.rlim_cur != RLIM_INFINITY))
        return;
    // The part of the screen the program's windows cover.
    QRect covered;
    for (const QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && !(w->windowFlags() & Qt::ToolTip))
            covered |= w->frameGeometry();
    }
    covered &= screen->geometry();
    if (covered.isEmpty())
        covered = screen->geometry();
    const QPixmap picture
            = screen->grabWindow(0, covered.x(), covered.y(), covered.width(), covered.height());
    // The counter is padded to two digits to keep the files in step order: the third picture,
    // named "documents", becomes "03-documents.png".
    const QString file = QStringLiteral("%1/%2-%3.png")
                                 .arg(screenshotFolder())
                                 .arg(++m_shots, 2, 10, QLatin1Char('0'))
                                 .arg(name);
    // A picture is a by-product: one that cannot be written (as on a full disk) fails nothing.
    if (!picture.save(file))
        std::cerr << "could not save the screenshot " << file.toStdString() << '\n';
}

QString Journey::languageFile(const QString &language, const char *suffix) const
{
    // The parts are joined as they are, so the folder must end in a separator and the suffix must
    // bring its own dot: "DE" with ".x" gives "VLMODE.x".
    return programFolder() + QStringLiteral("VLMO") + language + QLatin1String(suffix);
}

} // namespace velumo::journeys
