// The View, Tools, Window and Help commands on a real window: a stand-in main window with an
// MDI area, the project panel with its tree, a status bar and the full menu layout.
#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "gcode/ui/ProgramEditorCommands.h"
#include "mainwindow/ControlKeys.h"
#include "mainwindow/HelpMenuCommands.h"
#include "mainwindow/MainWindowParts.h"
#include "mainwindow/MenuState.h"
#include "mainwindow/PendingCommands.h"
#include "mainwindow/ToolsMenuCommands.h"
#include "mainwindow/ViewMenuCommands.h"
#include "mainwindow/WindowMenuCommands.h"
#include "platform/menubar/MenuBarModel.h"
#include "tests/core/ui/WindowFixture.h"
#include "tests/mainwindow/FakeMenuStateHost.h"
#include "tests/mainwindow/MainMenuLayout.h"

#include <QDialog>
#include <QDockWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>

namespace velumo::testing {
namespace {

// A program editor as the Tools menu sees it; records what the menu state was while it ran.
class FakeProgramEditor : public QWidget, public ProgramEditorCommands
{
public:
    // Keeps a reference to the menu model, not a copy, so the model has to outlive the editor. In
    // the fixture the model is a member, and the editor reads it live each time a command runs.
    explicit FakeProgramEditor(MenuBarModel &menus)
        : m_menus(menus)
    {
        setObjectName(QStringLiteral("frmGCodeProgram"));
    }
    void ReNumber() override { record(QStringLiteral("ReNumber")); }
    void Compile() override { record(QStringLiteral("Compile")); }

    QStringList calls;
    // Starts as true so that a false after a command proves that record() ran and found Undo
    // switched off; an editor that was never called cannot pass that check.
    bool undoEnabledWhileRunning = true;

private:
    // Runs inside the command itself, so the Undo state is sampled between whatever the caller
    // does before and after it. Calls accumulate in order, but the flag is overwritten, so after
    // two commands it tells only about the second.
    void record(const QString &call)
    {
        calls << call;
        undoEnabledWhileRunning = m_menus.tool(QStringLiteral("MenuEditUndo"))->enabled();
    }
    MenuBarModel &m_menus;
};

// Each test gets a fresh window, menu model and menu state, and hands them to the commands through
// `parts`. The raw pointers are filled in SetUp; the panel, tree and MDI area belong to the window
// through Qt parenting.
class MenuCommandsTest : public WindowFixture
{
protected:
    QMainWindow *window = nullptr;
    QMdiArea *mdi = nullptr;
    QDockWidget *panel = nullptr;
    QTreeWidget *tree = nullptr;
    MenuBarModel menus;
    FakeMenuStateHost host;
    // Built from the two members above it. Members are constructed in declaration order, so it has
    // to stay below `menus` and `host`.
    MenuState state{menus, host};
    MainWindowParts parts;

    void SetUp() override
    {
        WindowFixture::SetUp();
        // The flags are global to the process. They are reset here and again in TearDown, so a
        // test that sets g_bProjectContextReady does not change what the next one sees.
        Trnx::projectFlags() = Trnx::ProjectFlags();
        buildMainMenuLayout(menus);
        window = new QMainWindow;
        mdi = new QMdiArea(window);
        window->setCentralWidget(mdi);
        panel = new QDockWidget(window);
        tree = new QTreeWidget(panel);
        panel->setWidget(tree);
        window->addDockWidget(Qt::LeftDockWidgetArea, panel);
        window->statusBar()->showMessage(QStringLiteral("ready"));
        window->resize(900, 700);
        window->show();
        window->activateWindow();
        // Visibility and focus checks need a window that is really shown and active. If activation
        // times out, the fatal assertion leaves SetUp before `parts` is filled and the test body
        // is not run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        parts = {window, panel, tree, window->statusBar(), mdi, &menus, &state, {}};
    }

    void TearDown() override
    {
        Trnx::projectFlags() = Trnx::ProjectFlags();
        WindowFixture::TearDown();
    }

    // Dereferences the lookup without a check, so the name must exist in the menu layout. Case
    // does not matter: the tests also pass all-lower and all-upper names.
    MenuTool &tool(const char *name) { return *menus.tool(QLatin1String(name)); }

