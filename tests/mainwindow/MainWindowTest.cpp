/*
 * Drives the composed main window through start-up, closing, opening and importing projects, tree
 * edits, status bar display, script polling and language changes. The tests hold no mock of the
 * window: they call composeMainWindow and read the results back from its panels, from the
 * process-wide Trnx::values() and Trnx::projectFlags(), and from the current project. Prompts go
 * to a scripted user, so answers are queued before the call that asks, and the questions are
 * compared afterwards. A usual test runs load(), then waitForStartUp() where it matters, then the
 * action, and ends in close(), with bProjectChanged put back to false first where a save question
 * would otherwise come up.
 */
#include "mainwindow/frmMDI.h"

#include "comms/CommsClass.h"
#include "comms/CorvaneInterface.h"
#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "core/ui/frmOptions.h"
#include "mainwindow/DetailsPanel.h"
#include "mainwindow/MainMenuCommands.h"
#include "mainwindow/MainWindowSeams.h"
#include "mainwindow/ProgramStart.h"
#include "mainwindow/ProjectPanel.h"
#include "mainwindow/StatusBarPanel.h"
#include "model/MCClass.h"
#include "model/clsPLC.h"
#include "platform/DocumentWindow.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"
#include "platform/menubar/MenuBarModel.h"
#include "platform/middleware/Middleware.h"
#include "platform/ui/QtPrompts.h"
#include "project/KeyedTree.h"
#include "project/TreeClass.h"
#include "project/ui/TreeController.h"
#include "scripts/clsScript.h"
#include "tests/core/ui/WindowFixture.h"
#include "tests/platform/ui/DialogDriver.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <sys/inotify.h>
#include <unistd.h>

namespace velumo::testing {
namespace {

// A child window that refuses or accepts its own close query, as an editor with questions does.
// An editor whose own close query refuses while told to.
class QueryingWindow : public QWidget, public DocumentWindow
{
public:
    // The starting answer is passed in; tests may flip it later through the public field.
    explicit QueryingWindow(bool refuse)
        : refuse(refuse)
    {
        setObjectName(QStringLiteral("frmPositions"));
    }
    // Counts the close queries, so a test can tell that one close attempt asked exactly once.
    int queries = 0;
    // Public so that a test can turn a refusing window into a consenting one and close again.
    bool refuse;

    // True lets the close go on. The call is counted before the answer is given, so a refusal
    // counts as well.
    bool QueryClose() override
    {
        ++queries;
        return !refuse;
    }
    // This window holds no edit, so there is nothing to commit before a close or a save.
    void commitPendingEdit() override {}
};

// Gives each test fresh project flags, a program folder with known settings and its own writable
// copy of the database, so a test may damage the database without touching the one the program
// ships with.
class MainWindowTest : public WindowFixture
{
protected:
    // The base set-up runs first because the settings, the program folder and its files are used
    // right after it. A failed ASSERT in here keeps the test body from running.
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The flags are global to the process, so without this reset they would carry over from
        // the test that ran before.
        Trnx::projectFlags() = Trnx::ProjectFlags{};
        store(QStringLiteral("Language"), QStringLiteral("GB"));
        store(QStringLiteral("TutorialFlag"), QStringLiteral("0"));
        addProgramFile(QStringLiteral("VLMOGB.html"), "<html></html>");
        // The path is kept in a member because ADatabaseWithoutAxesEndsTheStartUp empties a table
        // in this file and then removes the file.
        database = programFolder() + QStringLiteral("VLMOGB.mdb");
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELUMO_PROGRAM_DIR "/VLMOGB.mdb"), database));
        // A copy made by QFile takes over the permissions of its source. Setting them here lets
        // the tests write to the copy even when the source is read-only.
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    }
    // Takes things down in the reverse of their use: the window first, then the current project,
    // PLC and unit it was showing, then the flags, and the base fixture last.
    void TearDown() override
    {
        // The pointer is null when the window has already gone after its close; deleting null does
        // nothing, so tests may end with or without a living window.
        delete main.data();
        setCurrentProject(nullptr);
        setObCurrentPLC(nullptr);
        clearObCurrentMC();
        Trnx::projectFlags() = Trnx::ProjectFlags{};
        WindowFixture::TearDown();
    }

    // The main window as the program composes it.
    frmMDI *load(const QStringList &commandLine = {})
    {
        // Kept in the member as well as returned, so TearDown can delete it and the checks after a
        // close can ask whether it still exists.
        main = composeMainWindow(commandLine);
        return main;
    }
    // Runs the event loop until the start-up flag falls, for at most 5000 ms. A window that
    // disappears meanwhile keeps the condition false and fails the expectation, where a bare call
    // would go through a null pointer.
    void waitForStartUp()
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return main && !main->fStartingUp(); }, 5000));
    }
    // A saved project of one PLC with one unit, in the program folder.
    QString savedProject(const QString &name)
    {
        // The project is a local object that ends with this method. What a test later opens
        // therefore comes from the written file, not from objects left in memory.
        TreeClass project;
        project.ProjFile = programFolder() + name;
        project.ProjTitle = QStringLiteral("Line 3");
        project.ProjDesc = QStringLiteral("Press line");
        auto plc = std::make_shared<clsPLC>();
        plc->PLCid = 1;
        // The text fields carry a tag in front of their value, which the display drops:
        // "PLCtPress" appears in the tree as "Press" and "McTiSpindle" as "Spindle".
        plc->PLCname = QStringLiteral("PLCnRN700-CPU01");
        plc->PLCtitle = QStringLiteral("PLCtPress");
        plc->PLCunit = QStringLiteral("PLCu0");
        plc->PLCcol = QStringLiteral("PcolH");
        plc->PLCport = QStringLiteral("Port1");
        plc->PLCbaud = QStringLiteral("Baud9600");
        plc->PLCdbit = QStringLiteral("DBit8");
        plc->PLCprty = QStringLiteral("PrtyN");
        plc->PLCsbit = QStringLiteral("SBit2");
        auto unit = std::make_shared<MCClass>();
        unit->MCid = 1;
        unit->setName(QStringLiteral("RN700-MV481"));
        unit->MCName = QStringLiteral("McNaRN700-MV481");
        unit->MCTitle = QStringLiteral("McTiSpindle");
        unit->MCUnitNumber = QStringLiteral("McUn01");
        plc->colMCunit.Add(unit, QStringLiteral("1"));
        project.colPLCs().Add(plc, QStringLiteral("1"));
        // The counts are set before ReDimArray1, and the cells are written after it. The tests
        // that build a PLC by hand keep the same order.
        project.PLCCount = 1;
        project.MCCount = 1;
        project.ReDimArray1();
        project.growTables();
        project.UpdateCorvaneArray(3, 1,
                                   QStringLiteral("[DEV]DEV:RN700;CPU:CPU01;[NET]NET:TREKOS;"));
        project.UpdateCorvaneArray(4, 1, QStringLiteral("Press"));
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns one.
        EXPECT_TRUE(project.SaveProject());
        return project.ProjFile;
    }
    // Lists the node texts in the tree's own order, so one comparison checks which nodes there are
    // and how they are ordered.
    QStringList nodeTexts() const
    {
        QStringList texts;
        // The nodes are numbered from 1, so the loop runs up to and including Count().
        const KeyedTree &tree = main->projectTree();
        for (int i = 1; i <= tree.Count(); ++i)
            texts << tree.nodeAt(i)->text;
        return texts;
    }

    // Full path of this test's own database copy.
    QString database;
    // A QPointer becomes null when the window is destroyed. Both TearDown and the checks of the
    // form "gone or hidden" depend on that.
    QPointer<frmMDI> main;
};

