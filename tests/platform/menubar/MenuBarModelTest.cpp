#include "platform/menubar/MenuBarModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace velumo;

namespace {

QStringList namesOf(const MenuBand *band)
{
    QStringList names;
    for (const MenuTool *each : band->tools())
        names << each->name();
    return names;
}

// A small main-window menu: one command standing in a menu, the tool bar and a context menu.
struct SharedTools : ::testing::Test
{
    MenuBarModel model;
    MenuBand *edit = model.addBand("EditMenu", "&Edit", BandKind::Popup);
    MenuBand *toolBar = model.addBand("ToolBar", "Tool Bar", BandKind::ToolBar);
    MenuBand *gcode = model.addBand("GCodeMenu", "", BandKind::Popup);
    MenuTool *copy = model.addTool(7, "MenuEditCopy");

    void SetUp() override
    {
        for (MenuBand *band : {edit, toolBar, gcode})
            ASSERT_TRUE(band->insertTool(-1, copy));
    }
};

} // namespace

TEST_F(SharedTools, NamesCompareWithoutRegardToCase)
{
    EXPECT_EQ(model.band("toolbar"), toolBar);
    EXPECT_EQ(model.indexOfBand("EDITMENU"), 0);
    EXPECT_EQ(model.tool("menueditcopy"), copy);
    EXPECT_EQ(model.tool("TOOLBAR", "MENUEDITCOPY"), copy);
    EXPECT_EQ(edit->indexOf("menuEditCOPY"), 0);
    // Adding a name again in another case is the same tool, not a second one.
    EXPECT_EQ(model.addTool(8, "MENUEDITCOPY"), copy);
    EXPECT_EQ(model.tools().size(), 1u);
    EXPECT_EQ(copy->name(), QString("MenuEditCopy"));
}

TEST_F(SharedTools, MissingBandOrToolFindsNothing)
{
    model.addTool(1, "MenuFileProperties");
    EXPECT_EQ(model.tool("NoSuchBand", "MenuEditCopy"), nullptr);
    EXPECT_EQ(model.tool("EditMenu", "NoSuchTool"), nullptr);
    // The tool exists, but this band does not list it.
    EXPECT_EQ(model.tool("EditMenu", "MenuFileProperties"), nullptr);
    EXPECT_FALSE(model.PopupMenu("NoSuchBand"));
    EXPECT_FALSE(model.removeBand("NoSuchBand"));
    EXPECT_FALSE(model.removeTool("NoSuchTool"));
    EXPECT_EQ(model.addTool(1, ""), nullptr);
    EXPECT_EQ(model.addBand("", "x", BandKind::Popup), nullptr);
}

TEST_F(SharedTools, AStateSetThroughOneBandShowsInEvery)
{
    QSignalSpy changes(&model, &MenuBarModel::toolChanged);
    MenuTool *onToolBar = model.tool("ToolBar", "MenuEditCopy");
    onToolBar->setEnabled(false);
    onToolBar->setChecked(true);
    onToolBar->setCaption("&Copy");
    onToolBar->setBeginGroup(true);
    onToolBar->setEnabled(false); // no change, no notice
    EXPECT_EQ(changes.count(), 4);

    for (const char *band : {"EditMenu", "GCodeMenu", "ToolBar"}) {
        const MenuTool *seen = model.tool(band, "menueditcopy");
        ASSERT_NE(seen, nullptr) << band;
        EXPECT_FALSE(seen->enabled()) << band;
        EXPECT_TRUE(seen->checked()) << band;
        EXPECT_TRUE(seen->beginGroup()) << band;
        EXPECT_EQ(seen->caption(), QString("&Copy")) << band;
    }
}

