// The On-line menu's frame around the unit commands and the script commands, in the real main
// window, with commands registered as the program's topics register theirs.
#include "mainwindow/OnlineMenuCommands.h"
#include "comms/CorvaneInterface.h"
#include "mainwindow/MainMenuState.h"
#include "mainwindow/MenuCommandTable.h"
#include "platform/StringTable.h"
#include "scripts/clsScript.h"
#include "tests/mainwindow/LoadedMainWindow.h"

#include <QCoreApplication>
#include <QPointer>

namespace velumo::testing {
namespace {

class OnlineMenuCommands : public LoadedMainWindow
{
protected:
    void TearDown() override
    {
        CorvaneInterface::data().bShowCommsErrors = true;
        LoadedMainWindow::TearDown();
    }
    void run(const char *name)
    {
        ::OnlineMenuCommands::ProcessOnlineMenu(
                *main, dynamic_cast<MainMenuState &>(main->menuState()).state(), table, tool(name));
    }
    // The transfer and monitor windows are registered by their owners; here every unit command
    // is offered as if it were.
    void offerUnitCommands()
    {
        for (const char *name : {"MenuOnLineDownload", "MenuOnLineUpload", "MenuOnLineVerify",
                                 "MenuOnLineMonitorIO", "MenuOnLineErrorLog", "MenuOnLineEEPROM"})
            tool(name).setAvailable(true);
    }
    bool enabled(const char *name) const
    {
        return main->menuBar()->tool(QStringLiteral("OnLineMenu"), QLatin1String(name))->enabled();
    }

    MenuCommandTable table;
};

// While a unit command's window is open the unit commands are off and failures are shown;
// afterwards the menu follows the unit again, the error log as it was before, and the
// messages setting is restored.
TEST_F(OnlineMenuCommands, AUnitCommandRunsInsideTheFrame)
{
    load({savedProject(QStringLiteral("Line3.mci"))});
    offerUnitCommands();
    for (bool errorLogBefore : {false, true}) {
        main->SetOnlineMenus(true, errorLogBefore);
        CorvaneInterface::data().bShowCommsErrors = false;
        bool ran = false;
        table.add(QStringLiteral("MenuOnLineVerify"), [&](MenuTool &) {
            ran = true;
            EXPECT_FALSE(enabled("MenuOnLineDownload"));
            EXPECT_FALSE(enabled("MenuOnLineErrorLog"));
            EXPECT_TRUE(CorvaneInterface::data().bShowCommsErrors);
        });
        run("menuonlineverify");
        EXPECT_TRUE(ran);
        EXPECT_TRUE(enabled("MenuOnLineDownload"));
        EXPECT_EQ(enabled("MenuOnLineErrorLog"), errorLogBefore);
        EXPECT_FALSE(CorvaneInterface::data().bShowCommsErrors);
    }
}

// A unit command nobody carries out says so, and the frame still puts everything back.
TEST_F(OnlineMenuCommands, AnUnbuiltCommandSaysSo)
{
    load({savedProject(QStringLiteral("Line3.mci"))});
    offerUnitCommands();
    main->SetOnlineMenus(true, true);
    user().answer(MsgAnswer::Ok);
    run("MenuOnLineEEPROM");
    EXPECT_EQ(user().messages(), QStringList{LoadResString(1332)});
    EXPECT_TRUE(enabled("MenuOnLineDownload"));
    EXPECT_TRUE(enabled("MenuOnLineErrorLog"));
}

TEST_F(OnlineMenuCommands, AfterTheCommandTheWindowThatHadTheFocusHasItAgain)
{
    load({savedProject(QStringLiteral("Line3.mci"))});
    RecordingDocumentWindow *first = openDocument("frmPositions");
    openDocument("frmGCodeProgram");
    main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(first->parentWidget()));
    table.add(QStringLiteral("MenuOnLineMonitorIO"),
              [&](MenuTool &) { main->mdiArea()->activateNextSubWindow(); });
    run("MenuOnLineMonitorIO");
    EXPECT_EQ(main->mdiArea()->activeSubWindow()->widget(), first);
}

// Start Script: every document window is closed first, also one that is no project window; one
// that keeps itself open stops the start, and the user is told which; a project without a
// script starts nothing and leaves the communications messages as they were.
TEST_F(OnlineMenuCommands, StartScriptNeedsEveryDocumentWindowClosedAndAScript)
{
    load({savedProject(QStringLiteral("Line3.mci"))});
    int starts = 0;
    table.add(QStringLiteral("MenuOnLineAutoDownloadStart"), [&](MenuTool &) { ++starts; });
    currentProject()->setObScript(std::make_shared<clsScript>());

    QPointer<RecordingDocumentWindow> kept = openDocument("frmPositions");
    kept->setWindowTitle(QStringLiteral("Table"));
    kept->mayClose = false;
    user().answer(MsgAnswer::Ok);
    run("MenuOnLineAutoDownloadStart");
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(user().messages(), QStringList{LoadResString(1804).arg(QStringLiteral("Table"))});
    ASSERT_FALSE(kept.isNull());

    kept->mayClose = true;
    run("MenuOnLineAutoDownloadStart");
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(user().messages().size(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(kept.isNull()) << "the window was left open beside the script";

    currentProject()->setObScript(nullptr);
    CorvaneInterface::data().bShowCommsErrors = true;
    run("MenuOnLineAutoDownloadStart");
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(CorvaneInterface::data().bShowCommsErrors);
}

TEST_F(OnlineMenuCommands, StopScriptReportsWhetherThereWasAScript)
{
    load({savedProject(QStringLiteral("Line3.mci"))});
    int stops = 0;
    table.add(QStringLiteral("MenuOnLineAutoDownloadStop"), [&](MenuTool &) { ++stops; });
    EXPECT_FALSE(::OnlineMenuCommands::StopScriptPoll(*main, table));
    CorvaneInterface::data().bShowCommsErrors = false;
    run("MenuOnLineAutoDownloadStop");
    EXPECT_TRUE(CorvaneInterface::data().bShowCommsErrors);
    EXPECT_EQ(stops, 0);
    currentProject()->setObScript(std::make_shared<clsScript>());
    EXPECT_TRUE(::OnlineMenuCommands::StopScriptPoll(*main, table));
    EXPECT_EQ(stops, 1);
}

} // namespace
} // namespace velumo::testing