// No placement is stored here, so what comes back are the built-in defaults in twips.
TEST_F(MainWindowTest, TheFirstRunPlacesTheWindowAtItsDefaults)
{
    load();
    const Trnx::WindowPlacement at = main->windowPlacement();
    // Twips come back through whole pixels of 15 twips.
    EXPECT_NEAR(at.left, 1000, 15);
    EXPECT_NEAR(at.top, 1000, 15);
    EXPECT_NEAR(at.width, 12000, 15);
    EXPECT_NEAR(at.height, 10000, 15);
    EXPECT_EQ(main->windowState(), 0);
    // The panel is 3500 wide, the tree 400 narrower; the details frame and tabs stay hidden.
    EXPECT_EQ(main->projectPanel()->panelWidth(), 3500);
    // 3500 less 400 gives 3100. The tolerance of 15 is one pixel's worth of twips, as for the
    // window itself.
    EXPECT_NEAR(main->projectPanel()->treeWidth(), 3100, 15);
    EXPECT_FALSE(main->projectPanel()->Frame1()->isVisibleTo(main));
    EXPECT_EQ(main->statusBarPanel()->lblOnline()->text(), LoadResString(570));
    // Without a command line the default project: its root alone, never saved, unchanged.
    EXPECT_EQ(main->projectTree().Count(), 1);
    EXPECT_TRUE(Trnx::projectFlags().g_bProjectNeverSaved);
    // Never saved and changed are separate states. Since nothing is marked as changed, the close
    // at the end needs no answer queued.
    EXPECT_FALSE(Trnx::values().bProjectChanged);
    EXPECT_TRUE(main->fUnsavedNewProj);
    EXPECT_EQ(currentProject()->ProjFile, programFolder() + QStringLiteral("Project1.mci"));
    main->close();
}

// Stores a placement that is odd in two ways, a height of 0 and a window state of 1, and checks
// that the good values survive both.
TEST_F(MainWindowTest, StoredPlacementIsAppliedButNeverMinimised)
{
    store(QStringLiteral("TheTop"), QStringLiteral("300"));
    store(QStringLiteral("TheLeft"), QStringLiteral("600"));
    // Of the four measures this is the single zero; the left edge of 600 and the width of 9000
    // must still be applied.
    store(QStringLiteral("TheHeight"), QStringLiteral("0"));
    store(QStringLiteral("TheWidth"), QStringLiteral("9000"));
    store(QStringLiteral("MDIState"), QStringLiteral("1"));
    load();
    const Trnx::WindowPlacement at = main->windowPlacement();
    EXPECT_NEAR(at.left, 600, 15);
    EXPECT_NEAR(at.width, 9000, 15); // a zero height alone does not bring the defaults
    EXPECT_FALSE(main->isMinimized());
    main->close();
}

// The order of the two passes matters: the first empties the axes table and so needs the file, the
// second removes the file.
TEST_F(MainWindowTest, ADatabaseWithoutAxesEndsTheStartUp)
{
    for (const bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "missing database" : "empty axes table");
        if (missing) {
            QFile::remove(database);
        } else {
            // A named connection of its own leaves the program's connections to the database
            // alone.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                        QStringLiteral("emptying"));
            db.setDatabaseName(database);
            ASSERT_TRUE(db.open());
            QSqlQuery(db).exec(QStringLiteral("DELETE FROM \"Table - Q5/481 Axes\""));
            db.close();
        }
        // Stands after the block because Qt wants every QSqlDatabase copy of a connection gone
        // before it is removed, and db ends with the block. In the second pass no such name is
        // registered and the call has no effect.
        QSqlDatabase::removeDatabase(QStringLiteral("emptying"));
        load();
        QApplication::processEvents(); // the closed window goes
        // The closed window may be destroyed or just hidden by now, and either counts as ended.
        EXPECT_TRUE(!main || !main->isVisible());
        // Fatal, since last() on an empty list is not allowed.
        ASSERT_FALSE(user().messages().isEmpty());
        EXPECT_EQ(user().messages().last(), LoadResString(1977));
        EXPECT_EQ(currentProject(), nullptr) << "no later start-up step runs";
    }
}

// The flag is still up when load() returns and falls while waitForStartUp() runs the event loop,
// so the end of the start-up needs events to be processed.
TEST_F(MainWindowTest, ClicksCountOnlyAfterTheStartUp)
{
    load();
    EXPECT_TRUE(main->fStartingUp());
    waitForStartUp();
    EXPECT_FALSE(main->fStartingUp());
    main->close();
}

// Goes through the three answers in turn. ProjSaveCheck returns 1 when the caller may go on, which
// holds for No and for Yes, and 2 when the user cancelled.
TEST_F(MainWindowTest, TheSaveCheckAsksWithTheFileNameAndSaves)
{
    const QString file = savedProject(QStringLiteral("Line3.mci"));
    load({file});
    ASSERT_EQ(currentProject()->ProjFile, file);
    EXPECT_FALSE(Trnx::projectFlags().g_bProjectNeverSaved);
    // A saved project is asked about by its full file name after the text; a project that was
    // never saved gets the text alone, as the exit test below expects.
    const QString question = LoadResString(592) + u' ' + file;

    Trnx::values().bProjectChanged = true;
    user().answer(MsgAnswer::No);
    EXPECT_EQ(main->ProjSaveCheck(), 1);
    EXPECT_TRUE(Trnx::values().bProjectChanged) << "No keeps the changes marked";

    // Raised by hand first, so that the check after Cancel can show the flag being taken down.
    Trnx::projectFlags().g_bClosingForExit = true;
    user().answer(MsgAnswer::Cancel);
    EXPECT_EQ(main->ProjSaveCheck(), 2);
    EXPECT_FALSE(Trnx::projectFlags().g_bClosingForExit);

    // With the file removed, finding it again after Yes proves that it was really written. The
    // changes are still marked from the two earlier answers, so the question comes a third time.
    QFile::remove(file);
    user().answer(MsgAnswer::Yes);
    EXPECT_EQ(main->ProjSaveCheck(), 1);
    EXPECT_FALSE(Trnx::values().bProjectChanged);
    EXPECT_TRUE(QFile::exists(file));
    // The same question was put once for No, once for Cancel and once for Yes.
    EXPECT_EQ(user().messages().mid(0, 3), QStringList(3, question));
    main->close();
}

// The child window agrees to close, so the close reaches the save question, and it is Cancel there
// that stops it.
TEST_F(MainWindowTest, ExitWithUnsavedChangesAsksAndCancelKeepsEverythingOpen)
{
    load();
    waitForStartUp();
    auto *editor = new QueryingWindow(false);
    main->mdiArea()->addSubWindow(editor)->show();
    Trnx::values().bProjectChanged = true;
    user().answer(MsgAnswer::Cancel);
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(main->isVisible());
    // The child's consent alone has not closed it: it is still in place after the user cancels.
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);
    EXPECT_FALSE(Trnx::projectFlags().g_bClosingForExit);
    EXPECT_EQ(user().messages(), QStringList{LoadResString(592)}) << "a never-saved project";

    // No: the program ends without saving.
    user().answer(MsgAnswer::No);
    EXPECT_TRUE(main->close());
}

