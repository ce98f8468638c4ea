// The list of open sets, the navigator, focus tracking and the closing bookkeeping.
#include "tests/paramwindows/ParamWindowsFixture.h"

namespace velumo::testing {
namespace {

using namespace ParamToolNames;

// Drives the coordinator held in master through changes to the list of open parameter sets and
// checks its bookkeeping against the toolbar and the host. In these tests openSet registers a
// titled set with its window 0 open, show opens a further window by id, and windows gives access
// to the editor windows of one set. Sets are numbered from 1 by their place in the list, and 0
// means that no set is current. The tests go on reading a set after it has left the list, so its
// flags must stay readable then.
class Coordinator : public ParamWindowsFixture
{
};

TEST_F(Coordinator, ClosingASetMovesTheLastIntoItsPlaceAndTheNavigatorFollows)
{
    clsParameters *a = openSet("RN700-MV481", "A");
    clsParameters *b = openSet("RN700-MV481", "B");
    clsParameters *c = openSet("RN700-MV481", "C");
    EXPECT_TRUE(bar.band(QLatin1String(kNavigatorBand))->visible());
    EXPECT_EQ(master->SetCount(), 3);
    EXPECT_EQ(master->CurrentSet(), 3);

    // The gap is filled from the end instead of shifting the rest down: A, B, C becomes C, B. Set
    // numbers kept from before a deletion may therefore name another set afterwards.
    master->DeleteSet(a);
    EXPECT_EQ(master->SetCount(), 2);
    EXPECT_EQ(master->set(1), c);
    EXPECT_EQ(master->set(2), b);
    EXPECT_EQ(master->CurrentSet(), 1);
    EXPECT_EQ(tool(kSetCombo)->comboItems(), QStringList({"C", "B"}));
    EXPECT_EQ(tool(kSetCombo)->listIndex(), 1);
    EXPECT_FALSE(a->WinState(0));

    master->DeleteSet(b);
    master->DeleteSet(c);
    EXPECT_EQ(master->SetCount(), 0);
    EXPECT_EQ(master->CurrentSet(), 0);
    EXPECT_FALSE(bar.band(QLatin1String(kNavigatorBand))->visible());
    EXPECT_FALSE(tool(kViewNavigator)->visible());
}

TEST_F(Coordinator, SetWindowIsGuardedAndFollowsTheWindowsHandle)
{
    clsParameters *a = openSet("RN700-MV481", "A");
    clsParameters *b = openSet("RN700-MV481", "B");
    const int handleA = windows(a).handleOf(0);
    ASSERT_NE(handleA, 0);

    master->fBalls = true;
    // Opening the two sets may already have recorded contexts, so the list is emptied first and
    // whatever it holds later comes from this SetWindow call.
    host.contexts.clear();
    master->SetWindow(handleA);
    EXPECT_EQ(master->CurrentSet(), 2) << "no move while a window unloads";
    EXPECT_TRUE(host.contexts.empty());
    master->fBalls = false;

    // The flag is used up by one call: the first SetWindow gives the focus back to the tree,
    // clears the flag and leaves set 2 current. The same call made again then moves to set 1.
    Trnx::projectFlags().g_nTreeFocusReturn = 1;
    master->SetWindow(handleA);
    EXPECT_EQ(master->CurrentSet(), 2);
    EXPECT_EQ(Trnx::projectFlags().g_nTreeFocusReturn, 0);
    EXPECT_EQ(host.treeFocus, 1);

    master->SetWindow(handleA);
    EXPECT_EQ(master->CurrentSet(), 1);
    EXPECT_EQ(tool(kSetCombo)->listIndex(), 0);
    EXPECT_TRUE(tool(kWindowTools[0])->checked());

    // Clearing the menus first shows that SetWindow brings up menu context 2 even when it cannot
    // match the handle to a set.
    host.setMenus(0);
    master->SetWindow(987654);
    EXPECT_EQ(master->CurrentSet(), 1) << "an unknown handle keeps the current set";
    EXPECT_EQ(host.menuContext(), 2);
    (void)b;
}

TEST_F(Coordinator, ValidityToolsFollowTheSet)
{
    clsParameters *a = openSet("RN700-MV481", "A");
    show(a, 5);
    EXPECT_TRUE(tool(kValid)->visible());
    EXPECT_FALSE(tool(kInvalid)->visible());

    // Starts as true so that it carries no verdict of its own into the call; the verdict is read
    // from the two tools after the refresh.
    bool fvalid = true;
    // setServoParam writes to the axis window 5 is on, so the bad value lands on axis 1, the axis
    // checked after the jump.
    a->setWindowAxis(5, 1);
    a->setServoParam(fvalid, QStringLiteral("IP"), 99999999);
    windows(a).RefreshAllWindows();
    EXPECT_FALSE(tool(kValid)->visible());
    EXPECT_TRUE(tool(kInvalid)->visible());

    // The jump to the first invalid parameter opens its window on its axis.
    master->makeCurrent(a);
    master->GotoError();
    ParamEditorWindow *servo = windows(a).window(5);
    ASSERT_NE(servo, nullptr);
    EXPECT_EQ(a->WindowAxis(5), 1);
}

TEST_F(Coordinator, ClosingWindowsOneByOneDeregistersWithTheLast)
{
    clsParameters *a = openSet("RN700-MV481", "A");
    show(a, 2);
    show(a, 5);
    bool fvalid = false;
    a->setServoParam(fvalid, QStringLiteral("IP"), 7);
    // Cleared after the edit, so that the mark checked at the end must come from closing the set.
    Trnx::values().bProjectChanged = false;

    windows(a).window(5)->close();
    EXPECT_EQ(master->SetCount(), 1);
    EXPECT_FALSE(a->WinState(5));
    // Windows 0 and 2 remain and 0 is chosen, although 2 was opened later.
    EXPECT_EQ(master->CurrentWindow(), 0) << "another open window of the set is current";
    windows(a).window(0)->close();
    EXPECT_EQ(master->SetCount(), 1);
    EXPECT_EQ(master->CurrentWindow(), 2);
    windows(a).window(2)->close();
    EXPECT_EQ(master->SetCount(), 0);
    EXPECT_FALSE(a->IsMyFormShown);
    EXPECT_FALSE(a->fkillkill);
    EXPECT_TRUE(Trnx::values().bProjectChanged) << "an unsaved set marks the project changed";
}

TEST_F(Coordinator, AWindowMenuEntryReopensItsClosedWindow)
{
    clsParameters *a = openSet("T310K-MV281", "A");
    show(a, 4)->close();
    EXPECT_FALSE(a->WinState(4));
    EXPECT_TRUE(master->ReloadWindow(a->GetMyTag(4)));
    EXPECT_TRUE(a->WinState(4));
    EXPECT_EQ(a->WindowAxis(4), 0);
    // A tag that belongs to no window makes ReloadWindow return false instead of opening
    // something.
    EXPECT_FALSE(master->ReloadWindow(a->GetMyTag(4) + 8000));
}

TEST_F(Coordinator, AReusedWindowNeverNamesAClosedWindowsSet)
{
    clsParameters *a = openSet("RN700-MV481", "A");
    clsParameters *b = openSet("RN700-MV481", "B");
    // The handle is read while the window is still open, because it is needed after the close as a
    // stale value.
    const int closedHandle = show(a, 5)->handle();
    windows(a).window(5)->close();
    ParamEditorWindow *other = show(b, 5);
    EXPECT_NE(other->handle(), closedHandle);
    master->SetWindow(closedHandle);
    EXPECT_EQ(master->CurrentSet(), master->numberOf(b)) << "a closed window's handle is forgotten";
}

TEST_F(Coordinator, ClosingASetByNameClosesThatSetWhateverIsCurrent)
{
    clsParameters *a = openSet("RN700-MV481", "A");
    clsParameters *b = openSet("RN700-MV481", "B");
    show(a, 1);
    master->makeCurrent(a);
    master->DeleteSet(b);
    EXPECT_EQ(master->SetCount(), 1);
    EXPECT_EQ(master->set(1), a);
    EXPECT_TRUE(a->WinState(0));
    EXPECT_TRUE(a->WinState(1));
    EXPECT_FALSE(b->WinState(0));
}

TEST_F(Coordinator, AnAbandonedExitLeavesNoClosingMarks)
{
    clsParameters *a = openSet("RN700-MV481", "A");
    show(a, 2);
    // The exit check asks every window before any closes; the last one asked raises the mark.
    windows(a).window(0)->Form_QueryUnload();
    windows(a).window(2)->Form_QueryUnload();
    EXPECT_TRUE(a->fkillkill);
    // Has to take back both the mark on the set and the marks on its single windows, as either one
    // would outlast the exit that was given up.
    master->AbandonExit();
    EXPECT_FALSE(a->fkillkill);
    EXPECT_FALSE(a->DeleteWindow(0));
    EXPECT_TRUE(a->IsMyFormShown);

    windows(a).window(2)->close();
    EXPECT_EQ(master->SetCount(), 1) << "closing one of two windows keeps the set";
}

TEST_F(Coordinator, ShowMyFormMakesTheSetCurrentAndFocusesInOrder)
{
    clsParameters *a = openSet("RN700-MV481", "A");
    openSet("RN700-MV481", "B");
    show(a, 1);
    show(a, 2);
    // With window 0 gone the choice lies between 1 and 2, and 2 wins despite its higher id.
    windows(a).window(0)->close();
    master->setCurrentSet(2);
    ASSERT_TRUE(windows(a).ShowMyForm());
    EXPECT_EQ(master->CurrentSet(), master->numberOf(a));
    EXPECT_EQ(master->CurrentWindow(), 2) << "the machine window comes before feed rate";
}

TEST_F(Coordinator, CaptionsAndNodeTextFollowTheTitle)
{
    clsParameters *a = openSet("RN700-MV481", "Parameters");
    a->sMyMCsNodeKey = QStringLiteral("unit1");
    a->ParametersNodeKey = QStringLiteral("params1");
    host.nodes.insert(QStringLiteral("unit1"), QStringLiteral("MC Unit 1"));
    EXPECT_EQ(windows(a).captionOf(2), QStringLiteral("MC Unit 1: Parameters Machine Parameters"));
    // An empty node text drops the whole prefix, colon included. captionOf builds the caption from
    // the id, so windows 2 and 5 need not be open here.
    host.nodes.insert(QStringLiteral("unit1"), QString());
    EXPECT_EQ(windows(a).captionOf(5), QStringLiteral("Parameters Servo Parameters"));

    show(a, 3);
    a->setTitle(QStringLiteral("Other"));
    // ResetCaptions carries the new title to the open windows, the tree node and the navigator's
    // list together.
    windows(a).ResetCaptions();
    EXPECT_EQ(windows(a).window(3)->windowTitle(), QStringLiteral("Other Coordinate Parameters"));
    EXPECT_EQ(host.nodes.value(QStringLiteral("params1")), QStringLiteral("Other"));
    EXPECT_EQ(tool(kSetCombo)->comboItems(), QStringList({"Other"}));
}

TEST_F(Coordinator, ACancelledModelQuestionOpensNothing)
{
    auto set = std::make_unique<clsParameters>();
    // An empty optional stands for the cancelled question; Edit must then return before it creates
    // any parameter groups.
    host.chosenModel.reset();
    EXPECT_FALSE(master->windowsOf(*set).Edit());
    EXPECT_FALSE(set->WinState(0));
    EXPECT_FALSE(set->hasGroups());

    host.chosenModel = QStringLiteral("T310K-MV281");
    EXPECT_TRUE(master->windowsOf(*set).Edit());
    EXPECT_EQ(set->MCType(), QStringLiteral("T310K-MV281"));
    EXPECT_TRUE(set->WinState(0));
    // The unique_ptr frees the set when the test ends, so the set is registered and deleted first,
    // which closes its open window while the set still exists.
    master->Register(set.get());
    master->DeleteSet(set.get());
}

} // namespace
} // namespace velumo::testing
