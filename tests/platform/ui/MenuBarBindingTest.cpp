/*
 * Sets up a menu-bar model and the Qt widgets bound to it on a real main window, and checks that
 * each side follows the other. The tests either change bands and tools on the model and read the
 * resulting actions, menus, tool bars and combo box, or act on the widgets and watch the model's
 * signals. The fixture fills the model before binding it, so the first content goes through the
 * binding's construction, while later changes have to arrive as updates. Tools are shared between
 * bands by name, which is why one change is looked for in both the menu and the tool bar. The last
 * test builds its own objects, because it destroys the model before the binding.
 */
#include "platform/ui/MenuBarBinding.h"

#include "platform/menubar/MenuBarModel.h"

#include <QAction>
#include <QComboBox>
#include <QHelpEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace velumo;

namespace {

// Separators come out as "--", so one list comparison covers order, captions and group lines
// together. Hidden actions are listed too, since actions() does not filter on visibility.
QStringList textsOf(const QWidget *widget)
{
    QStringList texts;
    for (const QAction *each : widget->actions())
        texts << (each->isSeparator() ? QString("--") : each->text());
    return texts;
}

// A main window with a menu bar, an Edit menu and a tool bar that share their Copy command.
struct Binding : ::testing::Test
{
    // Members are destroyed in reverse order: the binding goes first, then the model, then the
    // window. Keep that order, as the binding was given plain pointers to the other two.
    QMainWindow window;
    MenuBarModel model;
    // These initialisers call into the model, so it has to be declared above them.
    MenuBand *menu = model.addBand("Menu", "", BandKind::MenuBar);
    MenuBand *edit = model.addBand("EditMenu", "&Edit", BandKind::Popup);
    MenuBand *bar = model.addBand("ToolBar", "Tool Bar", BandKind::ToolBar);
    std::unique_ptr<MenuBarBinding> binding;

    void SetUp() override
    {
        MenuTool *title = menu->addTool(85, "MenuEdit");
        title->setCaption("&Edit");
        // The title is tied to the Edit pop-up only by this band name; the pop-up itself is a
        // separate band.
        title->setSubBand("EditMenu");
        for (const char *name : {"MenuEditUndo", "MenuEditCopy", "MenuEditPaste"}) {
            // All three tools get the id 1, so only their names tell them apart.
            MenuTool *tool = edit->addTool(1, name);
            // The caption is derived from the name: "MenuEditUndo" becomes "&Undo", with the
            // access key on the U.
            tool->setCaption(QString(name).replace("MenuEdit", "&"));
        }
        model.tool("MenuEditCopy")->setToolTipText("Copy the selection");
        // Index -1 appends. Inserting by name puts the existing tool into the bar, not a copy, so
        // its tip text and caption come along.
        bar->insertTool(-1, "MenuEditCopy");
        bar->insertTool(-1, "MenuEditPaste");
        binding = std::make_unique<MenuBarBinding>(&model, &window);
        window.resize(640, 480);
        // A child widget counts as visible only while its window is shown, and several tests check
        // isVisible() or click a button.
        window.show();
    }

    // Finds the action by its object name, which has to equal the tool's name apart from case. The
    // first match wins; nullptr means that the widget holds no such action.
    QAction *actionIn(QWidget *widget, const QString &toolName)
    {
        for (QAction *each : widget->actions()) {
            if (each->objectName().compare(toolName, Qt::CaseInsensitive) == 0)
                return each;
        }
        return nullptr;
    }
};

} // namespace

// Once both places are known to hold the same QAction, the state checks on the menu's pointer
// count for the bar as well.
TEST_F(Binding, OneActionShowsTheToolInMenuAndToolBar)
{
    QAction *inMenu = actionIn(binding->menu("EditMenu"), "MenuEditCopy");
    QAction *inBar = actionIn(binding->toolBar("ToolBar"), "MenuEditCopy");
    ASSERT_NE(inMenu, nullptr);
    ASSERT_EQ(inMenu, inBar);
    EXPECT_EQ(inMenu, binding->action("menueditcopy"));

    MenuTool *copy = model.tool("ToolBar", "MenuEditCopy");
    copy->setEnabled(false);
    EXPECT_FALSE(inMenu->isEnabled());
    EXPECT_FALSE(binding->toolBar("ToolBar")->widgetForAction(inBar)->isEnabled());
    copy->setEnabled(true);
    // A QAction takes a check mark only if it is checkable, so the binding has to make it
    // checkable as well as check it.
    copy->setChecked(true);
    EXPECT_TRUE(inMenu->isEnabled());
    EXPECT_TRUE(inMenu->isChecked());
    copy->setChecked(false);
    EXPECT_FALSE(inMenu->isChecked());
    copy->setVisible(false);
    EXPECT_FALSE(inMenu->isVisible());
}

