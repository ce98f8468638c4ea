// The navigator's commands on the current set.
#include "tests/paramwindows/ParamWindowsFixture.h"

namespace velumo::testing {
namespace {

using namespace ParamToolNames;

// Drives the coordinator's commands and checks which set and which window they act on. The tests
// open sets through the fixture, which registers them in order, then choose the current one before
// giving a command. Results are read back from the sets' window states, the axis recorded for a
// window and the menu bar's tools. Sets are numbered from 1, while list rows, axes and window ids
// start at 0.
class Navigator : public ParamWindowsFixture
{
};

TEST_F(Navigator, OpenAllAndMinimiseActOnTheCurrentSetOnly)
{
    clsParameters *a = openSet("RN700-MV481", "A");
    clsParameters *b = openSet("RN700-MV481", "B");
    // Every editor window's load raises the flag the main window's tree and strip read.
    EXPECT_TRUE(Trnx::projectFlags().g_bChildJustLoaded);
    // B was opened last, so A is made current explicitly, leaving B as the control that must stay
    // untouched.
    master->makeCurrent(a);
    EXPECT_TRUE(master->RunTool(QStringLiteral("menupopenallset")));
    for (int id = 0; id < 6; ++id)
        EXPECT_TRUE(a->WinState(id)) << id;
    // Opening B already opened its unit window, id 0, so window 1 is the one that would show a
    // command spilling over.
    EXPECT_FALSE(b->WinState(1));
    EXPECT_FALSE(master->fSetWindowsBusy);
    EXPECT_FALSE(Trnx::projectFlags().g_bChildJustLoaded);

    master->makeCurrent(a);
    // State 1 minimises the current set's windows and state 0, used below, restores them.
    master->ChangeSetWindowState(1);
    EXPECT_TRUE(windows(a).window(3)->isMinimisedState());
    EXPECT_FALSE(windows(b).window(0)->isMinimisedState());
    master->displaywindow(3);
    EXPECT_FALSE(windows(a).window(3)->isMinimisedState()) << "bringing forward restores";
    master->ChangeSetWindowState(0);
    // Window 3 was already brought back by displaywindow, so window 5 is checked to show what
    // state 0 does.
    EXPECT_FALSE(windows(a).window(5)->isMinimisedState());
}

TEST_F(Navigator, TheAxisChoiceStaysWithinTheSetsAxes)
{
    clsParameters *two = openSet("RN700-MV281", "Two");
    show(two, 5);
    master->SetAxis(1);
    EXPECT_EQ(two->WindowAxis(5), 1);
    EXPECT_TRUE(tool(kAxisTools[1])->checked());
    // A two-axis set accepts axes 0 and 1. Asking for 2 leaves both the recorded axis and the
    // checked tool at 1.
    master->SetAxis(2);
    EXPECT_EQ(two->WindowAxis(5), 1) << "a two-axis set has no Z";
    EXPECT_TRUE(tool(kAxisTools[1])->checked());

    // On the unit window the axis is recorded and its tool checked all the same.
    show(two, 0);
    master->SetAxis(1);
    EXPECT_EQ(two->WindowAxis(0), 1);
    EXPECT_TRUE(tool(kAxisTools[1])->checked());
}

TEST_F(Navigator, PickingASetInTheListFocusesItsCurrentWindow)
{
    clsParameters *a = openSet("RN700-MV481", "A");
    openSet("RN700-MV481", "B");
    show(a, 4);
    // The second set is current beforehand, so picking row 0 has a real change to make, from set 2
    // to set 1.
    master->setCurrentSet(2);
    master->comboDropDown();
    EXPECT_EQ(tool(kSetCombo)->comboItems(), QStringList({"A", "B"}));
    master->comboPicked(0);
    EXPECT_EQ(master->CurrentSet(), 1);
    master->comboPicked(0);
    EXPECT_EQ(master->CurrentSet(), 1) << "the current set picked again changes nothing";
    // RunTool answers false for a command name it does not handle.
    EXPECT_FALSE(master->RunTool(QStringLiteral("MenuFileOpen")));
}

TEST_F(Navigator, AWindowCaptionNamesItsWindowAndSet)
{
    openSet("RN700-MV481", " Set A");
    openSet("RN700-MV481", "Set B");
    const struct
    {
        const char *caption;
        int set;
        int window;
    } cases[] = {{"&1: Set A Unit and Memory Parameters", 1, 0},
                 {"&6: Set B Servo Parameters", 0, 5},
                 {"&3: Set A Machine Parameters", 1, 2},
                 {"&2: Set B FeedRate Parameters", 0, 1},
                 {"Project1.mci", 0, -1}};
    for (const auto &c : cases) {
        // -2 is none of the expected results, so a value left unwritten fails the check.
        int set = -2;
        int window = -2;
        master->FindParameters(QLatin1String(c.caption), set, window);
        EXPECT_EQ(set, c.set) << c.caption;
        EXPECT_EQ(window, c.window) << c.caption;
    }
}

} // namespace
} // namespace velumo::testing