    // Names the content widget rather than the subwindow, and returns the subwindow that wraps it.
    // The name is set before the widget enters the area, so it is already there when the subwindow
    // is shown.
    QMdiSubWindow *addChild(QWidget *content, const char *name)
    {
        content->setObjectName(QLatin1String(name));
        QMdiSubWindow *sub = mdi->addSubWindow(content);
        sub->resize(200, 150);
        sub->show();
        return sub;
    }
};

TEST_F(MenuCommandsTest, ViewCommandsToggleTheirElementAndItsCheck)
{
    // Counts layout requests across the whole test: none for the panel and status bar, one for the
    // tool bar, then one for each of the two navigator toggles, which gives the final 3.
    QSignalSpy recalcs(&menus, &MenuBarModel::layoutRecalcRequested);

    ViewMenuCommands::ProcessViewMenu(parts, tool("MenuViewProjectPanel"));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(tool("MenuViewProjectPanel").checked());
    ViewMenuCommands::ProcessViewMenu(parts, tool("menuviewprojectpanel"));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(tool("MenuViewProjectPanel").checked());
    EXPECT_TRUE(tree->hasFocus());

    ViewMenuCommands::ProcessViewMenu(parts, tool("MenuViewStatusBar"));
    EXPECT_FALSE(window->statusBar()->isVisible());
    EXPECT_FALSE(tool("MenuViewStatusBar").checked());
    EXPECT_EQ(recalcs.count(), 0);

    // The user closed the tool bar by its close box: the setting follows, and View shows it.
    Trnx::values().ToolBarVisible = false;
    menus.band("ToolBar")->setVisible(false);
    ViewMenuCommands::ProcessViewMenu(parts, tool("MenuViewToolBar"));
    EXPECT_TRUE(Trnx::values().ToolBarVisible);
    EXPECT_TRUE(menus.band("ToolBar")->visible());
    EXPECT_TRUE(tool("MenuViewToolBar").checked());
    EXPECT_EQ(recalcs.count(), 1);

    // The navigator band starts visible, so the first run hides it and the second brings it back.
    ViewMenuCommands::ProcessViewMenu(parts, tool("MenuViewNavigator"));
    EXPECT_FALSE(menus.band("bndParameterNavigator")->visible());
    EXPECT_FALSE(tool("MenuViewNavigator").checked());
    ViewMenuCommands::ProcessViewMenu(parts, tool("MenuViewNavigator"));
    EXPECT_TRUE(menus.band("bndParameterNavigator")->visible());
    EXPECT_TRUE(tool("MenuViewNavigator").checked());
    EXPECT_EQ(recalcs.count(), 3);
}

TEST_F(MenuCommandsTest, RenumberAndCompileRunOnlyOnTheActiveProgramEditor)
{
    auto *editor = new FakeProgramEditor(menus);
    QMdiSubWindow *editorWindow = addChild(editor, "frmGCodeProgram");
    QMdiSubWindow *positions = addChild(new QWidget, "frmPositions");

    // The editor is open here but not active, which shows that being open is not enough for
    // Compile to reach it.
    mdi->setActiveSubWindow(positions);
    ToolsMenuCommands::ProcessToolMenu(parts, tool("MenuToolsCompile"));
    EXPECT_TRUE(editor->calls.isEmpty());

    mdi->setActiveSubWindow(editorWindow);
    ToolsMenuCommands::ProcessToolMenu(parts, tool("MenuToolsCompile"));
    ToolsMenuCommands::ProcessToolMenu(parts, tool("MENUTOOLSRENUMBER"));
    EXPECT_EQ(editor->calls, (QStringList{"Compile", "ReNumber"}));
    // Holds the state seen by ReNumber, the last call. Together with the next check it shows that
    // Undo is off during the command and on again afterwards.
    EXPECT_FALSE(editor->undoEnabledWhileRunning);
    EXPECT_TRUE(tool("MenuEditUndo").enabled());
    EXPECT_TRUE(tool("MenuToolsCompile").enabled());
}

TEST_F(MenuCommandsTest, ModalCommandsKeepTheirToolOffWhileOpen)
{
    struct Case
    {
        const char *tool;
        // A plain function pointer; the lambda in the table converts to it because it captures
        // nothing.
        void (*run)(const MainWindowParts &, MenuTool &);
    };
    const Case cases[] = {
            {"MenuToolsOptions", &ToolsMenuCommands::ProcessToolMenu},
            {"MenuHelpAbout", [](const MainWindowParts &p,
                                 MenuTool &t) { HelpMenuCommands::ProcessHelpMenu(p, t); }},
    };
    for (const Case &c : cases) {
        bool offWhileOpen = false;
        bool dialogShown = false;
        // Has to be armed before the command runs, because the modal dialog blocks the call below.
        // The timer fires inside the dialog's own event loop, reads the tool's state there and
        // rejects the dialog so that the call can return.
        QTimer::singleShot(100, [&] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                dialogShown = true;
                offWhileOpen = !tool(c.tool).enabled();
                dialog->reject();
            }
        });
        c.run(parts, tool(c.tool));
        EXPECT_TRUE(dialogShown) << c.tool;
        EXPECT_TRUE(offWhileOpen) << c.tool;
        EXPECT_TRUE(tool(c.tool).enabled()) << c.tool;
    }
}