// A tool-bar button hidden on its own leaves the menu entry of the same tool, which still
// takes every other state of the tool and still reports its click.
TEST_F(Binding, AButtonHiddenOnItsOwnLeavesTheMenuEntry)
{
    QToolBar *toolBar = binding->toolBar("ToolBar");
    QMenu *editMenu = binding->menu("EditMenu");
    MenuTool *copy = model.tool("MenuEditCopy");
    QWidget *pasteButton = toolBar->widgetForAction(binding->action("MenuEditPaste"));
    // Hides Copy in this band only. A QAction has a single visible flag, so from here on the bar
    // and the menu need different actions for the same tool, and the checks look up each widget's
    // own with actionIn().
    bar->setToolVisible(copy, false);
    EXPECT_FALSE(actionIn(toolBar, "MenuEditCopy")->isVisible());
    // Only the one button changed; the others were not made again.
    EXPECT_EQ(toolBar->widgetForAction(binding->action("MenuEditPaste")), pasteButton);
    EXPECT_TRUE(actionIn(editMenu, "MenuEditCopy")->isVisible());
    // The hidden Copy is still in the list; it is not removed from the bar, only made invisible.
    EXPECT_EQ(textsOf(toolBar), (QStringList{"&Copy", "&Paste"}));

    copy->setEnabled(false);
    copy->setCaption("Cop&y");
    EXPECT_FALSE(actionIn(toolBar, "MenuEditCopy")->isEnabled());
    EXPECT_FALSE(actionIn(editMenu, "MenuEditCopy")->isEnabled());
    EXPECT_EQ(actionIn(toolBar, "MenuEditCopy")->text(), QString("Cop&y"));
    // Needed for the trigger() further down, because a disabled QAction emits nothing.
    copy->setEnabled(true);
    copy->setBeginGroup(true);
    // The group line goes with the hidden button.
    const QList<QAction *> inBar = toolBar->actions();
    // The three are the separator, Copy and Paste, counted whether visible or not.
    ASSERT_EQ(inBar.size(), 3);
    EXPECT_TRUE(inBar[0]->isSeparator());
    EXPECT_FALSE(inBar[0]->isVisible());

    QSignalSpy clicks(&model, &MenuBarModel::toolClick);
    actionIn(toolBar, "MenuEditCopy")->trigger();
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].value<MenuTool *>(), copy);

    // The tool's own visibility brings the button back in step with the entry.
    copy->setVisible(true);
    EXPECT_TRUE(actionIn(toolBar, "MenuEditCopy")->isVisible());
    // With both places in step again, the bar is back on the shared action that action() returns.
    EXPECT_EQ(actionIn(toolBar, "MenuEditCopy"), binding->action("MenuEditCopy"));
    copy->setVisible(false);
    EXPECT_FALSE(actionIn(editMenu, "MenuEditCopy")->isVisible());
    // The exception works the other way round too: the tool is hidden everywhere and then shown in
    // the menu alone.
    edit->setToolVisible(copy, true);
    EXPECT_TRUE(actionIn(editMenu, "MenuEditCopy")->isVisible());
    EXPECT_FALSE(actionIn(toolBar, "MenuEditCopy")->isVisible());
}

TEST_F(Binding, TriggeringReportsTheToolByNameAndKeepsTheProgramsCheckMark)
{
    QSignalSpy clicks(&model, &MenuBarModel::toolClick);
    model.tool("MenuEditCopy")->setChecked(true);
    // Qt flips a checkable action before it emits triggered(), so the mark is off at that moment.
    // The binding has to put it back from the tool for the check at the end to hold.
    binding->action("MenuEditCopy")->trigger();
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].value<MenuTool *>()->name(), QString("MenuEditCopy"));
    // The program, not the click, decides the check mark.
    EXPECT_TRUE(binding->action("MenuEditCopy")->isChecked());

    // Clicking the tool-bar button reaches the same tool.
    auto *button = qobject_cast<QToolButton *>(
            binding->toolBar("ToolBar")->widgetForAction(binding->action("MenuEditPaste")));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks[1][0].value<MenuTool *>()->name(), QString("MenuEditPaste"));

    // A disabled tool cannot be clicked.
    model.tool("MenuEditPaste")->setEnabled(false);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 2);
}