// A save that does not happen (here: Save As of a new project abandoned) keeps the program open
// with its windows, as Cancel does, so the changes are not thrown away.
TEST_F(MainWindowTest, AFailedSaveAtExitKeepsTheWindowOpen)
{
    load();
    waitForStartUp();
    auto *editor = new QueryingWindow(false);
    main->mdiArea()->addSubWindow(editor)->show();
    Trnx::values().bProjectChanged = true;
    // Two answers are queued in the order they are needed: Yes to the save question, then an empty
    // file name, which stands for a Save As dialog that was abandoned.
    user().answer(MsgAnswer::Yes).answerFile(QString());
    EXPECT_FALSE(main->close());
    // The last prompt was the file dialog, so the close was stopped there and not at the save
    // question.
    EXPECT_EQ(user().asked().back().kind, ScriptedPrompts::Asked::SaveFile);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(Trnx::values().bProjectChanged);
    // The exit that was called off leaves neither of the two exit flags standing.
    EXPECT_FALSE(Trnx::projectFlags().g_bClosingForExit);
    EXPECT_FALSE(Trnx::projectFlags().g_bExitUnloading);
    // With no changes marked, the second close goes through without a question.
    Trnx::values().bProjectChanged = false;
    EXPECT_TRUE(main->close());
}

// The counterpart of the abandoned Save As: Yes is followed by a file name, the project is written
// there and the exit goes on.
TEST_F(MainWindowTest, ANewProjectSavedAtExitGoesThroughSaveAs)
{
    load();
    waitForStartUp();
    Trnx::values().bProjectChanged = true;
    const QString file = programFolder() + QStringLiteral("Saved.mci");
    user().answer(MsgAnswer::Yes).answerFile(file);
    EXPECT_TRUE(main->close());
    EXPECT_TRUE(QFile::exists(file));
    // Read from the global flags, which outlive the closed window.
    EXPECT_EQ(Trnx::projectFlags().g_sProjFile, file);
}

// Fixes the order of the exit steps: the child windows are queried before the save question.
// Changes are marked here, yet no message appears, because the refusal ends the close first.
TEST_F(MainWindowTest, AWindowThatRefusesItsCloseKeepsTheProgramOpenBeforeTheSaveQuestion)
{
    load();
    waitForStartUp();
    auto *editor = new QueryingWindow(true);
    main->mdiArea()->addSubWindow(editor)->show();
    Trnx::values().bProjectChanged = true;
    EXPECT_FALSE(main->close());
    EXPECT_EQ(editor->queries, 1);
    EXPECT_TRUE(user().messages().isEmpty());
    // Now the child consents and nothing is marked as changed, so nothing is left to hold up the
    // close.
    editor->refuse = false;
    Trnx::values().bProjectChanged = false;
    EXPECT_TRUE(main->close());
}

// The flash question names each unit that holds data not yet in its flash memory, and which.
TEST_F(MainWindowTest, TheScriptAndFlashQuestionsComeFirst)
{
    load({savedProject(QStringLiteral("Line3.mci"))});
    waitForStartUp();
    const auto &plc = currentProject()->colPLCs().at(0);
    const auto &unit = plc->colMCunit.at(0);
    // Two areas of the same unit are raised, so the message must list both behind one unit name,
    // separated by a comma.
    unit->pendingFlash.raise(FlashArea::Positions);
    unit->pendingFlash.raise(FlashArea::Programs);
    // No to the flash question keeps the program open. The areas stay pending, so the next close
    // asks again and is answered with Yes.
    user().answer(MsgAnswer::No);
    EXPECT_FALSE(main->close());
    // Makes sure that the unit has a real node name before the expected message is built from it;
    // two empty names would also compare equal.
    ASSERT_TRUE(unit->MCNodeName.contains(QStringLiteral("Spindle")));
    EXPECT_EQ(user().messages().last(),
              LoadResString(381) + QStringLiteral(".\n") + plc->PLCNodeName + QStringLiteral(" / ")
                      + unit->MCNodeName + QStringLiteral(": ") + LoadResString(102)
                      + QStringLiteral(", ") + LoadResString(104) + u'\n' + LoadResString(337));
    user().answer(MsgAnswer::Yes);
    EXPECT_TRUE(main->close());
}

// A close during a command is refused but remembered: fExitPending() holds the request until the
// command has ended.
TEST_F(MainWindowTest, ClosingWhileACommandRunsWaitsForItsEnd)
{
    load();
    waitForStartUp();
    main->dispatch().beginCommand();
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->dispatch().fExitPending());
    // A pointer that becomes null with the window, so the last check works whether the exit
    // destroyed the window or just hid it.
    QPointer<frmMDI> watch = main.data();
    main->dispatch().endCommand();
    // Gives an exit that was put off to the event loop the chance to run before the check.
    QApplication::processEvents();
    EXPECT_TRUE(!watch || !watch->isVisible()) << "the owed exit ran";
}

// While the saving flag is up, both ways out are barred: close() is refused and CloseProject()
// returns 0. Once the flag is down, the same close succeeds.
TEST_F(MainWindowTest, ClosingWhileAProjectSavesIsRefused)
{
    load();
    waitForStartUp();
    main->fIsSavingProject = true;
    EXPECT_FALSE(main->close());
    EXPECT_EQ(main->CloseProject(), 0);
    main->fIsSavingProject = false;
    EXPECT_TRUE(main->close());
}

// Each case leaves a certain set of files in the program folder and asks for a new project. With 1
// and 2 present the name is Project3.mci; with 2 alone it is Project1.mci, so a gap is filled and
// the count does not go on from the highest number.
TEST_F(MainWindowTest, NewDefaultProjectsTakeTheFirstFreeName)
{
    load();
    struct Case
    {
        QStringList existing;
        const char *name;
    } cases[] = {{{}, "Project1.mci"},
                 {{QStringLiteral("Project1.mci"), QStringLiteral("Project2.mci")}, "Project3.mci"},
                 {{QStringLiteral("Project2.mci")}, "Project1.mci"}};
    for (const Case &c : cases) {
        // Files of the previous case would change which name is free, so they are removed before
        // the case puts its own in place.
        QDir folder(programFolder());
        for (const QString &f : folder.entryList({QStringLiteral("Project*.mci")}))
            folder.remove(f);
        for (const QString &f : c.existing)
            addProgramFile(f, "x");
        main->MenuNewProj(QStringLiteral("Launch"));
        EXPECT_EQ(currentProject()->ProjFile, programFolder() + QLatin1String(c.name));
    }
    // With this flag set, the new project gets no file name at all, although free names exist. A
    // start with a missing file on the command line ends the same way.
    main->g_bOpenProject = true;
    main->MenuNewProj(QStringLiteral("Launch"));
    EXPECT_TRUE(currentProject()->ProjFile.isEmpty());
    main->close();
}

// An installed copy's folder cannot be written: the default project is named where the user's
// data lives. (A folder that is not there stands in for one that cannot be written: permissions
// do not stop root.)
TEST_F(MainWindowTest, ADefaultProjectOfAnInstalledCopyIsNamedInTheUsersDataFolder)
{
    load();
    // The folder is changed after load(), so the window starts normally and just the new project
    // below meets the folder that is not there.
    Trnx::values().sProgramFolder = programFolder() + QStringLiteral("gone/");
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // A file left in the data folder would take the first name and push the new project on to
    // Project2.mci.
    QFile::remove(data + QStringLiteral("/Project1.mci"));
    main->MenuNewProj(QStringLiteral("Launch"));
    EXPECT_EQ(currentProject()->ProjFile, data + QStringLiteral("/Project1.mci"));
    main->close();
}

