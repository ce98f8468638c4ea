#include "platform/StringTable.h"
#include "tests/project/ui/TreeWindowFixture.h"

using namespace velumo;
using namespace velumo::testing;

namespace {

using ApplyNode = TreeWindowFixture;

struct ToolCase
{
    const char *key;
    const char *enabled; // one letter per tool of nodeTools: E, D, or - (not set: left as was)
};

// The tools each kind of node leaves, over a state where every tool was enabled.
class ToolStates : public ApplyNode, public ::testing::WithParamInterface<ToolCase>
{
};

TEST_P(ToolStates, FollowTheKindOfNode)
{
    const ToolCase &c = GetParam();
    for (MenuTool *tool : host.menus.tools())
        tool->setEnabled(true);
    select(QString::fromLatin1(c.key));
    for (size_t i = 0; i < std::size(nodeTools); ++i) {
        if (c.enabled[i] == '-')
            continue;
        EXPECT_EQ(host.enabled(nodeTools[i]), c.enabled[i] == 'E') << c.key << " " << nodeTools[i];
    }
}

// Remove, NewPLC, NewMC, Properties, Import, Export, NewProgram, NewParameters, NewPositions,
// NewScript, Copy, Cut, Paste, AddFile
INSTANTIATE_TEST_SUITE_P(
        Table, ToolStates,
        ::testing::Values(
                ToolCase{"1#/lines/Main.mci", "DEDEEEDDDEDDD-"},
                ToolCase{"P1#PLC", "EDEEDEDDDDDDD-"}, ToolCase{"P3#PLC", "EDDEDDDDDDDDD-"},
                ToolCase{"P1M1#MC", "EDDEEEEEEDDDE-"}, ToolCase{"P1M2#MC", "EDDEEDEEEDDDE-"},
                ToolCase{"P1M1#PAR", "EDDDDEDDDDDDD-"}, ToolCase{"P1M1G1#GCO", "EDDDDEDDDDEED-"},
                ToolCase{"P1M1#POS", "EDDDDEDDDDEED-"}, ToolCase{"SJ1G1#GCO", "EDDDDEDDDDEED-"},
                ToolCase{"S#SCR", "EDD-D----DDDD-"}, ToolCase{"S#INT", "DDD-D----DDDD-"},
                ToolCase{"S#JBS", "DDD-D----DDDD-"}, ToolCase{"SJ1#JOB", "EDD-D----DDDE-"}));

TEST_F(ApplyNode, MakesTheNodesObjectsCurrent)
{
    select("P1M1G2#GCO");
    EXPECT_EQ(obCurrentPLC(), press);
    EXPECT_TRUE(isCurrentMC(spindle.get()));
    EXPECT_EQ(obCurrentProgram(), spindle->colMCPrograms.item("2"));
    EXPECT_TRUE(Trnx::values().bMCUnitSelected);
    EXPECT_EQ(project.PLCPtr, 1);

    select("P2#PLC");
    EXPECT_EQ(obCurrentPLC(), press2);
    EXPECT_TRUE(isCurrentMC(spindle.get())); // a PLC node leaves the unit
    EXPECT_FALSE(Trnx::values().bMCUnitSelected);
    EXPECT_EQ(project.PLCPtr, 2);

    select("SJ1G1#GCO"); // a job's program leaves the PLC and unit as they are
    EXPECT_EQ(obCurrentPLC(), press2);
    EXPECT_EQ(obCurrentProgram(), jobProgram);
}

TEST_F(ApplyNode, AUnitAlreadyShownOnlyRefreshesTheOnlineMenus)
{
    select("P1M1#PAR");
    ASSERT_EQ(host.shownUnit, 1);
    host.refreshed.clear();
    select("P1M1#MC");
    EXPECT_TRUE(host.refreshed.empty());
    EXPECT_EQ(host.onlineMenus, 1);
    select("P1M1G1#GCO"); // a document shows unit 0, so the unit refreshes fully next time
    host.refreshed.clear();
    select("P1M1#MC");
    EXPECT_EQ(host.refreshed, std::vector<int>({1}));
    EXPECT_EQ(project.MCPtr, 1);
}

TEST_F(ApplyNode, TheUnitAddressFollowsTheModel)
{
    select("P1M1#MC");
    EXPECT_EQ(commsClass().Unit, "05");
    select("P1M1#POS");
    EXPECT_EQ(commsClass().Unit, "05");
    spindle->MCName = "McNat310K-MV281";
    select("P1M1#PAR");
    EXPECT_EQ(commsClass().Unit, "0");
}

TEST_F(ApplyNode, SuiteTargetsCannotBeRemovedAndNewUnitsNeedAKnownModel)
{
    press->PLCHalvon = true;
    select("P1#PLC");
    EXPECT_FALSE(host.enabled("MenuEditRemove"));
    // the project file's path holds "RN", which must not count
    oven->PLCname = "PLCnOven(/home/Learning/RN/Main.mci";
    select("P3#PLC");
    EXPECT_FALSE(host.enabled("MenuEditNewMC"));
    oven->PLCname = "PLCnlq5(/x.mci";
    select("P3#PLC");
    EXPECT_TRUE(host.enabled("MenuEditNewMC"));
    spindle->bHalvon = true;
    select("P1M1#MC");
    EXPECT_FALSE(host.enabled("MenuEditRemove"));
}

TEST_F(ApplyNode, NothingHappensBeforeTheTreeIsReadyOrWhileAMenuShows)
{
    host.ready = false;
    select("P2#PLC");
    EXPECT_NE(obCurrentPLC(), press2);
    EXPECT_TRUE(host.contexts.empty());
    host.ready = true;
    controller->bMenuShowing = true;
    select("P2#PLC");
    EXPECT_NE(obCurrentPLC(), press2);
}

TEST_F(ApplyNode, TheLinksPlcSwitchesOnlyWhileNoCommandIsInFlight)
{
    select("P2#PLC");
    EXPECT_EQ(host.setPLCKeys, QStringList({"P2#PLC"}));
    select("P1M1#MC"); // a unit node does not switch it
    EXPECT_EQ(host.setPLCKeys.size(), 1);
}

TEST_F(ApplyNode, TheScriptNodeSwitchesToTheScriptContext)
{
    select("S#SCR");
    ASSERT_FALSE(host.contexts.empty());
    EXPECT_EQ(host.contexts.back(), 4);
}

TEST_F(ApplyNode, ACaptionViewChangesTheLabelAndTheNodes)
{
    controller->SetTreeCaptions(1);
    EXPECT_TRUE(controller->bFilesView());
    EXPECT_EQ(host.projectLabel, "Files");
    EXPECT_EQ(controller->view()->itemOf("P1M1#MC")->text(0), "MC");
    controller->SetTreeCaptions(0);
    EXPECT_EQ(host.projectLabel, "Project");
    EXPECT_EQ(controller->view()->itemOf("P1M1#MC")->text(0), "Spindle");
    // A language offset that has no texts keeps the heading as it was, in each view.
    setLanguageOffset(14000);
    for (const int view : {1, 0}) {
        controller->SetTreeCaptions(view);
        EXPECT_EQ(host.projectLabel, "Project") << view;
    }
    setLanguageOffset(0);
}

} // namespace
