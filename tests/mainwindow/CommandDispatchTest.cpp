/*
 * Drives CommandDispatch with a bare menu model and recording handlers in place of the main
 * window. A click goes through DispatchToolClick to a handler chosen by the tool's name, while the
 * recorders note the handler reached, the commits and the switching of the File title. Further
 * tests open and close bands, use the parameter set combo and return the menus to the project.
 * Exits owed while a command runs are followed through nested commands and loads. The last test
 * checks the placing of floating bands by plain numbers and needs no dispatcher.
 */
#include "mainwindow/CommandDispatch.h"

#include "core/ProgramValues.h"
#include "mainwindow/MainWindowSeams.h"
#include "platform/menubar/MenuBarModel.h"
#include "tests/core/CoreFixture.h"

#include <functional>

namespace velumo::testing {
namespace {

// Records which handler each click reached and what the File menu's title showed meanwhile.
struct RecordingHandlers : MenuCommandHandlers
{
    // Entries read "File:MenuFileOpen", the handler and then the tool, in the order of the calls;
    // the combo's calls are noted in the same list.
    QStringList calls;
    int commits = 0;
    // Runs inside the handler, while the dispatcher is still in the middle of the click, so a test
    // can look at its state there or start a nested click.
    std::function<void(MenuTool &)> during;
    MenuStateHandlers *state = nullptr;

    void record(const char *handler, MenuTool &tool)
    {
        calls << QLatin1String(handler) + u':' + tool.name();
        if (during)
            during(tool);
    }
    void ProcessFileMenu(MenuTool &t) override { record("File", t); }
    void ProcessEditMenu(MenuTool &t) override { record("Edit", t); }
    void ProcessViewMenu(MenuTool &t) override { record("View", t); }
    void ProcessToolMenu(MenuTool &t) override { record("Tools", t); }
    void ProcessOnlineMenu(MenuTool &t) override { record("Online", t); }
    void ProcessWindowMenu(MenuTool &t) override { record("Window", t); }
    void ProcessHelpMenu(MenuTool &t) override { record("Help", t); }
    void ProcessParamMenu(MenuTool &t) override { record("Param", t); }
    void ProcessOtherTool(MenuTool &t) override { record("Other", t); }
    // Counted rather than listed, so that the calls list holds just the handlers a click reached.
    void forceupdates() override { ++commits; }
    void InitControlKeys() override {}
    int ProcessControlKey(int, int) override { return 0; }
    void makecbolist(MenuTool &) override { calls << QStringLiteral("makecbolist"); }
    void SetDisplaySet(int n) override { calls << QStringLiteral("SetDisplaySet:%1").arg(n); }
    bool StopScriptPoll() override { return false; }
};

struct RecordingState : MenuStateHandlers
{
    // Each switching of the File title in order: {false, true} means it was turned off and then on
    // again, an empty list that it was left alone.
    std::vector<bool> fileMenu;
    std::vector<int> contexts;
    void SetMenus(int context) override { contexts.push_back(context); }
    void resetContext() override {}
    int currentContext() const override { return contexts.empty() ? -1 : contexts.back(); }
    void SetOnlineMenus(bool, bool) override {}
    void SetModeLbls(int) override {}
    void EnableFileMenu(bool enabled) override { fileMenu.push_back(enabled); }
};

class CommandDispatchTest : public CoreFixture
{
protected:
    // The base menu has 13 File tools with ids 1 to 13. The tests below find 11 of them in the
    // opened File menu, so a tool added here can change the counts and positions they expect.
    CommandDispatchTest()
        : dispatch(menus)
    {
        dispatch.setHandlers(&handlers);
        dispatch.setMenuState(&state);
        for (const char *name :
             {"MenuFileNew", "MenuFileOpen", "MenuFileCloseFile", "MenuFileImportFromFile",
              "MenuFileExportToFile", "MenuFileSaveFile", "MenuFileSaveFileAs",
              "MenuFileSaveProject", "MenuFileSaveProjectAs", "MenuFileCloseProject",
              "MenuFilePrint", "MenuFileProperties", "MenuFileExit"})
            menus.addTool(++id, QLatin1String(name));
    }
    // Adds the tool on first use and returns the same one afterwards, so a state set through one
    // call can be checked through the next.
    MenuTool *tool(const char *name)
    {
        MenuTool *t = menus.tool(QLatin1String(name));
        return t ? t : menus.addTool(++id, QLatin1String(name));
    }