// Start with a project on the command line; every node is there again, the root is selected,
// the caption and the recent-file list name it.
TEST_F(MainWindowTest, AProjectNamedOnTheCommandLineOpens)
{
    const QString file = savedProject(QStringLiteral("Line3.mci"));
    // The switch stands in front of the file name and must not itself be taken for a project to
    // open.
    load({QStringLiteral("/o"), file});
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Velumo: Line 3"));
    EXPECT_EQ(nodeTexts(), (QStringList{QStringLiteral("Line 3"), QStringLiteral("Press"),
                                        QStringLiteral("Spindle")}));
    EXPECT_EQ(main->projectTree().SelectedKey(), main->projectTree().firstKey());
    EXPECT_FALSE(main->fUnsavedNewProj);
    EXPECT_FALSE(Trnx::values().bProjectChanged);
    EXPECT_TRUE(main->g_bOpenProject);
    ASSERT_FALSE(Trnx::values().MRUList.isEmpty());
    EXPECT_EQ(Trnx::values().MRUList.first(), file);
    EXPECT_EQ(main->projectPanel()->Frame1()->LblProject()->text(), QStringLiteral("Line3"));
    main->close();
}

// A project named by a relative name is the one in the folder the program was started from,
// in a folder below it too, not one in the program's folder; the recent files keep its full name.
TEST_F(MainWindowTest, ARelativeProjectNameOnTheCommandLineMeansTheStartFolder)
{
    ASSERT_TRUE(QDir(programFolder()).mkpath(QStringLiteral("start/work/newdir")));
    // The file is saved by its full path, while the command line below gives just the part beneath
    // the start folder.
    const QString file = savedProject(QStringLiteral("start/work/newdir/Line2.mci"));
    const QString before = QDir::currentPath();
    // From "start", the name "work/newdir/Line2.mci" leads to the saved file. Taken from the
    // program folder it would lead nowhere.
    ASSERT_TRUE(QDir::setCurrent(programFolder() + QStringLiteral("start")));
    load({QStringLiteral("work/newdir/Line2.mci")});
    // The current folder belongs to the whole process, so it is put back straight after the load,
    // before a fatal check can leave the test.
    QDir::setCurrent(before);
    // No message means that the file was found and not reported as missing.
    EXPECT_EQ(user().messages(), QStringList());
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Velumo: Line 3"));
    EXPECT_EQ(currentProject()->ProjFile, file);
    ASSERT_FALSE(Trnx::values().MRUList.isEmpty());
    EXPECT_EQ(Trnx::values().MRUList.first(), file);
    main->close();
}

TEST_F(MainWindowTest, AMissingProjectOnTheCommandLineIsNamedAndTheDefaultMade)
{
    load({programFolder() + QStringLiteral("gone.mci")});
    // The message is the table's text, a CR LF and the full name that was asked for.
    EXPECT_EQ(user().messages(), QStringList{LoadResString(1985) + QStringLiteral("\r\n")
                                             + programFolder() + QStringLiteral("gone.mci")});
    EXPECT_EQ(user().asked().front().message.title, QStringLiteral("Velumo"));
    EXPECT_TRUE(main->fUnsavedNewProj);
    EXPECT_TRUE(currentProject()->ProjFile.isEmpty()) << "a project was named at start-up";
    main->close();
}

// Takes ActualFileOpen through three ways of not opening the named file: the user cancels, the
// reader refuses the file, and the file is no project at all.
TEST_F(MainWindowTest, CancelInTheSaveCheckKeepsTheOpenProject)
{
    const QString first = savedProject(QStringLiteral("A.mci"));
    const QString second = savedProject(QStringLiteral("B.mci"));
    load({first});
    Trnx::values().bProjectChanged = true;
    user().answer(MsgAnswer::Cancel);
    // The name goes in by reference and may be changed by the call. After Cancel the call returns
    // true and the variable holds the project that stayed open, so true does not mean that the
    // requested file is open.
    QString name = second;
    EXPECT_TRUE(main->ActualFileOpen(name));
    EXPECT_EQ(name, first);
    EXPECT_EQ(currentProject()->ProjFile, first);
    EXPECT_TRUE(Trnx::values().bProjectChanged);

    // A project file the reader refuses: a default project takes its place, and it does not
    // take the broken file's name, so a later save cannot overwrite that file.
    Trnx::values().bProjectChanged = false;
    addProgramFile(QStringLiteral("broken.mci"), "Idntmci\r\nTitlBroken\r\nEomc\r\n");
    name = programFolder() + QStringLiteral("broken.mci");
    // Two messages are answered on the way to the default project that replaces the broken one.
    user().answer(MsgAnswer::Ok).answer(MsgAnswer::Ok);
    EXPECT_TRUE(main->ActualFileOpen(name));
    // The caller's variable keeps the broken file's name, while the project now open does not
    // carry it.
    EXPECT_NE(currentProject()->ProjFile, name);
    EXPECT_EQ(name, programFolder() + QStringLiteral("broken.mci"));
    // Marked again so that the next part can show the mark surviving a refused file.
    Trnx::values().bProjectChanged = true;

    // A file that is no project leaves the open one and its changes alone.
    addProgramFile(QStringLiteral("junk.mci"), "Idntmci\r\n");
    name = programFolder() + QStringLiteral("junk.mci");
    // One answer is queued, for the refusal itself, although changes are marked.
    user().answer(MsgAnswer::Ok);
    EXPECT_FALSE(main->ActualFileOpen(name));
    EXPECT_NE(currentProject()->ProjFile, name);
    EXPECT_TRUE(Trnx::values().bProjectChanged);
    Trnx::values().bProjectChanged = false;
    main->close();
}

// A project whose CR LF became LF (a Linux editor, version control) or that an editor began with
// a UTF-8 byte-order mark opens whole through File > Open, and the file is left as it is.
TEST_F(MainWindowTest, AProjectWithLfOrAByteOrderMarkOpensWhole)
{
    const QString file = savedProject(QStringLiteral("Line3.mci"));
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray crlf = saved.readAll();
    saved.close();
    // replace() works in place, so it is run on a copy; the CR LF original is still needed for the
    // variant with a byte-order mark.
    const QByteArray lf = QByteArray(crlf).replace("\r\n", "\n");
    load();
    // Three variants: LF alone, a byte-order mark before CR LF, and a byte-order mark before LF.
    for (const QByteArray &bytes : {lf, "\xEF\xBB\xBF" + crlf, "\xEF\xBB\xBF" + lf}) {
        addProgramFile(QStringLiteral("Changed.mci"), bytes);
        QString name = programFolder() + QStringLiteral("Changed.mci");
        // Keeps the save question out of the way, so the one queued answer is the file name.
        Trnx::values().bProjectChanged = false;
        user().answerFile(name);
        main->MenuFileOpen();
        EXPECT_EQ(user().messages(), QStringList());
        EXPECT_EQ(main->windowTitle(), QStringLiteral("Velumo: Line 3"));
        // Fatal, like the PLC count after it, because the lines below index into the project's
        // collections.
        ASSERT_EQ(currentProject()->ProjFile, name);
        ASSERT_EQ(currentProject()->colPLCs().Count(), 1);
        EXPECT_EQ(currentProject()->colPLCs().at(0)->colMCunit.Count(), 1);
        QFile opened(name);
        ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
        // Compares the whole content byte by byte: opening must neither restore the CR LF nor
        // strip the mark.
        EXPECT_EQ(opened.readAll(), bytes);
    }
    main->close();
}

