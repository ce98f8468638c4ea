// The main window's own controls: the panel's hide button and splitter, the status bar's
// indicators and the focus that puts the menus back into the project tree's context; and what
// the menu state's real host reads and sets of them.
#include "core/clsKeyboard.h"
#include "mainwindow/MainMenuState.h"
#include "mainwindow/MenuState.h"
#include "mainwindow/ProjectPanel.h"
#include "mainwindow/StatusBarPanel.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"
#include "tests/mainwindow/LoadedMainWindow.h"

#include <QLabel>
#include <QPushButton>

namespace velumo::testing {
namespace {

class ControlEvents : public LoadedMainWindow
{
protected:
    void SetUp() override
    {
        LoadedMainWindow::SetUp();
        load();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    }
    void TearDown() override
    {
        clsKeyboard().setInsState(false);
        LoadedMainWindow::TearDown();
    }
    QWidget *picture1() const { return main->findChild<QWidget *>(QStringLiteral("Picture1")); }
    int context() const { return main->menuState().currentContext(); }
    // Moves the focus away and gives it to the widget, as a click or a command does.
    static void focus(QWidget *widget)
    {
        widget->clearFocus();
        widget->setFocus();
        QApplication::processEvents();
    }
};

TEST_F(ControlEvents, TheHideButtonHidesThePanelAndUnchecksItsViewItem)
{
    tool("MenuViewProjectPanel").setChecked(true);
    main->projectPanel()->CmdHide()->click();
    EXPECT_FALSE(main->projectPanel()->isVisible());
    EXPECT_FALSE(tool("MenuViewProjectPanel").checked());
}

TEST_F(ControlEvents, TheSplitterWidensThePanelOnlyWhileDraggedAndWithinItsLimits)
{
    QLabel *splitter = main->projectPanel()->LblResize();
    ProjectPanel *panel = main->projectPanel();
    const int before = panel->panelWidth();
    const int step = Twips::toPixels(600);
    QTest::mouseMove(splitter, QPoint(2, 10));
    QTest::mouseMove(splitter, QPoint(2 + step, 10));
    EXPECT_EQ(panel->panelWidth(), before) << "a move without a press only shows the arrow";

    QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(2, 10));
    QTest::mouseMove(splitter, QPoint(2 + step, 10));
    const int widened = panel->panelWidth();
    EXPECT_GT(widened, before);
    EXPECT_EQ(panel->TreeView1()->width(), Twips::toPixels(widened - 400));
    // Narrower than 2000 twips is refused.
    QTest::mouseMove(splitter, QPoint(-Twips::toPixels(widened), 10));
    EXPECT_EQ(panel->panelWidth(), widened);
    QTest::mouseRelease(splitter, Qt::RightButton, {}, QPoint(2, 10));
    QTest::mouseMove(splitter, QPoint(2 + step, 10));
    EXPECT_EQ(panel->panelWidth(), widened) << "any button's release ends the drag";
}

TEST_F(ControlEvents, TheIndicatorsFlipTheirSettingOnEachClick)
{
    QLabel *autoLine = main->LblAutoLine();
    const bool autoBefore = Trnx::values().AutoLineFlag;
    const QString textBefore = autoLine->text();
    QTest::mouseClick(autoLine, Qt::LeftButton);
    EXPECT_NE(Trnx::values().AutoLineFlag, autoBefore);
    EXPECT_EQ(autoLine->text(), LoadResString(autoBefore ? 383 : 382));
    QTest::mouseClick(autoLine, Qt::LeftButton);
    EXPECT_EQ(Trnx::values().AutoLineFlag, autoBefore);
    EXPECT_EQ(autoLine->text(), textBefore);

    QLabel *select = main->statusBarPanel()->lblOVR();
    const bool insertBefore = clsKeyboard().InsState();
    QTest::mouseClick(select, Qt::LeftButton);
    EXPECT_NE(clsKeyboard().InsState(), insertBefore);
    QTest::mouseClick(select, Qt::LeftButton);
    EXPECT_EQ(clsKeyboard().InsState(), insertBefore);
}

// The menu state's real host: each context shows its own status-bar indicators, and the tree's
// context checks the View menu's panel item by the panel.
TEST_F(ControlEvents, TheStatusBarIndicatorsAndThePanelItemFollowTheContext)
{
    struct Case
    {
        int context;
        bool autoLine;
        bool selectMode;
    };
    const Case cases[] = {{1, true, false},  {2, false, true},  {3, false, false},
                          {0, false, false}, {5, false, false}, {6, false, false}};
    QLabel *select = main->statusBarPanel()->lblOVR();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.context);
        main->SetMenus(c.context);
        EXPECT_EQ(main->LblAutoLine()->isVisible(), c.autoLine);
        EXPECT_EQ(select->isVisible(), c.selectMode);
    }
    for (bool shown : {false, true}) {
        main->projectPanel()->setVisible(shown);
        main->SetMenus(1);
        main->SetMenus(0);
        EXPECT_EQ(tool("MenuViewProjectPanel").checked(), shown);
    }
}

// The menu state's real host reads the open project's units and the current unit's model.
TEST_F(ControlEvents, TheUnitCommandsFollowTheProjectsUnitsAndTheCurrentModel)
{
    MenuState &state = dynamic_cast<MainMenuState &>(main->menuState()).state();
    EXPECT_FALSE(state.bHasLQ5Unit());
    auto plc = std::make_shared<clsPLC>();
    plc->PLCid = 1;
    auto unit = std::make_shared<MCClass>();
    unit->setName(QStringLiteral("LQ5W-MV481"));
    plc->colMCunit.Add(unit, QStringLiteral("1"));
    currentProject()->colPLCs().Add(plc, QStringLiteral("1"));
    EXPECT_TRUE(state.bHasLQ5Unit());

    for (const char *model : {"LQ5W-MV281", "RN700-MV481"}) {
        SCOPED_TRACE(model);
        Trnx::values().currentUnitModel = QLatin1String(model);
        main->SetOnlineMenus(true, true);
        EXPECT_EQ(tool("MenuOnLineEEPROM").enabled(), model[0] == 'L');
    }
    Trnx::values().currentUnitModel.clear();
}

// The hidden strip under the bars takes the focus for commands: it puts the tree's menus back,
// except right after a command asked it not to or an editor window has just loaded; after a PLC
// change it hands the focus on to the tree.
TEST_F(ControlEvents, TheFocusStripRestoresTheTreeMenusUnlessToldNotTo)
{
    ASSERT_TRUE(Trnx::projectFlags().g_bProjectContextReady);
    main->SetMenus(1);
    Trnx::projectFlags().g_bChildJustLoaded = true;
    focus(picture1());
    EXPECT_EQ(context(), 1);
    EXPECT_FALSE(Trnx::projectFlags().g_bChildJustLoaded);

    focus(picture1());
    EXPECT_EQ(context(), 0);

    main->SetMenus(1);
    Trnx::values().fScriptPolling = true;
    focus(picture1());
    EXPECT_EQ(context(), 1) << "a polling script keeps the menus";
    Trnx::values().fScriptPolling = false;

    // Another control of the panel or status bar does the same when it gets the focus.
    main->SetMenus(1);
    focus(main->projectPanel()->CmdHide());
    EXPECT_EQ(context(), 0);

    Trnx::projectFlags().g_nTreeFocusRequest = 1;
    focus(picture1());
    EXPECT_TRUE(main->TreeView1()->hasFocus());
}

} // namespace
} // namespace velumo::testing