TEST_F(Binding, MenusShowCaptionsGroupsAndChanges)
{
    QMenu *editMenu = binding->menu("editmenu");
    ASSERT_NE(editMenu, nullptr);
    EXPECT_EQ(textsOf(editMenu), (QStringList{"&Undo", "&Copy", "&Paste"}));
    // The menu bar shows the Edit title with its access key, opening the Edit menu.
    QAction *title = actionIn(binding->menuBar(), "MenuEdit");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QString("&Edit"));
    EXPECT_EQ(title->menu(), editMenu);

    // The group mark belongs to the tool and not to a band, so the line appears before Copy in
    // both places, even in the bar where Copy comes first.
    model.tool("MenuEditCopy")->setBeginGroup(true);
    EXPECT_EQ(textsOf(editMenu), (QStringList{"&Undo", "--", "&Copy", "&Paste"}));
    EXPECT_EQ(textsOf(binding->toolBar("ToolBar")), (QStringList{"--", "&Copy", "&Paste"}));

    // Paste is already in this menu at index 2. Inserting it at 0 moves it, so Undo, Copy, Paste
    // becomes Paste, Undo, Copy without a second Paste.
    edit->insertTool(0, "MenuEditPaste");
    edit->addTool(30001, "35008")->setCaption("&1 Program1");
    model.tool("MenuEditCopy")->setCaption("Cop&y");
    EXPECT_EQ(textsOf(editMenu), (QStringList{"&Paste", "&Undo", "--", "Cop&y", "&1 Program1"}));
    // This empties the band, not the model: Copy and Paste live on, and the bar still shows them
    // with the changed caption.
    edit->removeAllTools();
    EXPECT_TRUE(editMenu->actions().isEmpty());
    EXPECT_EQ(textsOf(binding->toolBar("ToolBar")), (QStringList{"--", "Cop&y", "&Paste"}));
}

TEST_F(Binding, PopUpBandsReportOpeningAndClosing)
{
    QSignalSpy opened(&model, &MenuBarModel::bandOpened);
    QSignalSpy closed(&model, &MenuBarModel::bandClosed);
    // The handler rebuilds the band as it opens, and what it builds is what shows.
    QObject::connect(&model, &MenuBarModel::bandOpened, [&](MenuBand *band) {
        // The band is emptied inside the opening signal, so the menu's actions are replaced while
        // it is being opened. Undo and Copy must be gone by the time it shows.
        band->removeAllTools();
        band->insertTool(-1, "MenuEditPaste");
    });

    // The call returns with the menu still open instead of waiting for it to close; the checks
    // below rely on that.
    EXPECT_TRUE(model.PopupMenu("EditMenu", 10, 10));
    QMenu *editMenu = binding->menu("EditMenu");
    ASSERT_TRUE(editMenu->isVisible());
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened[0][0].value<MenuBand *>(), edit);
    EXPECT_EQ(textsOf(editMenu), QStringList{"&Paste"});

    editMenu->hide();
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed[0][0].value<MenuBand *>(), edit);
    // Closing a pop-up leaves the band's own visible flag alone, unlike closing a tool bar.
    EXPECT_TRUE(edit->visible());
}

TEST_F(Binding, ToolBarClosedByTheUserIsHiddenBeforeTheEvent)
{
    QToolBar *toolBar = binding->toolBar("ToolBar");
    ASSERT_TRUE(toolBar->isVisible());
    // Starts as true, so the test also fails if the handler is never called.
    bool visibleInHandler = true;
    QObject::connect(&model, &MenuBarModel::bandClosed,
                     [&](MenuBand *band) { visibleInHandler = band->visible(); });
    // Qt's own show/hide action of the bar stands in for the user closing it; the band is not
    // touched directly, so its flag can only change through the binding.
    toolBar->toggleViewAction()->trigger();
    EXPECT_FALSE(visibleInHandler);
    EXPECT_FALSE(bar->visible());

    // The program showing or hiding the band is no user's close.
    QSignalSpy closed(&model, &MenuBarModel::bandClosed);
    bar->setVisible(true);
    EXPECT_TRUE(toolBar->isVisible());
    bar->setVisible(false);
    EXPECT_FALSE(toolBar->isVisible());
    EXPECT_EQ(closed.count(), 0);
}