// The files are opened one after the other, so the last one dropped stays open and heads the
// recent files, with the earlier one second.
TEST_F(MainWindowTest, DroppedFilesOpenInOrderUnlessADialogIsShown)
{
    const QString first = savedProject(QStringLiteral("A.mci"));
    const QString second = savedProject(QStringLiteral("B.mci"));
    load();
    main->openDroppedFiles({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
    EXPECT_EQ(currentProject()->ProjFile, second);
    EXPECT_EQ(Trnx::values().MRUList.mid(0, 2), (QStringList{second, first}));
    main->close();
}

// One window goes through three situations in turn: a PLC alone, a unit under that PLC, and a unit
// with a port of its own. Each SetMDILbls call must refresh the labels from the state set just
// before it.
TEST_F(MainWindowTest, TheLinkDisplayShowsTheAppliedPlcOrUnit)
{
    load();
    auto project = currentProject();
    auto plc = std::make_shared<clsPLC>();
    plc->PLCid = 1;
    plc->PLCcol = QStringLiteral("PcolH");
    // The display drops the tag in front and the bracketed number behind, which leaves "Press".
    plc->PLCname = QStringLiteral("PLCnPress(2)");
    project->PLCCount = 1;
    project->ReDimArray1();
    // The labels are read out of this string: the network name TREKOS, the port COM2 and the
    // address 5, shown as "005". No DNA entry is given, so the first address part shows "000".
    project->UpdateCorvaneArray(
            3, 1, QStringLiteral("[NET]NET:TREKOS;[DRVR]PORT:COM2,9600,None,8,2;[ADDRESS]DA1:5;"));
    setObCurrentPLC(plc);
    StatusBarPanel *status = main->statusBarPanel();

    Trnx::values().bMCUnitSelected = false;
    main->SetMDILbls(QString());
    EXPECT_EQ(status->LblLink()->text(), QStringLiteral("H"));
    EXPECT_EQ(status->lblMCName()->text(), QStringLiteral("Press"));
    EXPECT_EQ(status->lblPort()->text(), QStringLiteral("TREKOS"));
    EXPECT_EQ(status->LblProjD()->text(), QStringLiteral("COM2"));
    // The call also writes back to the PLC: its port field was empty and now follows the string's
    // COM2 as "Port2".
    EXPECT_EQ(plc->PLCport, QStringLiteral("Port2"));
    EXPECT_EQ(status->lblNet()->text(), LoadResString(656) + QStringLiteral("000")
                                                + LoadResString(657) + QStringLiteral("005"));

    auto unit = std::make_shared<MCClass>();
    unit->setName(QStringLiteral("RN700-MV481"));
    unit->MCUnitNumber = QStringLiteral("McUn01");
    setObCurrentMC(unit);
    Trnx::values().bMCUnitSelected = true;
    // "PcolH" showed the letter H; "PcolX" is no link the display knows, so the label is emptied.
    plc->PLCcol = QStringLiteral("PcolX");
    main->SetMDILbls(QString());
    EXPECT_TRUE(status->LblLink()->text().isEmpty());
    // The PLC's address stays as it was and the unit number is added behind it, "01" from
    // "McUn01".
    EXPECT_EQ(status->lblNet()->text(), LoadResString(656) + QStringLiteral("000")
                                                + LoadResString(657) + QStringLiteral("005")
                                                + LoadResString(658) + QStringLiteral("01"));

    // This unit brings its own port, which replaces the PLC's COM2 on the display, and the address
    // line is emptied.
    unit->setName(QStringLiteral("T310K-MV281"));
    unit->COMport = QStringLiteral("COM3");
    main->SetMDILbls(QString());
    EXPECT_EQ(status->lblPort()->text(), QStringLiteral("TREKOS"));
    EXPECT_EQ(status->LblProjD()->text(), QStringLiteral("COM3"));
    EXPECT_TRUE(status->lblNet()->text().isEmpty());
    main->close();
}

TEST_F(MainWindowTest, TheLampShowsTheStateInItsColour)
{
    load();
    struct Case
    {
        // Input state, the expected text's number in the string table, and the expected colour.
        // Colours are written blue-green-red, so 0x0000FF is red, 0x008000 green and 0x808080
        // grey.
        int state;
        int text;
        quint32 colour;
    } cases[] = {{0, 570, 0x0000FF}, {1, 620, 0x008000}, {2, 620, 0x808080}};
    for (const Case &c : cases) {
        main->SetlblColor(c.state);
        QLabel *lamp = main->statusBarPanel()->lblOnline();
        EXPECT_EQ(lamp->text(), LoadResString(c.text));
        EXPECT_EQ(lamp->palette().color(QPalette::WindowText), Twips::colourFromBgr(c.colour));
    }
    // Another state shows the on-line text and keeps the colour.
    main->SetlblColor(7);
    EXPECT_EQ(main->statusBarPanel()->lblOnline()->text(), LoadResString(620));
    // The grey comes from the last case of the loop above, so reordering the cases changes what is
    // expected here.
    EXPECT_EQ(main->statusBarPanel()->lblOnline()->palette().color(QPalette::WindowText),
              Twips::colourFromBgr(0x808080));
    main->close();
}

// Fills the record with values that differ from the defaults first, so that the checks can tell a
// reset from a record left untouched.
TEST_F(MainWindowTest, ClearingTheDetailsResetsTheRecord)
{
    load();
    // A reference to the shared record itself, so the window's changes show up in it directly.
    CommsClass &record = commsClass();
    record.Baud = QStringLiteral("19200");
    record.Link = QStringLiteral("T");
    record.PortNo = 4;
    main->statusBarPanel()->lblNet()->setText(QStringLiteral("x"));
    main->ClearMDILbls();
    EXPECT_EQ(record.Baud, QStringLiteral("9600"));
    EXPECT_EQ(record.Link, QStringLiteral("H"));
    EXPECT_EQ(record.PortNo, 1);
    // The parity is a text from the string table and so depends on the language; the baud rate and
    // the link letter are fixed strings.
    EXPECT_EQ(record.Parity, LoadResString(565));
    EXPECT_TRUE(main->statusBarPanel()->lblNet()->text().isEmpty());
    EXPECT_EQ(main->nShownMCid(), 0);
    main->close();
}

// Programs whose lower numbers are missing are still listed.
TEST_F(MainWindowTest, TheProgramListKeepsEveryProgram)
{
    // The panel is tested on its own, without a main window.
    DetailsPanel details;
    // The numbers come as 1, 3, 2, 9: out of order, and with 4 to 8 missing. The list must be
    // sorted by number and must not stop at the gap.
    details.listPrograms({{1, QStringLiteral("One")},
                          {3, QStringLiteral("Three")},
                          {2, QStringLiteral("Two")},
                          {9, QStringLiteral("Nine")}});
    QStringList items;
    for (int i = 0; i < details.CboProg()->count(); ++i)
        items << details.CboProg()->itemText(i);
    EXPECT_EQ(items, (QStringList{QStringLiteral("One"), QStringLiteral("Two"),
                                  QStringLiteral("Three"), QStringLiteral("Nine")}));
}

// The refused removal of the root and the accepted removal of a unit run on the same project, so a
// tree that refused every removal would fail the second part.
TEST_F(MainWindowTest, RemovingTheRootDoesNothing)
{
    const QString file = savedProject(QStringLiteral("Line3.mci"));
    load({file});
    KeyedTree &tree = main->projectTree();
    const int before = tree.Count();
    tree.setSelectedKey(tree.firstKey());
    main->RemoveNode(tree.firstKey());
    EXPECT_EQ(tree.Count(), before);
    EXPECT_FALSE(Trnx::values().bProjectChanged);

    // A unit goes; its PLC, the node before it, is selected afterwards.
    const QString plcKey = tree.children(tree.firstKey()).first();
    // The keys are looked up through the tree because the opened project gives its nodes their
    // keys.
    const QString unitKey = tree.children(plcKey).first();
    tree.setSelectedKey(unitKey);
    // Applies the selection as a click in the tree would, so that the removal meets the unit as
    // the current one.
    main->treeController().ApplySelectedNode();
    main->RemoveNode(unitKey);
    EXPECT_EQ(nodeTexts(), (QStringList{QStringLiteral("Line 3"), QStringLiteral("Press")}));
    EXPECT_EQ(tree.SelectedKey(), plcKey);
    EXPECT_TRUE(Trnx::values().bProjectChanged);
    EXPECT_EQ(Trnx::projectFlags().g_nTreeFocusReturn, 1);
    Trnx::values().bProjectChanged = false;
    main->close();
}

// A PLC that another PLC of the communications project is reached through stays, with a word
// why; the PLC behind it keeps its way to the units.
TEST_F(MainWindowTest, AGatewayPlcIsNotRemoved)
{
    const QString file = savedProject(QStringLiteral("Line3.mci"));
    load({file});
    KeyedTree &tree = main->projectTree();
    const QString plcKey = tree.children(tree.firstKey()).first();
    tree.setSelectedKey(plcKey);
    main->treeController().ApplySelectedNode();
    const std::shared_ptr<TreeClass> project = currentProject();
    // Fatal: unless the PLC is entered in the link project, the gateway set up below would refer
    // to nothing.
    ASSERT_FALSE(project->PLCCorvane.cell(1, 1).isEmpty()) << "the PLC is in the link project";
    const QByteArray gateway = project->PLCCorvane.cell(1, 4).toLatin1();

    // The middleware takes its texts in buffers of fixed width, so the values are filled up with
    // NUL bytes to those widths.
    QByteArray name = padNul("Behind", 33);
    // The second PLC names the first as its gateway, and this is what must block the removal.
    QByteArray device = padNul("[DEV]DEV:RN700;[DRVR]GATEWAY:" + gateway + ';', 4096);
    QByteArray comment = padNul("PLC", 255), key(7, '\0');
    // Added through the middleware alone. The project tree knows nothing of this PLC, so the
    // refusal cannot come from counting tree nodes.
    ASSERT_EQ(middleware().RLXAddPLC(CorvaneInterface::data().ProjectHandle, name, device, comment,
                                     key),
              0);

    const int before = tree.Count();
    user().answer(MsgAnswer::Ok);
    main->RemoveNode(plcKey);
    EXPECT_EQ(user().messages(), QStringList{LoadResString(1999)});
    // A refused removal changes nothing: the tree, the link entry and the changes mark stay as
    // they were.
    EXPECT_EQ(tree.Count(), before);
    EXPECT_FALSE(project->PLCCorvane.cell(1, 1).isEmpty());
    EXPECT_FALSE(Trnx::values().bProjectChanged);
    main->close();
}

// A language offset at which the string table holds no texts changes no caption: each keeps
// what it showed.
TEST_F(MainWindowTest, ALanguageWithoutTextsLeavesEveryCaptionAsItWas)
{
    load();
    // Snapshots the menu tools with captions and tool tips, the labels of the details frame and
    // the bottom tabs. Each menu and label entry starts with its name, so a failing comparison
    // shows which one changed.
    const auto shown = [&] {
        QStringList texts;
        for (const MenuTool *tool : main->menuBar()->tools())
            texts << tool->name() + u'=' + tool->caption() + u'|' + tool->toolTipText();
        for (const QLabel *label : main->projectPanel()->Frame1()->findChildren<QLabel *>())
            texts << label->objectName() + u'=' + label->text();
        const QTabBar *tabs = main->projectPanel()->vaTabBottom();
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i);
        return texts;
    };
    const QStringList before = shown();
    // Checks that the snapshot holds texts from the table; otherwise two snapshots of empty
    // captions would pass as equal.
    ASSERT_TRUE(before.contains(QStringLiteral("MenuEditCut=") + LoadResString(391) + u'|'
                                + LoadResString(601)));
    setLanguageOffset(14000);
    main->LoadRes();
    const QStringList after = shown();
    // The offset is global, so it is put back before the comparison and before the window closes.
    setLanguageOffset(0);
    EXPECT_EQ(after, before);
    main->close();
}

// The tool bar floats where its band says; moved or resized off the screen it is put back with
// part of it within reach: a move keeps 1 pixel past the left edge, a resize 20.
TEST_F(MainWindowTest, AFloatingToolBarIsKeptOnTheScreen)
{
    load();
    QToolBar *bar = main->findChild<QToolBar *>(QStringLiteral("ToolBar"));
    ASSERT_NE(bar, nullptr);
    MenuBand *band = main->menuBar()->band(QStringLiteral("ToolBar"));
    const QRect start(120, 140, 300, 32);
    band->setPlacement({DockArea::Floating, 0, 0, start});
    // The window system carries out floating, moving and resizing later, so each step is waited
    // for and not checked at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->isFloating() && bar->isVisible(); }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->geometry().topLeft() == start.topLeft(); }, 3000))
            << bar->geometry().x() << "," << bar->geometry().y();

    // The width is taken after the bar has floated, because the expected positions are counted
    // from its real size.
    const int width = bar->width();
    bar->move(-2000, 150);
    // With a width of 300 the bar ends at x = -299 and covers the columns up to 0, so one column
    // remains on the screen.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->x() == 1 - width; }, 3000)) << bar->x();
    EXPECT_EQ(bar->y(), 150);
    // The band follows the bar: the corrected position is written back into the model, and the
    // area stays floating.
    EXPECT_EQ(band->placement().area, DockArea::Floating);
    EXPECT_EQ(band->placement().floating.left(), 1 - width);

    // Narrower, it would slip off the left edge: the resize keeps 20 pixels.
    bar->resize(width - 10, bar->height());
    // Again for 300: at x = -299 with the new width of 290 the bar would end left of the screen.
    // It is moved to 20 - 290 = -270, which leaves 20 columns to grab.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->x() == 20 - bar->width(); }, 3000))
            << bar->x() << " width " << bar->width();

    // Docked again by its band, it is part of the window once more.
    band->setPlacement({DockArea::Top, 0, 0, QRect()});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !bar->isFloating(); }, 3000));
    EXPECT_TRUE(bar->isVisible());
    main->close();
}