// A band's copy can be hidden or shown on its own; the tool's own visibility brings every copy
// back in step, and so does taking the tool out of the band or making it afresh.
TEST_F(SharedTools, ABandsCopyIsShownOrHiddenOnItsOwn)
{
    QSignalSpy changes(&model, &MenuBarModel::toolChanged);
    ASSERT_TRUE(toolBar->setToolVisible("MenuEditCopy", false));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(toolBar->setToolVisible(copy, false)); // no change, no notice
    EXPECT_EQ(changes.count(), 1);
    EXPECT_FALSE(toolBar->showsTool(copy));
    EXPECT_TRUE(toolBar->hasOwnVisibility(copy));
    EXPECT_TRUE(edit->showsTool(copy));
    EXPECT_TRUE(gcode->showsTool(copy));
    EXPECT_TRUE(copy->visible());
    EXPECT_FALSE(toolBar->setToolVisible("MenuEditPaste", false)) << "not listed there";

    // Hidden everywhere, then shown in one menu alone.
    copy->setVisible(false);
    EXPECT_FALSE(toolBar->hasOwnVisibility(copy));
    ASSERT_TRUE(edit->setToolVisible(copy, true));
    EXPECT_TRUE(edit->showsTool(copy));
    EXPECT_FALSE(toolBar->showsTool(copy));
    EXPECT_FALSE(gcode->showsTool(copy));
    // Set back to the tool's state, the copy follows the tool again.
    ASSERT_TRUE(edit->setToolVisible(copy, false));
    EXPECT_FALSE(edit->hasOwnVisibility(copy));
    copy->setVisible(true);
    EXPECT_TRUE(edit->showsTool(copy));

    toolBar->setToolVisible(copy, false);
    toolBar->removeTool("MenuEditCopy");
    EXPECT_FALSE(toolBar->showsTool(copy));
    toolBar->insertTool(-1, copy);
    EXPECT_TRUE(toolBar->showsTool(copy)) << "put back, it follows the tool";
    gcode->setToolVisible(copy, false);
    model.addTool(7, "MenuEditCopy");
    EXPECT_TRUE(gcode->showsTool(copy)) << "made afresh, shown everywhere";
}

TEST_F(SharedTools, AddingANameAgainMakesTheToolAfresh)
{
    copy->setEnabled(false);
    copy->setChecked(true);
    copy->setBeginGroup(true);
    copy->setTag(35008);
    copy->setCaption("old");
    copy->setSubBand("35008");
    MenuTool *again = gcode->addTool(30001, "MenuEditCopy");
    ASSERT_EQ(again, copy);
    EXPECT_EQ(copy->id(), 30001);
    EXPECT_TRUE(copy->enabled());
    EXPECT_FALSE(copy->checked());
    EXPECT_FALSE(copy->beginGroup());
    EXPECT_EQ(copy->tag(), 0);
    EXPECT_TRUE(copy->caption().isEmpty());
    EXPECT_TRUE(copy->subBand().isEmpty());
    // It stays where it stood and is not listed twice in the band it was added to again.
    EXPECT_EQ(namesOf(gcode), QStringList{"MenuEditCopy"});
    EXPECT_TRUE(edit->contains(copy));
}

TEST_F(SharedTools, RemovingAToolTakesItOutOfEveryBand)
{
    QSignalSpy removed(&model, &MenuBarModel::toolAboutToBeRemoved);
    EXPECT_TRUE(model.removeTool("menueditcopy"));
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(model.tool("MenuEditCopy"), nullptr);
    for (const MenuBand *band : {edit, toolBar, gcode})
        EXPECT_EQ(band->count(), 0);
}

