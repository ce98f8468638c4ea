/*
 * Checks what TrimTree removes behind a node, how the remaining objects are renumbered, and how
 * expanded states survive a rebuild. SetUp builds the full tree, and the trim helper selects a
 * node before removing it, as the record of expanded states depends on the selection. Units,
 * programs and jobs are renumbered within TrimTree, while PLCs keep a gap until
 * ReOrganisePLCCollection runs. The states come back through SetTree followed by
 * SetPLCExpandedNodes. The current unit and program are shared state outside the fixture and are
 * cleared after a test.
 */
#include "core/ProgramValues.h"
#include "project/CurrentProgram.h"
#include "tests/project/TreeFixture.h"
#include "tests/support/ScriptedPrompts.h"

using namespace velumo;
using namespace velumo::testing;

namespace {

class TreeEdit : public TreeFixture
{
protected:
    void SetUp() override
    {
        TreeFixture::SetUp();
        project.SetTree(tree, 1);
        Trnx::values().bProjectChanged = false;
    }
    void TearDown() override
    {
        setObCurrentProgram(nullptr);
        TreeFixture::TearDown();
    }
    void trim(const QString &key, bool closeForms = true)
    {
        // TrimTree gets the key as an argument, but the PLC marked as deleted in the expanded
        // record is the selected one, so both must name the same node.
        tree.setSelectedKey(key);
        project.TrimTree(tree, key, closeForms);
    }
    ScriptedPrompts user;
};

TEST_F(TreeEdit, NodesThatStandForNothingRemovable)
{
    for (const char *key : {"1#/lines/Main.mci", "S#INT", "S#JBS"}) {
        trim(key);
        // The full build in SetUp left TreeChanged true. A false value therefore shows that
        // TrimTree resets it when it removes nothing.
        EXPECT_FALSE(project.TreeChanged) << key;
        EXPECT_TRUE(tree.contains(key)) << key;
    }
}

TEST_F(TreeEdit, APlcGoesWithWhatIsCurrentInIt)
{
    setObCurrentMC(spindle);
    setObCurrentProgram(cut);
    trim("P1#PLC");
    EXPECT_TRUE(project.TreeChanged);
    EXPECT_FALSE(tree.contains("P1M1#MC"));
    // Key 1 stays vacant here; the other PLCs do not move up until ReOrganisePLCCollection is
    // called.
    EXPECT_EQ(project.colPLCs().item("1"), nullptr);
    EXPECT_FALSE(isCurrentMC(spindle.get()));
    EXPECT_EQ(obCurrentProgram(), nullptr);
}

TEST_F(TreeEdit, TheNodesOwnPlcGoesWhateverIsCurrent)
{
    setObCurrentPLC(press2); // an application that stopped early left another PLC current
    trim("P1#PLC");
    EXPECT_EQ(project.colPLCs().item("1"), nullptr);
    EXPECT_EQ(project.colPLCs().item("2"), press2);
}

TEST_F(TreeEdit, PlcsAreNumberedAgainWithTheirLinkRows)
{
    // The count is set before ReDimArray1, and the rows are filled after it. Rows run from 1 and
    // match the PLC ids.
    project.PLCCount = 3;
    project.ReDimArray1();
    for (int row = 1; row <= 3; ++row)
        project.PLCCorvane.setCell(row, 3, QStringLiteral("config %1").arg(row));
    trim("P2#PLC");
    project.ReOrganisePLCCollection();
    // Oven moves from 3 to 2 and its row moves with it, so row 2 now reads config 3. If the ids
    // moved alone, Oven would be paired with the settings of the removed PLC.
    EXPECT_EQ(project.colPLCs().item("2"), oven);
    EXPECT_EQ(oven->PLCid, 2);
    EXPECT_EQ(project.PLCCorvane.cell(2, 3), "config 3");
    EXPECT_EQ(project.PLCCorvane.lastRow(), 2);
    EXPECT_EQ(project.PLCCount, 2);

    TreeClass empty;
    // A stale count without PLCs must fall to 0 and leave no rows.
    empty.PLCCount = 4;
    empty.ReOrganisePLCCollection();
    EXPECT_EQ(empty.PLCCount, 0);
    EXPECT_EQ(empty.PLCCorvane.lastRow(), 0);
}

TEST_F(TreeEdit, AUnitGoesAndItsPlcNumbersTheRest)
{
    setObCurrentMC(spindle);
    trim("P1M1#MC");
    EXPECT_TRUE(project.TreeChanged);
    EXPECT_EQ(press->colMCunit.Count(), 1);
    // The collection key and MCid change together, from 2 to 1, without a separate call as PLCs
    // need.
    EXPECT_EQ(press->colMCunit.item("1"), bare);
    EXPECT_EQ(bare->MCid, 1);
    EXPECT_FALSE(isCurrentMC(spindle.get()));
}

TEST_F(TreeEdit, TheSuiteTargetUnitOfALinkedProjectStays)
{
    // Both conditions are needed for the refusal: the flag on the unit and a linked shell. With
    // the flag unchanged and the link off, the same removal goes through.
    spindle->bHalvon = true;
    recorder.linked = true;
    trim("P1M1#MC");
    EXPECT_FALSE(project.TreeChanged);
    EXPECT_TRUE(tree.contains("P1M1#MC"));
    recorder.linked = false;
    trim("P1M1#MC");
    EXPECT_TRUE(project.TreeChanged);
}

TEST_F(TreeEdit, ADocumentOfAUnitThatCannotGoBackIsStillRemovedWithAWarning)
{
    // No PLC 9 exists, so the unit cannot be handed back after losing its set. That failure gives
    // the warning, yet node and set are gone.
    spindle->MCsPLCnumber = "9";
    user.answer(MsgAnswer::Ok);
    trim("P1M1#PAR");
    EXPECT_EQ(user.messages(), QStringList({"MC File not deleted"}));
    EXPECT_FALSE(tree.contains("P1M1#PAR"));
    EXPECT_EQ(spindle->obMCParameter(), nullptr);
    spindle->MCsPLCnumber = "1";
    trim("P1M1#POS");
    EXPECT_EQ(spindle->obMCPositionData(), nullptr);
    // Still the one message from before: with the right PLC number restored, removing the table
    // asks and warns of nothing.
    EXPECT_EQ(user.messages().size(), 1);
}

TEST_F(TreeEdit, ProgramsLeftAreNumberedAgain)
{
    cut->shown = true;
    trim("P1M1G1#GCO", false);
    EXPECT_EQ(cut->closed, 0); // a move keeps the windows open
    ASSERT_EQ(spindle->colMCPrograms.Count(), 1);
    EXPECT_EQ(spindle->colMCPrograms.item("1")->sTitle(), "Drill");

    auto second = addProgram(job12->colMCPrograms, "Second");
    // The added program needs a rebuild to get its node SJ1G2#GCO before its neighbour is removed.
    project.SetTree(tree, 1);
    trim("SJ1G1#GCO");
    EXPECT_EQ(second->GCodeProgramId(), 1);
    // The node is given a new key along with the program's new id, so G1 still exists in the tree
    // but now stands for Second, and G2 is gone.
    EXPECT_EQ(second->GCodeNodeKey, "SJ1G1#GCO");
    EXPECT_TRUE(tree.contains("SJ1G1#GCO"));
    EXPECT_FALSE(tree.contains("SJ1G2#GCO"));
}

TEST_F(TreeEdit, AJobGoesWithItsCurrentProgram)
{
    setObCurrentProgram(jobProgram);
    trim("SJ1#JOB");
    EXPECT_TRUE(project.TreeChanged);
    EXPECT_EQ(obCurrentProgram(), nullptr);
    ASSERT_EQ(project.obScript()->colJobs.Count(), 1);
    // The build in SetUp had already moved job7 from 3 to 2 by dropping job 10001; this removal
    // moves it on to 1.
    EXPECT_EQ(job7->JobID, 1);
}

TEST_F(TreeEdit, TheScriptGoesWithItsBranch)
{
    setObCurrentProgram(cut);
    trim("S#SCR");
    EXPECT_EQ(project.obScript(), nullptr);
    EXPECT_FALSE(tree.contains("SJ1#JOB"));
    EXPECT_EQ(obCurrentProgram(), cut) << "a unit's program is no part of the script";
}

TEST_F(TreeEdit, TheScriptGoesWithItsCurrentJobProgram)
{
    // Left current, the program would be handed back into the job of that number of the next
    // script, over that job's own program.
    setObCurrentProgram(jobProgram);
    trim("S#SCR");
    EXPECT_EQ(obCurrentProgram(), nullptr);
}

TEST_F(TreeEdit, ExpandedStatesSurviveTheRemovalOfTheSelectedPlc)
{
    tree.setExpanded("P1#PLC", false);
    tree.setExpanded("P3#PLC", true);
    trim("P2#PLC");
    // TrimTree made the record itself. Entry k belongs to PLC k and entry 0 to none of them, so
    // three PLCs give four entries.
    ASSERT_EQ(project.fPLCNodeExpanded.size(), 4u);
    EXPECT_TRUE(project.fPLCNodeExpanded[2].deleted);
    // Renumbering and rebuilding must come before the states are restored. The entry marked
    // deleted is skipped, so the state of former PLC 3 lands on the new P2.
    project.ReOrganisePLCCollection();
    project.SetTree(tree, 1);
    project.SetPLCExpandedNodes(tree);
    EXPECT_TRUE(tree.node("1#/lines/Main.mci")->expanded);
    EXPECT_FALSE(tree.node("P1#PLC")->expanded);
    EXPECT_TRUE(tree.node("P2#PLC")->expanded); // the former third
    // Restoring uses the record up and leaves just entry 0, so the states have to be recorded
    // again before another rebuild.
    EXPECT_EQ(project.fPLCNodeExpanded.size(), 1u);
}

TEST_F(TreeEdit, APlcAddedAfterTheRecordOpensAndNoSelectionMarksEveryPlc)
{
    // With a unit selected, no PLC counts as about to be removed.
    tree.setSelectedKey("P1M1#MC");
    project.FillPLCNodeExpandedArray(tree);
    for (size_t k = 1; k < project.fPLCNodeExpanded.size(); ++k)
        EXPECT_FALSE(project.fPLCNodeExpanded[k].deleted);
    // The record covers three PLCs, so the fourth has no entry and opens, while P1 keeps its
    // recorded closed state.
    project.colPLCs().Add(makePLC(4, "RN700", "New"), "4");
    project.SetTree(tree, 1);
    project.SetPLCExpandedNodes(tree);
    EXPECT_TRUE(tree.node("P4#PLC")->expanded);
    EXPECT_FALSE(tree.node("P1#PLC")->expanded);

    tree.setSelectedKey({});
    project.FillPLCNodeExpandedArray(tree);
    for (size_t k = 1; k < project.fPLCNodeExpanded.size(); ++k)
        EXPECT_TRUE(project.fPLCNodeExpanded[k].deleted);
}

TEST_F(TreeEdit, JobNodesKeepTheirStatesAcrossARebuild)
{
    tree.setExpanded("S#SCR", true);
    tree.setExpanded("SJ1#JOB", false);
    tree.setExpanded("SJ2#JOB", true);
    tree.setSelectedKey("P1#PLC");
    project.FillPLCNodeExpandedArray(tree);
    project.SetTree(tree, 1);
    project.SetPLCExpandedNodes(tree);
    EXPECT_TRUE(tree.node("S#SCR")->expanded);
    // Left untouched by this test, so it must come back closed even though its parent is open.
    EXPECT_FALSE(tree.node("S#JBS")->expanded);
    EXPECT_FALSE(tree.node("SJ1#JOB")->expanded);
    EXPECT_TRUE(tree.node("SJ2#JOB")->expanded);
}

} // namespace

