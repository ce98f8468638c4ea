/*
 * Drives MenuState over a laid-out menu model and a fake host, and checks single rules of the
 * menus: when a switch runs, what it does to the mode labels, and how locks, the selected node and
 * the unit model decide which commands are enabled. A test sets up the host, the model or the
 * global Trnx values, calls MenuState and reads the outcome back from them. The context recorded
 * in Trnx is what links one call to the next: a request for the same context is skipped, so
 * several tests record a different one first.
 */
#include "mainwindow/MenuState.h"
#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "platform/menubar/MenuBarModel.h"
#include "tests/mainwindow/FakeMenuStateHost.h"
#include "tests/mainwindow/MainMenuLayout.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace velumo::testing {
namespace {

class MenuStateTest : public ::testing::Test
{
protected:
    MenuBarModel model;
    FakeMenuStateHost host;
    MenuState menus{model, host};

    void SetUp() override
    {
        Trnx::values() = Trnx::ProgramValues();
        Trnx::projectFlags() = Trnx::ProjectFlags();
        buildMainMenuLayout(model);
    }
    void TearDown() override
    {
        Trnx::values() = Trnx::ProgramValues();
        Trnx::projectFlags() = Trnx::ProjectFlags();
    }

    bool enabled(const char *name) const { return model.tool(QLatin1String(name))->enabled(); }
    // Whether the band shows its copy of the tool.
    bool shown(const char *band, const char *name) const
    {
        const MenuBand *holder = model.band(QLatin1String(band));
        return holder && holder->showsTool(model.tool(QLatin1String(name)));
    }
};

TEST_F(MenuStateTest, RequestOfTheCurrentContextTouchesNothing)
{
    menus.SetMenus(1);
    // The three values set by hand are the opposite of what context 1 gives, so a second pass
    // through the switch would turn them back and show up below.
    model.tool("MenuEditUndo")->setEnabled(false); // as the editor's upkeep might
    model.tool("MenuFileSaveProject")->setEnabled(true);
    host.lblAutoLineVisible = false;
    QSignalSpy recalcs(&model, &MenuBarModel::layoutRecalcRequested);

    menus.SetMenus(1);

    EXPECT_EQ(recalcs.count(), 0);
    EXPECT_FALSE(enabled("MenuEditUndo"));
    EXPECT_TRUE(enabled("MenuFileSaveProject"));
    EXPECT_FALSE(host.lblAutoLineVisible);
}

TEST_F(MenuStateTest, ASwitchRecalculatesTheLayoutOnce)
{
    QSignalSpy recalcs(&model, &MenuBarModel::layoutRecalcRequested);
    menus.SetMenus(6);
    EXPECT_EQ(recalcs.count(), 1);
    EXPECT_FALSE(Trnx::projectFlags().g_bProjectContextReady);
    menus.SetMenus(0);
    EXPECT_EQ(recalcs.count(), 2);
    EXPECT_TRUE(Trnx::projectFlags().g_bProjectContextReady);
}

TEST_F(MenuStateTest, TheScriptNodeTurnsTheProjectContextIntoTheScriptContext)
{
    host.nodeImage = 9;
    // The node's application asks for the tree's context (already recorded) and then for the
    // script's, as the tree does for its script node.
    host.onApplySelectedNode = [this] {
        // Has to stop at once: 0 must be recorded before the node is applied, or this call would
        // apply the node again and never come back.
        menus.SetMenus(0);
        menus.SetMenus(4);
    };
    Trnx::values().nMenuContext = 1;

    menus.SetMenus(0);

    EXPECT_EQ(host.applied, 1);
    // The outer switch must not write its own 0 over the 4 that the node brought in.
    EXPECT_EQ(menus.nMenuContext(), 4);
    EXPECT_TRUE(enabled("MenuOnLineAutoDownload"));
    EXPECT_TRUE(shown("EditMenu", "MenuEditAddJob"));
}

TEST_F(MenuStateTest, TheProjectContextAppliesASelectedNodeOnly)
{
    Trnx::values().nMenuContext = 1;
    menus.SetMenus(0);
    EXPECT_EQ(host.applied, 0);

    host.nodeImage = 3;
    // Leaves context 0, or the request after it would be skipped as a repeat and the node never
    // applied.
    menus.SetMenus(1);
    menus.SetMenus(0);
    EXPECT_EQ(host.applied, 1);
}

TEST_F(MenuStateTest, ModeIndicatorsFollowTheContext)
{
    struct Case
    {
        int context;
        bool autoLine;
        bool overwrite;
    };
    const Case cases[] = {{0, false, false}, {1, true, false},  {2, false, true},
                          {3, false, false}, {4, false, false}, {5, false, false},
                          {6, false, false}, {7, false, false}, {-1, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.context);
        Trnx::values().nMenuContext = 8;
        // Both labels start opposite to the expected auto-line state. For context 1 both start off
        // and one must come on; for contexts such as 0 or -1 both start on and must go off.
        host.lblAutoLineVisible = host.lblOVRVisible = !c.autoLine;
        menus.SetMenus(c.context);
        EXPECT_EQ(host.lblAutoLineVisible, c.autoLine);
        EXPECT_EQ(host.lblOVRVisible, c.overwrite);
    }
}

TEST_F(MenuStateTest, TheParameterContextTakesTheInsertToggle)
{
    for (bool insert : {true, false}) {
        Trnx::values().nMenuContext = 0;
        host.insert = insert;
        menus.SetMenus(2);
        EXPECT_EQ(host.paramsInsert, int(insert));
        EXPECT_EQ(host.ovrText, int(insert));
    }
}

TEST_F(MenuStateTest, RemoveSetsTheIndicatorsByTheRecordedContext)
{
    menus.SetMenus(4);
    // The argument is 0 while 4 is recorded. Had the argument decided, the download entry would be
    // disabled here, as it is by a switch to 0.
    menus.SetModeLbls(0);
    EXPECT_TRUE(enabled("MenuOnLineAutoDownload"));
    EXPECT_FALSE(host.lblOVRVisible);
}

TEST_F(MenuStateTest, TheProjectPanelCheckFollowsThePanel)
{
    for (bool shown : {false, true}) {
        Trnx::values().nMenuContext = 1;
        host.panelVisible = shown;
        menus.SetMenus(0);
        EXPECT_EQ(model.tool("MenuViewProjectPanel")->checked(), shown);
    }
}

TEST_F(MenuStateTest, AMissingToolSkipsOnlyItsOwnSetting)
{
    // Three kinds of absence: a tool gone from the model, a tool still in the model but off its
    // band, and a band gone while its tool MenuViewNavigator is still in the model.
    model.removeTool("MenuFileCloseFile");
    model.band("FileNewMenu")->removeTool("MenuFileNewProgram");
    model.removeBand("ViewMenu");
    Trnx::values().nMenuContext = 1;
    // Both are enabled first because context 0 disables them; the one still on its band must go
    // off and the other must stay on.
    model.tool("MenuFileNewParameters")->setEnabled(true);
    model.tool("MenuFileNewProgram")->setEnabled(true);

    menus.SetMenus(0);

    EXPECT_TRUE(enabled("MenuFileSaveProject"));
    EXPECT_FALSE(enabled("MenuFileNewParameters"));
    // Listed on no band the state addresses it through, so untouched.
    EXPECT_TRUE(enabled("MenuFileNewProgram"));
    EXPECT_TRUE(model.tool("MenuViewNavigator")->visible());
    EXPECT_TRUE(enabled("MenuEditRemove"));
    EXPECT_EQ(menus.nMenuContext(), 0);
}

TEST_F(MenuStateTest, TheFileLockIsNotCounted)
{
    // Two locks and then a single unlock: the one unlock must suffice, so the lock is a state and
    // not a counter.
    menus.EnableFileMenu(false);
    menus.EnableFileMenu(false);
    EXPECT_FALSE(enabled("MenuFile"));
    // A context switch leaves the lock in force.
    menus.SetMenus(3);
    EXPECT_FALSE(enabled("MenuFile"));
    menus.EnableFileMenu(true);
    EXPECT_TRUE(enabled("MenuFile"));

    // While the download script polls, a command that ends does not unlock it.
    Trnx::values().fScriptPolling = true;
    menus.EnableFileMenu(false);
    menus.EnableFileMenu(true);
    EXPECT_FALSE(enabled("MenuFile"));
    Trnx::values().fScriptPolling = false;
    menus.EnableFileMenu(true);
    EXPECT_TRUE(enabled("MenuFile"));
}

TEST_F(MenuStateTest, LQ5UnitsAreFoundWhateverTheCase)
{
    struct Case
    {
        QStringList models;
        bool found;
    };
    // The LQ5 model may stand behind others and in lower case. An empty name and a lone L, both
    // shorter than the prefix, must count as no match.
    const Case cases[] = {{{}, false},
                          {{"RN700-MV481", "T310K-MV281"}, false},
                          {{"RN700-MV281", "LQ5W-MV481"}, true},
                          {{"lq5w-mv281"}, true},
                          {{"", "L"}, false}};
    for (const Case &c : cases) {
        host.unitModels = c.models;
        EXPECT_EQ(menus.bHasLQ5Unit(), c.found) << c.models.join(',').toStdString();
    }
}

TEST_F(MenuStateTest, UnitCommandsFollowTheFlagsTheNodeAndTheModel)
{
    // Columns: download/upload/monitors/delete, verify, error log, servo graph, flash write.
    struct Case
    {
        bool online;
        bool errorLog;
        int image;
        const char *model;
        bool servoBefore;
        bool unitCommands, verify, log, servo, eeprom;
    };
    // Read together, the cases give the rules. With both flags off, every command here goes off.
    // With online on, verify is on for images 4, 5 and 6 and off for 3 and 9, and flash write is
    // on for the T310K and LQ5W models and off for RN700. The servo graph goes on for LQ5W, while
    // for RN700 it keeps its earlier state: on stays on in the third case, off stays off in the
    // fourth.
    const Case cases[] = {
            {false, false, 3, "LQ5W-MV481", true, false, false, false, false, false},
            {true, false, 3, "T310K-MV281", false, true, false, false, false, true},
            {true, true, 3, "RN700-MV481", true, true, false, true, true, false},
            {true, true, 3, "RN700-MV281", false, true, false, true, false, false},
            {true, true, 5, "LQ5W-MV281", false, true, true, true, true, true},
            {true, true, 4, "lq5w-mv481", false, true, true, true, true, true},
            {true, true, 6, "RN700-MV481", false, true, true, true, false, false},
            {true, true, 9, "RN700-MV481", false, true, false, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        SCOPED_TRACE(c.image);
        host.nodeImage = c.image;
        host.currentModel = QLatin1String(c.model);
        model.tool("MenuOnLineDododArida")->setEnabled(c.servoBefore);
        menus.SetOnlineMenus(c.online, c.errorLog);
        for (const char *tool :
             {"MenuOnLineDownload", "MenuOnLineUpload", "MenuOnLineMonitorPositionData",
              "MenuOnLineMonitorProgram", "MenuOnLineMonitorIO", "MenuOnLineMonitorFAL",
              "MenuOnLineDeleteProgram"})
            EXPECT_EQ(enabled(tool), c.unitCommands) << tool;
        EXPECT_EQ(enabled("MenuOnLineVerify"), c.verify);
        EXPECT_EQ(enabled("MenuOnLineErrorLog"), c.log);
        EXPECT_EQ(enabled("MenuOnLineDododArida"), c.servo);
        EXPECT_EQ(enabled("MenuOnLineEEPROM"), c.eeprom);
    }
}

TEST_F(MenuStateTest, TheTreeContextTakesTheUnitCommandsOffAndTheEditorsLeaveThem)
{
    host.currentModel = QStringLiteral("LQ5W-MV481");
    host.nodeImage = 5;
    menus.SetOnlineMenus(true, true);
    for (int context : {1, 2, 3, 4, 5, 7}) {
        menus.SetMenus(context);
        EXPECT_TRUE(enabled("MenuOnLineDownload")) << context;
    }
    menus.SetMenus(6);
    EXPECT_FALSE(enabled("MenuOnLineDownload"));
    EXPECT_FALSE(enabled("MenuOnLineErrorLog"));
}

TEST_F(MenuStateTest, RenumberAndCompileSwitchTheNineEditorCommands)
{
    const char *const nine[] = {"MenuEditUndo",  "MenuEditCut",       "MenuEditCopy",
                                "MenuEditPaste", "MenuEditClear",     "MenuEditSelectAll",
                                "MenuEditFind",  "MenuToolsRenumber", "MenuToolsCompile"};
    // Not one of the nine, so it must stay enabled in both rounds; it shows that the call does not
    // sweep up other tools.
    model.tool("MenuToolsOptions")->setEnabled(true);
    for (bool on : {false, true}) {
        menus.SetProgMenus2(on);
        for (const char *tool : nine)
            EXPECT_EQ(enabled(tool), on) << tool;
        EXPECT_TRUE(enabled("MenuToolsOptions"));
    }
}

TEST_F(MenuStateTest, TheRunningScriptLocksTheMenus)
{
    const char *const locked[] = {"MenuEditAddJob", "MenuEditRemove", "MenuOnLineAutoDownloadStart",
                                  "MenuFile",       "MenuEdit",       "MenuFileNew"};
    // Not polling: nothing changes, not even the context.
    menus.SetMenus(1);
    menus.SetScriptRunMenus();
    EXPECT_EQ(menus.nMenuContext(), 1);
    EXPECT_TRUE(enabled("MenuFile"));

    Trnx::values().fScriptPolling = true;
    // From 1 the call has to switch to 4 first and lock afterwards, as the switch itself enables
    // MenuEditAddJob and MenuFileNew. From 4 there is no switch to make, and the locks must be
    // applied all the same.
    for (int from : {1, 4}) {
        menus.SetMenus(from);
        // In context 4 a polling script has already disabled the start command; enabling
        // everything by hand makes sure the later check sees the work of SetScriptRunMenus.
        for (const char *tool : locked)
            model.tool(QLatin1String(tool))->setEnabled(true);
        model.tool("MenuOnLineAutoDownloadStop")->setEnabled(false);

        menus.SetScriptRunMenus();

        EXPECT_EQ(menus.nMenuContext(), 4);
        for (const char *tool : locked)
            EXPECT_FALSE(enabled(tool)) << tool << " from " << from;
        EXPECT_TRUE(enabled("MenuOnLineAutoDownloadStop"));
    }
}

} // namespace
} // namespace velumo::testing