TEST(MenuBand, InsertAndRemoveByPosition)
{
    struct Case
    {
        const char *what;
        int position;
        const char *tool;
        bool accepted;
        QStringList after;
    };
    // The band starts as A B C; D is in the collection but not in the band.
    const Case cases[] = {
            {"-1 appends", -1, "D", true, {"A", "B", "C", "D"}},
            {"at the front", 0, "D", true, {"D", "A", "B", "C"}},
            {"in the middle", 2, "D", true, {"A", "B", "D", "C"}},
            {"at the end", 3, "D", true, {"A", "B", "C", "D"}},
            {"past the end", 4, "D", false, {"A", "B", "C"}},
            {"below -1", -2, "D", false, {"A", "B", "C"}},
            {"unknown tool", 0, "E", false, {"A", "B", "C"}},
            {"a listed tool moves, never doubles", -1, "a", true, {"B", "C", "A"}},
            {"a listed tool moves to a position", 0, "C", true, {"C", "A", "B"}},
            {"a listed tool past the end", 3, "A", false, {"A", "B", "C"}},
    };
    for (const Case &c : cases) {
        MenuBarModel model;
        MenuBand *band = model.addBand("EditMenu", "", BandKind::Popup);
        for (const char *name : {"A", "B", "C"})
            band->addTool(1, name);
        model.addTool(4, "D");
        EXPECT_EQ(band->insertTool(c.position, QString(c.tool)), c.accepted) << c.what;
        EXPECT_EQ(namesOf(band), c.after) << c.what;
    }

    MenuBarModel model;
    MenuBand *band = model.addBand("WindowMenu", "", BandKind::Popup);
    for (const char *name : {"A", "B", "C"})
        band->addTool(1, name);
    EXPECT_FALSE(band->removeToolAt(3));
    EXPECT_FALSE(band->removeToolAt(-1));
    EXPECT_FALSE(band->removeTool("D"));
    EXPECT_TRUE(band->removeTool("b"));
    EXPECT_TRUE(band->removeToolAt(0));
    EXPECT_EQ(namesOf(band), QStringList{"C"});
    // A tool taken out of a band is still in the collection, ready to go back.
    EXPECT_NE(model.tool("A"), nullptr);
    band->removeAllTools();
    EXPECT_EQ(band->count(), 0);
}

TEST(MenuBand, AToolOfAnotherModelIsRefused)
{
    MenuBarModel one;
    MenuBarModel other;
    MenuTool *foreign = other.addTool(1, "MenuEditCopy");
    MenuBand *band = one.addBand("EditMenu", "", BandKind::Popup);
    EXPECT_FALSE(band->insertTool(-1, foreign));
    EXPECT_FALSE(band->insertTool(-1, static_cast<MenuTool *>(nullptr)));
    EXPECT_EQ(band->count(), 0);
}

// The Window menu makes its parameter-set bands afresh on every opening, and purges the bands
// named by a number when there are too many.
TEST(MenuBarModel, BandsMadeAgainReplaceAndNumberedBandsCanBePurged)
{
    MenuBarModel model;
    model.addBand("Menu", "", BandKind::MenuBar);
    model.addBand("WindowMenu", "&Window", BandKind::Popup);
    MenuBand *set = model.addBand("35016", "Set A", BandKind::Popup);
    set->addTool(35017, "35017");
    MenuBand *again = model.addBand("35016", "Set B", BandKind::Popup);
    EXPECT_EQ(again, set);
    EXPECT_EQ(model.bandCount(), 3);
    EXPECT_EQ(again->caption(), QString("Set B"));
    EXPECT_EQ(again->count(), 0);
    model.addBand("35024", "Set C", BandKind::Popup);

    for (int i = model.bandCount() - 1; i >= 0; --i) {
        bool numeric = false;
        model.bandAt(i)->name().toInt(&numeric);
        if (numeric)
            model.removeBand(i);
    }
    ASSERT_EQ(model.bandCount(), 2);
    EXPECT_EQ(model.bandAt(0)->name(), QString("Menu"));
    EXPECT_EQ(model.bandAt(1)->name(), QString("WindowMenu"));
    EXPECT_EQ(model.bandAt(2), nullptr);
}