TEST_F(MainWindowTest, TheProgressBarGoesAfterTheLoad)
{
    load();
    QProgressBar *bar = main->statusBarPanel()->prgbarLoadProj();
    // Puts the bar in the state of a load half done.
    bar->show();
    bar->setValue(50);
    main->StartLoadProgressTimer();
    // Starting the timer does not hide the bar at once; that happens once the event loop runs.
    EXPECT_TRUE(bar->isVisibleTo(main));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !bar->isVisibleTo(main); }, 3000));
    EXPECT_EQ(bar->value(), 0);
    main->close();
}

// Records one polling cycle: the lamp while it talks to the unit.
struct RecordingPoller : ScriptPoller
{
    // Set by the test before the first tick, because MCDialogue reads the lamp through it.
    frmMDI *main = nullptr;
    // The answer to hasScript(), which a test turns off to act out a script that has gone.
    bool script = true;
    // The lamp state is sampled from inside the cycle. After the tick the lamp is back at 0, so a
    // later look would miss it.
    std::vector<int> lampDuringCycle;
    // The order of the calls matters: true before the cycle and false after it.
    std::vector<bool> inFlight;
    bool hasScript() const override { return script; }
    void setInFlight(bool on) override { inFlight.push_back(on); }
    void MCDialogue() override { lampDuringCycle.push_back(main->lblColorState()); }
};

