/*
 * Checks how TreeClass turns PLCs, units, documents and the script into keyed nodes, and what a
 * build writes back into those objects. A test first adjusts the fixture's project, then calls
 * SetTree, SetDefaultTree or one of the Add methods, and reads the tree, the objects and the link
 * calls kept by the recorder. SetTree takes 1 for a full build with its own root and 2 for a build
 * under the root left by SetDefaultTree. A key joins the owners' numbers with a kind, so
 * P1M1G2#GCO is program 2 of unit 1 in PLC 1.
 */
#include "comms/CommsClass.h"
#include "tests/project/TreeFixture.h"

using namespace velumo;
using namespace velumo::testing;

namespace {

using TreeBuild = TreeFixture;

TEST_F(TreeBuild, FullBuildGivesEveryNodeItsKeyTextImageParentAndTag)
{
    project.SetTree(tree, 1);
    // The last field of a row is the tag, or - where a node has none. A PLC's tag is made from its
    // name and not from its text: the second PLC titled Press shows Press1 but carries P2#LQ5. Job
    // number 12 is padded to five digits, and 10001 gets no row.
    const QStringList expected{
            "1#/lines/Main.mci|Main.mci|1||1#Main.mci",
            "P1#PLC|Press|2|1#/lines/Main.mci|P1#RN700",
            "P1M1#MC|Spindle|3|P1#PLC|P1M1#Spindle",
            "P1M1#PAR|Set A|4|P1M1#MC|P1M1#Set A",
            "P1M1#POS|Table|6|P1M1#MC|P1M1#Table",
            "P1M1G1#GCO|Cut|5|P1M1#MC|P1M1G1#Cut",
            "P1M1G2#GCO|Drill|5|P1M1#MC|P1M1G2#Drill",
            "P1M2#MC|MC|3|P1#PLC|P1M2#MC",
            "P2#PLC|Press1|2|1#/lines/Main.mci|P2#LQ5",
            "P3#PLC|Oven|2|1#/lines/Main.mci|P3#Oven",
            "S#SCR|Script|9|1#/lines/Main.mci|-",
            "S#INT|Interval (s): 5|11|S#SCR|-",
            "S#JBS|Jobs|10|S#SCR|-",
            "SJ1#JOB|00012|10|S#JBS|-",
            "SJ1#POS|Job table|6|SJ1#JOB|SJ1#Job table",
            "SJ1G1#GCO|Feed|5|SJ1#JOB|SJ1G1#Feed",
            "SJ2#JOB|00007|10|S#JBS|-",
    };
    EXPECT_EQ(nodeList(), expected);
    EXPECT_TRUE(project.TreeChanged);
    // A full build leaves nothing selected, unlike the partial build, which selects the root.
    EXPECT_EQ(tree.SelectedKey(), "");
}

TEST_F(TreeBuild, EveryObjectLearnsWhereItHangs)
{
    project.SetTree(tree, 1);
    EXPECT_EQ(press2->PLCNodeName, "Press"); // without the number the node shows
    EXPECT_EQ(spindle->MCNodeKey, "P1M1#MC");
    EXPECT_EQ(bare->MCNodeName, "MC");
    EXPECT_EQ(bare->MCsPLCnumber, "1");
    const auto set = spindle->obMCParameter();
    EXPECT_EQ(set->ParametersNodeKey, "P1M1#PAR");
    EXPECT_EQ(set->MyPLCNumber, "1");
    EXPECT_EQ(set->MyMCNumber, "1");
    EXPECT_EQ(set->sMyMCsNodeKey, "P1M1#MC");
    EXPECT_EQ(spindle->obMCPositionData()->sMyParentsNodeKey, "P1M1#MC");
    EXPECT_EQ(cut->GCodeNodeKey, "P1M1G1#GCO");
    EXPECT_EQ(cut->MyMCNumber, "1");
    EXPECT_EQ(jobProgram->MyJobNumber, "1");
    // A program under a job carries the job's number and leaves the parent key empty, while
    // documents under a unit get the unit's key.
    EXPECT_EQ(jobProgram->sMyParentsNodeKey, "");
    EXPECT_EQ(job7->jobnode, "SJ2#JOB");
    EXPECT_EQ(project.obScript()->JobSNode, "S#JBS");
}

TEST_F(TreeBuild, JobsOutOfRangeLeaveTheScriptAndTheRestAreNumberedAgain)
{
    project.SetTree(tree, 1);
    const auto &jobs = project.obScript()->colJobs;
    ASSERT_EQ(jobs.Count(), 2);
    // The fixture adds job7 third, after numbers 12 and 10001. The build drops 10001, so job7
    // moves from JobID 3 to 2, and its collection key and node key must move with it or a lookup
    // would miss it.
    EXPECT_EQ(jobs.item("2"), job7);
    EXPECT_EQ(job7->JobID, 2);
    // the lookups find the job under its node again
    std::shared_ptr<clsJobs> found;
    ASSERT_TRUE(project.fExtractObjectType(found, job7->jobnode));
    EXPECT_EQ(found, job7);
}

TEST_F(TreeBuild, EachPlcGoesToTheLinkUnlessTheCallerSaysNot)
{
    project.SetTree(tree, 1);
    EXPECT_EQ(recorder.setPLCKeys, QStringList({"P1#PLC", "P2#PLC", "P3#PLC"}));
    EXPECT_EQ(commsClass().Title, ""); // the last PLC's settings
    // makePLC gives PLC 3 the port text Port4, so a 4 here means the third PLC's settings were the
    // last to be taken over.
    EXPECT_EQ(commsClass().PortNo, 4);
    // Emptied so that the second build is judged by its own calls and not by the three keys
    // already recorded.
    recorder.setPLCKeys.clear();
    project.SetTree(tree, 1, true);
    EXPECT_TRUE(recorder.setPLCKeys.isEmpty());
    EXPECT_EQ(commsClass().PortNo, 4);
}

TEST_F(TreeBuild, NumberingLooksAtEachOtherPlcNodeOnce)
{
    // Oven clashes with the text of P2 and becomes Press1, although P1 already shows Press1. A
    // numbered text is not compared again with the nodes passed earlier, so two nodes can end with
    // the same text; the keys still tell them apart.
    press->PLCtitle = "PLCtPress1";
    oven->PLCtitle = "PLCtPress";
    project.SetTree(tree, 1);
    EXPECT_EQ(tree.node("P1#PLC")->text, "Press1");
    EXPECT_EQ(tree.node("P2#PLC")->text, "Press");
    EXPECT_EQ(tree.node("P3#PLC")->text, "Press1");
}

TEST_F(TreeBuild, TitleGivesTheRootTextAndAPlcWithoutNameShowsItsId)
{
    project.ProjTitle = "Line 3";
    // With just the prefix left and a blank title, neither name nor title gives a text, so the
    // node falls back to PLCid 3.
    oven->PLCname = "PLCn";
    project.setObScript(nullptr);
    project.SetTree(tree, 1);
    EXPECT_EQ(tree.node("1#/lines/Main.mci")->text, "Line 3");
    EXPECT_EQ(tree.node("P3#PLC")->text, "3");
    EXPECT_FALSE(tree.contains("S#SCR"));
}

TEST_F(TreeBuild, PartialBuildAddsBranchesUnderTheDefaultRootAndSelectsIt)
{
    // SetDefaultTree has to come first: it makes the root 1# under which mode 2 hangs the PLCs.
    // That root has no project file in its key and no tag.
    project.SetDefaultTree(tree);
    ASSERT_EQ(tree.Count(), 1);
    EXPECT_EQ(tree.firstKey(), "1#");
    EXPECT_TRUE(tree.node("1#")->text.startsWith("New Project on "));
    EXPECT_FALSE(tree.node("1#")->tag.has_value());
    project.SetTree(tree, 2);
    EXPECT_EQ(tree.SelectedKey(), "1#");
    EXPECT_EQ(tree.parentOf("P2#PLC"), "1#");
    EXPECT_EQ(tree.node("P2#PLC")->text, "Press"); // no numbering in a partial build
    EXPECT_TRUE(recorder.setPLCKeys.isEmpty());
}

TEST_F(TreeBuild, AddingBranchesToABuiltTree)
{
    project.setObScript(nullptr);
    project.SetTree(tree, 1);
    auto unit = makeUnit(3, "RN700-MV481", "", "07");
    unit->setObMCParameter(std::make_shared<FakeParameters>(""));
    addProgram(unit->colMCPrograms, "One");
    // The unit joins the collection before its branch is added; AddMCToTree then fills in the
    // number of the PLC passed to it, as the check of MCsPLCnumber shows.
    press->colMCunit.Add(unit, "3");
    project.TreeChanged = false;
    project.AddMCToTree(tree, *unit, *press);
    EXPECT_TRUE(project.TreeChanged);
    EXPECT_EQ(tree.children("P1M3#MC"), QStringList({"P1M3#PAR", "P1M3G1#GCO"}));
    EXPECT_EQ(tree.node("P1M3#PAR")->text, ""); // an untitled set shows an empty text
    EXPECT_EQ(unit->MCsPLCnumber, "1");

    auto plc = makePLC(4, "T310K", "");
    project.colPLCs().Add(plc, "4");
    project.AddPLCToTree(tree, *plc);
    // The image follows the PLC's model: T310K gets 13, where the PLCs of the full build above got
    // 2.
    EXPECT_EQ(tree.node("P4#PLC")->image, 13);
    EXPECT_EQ(tree.node("P4#PLC")->text, "T310K");

    auto script = std::make_shared<clsScript>();
    script->sTitle = "";
    script->Interval = 0;
    auto job = addJob(*script, 3);
    auto program = addProgram(job->colMCPrograms, "Job prog");
    program->setSMCType("T310K-MV281");
    // AddScriptToTree takes just the tree and reads the script from the project, so the script
    // must be set before the call.
    project.setObScript(script);
    project.AddScriptToTree(tree);
    EXPECT_EQ(tree.node("S#SCR")->text, "Script");
    EXPECT_EQ(tree.node("S#INT")->text, "Interval (s): 0");
    EXPECT_TRUE(tree.node("S#SCR")->expanded);
    EXPECT_TRUE(tree.node("SJ1#JOB")->expanded);
    EXPECT_FALSE(tree.node("S#INT")->expanded);
    EXPECT_EQ(program->sMCType(), "T310K-MV281"); // the branch keeps the program's model

    auto pasted = std::make_shared<FakeProgram>(2, "Pasted");
    job->colMCPrograms.Add(pasted, "2");
    project.AddGCodeToTree(tree, *job, *pasted);
    // AddGCodeToTree gives a job's program the model LQ5W-MV481, whereas AddScriptToTree above
    // left the model of an existing program alone.
    EXPECT_EQ(pasted->sMCType(), "LQ5W-MV481");
    EXPECT_EQ(pasted->MyJobNumber, "1");
    EXPECT_EQ(tree.parentOf("SJ1G2#GCO"), "SJ1#JOB");
}

} // namespace