    // The model and both recorders are declared before dispatch, which is handed references or
    // pointers to them, so they are destroyed after it.
    MenuBarModel menus;
    RecordingHandlers handlers;
    RecordingState state;
    CommandDispatch dispatch;
    int id = 0;
};

// The prefix is compared without regard to case, as "menuPUAxis" and "MENUHELPWEB" show. Names
// that match no menu go to the Other handler, among them a file path and the bare word "Menu". The
// File title goes off for the File, Edit and Other handlers only.
TEST_F(CommandDispatchTest, TheNamePrefixChoosesTheHandlerAndWhetherTheFileTitleIsOff)
{
    struct Case
    {
        const char *tool;
        const char *handler;
        bool fileTitleOff;
    } cases[] = {
            {"MenuFileOpen", "File", true},        {"MenuEditRemove", "Edit", true},
            {"MenuViewToolBar", "View", false},    {"MenuToolsOptions", "Tools", false},
            {"MenuOnLineUpload", "Online", false}, {"MenuWindowCascade", "Window", false},
            {"MenuHelpAbout", "Help", false},      {"menuPUAxis", "Param", false},
            {"MENUHELPWEB", "Help", false},        {"cboParameterSets", "Other", true},
            {"/home/u/a.mci", "Other", true},      {"Menu", "Other", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tool);
        handlers.calls.clear();
        state.fileMenu.clear();
        dispatch.DispatchToolClick(tool(c.tool));
        EXPECT_EQ(handlers.calls,
                  QStringList{QLatin1String(c.handler) + u':' + QLatin1String(c.tool)});
        // For the remaining handlers the list must be empty: the title is not even switched on
        // again.
        const std::vector<bool> fileTitle
                = c.fileTitleOff ? std::vector<bool>{false, true} : std::vector<bool>{};
        EXPECT_EQ(state.fileMenu, fileTitle);
        EXPECT_FALSE(dispatch.fCommandRunning());
    }
    // The commits are not cleared between cases, so 12 clicks must give 12: one commit for each
    // click, whichever handler it reaches.
    EXPECT_EQ(handlers.commits, int(std::size(cases)));
}

TEST_F(CommandDispatchTest, ExitIsNotARunningCommandAndOnlyReEnablesTheFileTitle)
{
    // Starts as true so that the test also fails if the handler is never reached.
    bool runningDuringExit = true;
    handlers.during = [&](MenuTool &) { runningDuringExit = dispatch.fCommandRunning(); };
    dispatch.DispatchToolClick(tool("MenuFileExit"));
    EXPECT_FALSE(runningDuringExit);
    // A single true with no false before it: the exit skips the switching off but still leaves the
    // title enabled.
    EXPECT_EQ(state.fileMenu, std::vector<bool>{true});
}

// The click is dropped before the commit, so neither handler, commit nor title sees it. The same
// click after start-up gets through, which shows that the flag alone held it back and that the
// dropped click is not made up for later.
TEST_F(CommandDispatchTest, ClicksDuringStartUpDoNothingAtAll)
{
    dispatch.setStartingUp(true);
    dispatch.DispatchToolClick(tool("MenuFileOpen"));
    EXPECT_TRUE(handlers.calls.isEmpty());
    EXPECT_EQ(handlers.commits, 0);
    EXPECT_TRUE(state.fileMenu.empty());
    dispatch.setStartingUp(false);
    dispatch.DispatchToolClick(tool("MenuFileOpen"));
    EXPECT_EQ(handlers.calls.size(), 1);
}

// A close asked for while a long command lets events through runs once, after the outermost
// command, even when another command nested in it ended first.
TEST_F(CommandDispatchTest, AnExitOwedDuringNestedCommandsRunsOnceAfterTheOutermost)
{
    int exits = 0;
    bool nestedEndedWhileOuterRan = false;
    // The hook runs for each dispatched click. Opening a file asks for the exit and starts the
    // nested View click, which re-enters this hook and matches neither branch. When that inner
    // command ends, the outer one still counts as running and exits is still 0. Only the end of
    // the outer click sends MenuFileExit through the hook, which makes it 1.
    handlers.during = [&](MenuTool &t) {
        if (t.name() == u"MenuFileOpen") {
            dispatch.deferExit();
            dispatch.DispatchToolClick(tool("MenuViewToolBar"));
            nestedEndedWhileOuterRan = dispatch.fCommandRunning();
            EXPECT_EQ(exits, 0) << "the exit must wait for the outer command";
        } else if (t.name() == u"MenuFileExit") {
            ++exits;
        }
    };
    dispatch.DispatchToolClick(tool("MenuFileOpen"));
    EXPECT_TRUE(nestedEndedWhileOuterRan);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(dispatch.fExitPending());
    // A further command must not repeat the exit, as the pending request was used up.
    dispatch.DispatchToolClick(tool("MenuHelpAbout"));
    EXPECT_EQ(exits, 1);
}

// A project load that no menu command started still owes the exit when it ends.
TEST_F(CommandDispatchTest, AnExitOwedDuringALoadRunsWhenTheLoadEnds)
{
    // beginCommand and endCommand bracket work that did not come from a click. The exit then
    // arrives as an ordinary MenuFileExit call to the File handler, made from within endCommand.
    dispatch.beginCommand();
    dispatch.deferExit();
    EXPECT_TRUE(handlers.calls.isEmpty());
    dispatch.endCommand();
    EXPECT_EQ(handlers.calls, QStringList{QStringLiteral("File:MenuFileExit")});
}

// Blank places in the list are skipped and the numbering closes up, so "/p/c.mci" in third place
// becomes entry 2 with id 3002. The 11 fixed tools come first, which gives 13 tools for two recent
// files. The second case reopens the same band with blanks only and expects 11 again, so the
// entries of the earlier opening must have been taken out.
TEST_F(CommandDispatchTest, TheFileMenuListsTheRecentFilesWithoutGaps)
{
    struct Case
    {
        QStringList recent;
        QStringList entries; // name = caption
    } cases[] = {
            {{QStringLiteral("/p/a.mci"), QString(), QStringLiteral("/p/c.mci"), QString()},
             {QStringLiteral(" &1: /p/a.mci"), QStringLiteral(" &2: /p/c.mci")}},
            {{QString(), QString(), QString(), QString()}, {}},
    };
    MenuBand *file = menus.addBand(QStringLiteral("FileMenu"), {}, BandKind::Popup);
    for (const Case &c : cases) {
        Trnx::values().MRUList = c.recent;
        Trnx::values().MRUNumber = qint16(c.recent.size());
        dispatch.BandOpened(file);
        ASSERT_EQ(file->count(), 11 + c.entries.size());
        EXPECT_EQ(file->toolAt(0)->name(), QStringLiteral("MenuFileNew"));
        EXPECT_EQ(file->toolAt(10)->name(), QStringLiteral("MenuFileExit"));
        EXPECT_FALSE(file->contains(menus.tool(QStringLiteral("MenuFileSaveFile"))));
        for (int i = 0; i < c.entries.size(); ++i) {
            const MenuTool *entry = file->toolAt(11 + i);
            EXPECT_EQ(entry->id(), 3001 + i);
            EXPECT_EQ(entry->caption(), c.entries[i]);
            // Only the first recent file starts a group, which sets the list apart from Exit above
            // it.
            EXPECT_EQ(entry->beginGroup(), i == 0);
        }
    }
    // The ampersand marks the access key; for entry 10 it stands before the 0, because the 1
    // already belongs to the first entry.
    EXPECT_EQ(recentFileCaption(10, QStringLiteral("x")), QStringLiteral(" 1&0: x"));
}

// Each Save As tool starts with the opposite state of its Save tool, so the test passes only if
// opening the menu copies the state across, once to disabled and once to enabled.
TEST_F(CommandDispatchTest, OpeningTheFileMenuPairsTheSaveTools)
{
    MenuBand *file = menus.addBand(QStringLiteral("FileMenu"), {}, BandKind::Popup);
    tool("MenuFileSaveFile")->setEnabled(false);
    tool("MenuFileSaveFileAs")->setEnabled(true);
    tool("MenuFileSaveProject")->setEnabled(true);
    tool("MenuFileSaveProjectAs")->setEnabled(false);
    dispatch.BandOpened(file);
    EXPECT_FALSE(tool("MenuFileSaveFileAs")->enabled());
    EXPECT_TRUE(tool("MenuFileSaveProjectAs")->enabled());
}

TEST_F(CommandDispatchTest, ClosedBarsKeepTheViewChecksAndTheToolBarSetting)
{
    MenuBand *bar = menus.addBand(QStringLiteral("ToolBar"), {}, BandKind::ToolBar);
    MenuBand *navigator
            = menus.addBand(QStringLiteral("bndParameterNavigator"), {}, BandKind::ToolBar);
    MenuBand *edit = menus.addBand(QStringLiteral("EditMenu"), {}, BandKind::Popup);
    tool("MenuViewToolBar")->setChecked(true);
    tool("MenuViewNavigator")->setChecked(true);
    // A popup band loses its tools when it closes, so it needs one here to lose.
    edit->insertTool(-1, tool("MenuFileProperties"));
    Trnx::values().ToolBarVisible = true;

    menus.raiseBandClosed(bar);
    dispatch.BandClosed(bar);
    EXPECT_FALSE(Trnx::values().ToolBarVisible);
    EXPECT_FALSE(tool("MenuViewToolBar")->checked());

    // Closing the navigator clears its own check and hides the band, while the tool bar setting
    // keeps the value it had.
    dispatch.BandClosed(navigator);
    EXPECT_FALSE(navigator->visible());
    EXPECT_FALSE(tool("MenuViewNavigator")->checked());
    EXPECT_FALSE(Trnx::values().ToolBarVisible);

    dispatch.BandClosed(edit);
    EXPECT_EQ(edit->count(), 0);
    dispatch.BandClosed(edit); // nothing left to remove
}

// The list index counts from 0 and SetDisplaySet from 1, so index 1 hands over 2, and -1, no
// choice, hands over 0.
TEST_F(CommandDispatchTest, TheSetComboHandsOverTheOneBasedChoice)
{
    MenuTool *combo = tool("cboParameterSets");
    combo->setComboItems({QStringLiteral("A"), QStringLiteral("B")});
    dispatch.ComboDropDown(combo);
    combo->setListIndex(1);
    dispatch.ComboSelChange(combo);
    combo->setListIndex(-1);
    dispatch.ComboSelChange(combo);
    EXPECT_EQ(handlers.calls,
              (QStringList{QStringLiteral("makecbolist"), QStringLiteral("SetDisplaySet:2"),
                           QStringLiteral("SetDisplaySet:0")}));
}

// Context 0 is set only in the third case; an unready project or a polling script each suffices to
// leave the menus as they are.
TEST_F(CommandDispatchTest, MenusReturnToTheProjectOnlyWhenReadyAndNoScriptPolls)
{
    struct Case
    {
        bool ready, script;
        std::vector<int> contexts;
    } cases[] = {{false, false, {}}, {true, true, {}}, {true, false, {0}}};
    for (const Case &c : cases) {
        state.contexts.clear();
        Trnx::projectFlags().g_bProjectContextReady = c.ready;
        Trnx::values().fScriptPolling = c.script;
        dispatch.ResetMenusToProject();
        EXPECT_EQ(state.contexts, c.contexts);
    }
}

// A band is given as top, left and width. Off the left edge, left becomes the kept pixels less the
// width: 1 - 200 = -199, or 20 - 200 = -180. On the right the limit is the screen width less the
// kept pixels: 1000 - 20 = 980 moves a band from 995, while 1000 - 1 = 999 leaves it there.
// Vertically, 900 comes back to 780 and -5 to 1.
TEST(FloatingBandTest, ABandStaysReachableOnTheScreen)
{
    const QSize screen(1000, 800);
    struct Case
    {
        FloatingBand band;
        int keptLeft, keptRight;
        FloatingBand expected;
    } cases[] = {
            {{100, -300, 200}, 1, 20, {100, -199, 200}}, // off the left: 1 pixel kept
            {{100, -300, 200}, 20, 1, {100, -180, 200}}, // 20 pixels kept
            {{100, 995, 200}, 1, 20, {100, 980, 200}},   // past the right edge
            {{100, 995, 200}, 20, 1, {100, 995, 200}},
            {{900, 10, 200}, 1, 20, {780, 10, 200}}, // below the screen
            {{-5, 10, 200}, 1, 20, {1, 10, 200}},    // above it
            {{100, 10, 200}, 1, 20, {100, 10, 200}}, // on the screen: unchanged
    };
    for (const Case &c : cases)
        EXPECT_EQ(keepBandOnScreen(c.band, screen, c.keptLeft, c.keptRight), c.expected);
}

} // namespace
} // namespace velumo::testing