TEST_F(Binding, ToolTipsFollowTheSwitch)
{
    QToolBar *toolBar = binding->toolBar("ToolBar");
    QWidget *copyButton = toolBar->widgetForAction(binding->action("MenuEditCopy"));
    QWidget *pasteButton = toolBar->widgetForAction(binding->action("MenuEditPaste"));
    // Sends the tool-tip event straight to the button instead of hovering and waiting. An empty
    // result means that no tip came up.
    const auto tipOf = [](QWidget *button) {
        // A tip fades out after a moment; start each probe with none on the screen.
        QToolTip::hideText();
        // Waits in steps of 20 ms, at most 150 of them or about 3 seconds. qWait() keeps the event
        // loop running, without which the fading tip would never go away.
        for (int waited = 0; QToolTip::isVisible() && waited < 3000; waited += 20)
            QTest::qWait(20);
        QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(button, &tip);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tipOf(copyButton), QString("Copy the selection"));
    // A tool without a tip text shows none rather than its caption.
    EXPECT_EQ(tipOf(pasteButton), QString());
    model.setDisplayToolTips(false);
    EXPECT_EQ(tipOf(copyButton), QString());
    model.setDisplayToolTips(true);
    EXPECT_EQ(tipOf(copyButton), QString("Copy the selection"));
    // Tool tips are shared by the whole application, so none is left over for the next test.
    QToolTip::hideText();
}

TEST_F(Binding, ComboToolsShowTheirListAndReportTheChoice)
{
    MenuTool *sets = model.addTool(1, "cboParameterSets");
    sets->setStyle(ToolStyle::Combo);
    bar->insertTool(-1, sets);
    QComboBox *combo = binding->comboBox("ToolBar", "cboParameterSets");
    ASSERT_NE(combo, nullptr);

    // The list is empty until this handler fills it, so showPopup() has to raise the signal before
    // the box opens its list.
    QObject::connect(&model, &MenuBarModel::comboDropDown, [](MenuTool *tool) {
        tool->setComboItems({"Set 1", "Set 2"});
        tool->setListIndex(0);
    });
    QSignalSpy selections(&model, &MenuBarModel::comboSelChange);
    combo->showPopup();
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentText(), QString("Set 1"));
    combo->hidePopup();

    // A user's choice reaches the model; the program's own changes raise no event.
    emit combo->activated(1);
    // Qt sends activated() only for a user's choice, and emitting it by hand does not move the
    // box's own index. The 1 must therefore have come from the signal's argument.
    EXPECT_EQ(sets->listIndex(), 1);
    ASSERT_EQ(selections.count(), 1);
    // The index goes from 1 back to 0 and the box follows, while the count of selections stays at
    // 1.
    sets->setListIndex(0);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(selections.count(), 1);

    sets->setEnabled(false);
    EXPECT_FALSE(combo->isEnabled());
}

TEST_F(Binding, BandsAndToolsComeAndGo)
{
    MenuBand *set = model.addBand("35016", "Set A", BandKind::Popup);
    set->addTool(35017, "35017")->setCaption("&1: Set A Unit and Memory Parameters");
    MenuTool *entry = edit->addTool(30001, "30001");
    // The entry refers to the band by name, and setting it while the binding is live has to attach
    // the menu at once.
    entry->setSubBand("35016");
    ASSERT_NE(binding->menu("35016"), nullptr);
    EXPECT_EQ(binding->action("30001")->menu(), binding->menu("35016"));
    EXPECT_EQ(textsOf(binding->menu("35016")), QStringList{"&1: Set A Unit and Memory Parameters"});

    // Removing the band takes its menu away but leaves the entry, which then opens nothing.
    model.removeBand("35016");
    EXPECT_EQ(binding->menu("35016"), nullptr);
    EXPECT_EQ(binding->action("30001")->menu(), nullptr);
    // Removing a tool from the model also takes it out of the bands that show it, so the Edit menu
    // is back to its first three entries.
    model.removeTool("30001");
    EXPECT_EQ(binding->action("30001"), nullptr);
    EXPECT_EQ(textsOf(binding->menu("EditMenu")), (QStringList{"&Undo", "&Copy", "&Paste"}));
}