TEST(MenuBarModel, EventsCarryTheirToolOrBand)
{
    MenuBarModel model;
    MenuBand *toolBar = model.addBand("ToolBar", "", BandKind::ToolBar);
    MenuBand *edit = model.addBand("EditMenu", "", BandKind::Popup);
    MenuTool *open = toolBar->addTool(1, "MenuFileOpen");

    QSignalSpy clicks(&model, &MenuBarModel::toolClick);
    model.raiseToolClick(open);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].value<MenuTool *>()->name(), QString("MenuFileOpen"));

    // The handler of a closed tool bar reads the band's new state (the ToolBarVisible setting).
    bool visibleInHandler = true;
    QObject::connect(&model, &MenuBarModel::bandClosed,
                     [&](MenuBand *band) { visibleInHandler = band->visible(); });
    model.raiseBandClosed(toolBar);
    EXPECT_FALSE(visibleInHandler);
    EXPECT_FALSE(toolBar->visible());
    // A pop-up closing is no change of its state.
    model.raiseBandClosed(edit);
    EXPECT_TRUE(edit->visible());

    QSignalSpy popups(&model, &MenuBarModel::popupRequested);
    EXPECT_TRUE(model.PopupMenu("editmenu"));
    ASSERT_EQ(popups.count(), 1);
    EXPECT_EQ(popups[0][0].value<MenuBand *>(), edit);
    EXPECT_EQ(popups[0][1].toPoint(), QPoint(-1, -1));

    QSignalSpy recalcs(&model, &MenuBarModel::layoutRecalcRequested);
    model.RecalcLayout();
    EXPECT_EQ(recalcs.count(), 1);
}

TEST(MenuBarModel, ComboSelection)
{
    MenuBarModel model;
    MenuTool *sets = model.addTool(1, "cboParameterSets");
    sets->setStyle(ToolStyle::Combo);
    sets->setComboItems({"Set 1", "Set 2"});
    QSignalSpy selections(&model, &MenuBarModel::comboSelChange);

    model.raiseComboSelChange(sets, 1);
    EXPECT_EQ(sets->listIndex(), 1);
    EXPECT_EQ(sets->comboText(), QString("Set 2"));
    model.raiseComboSelChange(sets, -1);
    EXPECT_EQ(sets->listIndex(), -1);
    EXPECT_EQ(selections.count(), 2);

    sets->setListIndex(5);
    EXPECT_EQ(sets->listIndex(), -1);
    sets->setListIndex(1);
    // A shorter list never leaves the selection past its end.
    sets->setComboItems({"Set 1"});
    EXPECT_EQ(sets->listIndex(), -1);
    EXPECT_TRUE(sets->comboText().isEmpty());
    sets->addComboItem("Set 2");
    sets->clearComboItems();
    EXPECT_TRUE(sets->comboItems().isEmpty());
}

TEST(MenuBarModel, ShortcutFiresOnlyAnEnabledVisibleTool)
{
    MenuBarModel model;
    MenuTool *help = model.addTool(1, "MenuHelpContents");
    help->setShortcut(QKeySequence(Qt::Key_F1));
    QSignalSpy clicks(&model, &MenuBarModel::toolClick);

    help->setEnabled(false);
    EXPECT_FALSE(model.processShortcut(QKeySequence(Qt::Key_F1)));
    help->setEnabled(true);
    help->setVisible(false);
    EXPECT_FALSE(model.processShortcut(QKeySequence(Qt::Key_F1)));
    help->setVisible(true);
    EXPECT_FALSE(model.processShortcut(QKeySequence(Qt::Key_F2)));
    EXPECT_TRUE(model.processShortcut(QKeySequence(Qt::Key_F1)));
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(SharedTools, AnUnavailableCommandStaysDisabledWhateverItsStateSays)
{
    QSignalSpy changes(&model, &MenuBarModel::toolChanged);
    copy->setAvailable(false);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_FALSE(copy->enabled());
    copy->setEnabled(true);
    EXPECT_FALSE(copy->enabled());
    copy->setEnabled(false);
    copy->setEnabled(true);
    // A fresh add of the name keeps the command unavailable.
    model.addTool(7, "MenuEditCopy");
    EXPECT_FALSE(copy->enabled());

    copy->setAvailable(true);
    EXPECT_TRUE(copy->enabled()); // the state set meanwhile
    copy->setEnabled(false);
    EXPECT_FALSE(copy->enabled());
}
