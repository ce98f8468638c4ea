// The On-line commands that open the monitor windows and the servo trace, and Help > MC error
// codes, through the real main window's dispatch.
#include "comms/CorvaneInterface.h"
#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "mainwindow/MainMenuCommands.h"
#include "mainwindow/frmMDI.h"
#include "platform/menubar/MenuBarModel.h"
#include "tests/core/ui/WindowFixture.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace velumo::testing {
namespace {

// Each test gets its own frmMDI with the main menus installed. click() runs a command and samples
// the shared state while the command's modal window is up, so a test can compare the state before,
// during and after.
class MonitorMenuCommands : public WindowFixture
{
protected:
    frmMDI *main = nullptr;

    void SetUp() override
    {
        WindowFixture::SetUp();
        Trnx::projectFlags() = Trnx::ProjectFlags();
        Trnx::values().currentUnitModel = QStringLiteral("LQ5W-MV281");
        main = new frmMDI;
        installMainMenus(*main);
    }
    void TearDown() override
    {
        delete main;
        Trnx::projectFlags() = Trnx::ProjectFlags();
        Trnx::values().currentUnitModel.clear();
        // The table test switches this off for its own checks, and the value outlives the window,
        // so it is put back on for the next test.
        CorvaneInterface::data().bShowCommsErrors = true;
        WindowFixture::TearDown();
    }
    MenuTool *tool(const char *name) const { return main->menuBar()->tool(QLatin1String(name)); }

    struct Seen
    {
        QString window;
        // These two start as the opposite of what the table test expects, so they pass there only
        // if look has really filled them in.
        bool monitorsEnabled = true;
        bool errorLogEnabled = true;
        bool showCommsErrors = false;
        bool servoTraceOpen = false;
    };
    // Clicks the tool and records what holds while the modal window it opens is shown, then
    // closes that window.
    Seen click(const char *toolName)
    {
        Seen seen;
        // A named std::function, because the lambda has to hand itself to the timer again. It
        // works on click()'s locals by reference, so it has to finish before click() returns.
        std::function<void()> look = [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal) {
                QTimer::singleShot(5, look);
                return;
            }
            seen.window = modal->objectName();
            // Joined with "or", so false means that both monitor commands are off.
            seen.monitorsEnabled = tool("MenuOnLineMonitorIO")->enabled()
                                   || tool("MenuOnLineMonitorFAL")->enabled();
            seen.errorLogEnabled = tool("MenuOnLineErrorLog")->enabled();
            seen.showCommsErrors = CorvaneInterface::data().bShowCommsErrors;
            seen.servoTraceOpen = Trnx::projectFlags().g_bDododAridaOpen;
            // All readings are taken before this, because closing the window lets the command
            // finish and put the menus and flags back.
            modal->close();
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
        };
        // Queued before the dispatch, because the modal window runs its own event loop inside
        // DispatchToolClick; seen is filled by the time that call returns.
        QTimer::singleShot(0, look);
        main->DispatchToolClick(tool(toolName));
        return seen;
    }
};

TEST_F(MonitorMenuCommands, EachOnLineCommandOpensItsWindowWithTheCommandsOff)
{
    const struct
    {
        const char *tool;
        const char *window;
        // Whether the error log command is on before the click. The FAL row starts with it off,
        // which tells putting back the old state from simply switching it on.
        bool errorLog;
    } cases[] = {
            {"MenuOnLineMonitorPositionData", "frmPVDisplay", true},
            {"MenuOnLineMonitorProgram", "frmTaskMonitor2", true},
            {"MenuOnLineMonitorIO", "frmIOStatus", true},
            {"MenuOnLineMonitorFAL", "frmFALStatus", false},
            {"MenuOnLineErrorLog", "frmErrorLog", true},
            {"MenuOnLineDododArida", "FrmDododArida", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tool);
        main->SetOnlineMenus(true, true);
        // Comes after SetOnlineMenus so that the row's value is the one in force at the click.
        tool("MenuOnLineErrorLog")->setEnabled(c.errorLog);
        CorvaneInterface::data().bShowCommsErrors = false;
        // The error log's own row therefore needs errorLog true.
        ASSERT_TRUE(tool(c.tool)->enabled());
        const Seen seen = click(c.tool);
        EXPECT_EQ(seen.window, QLatin1String(c.window));
        EXPECT_FALSE(seen.monitorsEnabled);
        EXPECT_FALSE(seen.errorLogEnabled);
        // A monitor that finds no link stops repeating the communications errors; the set-up
        // dialog opens none.
        if (seen.servoTraceOpen) {
            EXPECT_TRUE(seen.showCommsErrors);
        }
        // True for the last row and false for the other five.
        EXPECT_EQ(seen.servoTraceOpen, QLatin1String(c.window) == QLatin1String("FrmDododArida"));
        // Afterwards the commands are back, the error log as it was before.
        EXPECT_TRUE(tool("MenuOnLineMonitorIO")->enabled());
        EXPECT_TRUE(tool("MenuOnLineMonitorFAL")->enabled());
        EXPECT_EQ(tool("MenuOnLineErrorLog")->enabled(), c.errorLog);
        EXPECT_FALSE(CorvaneInterface::data().bShowCommsErrors);
        EXPECT_FALSE(Trnx::projectFlags().g_bDododAridaOpen);
        EXPECT_FALSE(Trnx::values().bDialogOpen);
    }
}

TEST_F(MonitorMenuCommands, HelpOpensTheErrorCodeBrowser)
{
    // Holds without a call to SetOnlineMenus, unlike the on-line commands above.
    ASSERT_TRUE(tool("MenuHelpMCErrors")->enabled());
    EXPECT_EQ(click("MenuHelpMCErrors").window, QStringLiteral("frmMCErrCodes"));
}

} // namespace
} // namespace velumo::testing