TEST_F(Binding, ToolBarPlacementsSurviveALayoutRoundTrip)
{
    MenuBand *navigator = model.addBand("bndParameterNavigator", "Navigator", BandKind::ToolBar);
    navigator->addTool(1, "MenuPXAxis")->setCaption("X");
    MenuBand *third = model.addBand("Third", "Third", BandKind::ToolBar);
    third->addTool(1, "MenuThird")->setCaption("T");

    // Builds a docked placement from the area, the row in it and the position in that row; the
    // rectangle stays empty.
    const auto at = [](DockArea area, int row, int index) {
        return BandPlacement{area, row, index, QRect()};
    };
    struct Case
    {
        BandPlacement bar, navigator, third;
    };
    // The cases cover bars sharing a row, an order other than the one they were created in, bars
    // spread over several areas, and the vertical edges.
    const Case cases[] = {
            {at(DockArea::Top, 0, 0), at(DockArea::Top, 0, 1), at(DockArea::Top, 1, 0)},
            {at(DockArea::Top, 1, 0), at(DockArea::Top, 0, 0), at(DockArea::Top, 0, 1)},
            {at(DockArea::Bottom, 0, 0), at(DockArea::Bottom, 1, 0), at(DockArea::Left, 0, 0)},
            {at(DockArea::Right, 0, 0), at(DockArea::Right, 1, 0), at(DockArea::Right, 1, 1)},
            {at(DockArea::Left, 1, 0), at(DockArea::Left, 0, 0), at(DockArea::Top, 0, 0)},
    };
    for (const Case &c : cases) {
        // The placements are set one by one on top of the previous case, so a row can be missing
        // for a moment. In the last case the bar asks for row 1 on the left while row 0 there is
        // still empty; Navigator fills it next.
        bar->setPlacement(c.bar);
        navigator->setPlacement(c.navigator);
        third->setPlacement(c.third);
        // Pending layout work has to be done first, or reading back could still see the bars where
        // the previous case left them.
        QCoreApplication::processEvents();
        window.layout()->activate();
        const QByteArray saved = model.layoutText(); // reads the placement back from the window
        EXPECT_EQ(bar->placement(), c.bar) << saved.constData();
        EXPECT_EQ(navigator->placement(), c.navigator) << saved.constData();
        EXPECT_EQ(third->placement(), c.third) << saved.constData();
    }
}

// The Edit pop-up over a child window: a tool is added for the pop-up only and taken out again
// as the pop-up closes; choosing it must still reach the program.
TEST_F(Binding, AToolTakenOutAsItsPopUpClosesStillReportsItsClick)
{
    // Added to the model without a band, so taking it out of the pop-up later removes only the
    // entry and the tool itself remains.
    model.addTool(1189, "MenuFileProperties")->setCaption("P&roperties");
    // Qt's menu hides before it triggers the chosen entry, so this handler runs between the mouse
    // click and the report. The action has to outlive its removal from the band.
    QObject::connect(&model, &MenuBarModel::bandClosed, [](MenuBand *band) {
        if (band->name().compare("EditMenu", Qt::CaseInsensitive) == 0)
            band->removeTool("MenuFileProperties");
    });
    QSignalSpy clicks(&model, &MenuBarModel::toolClick);

    ASSERT_TRUE(edit->insertTool(-1, "MenuFileProperties"));
    ASSERT_TRUE(model.PopupMenu("EditMenu", 20, 20));
    QMenu *editMenu = binding->menu("EditMenu");
    ASSERT_TRUE(editMenu->isVisible());
    QAction *properties = binding->action("MenuFileProperties");
    // A real click at the entry's place is needed; calling trigger() would not close the menu and
    // so would miss the order under test.
    QTest::mouseClick(editMenu, Qt::LeftButton, {}, editMenu->actionGeometry(properties).center());

    EXPECT_FALSE(editMenu->isVisible());
    EXPECT_EQ(edit->indexOf("MenuFileProperties"), -1);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].value<MenuTool *>()->name(), QString("MenuFileProperties"));
}

TEST(MenuBarBindingLifetime, AModelGoneFirstLeavesNothingToClick)
{
    // The model is on the heap so that it can go while the binding and the window still exist, the
    // reverse of the fixture's order.
    QMainWindow window;
    auto model = std::make_unique<MenuBarModel>();
    model->addBand("EditMenu", "&Edit", BandKind::Popup)->addTool(1, "MenuEditCopy");
    model->addBand("ToolBar", "", BandKind::ToolBar)->insertTool(-1, "MenuEditCopy");
    MenuBarBinding binding(model.get(), &window);
    window.show();
    // A QPointer turns null when its object is deleted, so the check below can tell without
    // touching freed memory.
    QPointer<QAction> copy = binding.action("MenuEditCopy");
    ASSERT_FALSE(copy.isNull());
    // Leaves the menu open, so that the model is destroyed while one of its pop-ups is on the
    // screen.
    model->PopupMenu("EditMenu", 5, 5);
    // The checks follow at once with no event loop in between, so the actions and tool bars have
    // to be deleted directly; deleteLater() would be too late.
    model.reset();
    EXPECT_TRUE(copy.isNull());
    EXPECT_TRUE(window.findChildren<QToolBar *>().isEmpty());
}