TEST_F(MenuCommandsTest, TilingSharesTheAreaInStripsAndLeavesMinimisedWindowsBe)
{
    QList<QMdiSubWindow *> children;
    for (const char *name : {"frmPositions", "frmScript", "frmUnitParameters"})
        children << addChild(new QWidget, name);
    // Added as a fourth window, yet the strips below are thirds: a minimised window takes no share
    // of the area.
    QMdiSubWindow *minimised = addChild(new QWidget, "frmGCodeProgram");
    minimised->showMinimized();
    const QRect room = mdi->viewport()->rect();

    WindowMenuCommands::ProcessWindowMenu(parts, tool("MenuWindowTileHorizontal"));
    for (int i = 0; i < 3; ++i) {
        const QRect at = children[i]->geometry();
        EXPECT_EQ(at.width(), room.width()) << i;
        // Multiplies before dividing, so rounding does not build up: a height of 602 gives tops at
        // 0, 200 and 401. The tolerance of one pixel allows for a different rounding in the
        // tiling.
        EXPECT_NEAR(at.top(), room.height() * i / 3, 1) << i;
        EXPECT_NEAR(at.height(), room.height() / 3, 1) << i;
    }
    WindowMenuCommands::ProcessWindowMenu(parts, tool("MenuWindowTileVertical"));
    for (int i = 0; i < 3; ++i) {
        const QRect at = children[i]->geometry();
        EXPECT_EQ(at.height(), room.height()) << i;
        EXPECT_NEAR(at.left(), room.width() * i / 3, 1) << i;
    }
    EXPECT_TRUE(minimised->isMinimized());

    WindowMenuCommands::ProcessWindowMenu(parts, tool("MenuWindowArrangeIcons"));
    EXPECT_EQ(minimised->geometry().left(), 0);
    // QRect::bottom() is top + height - 1 on both sides, so equality means the icon sits flush
    // with the lower edge.
    EXPECT_EQ(minimised->geometry().bottom(), room.bottom());
}

TEST_F(MenuCommandsTest, CloseAllKeepsTheReferenceCard)
{
    addChild(new QWidget, "frmPositions");
    addChild(new QWidget, "frmCueCard");
    addChild(new QWidget, "frmScript");
    WindowMenuCommands::ProcessWindowMenu(parts, tool("MenuWindowCloseAll"));
    // Lets events posted by the closing windows be handled before the remaining ones are listed.
    QCoreApplication::processEvents();
    QStringList left;
    for (QMdiSubWindow *sub : mdi->subWindowList())
        left << sub->widget()->objectName();
    EXPECT_EQ(left, QStringList{"frmCueCard"});
}

TEST_F(MenuCommandsTest, WindowProjectWaitsForAProjectThenShowsThePanel)
{
    // Hidden first, so that the panel being visible later can only come from the command.
    panel->hide();
    WindowMenuCommands::ProcessWindowMenu(parts, tool("MenuWindowProject"));
    EXPECT_FALSE(panel->isVisible());

    Trnx::projectFlags().g_bProjectContextReady = true;
    WindowMenuCommands::ProcessWindowMenu(parts, tool("MenuWindowProject"));
    EXPECT_TRUE(panel->isVisible());
    // The Window command also has to update the check of the View menu's entry, since both control
    // the same panel.
    EXPECT_TRUE(tool("MenuViewProjectPanel").checked());
    EXPECT_TRUE(tree->hasFocus());
}

TEST_F(MenuCommandsTest, PendingCommandsStayOffThroughEveryContextAndShortcut)
{
    // Called once, before the loop. Each pass then recalculates the menus for another context,
    // which would expose any step that switches a pending tool back on.
    PendingCommands::markUnavailable(menus);
    QStringList fired;
    // The callback only collects names, so a shortcut that gets through is recorded instead of
    // carried out. The list is checked after all eight contexts, covering sixteen key presses.
    ControlKeys keys(menus, [&](MenuTool *t) { fired << t->name(); });
    keys.InitControlKeys();
    for (int context : {0, 1, 2, 3, 4, 5, 6, 7}) {
        state.SetMenus(context);
        state.SetOnlineMenus(true, true);
        for (const char *name : {"MenuEditSetProject", "MenuOnLineDownload", "MenuHelpGCode",
                                 "MenuEditNewMC", "MenuPXAxis"})
            EXPECT_FALSE(tool(name).enabled()) << name << " in context " << context;
        // Of the thirteen shortcuts, the program editor's Compile and Renumber wait for it.
        keys.ProcessControlKey('M');
        keys.ProcessControlKey('R');
    }
    EXPECT_TRUE(fired.isEmpty()) << fired.join(',').toStdString();
    // The built commands are untouched.
    EXPECT_TRUE(tool("MenuHelpAbout").enabled());
    // Guards against the opposite error, where marking the pending tools would switch off the
    // whole menu.
    EXPECT_TRUE(tool("MenuViewProjectPanel").enabled());
}

} // namespace
} // namespace velumo::testing