TEST_F(MainWindowTest, ThePollTickRunsOneCycleOrStops)
{
    load();
    auto owned = std::make_unique<RecordingPoller>();
    // The window takes over ownership below, so a plain pointer is kept for reading the records
    // while the window lives.
    RecordingPoller *poller = owned.get();
    poller->main = main;
    main->setScriptPoller(std::move(owned));
    QLabel *status = main->statusBarPanel()->lblScriptStatus();

    // A minute is long enough that the timer does not fire on its own; the test calls the handler
    // directly and uses the timer just to see whether it gets stopped.
    main->tmrInterval()->start(60000);
    main->statusBarPanel()->lblNet()->setText(QStringLiteral("Net"));
    main->tmrInterval_Timer();
    // The lamp stood at 1 during the one cycle and is back at 0 afterwards; the address label is
    // emptied by the same tick.
    EXPECT_EQ(poller->lampDuringCycle, std::vector<int>{1});
    EXPECT_EQ(poller->inFlight, (std::vector<bool>{true, false}));
    EXPECT_EQ(main->lblColorState(), 0);
    EXPECT_TRUE(main->statusBarPanel()->lblNet()->text().isEmpty());
    EXPECT_TRUE(main->tmrInterval()->isActive());

    // An on-line window opened meanwhile: paused, then stopped in the same tick.
    Trnx::values().fOnlineWindowOpen = true;
    main->tmrInterval_Timer();
    EXPECT_EQ(status->text(), LoadResString(1319));
    EXPECT_FALSE(main->tmrInterval()->isActive());
    // Still the one cycle from the first tick: the paused tick did not talk to the unit.
    EXPECT_EQ(poller->lampDuringCycle.size(), 1u);

    // No script left: the timer stops and the label stays.
    Trnx::values().fOnlineWindowOpen = false;
    // Both flags are put back so that the missing script is what stops this tick, and not the
    // on-line window from before.
    Trnx::values().fScriptSuspended = false;
    status->setText(QStringLiteral("Running"));
    poller->script = false;
    main->tmrInterval()->start(60000);
    main->tmrInterval_Timer();
    EXPECT_FALSE(main->tmrInterval()->isActive());
    EXPECT_EQ(status->text(), QStringLiteral("Running"));
    main->close();
}

TEST_F(MainWindowTest, ANewScriptReplacesTheOldOneOnlyAfterYes)
{
    load();
    KeyedTree &tree = main->projectTree();
    // No script exists yet, so the first one is made without a question.
    main->MenuNewScript();
    ASSERT_TRUE(currentProject()->obScript());
    EXPECT_TRUE(user().messages().isEmpty());
    EXPECT_EQ(currentProject()->obScript()->sFilename, QStringLiteral("cantseemyname.mcs"));
    EXPECT_EQ(currentProject()->obScript()->Title(), LoadResString(1316));
    EXPECT_TRUE(tree.contains(QStringLiteral("S#SCR")));
    EXPECT_EQ(tree.SelectedKey(), QStringLiteral("S#SCR"));
    // Making a script does not by itself mark the project as changed.
    EXPECT_FALSE(Trnx::values().bProjectChanged);

    const auto first = currentProject()->obScript();
    user().answer(MsgAnswer::No);
    main->MenuNewScript();
    EXPECT_EQ(currentProject()->obScript(), first);

    user().answer(MsgAnswer::Yes);
    main->MenuNewScript();
    EXPECT_NE(currentProject()->obScript(), first);
    EXPECT_TRUE(tree.contains(QStringLiteral("S#SCR")));
    // Two questions in all, for No and for Yes; the very first script asked nothing.
    EXPECT_EQ(user().messages(), QStringList(2, LoadResString(1964)));

    // While a script polls, the command ends without a question, so no answer is queued for it.
    Trnx::values().fScriptPolling = true;
    const auto second = currentProject()->obScript();
    main->MenuNewScript();
    EXPECT_EQ(currentProject()->obScript(), second) << "a running script blocks the command";
    Trnx::values().fScriptPolling = false;
    Trnx::values().bProjectChanged = false;
    main->close();
}

TEST_F(MainWindowTest, DefaultTitlesCountTheLoadedWindows)
{
    load();
    // No window with this title is loaded yet, so the count starts at 1.
    EXPECT_EQ(main->sNextName(LoadResString(526)), LoadResString(526) + QStringLiteral("1"));
    main->close();
}

// The selected node decides what may be imported: nothing for a PLC, one filter for the root, and
// a list that starts with *.mcq files for a unit.
TEST_F(MainWindowTest, ImportOffersTheFilesTheSelectedNodeTakes)
{
    const QString file = savedProject(QStringLiteral("Line3.mci"));
    load({file});
    KeyedTree &tree = main->projectTree();
    const QString plcKey = tree.children(tree.firstKey()).first();
    const QString unitKey = tree.children(plcKey).first();

    tree.setSelectedKey(plcKey);
    main->ImportFileDialog();
    EXPECT_TRUE(user().asked().empty()) << "no dialog for a PLC";

    tree.setSelectedKey(tree.firstKey());
    // An empty name abandons the dialog; the test wants just the filter and the title it was
    // opened with.
    user().answerFile(QString());
    main->ImportFileDialog();
    ASSERT_EQ(user().asked().size(), 1u);
    EXPECT_EQ(user().asked().back().file.filter, LoadResString(1299) + u'|' + LoadResString(654));
    EXPECT_EQ(user().asked().back().file.title, LoadResString(1929));

    tree.setSelectedKey(unitKey);
    const QString chosen = programFolder() + QStringLiteral("data/Set.mcq");
    user().answerFile(chosen);
    user().answer(MsgAnswer::Ok); // the import itself is not in this program yet
    main->ImportFileDialog();
    // Index 1 is the unit's file dialog. back() would not do, because asked() records messages too
    // and one follows the dialog.
    EXPECT_TRUE(user().asked()[1].file.filter.startsWith(LoadResString(180)
                                                         + QStringLiteral("(*.mcq)|*.mcq|")));
    // The folder is remembered with its closing slash and without the file name.
    EXPECT_EQ(Trnx::values().LastUsedPath, programFolder() + QStringLiteral("data/"));
    main->close();
}

// Files chosen together are imported one by one in the order the dialog gives them; one that
// is refused does not stop the others.
TEST_F(MainWindowTest, FilesChosenTogetherAreImportedInTheirOrder)
{
    const QString file = savedProject(QStringLiteral("Line3.mci"));
    main = composeMainWindow({file}); // the program's import, not the stand-in's notice
    KeyedTree &tree = main->projectTree();
    const QString plcKey = tree.children(tree.firstKey()).first();
    tree.setSelectedKey(tree.children(plcKey).first());
    QStringList chosen;
    // Deliberately not in alphabetical order, so a sorted import would show up in the messages.
    for (const char *name : {"c.txt", "a.txt", "b.txt"}) {
        chosen << programFolder() + QLatin1String(name);
        QFile junk(chosen.back());
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write("not a file of ours\r\n");
    }
    const QString folderBefore = Trnx::values().LastUsedPath;
    user().answerFiles(chosen);
    // One Ok for each refused file. A message that ended the whole import would leave the later
    // names out of the list below.
    for (int i = 0; i < 3; ++i)
        user().answer(MsgAnswer::Ok);
    main->ImportFileDialog();
    ASSERT_FALSE(user().asked().empty());
    EXPECT_TRUE(user().asked().front().file.multiSelect);
    const QString unknown = QStringLiteral("' ") + LoadResString(612);
    EXPECT_EQ(user().messages(),
              (QStringList{QStringLiteral("'c.txt") + unknown, QStringLiteral("'a.txt") + unknown,
                           QStringLiteral("'b.txt") + unknown}));
    // The folder is remembered only from a file chosen on its own.
    EXPECT_EQ(Trnx::values().LastUsedPath, folderBefore);
    main->close();
}