namespace {

// Counts DeleteSet calls in place of the real coordinator, so a test can tell whether a current
// set was closed.
class CountingCoordinator : public IParamsMaster
{
public:
    int deleted = 0;
    void DeleteSet() override { ++deleted; }
};

// A set flagged as shown whose windows never opened (its model choice was cancelled) must not
// make the coordinator close its current set, which belongs to another unit.
TEST_F(TreeEdit, RemovingASetWithoutWindowsClosesNoOtherSet)
{
    CountingCoordinator coordinator;
    setParamsMaster(&coordinator);
    auto *set = static_cast<FakeParameters *>(spindle->obMCParameter().get());
    // windowsOpen stays false, so the fake's ShowMyForm turns shown off again. That is how the
    // removal learns that there is no window to close.
    set->shown = true;
    trim("P1M1#PAR");
    EXPECT_EQ(coordinator.deleted, 0);

    spindle->setObMCParameter(std::make_shared<FakeParameters>("Open"));
    project.SetTree(tree, 1);
    // Fetched anew from the unit, because the earlier raw pointer belonged to the set removed
    // above.
    auto *open = static_cast<FakeParameters *>(spindle->obMCParameter().get());
    open->shown = open->windowsOpen = true;
    trim("P1M1#PAR");
    EXPECT_EQ(coordinator.deleted, 1);
    // The coordinator is a local object registered by address, so it must be unregistered before
    // it goes out of scope.
    setParamsMaster(nullptr);
}

} // namespace