// File > Open lists a folder (such as /proc, where a file never ends for its reader) by its
// names: the program's own dialog opens none of the files it shows, so it cannot hang there.
TEST_F(MainWindowTest, FileOpenListsAFolderWithoutOpeningItsFiles)
{
    QTemporaryDir folder;
    // Both files are written before the watch begins, so the test's own opening of them is not
    // recorded.
    for (const char *name : {"kmsg", "Line3.mci"}) {
        QFile file(folder.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<6>a line of the kernel's log\n");
    }
    // The kernel collects the events from here on and they are read at the end. Non-blocking, so
    // that reading an empty queue returns at once and does not wait.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(folder.path()).constData(), IN_OPEN), 0);
    load();
    waitForStartUp();
    Trnx::values().LastUsedPath = folder.path();
    QAction *open = nullptr;
    for (QAction *action : main->findChildren<QAction *>()) {
        if (action->objectName() == QLatin1String("MenuFileOpen"))
            open = action;
    }
    ASSERT_TRUE(open);

    // The program's real dialogs in place of the scripted user.
    m_prompts.reset();
    // Set from inside the dialog's callback and checked after it, so a dialog that never appeared
    // fails the test too.
    bool listed = false;
    {
        // Lives in a block of its own so that the real prompts are gone before the scripted ones
        // are made again.
        QtPrompts real;
        // Must be arranged before the trigger below, because the modal dialog keeps trigger() from
        // returning until the callback rejects it.
        whenDialogShown([&](QWidget *modal) {
            auto *model = modal->findChild<QFileSystemModel *>();
            ASSERT_TRUE(model);
            // The name alone is not enough. Column 2 is the file type, which the model fills in
            // after the name, and finding out a type is the step that could tempt a dialog to open
            // the file.
            listed = QTest::qWaitFor(
                    [&] {
                        const QModelIndex shown = model->index(folder.path());
                        for (int row = 0; row < model->rowCount(shown); ++row) {
                            if (model->index(row, 0, shown).data().toString() == "Line3.mci")
                                return !model->index(row, 2, shown).data().toString().isEmpty();
                        }
                        return false;
                    },
                    5000);
            // Leaves time for an opening that comes after the listing to reach the watch.
            QTest::qWait(200);
            static_cast<QDialog *>(modal)->reject();
        });
        open->trigger();
    }
    m_prompts = std::make_unique<ScriptedPrompts>();
    EXPECT_TRUE(listed);

    QStringList opened;
    // Aligned for inotify_event because the bytes are read through a pointer of that type.
    alignas(inotify_event) char buffer[4096];
    // One read may bring several events. The loop ends when the queue is empty and read() returns
    // -1.
    for (ssize_t got; (got = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (char *at = buffer; at < buffer + got;) {
            const auto *event = reinterpret_cast<const inotify_event *>(at);
            // An event without a name concerns the folder itself, which must be opened to be
            // listed; just openings of the files in it count.
            if (event->len > 0)
                opened << QFile::decodeName(event->name);
            // The records vary in length: a fixed header of 16 bytes, then len bytes of padded
            // name. With a len of 16 the next record starts 32 bytes further on.
            at += sizeof(inotify_event) + event->len;
        }
    }
    ::close(watch);
    EXPECT_EQ(opened, QStringList()) << opened.join(u' ').toStdString();
    main->close();
}

// A language chosen in Options turns the status bar at once: the lamp's text and the names in
// the address of the applied unit, not at the next selection. An address label cleared since
// stays empty.
TEST_F(MainWindowTest, TheStatusBarFollowsALanguageChosenInOptions)
{
    addProgramFile(QStringLiteral("VLMODE.html"), "<html></html>");
    load();
    waitForStartUp();
    auto plc = std::make_shared<clsPLC>();
    plc->PLCid = 1;
    plc->PLCname = QStringLiteral("PLCnPress");
    currentProject()->PLCCount = 1;
    currentProject()->ReDimArray1();
    // Unlike the string in the link display test, this one has a DNA entry, so the first address
    // part shows "002".
    currentProject()->UpdateCorvaneArray(3, 1, QStringLiteral("[ADDRESS]DNA:2;DA1:5;"));
    setObCurrentPLC(plc);
    auto unit = std::make_shared<MCClass>();
    unit->setName(QStringLiteral("RN700-MV481"));
    unit->MCUnitNumber = QStringLiteral("McUn01");
    setObCurrentMC(unit);
    Trnx::values().bMCUnitSelected = true;
    main->SetMDILbls(QString());
    main->SetlblColor(0);
    StatusBarPanel *status = main->statusBarPanel();
    // Looks the texts up at each call, so the same lambda gives the expected address in whichever
    // language is set at that moment.
    const auto address = [] {
        return LoadResString(656) + QStringLiteral("002") + LoadResString(657)
               + QStringLiteral("005") + LoadResString(658) + QStringLiteral("01");
    };
    ASSERT_EQ(status->lblNet()->text(), address());

    // Goes through the real options dialog, choice and OK, because the test is about what that OK
    // sets off in the main window.
    const auto chooseLanguage = [&](int index) {
        frmOptions options(main);
        options.show();
        child<QComboBox>(&options, QStringLiteral("CboLanguage"))->setCurrentIndex(index);
        WindowFixture::click(&options, QStringLiteral("cmdOK"));
    };
    chooseLanguage(2);
    ASSERT_EQ(languageOffset(), 4000);
    // A fixed word is checked besides the lambda, as proof that the label really changed its
    // language.
    EXPECT_TRUE(status->lblNet()->text().startsWith(QStringLiteral("Netz: ")))
            << status->lblNet()->text().toStdString();
    EXPECT_EQ(status->lblNet()->text(), address());
    EXPECT_EQ(status->lblOnline()->text(), LoadResString(570));

    // The address is emptied before the language changes back; the refresh must not bring it back
    // from the unit that is still applied.
    main->ClearMDILbls();
    chooseLanguage(0);
    EXPECT_TRUE(status->lblNet()->text().isEmpty()) << status->lblNet()->text().toStdString();
    EXPECT_EQ(status->lblOnline()->text(), LoadResString(570));
    main->close();
}

// The status bar's panels reach the main window's bottom edge: no empty strip beneath them.
TEST_F(MainWindowTest, TheStatusBarReachesTheWindowsBottomEdge)
{
    load();
    waitForStartUp();
    main->show();
    // The layout is settled by the event loop, so the positions are measured after it has run.
    QApplication::processEvents();
    StatusBarPanel *status = main->statusBarPanel();
    // The point just below the panel's lower left corner, in the window's coordinates, must lie at
    // the window's height; a smaller value would mean a strip beneath.
    EXPECT_EQ(status->mapTo(main, QPoint(0, status->height())).y(), main->height());
    for (QLabel *label : status->findChildren<QLabel *>()) {
        // Hidden labels are left out because the layout gives them no place.
        if (label->isVisible()) {
            EXPECT_EQ(label->mapTo(main, QPoint(0, label->height())).y(), main->height())
                    << label->objectName().toStdString();
        }
    }
    main->close();
}

} // namespace
} // namespace velumo::testing
