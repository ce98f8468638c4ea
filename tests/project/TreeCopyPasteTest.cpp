/*
 * Checks copying and pasting of tree nodes, and the closing of open document windows with their
 * texts handed back. CopyMyNode fills the project's obCutOrCopied memory from the node key, and
 * PasteMyNode puts a new object from it under a unit or job, then selects the new node. The memory
 * survives a paste, so one copy can be pasted several times. The later tests use the same fixture
 * under a second name and check CloseMyWindowsAndUpdateMe and the renumbering of open parameter
 * sets.
 */
#include "core/ProgramValues.h"
#include "project/CurrentProgram.h"
#include "tests/project/TreeFixture.h"
#include "tests/support/ScriptedPrompts.h"

using namespace velumo;
using namespace velumo::testing;

namespace {

class TreeCopyPaste : public TreeFixture
{
protected:
    void SetUp() override
    {
        TreeFixture::SetUp();
        project.SetTree(tree, 1);
        // Building comes first and the flag is cleared afterwards, so a true value later can only
        // come from the test's own steps.
        Trnx::values().bProjectChanged = false;
    }
    void TearDown() override
    {
        // The base fixture clears the current PLC and unit but not the current program, which
        // would otherwise stay set for the next test.
        setObCurrentProgram(nullptr);
        TreeFixture::TearDown();
    }
    bool memoryEmpty() const
    {
        // The memory is a variant, and monostate is its state with nothing copied.
        return std::holds_alternative<std::monostate>(project.obCutOrCopied);
    }
    ScriptedPrompts user;
};

TEST_F(TreeCopyPaste, OnlyProgramsAndPositionTablesAreCopied)
{
    project.CopyMyNode(tree, "P1M1G1#GCO");
    EXPECT_FALSE(memoryEmpty());
    // The first key shows that a node which cannot be copied also throws away the program copied
    // before it. The other keys start from an empty memory and show that they put nothing in.
    for (const char *key : {"P1#PLC", "P1M1#MC", "P1M1#PAR", "SJ1#JOB", "S#SCR"}) {
        project.CopyMyNode(tree, key);
        EXPECT_TRUE(memoryEmpty()) << key;
    }
    project.PasteMyNode(tree, "P1M2#MC");
    EXPECT_EQ(bare->colMCPrograms.Count(), 0);
}

TEST_F(TreeCopyPaste, PastedProgramsTakeTheNextIdsAndTheUnitsModel)
{
    // The source gets a different model on purpose. FakeProgram::CopyMe carries it along, so
    // RN700-MV481 below proves that the paste replaced it with the unit's model.
    cut->setSMCType("T310K-MV281");
    project.CopyMyNode(tree, "P1M1G1#GCO");
    for (int i = 0; i < 3; ++i)
        project.PasteMyNode(tree, "P1M1#MC");
    ASSERT_EQ(spindle->colMCPrograms.Count(), 5);
    for (int id = 3; id <= 5; ++id) {
        const auto program = spindle->colMCPrograms.item(QString::number(id));
        ASSERT_NE(program, nullptr);
        // The unit held programs 1 and 2, so three pastes give 3, 4 and 5. Differing ids also
        // prove separate objects: one shared copy would show its last id under all three keys.
        EXPECT_EQ(program->GCodeProgramId(), id);
        EXPECT_EQ(program->sMCType(), "RN700-MV481");
        EXPECT_NE(program, cut);
    }
    EXPECT_EQ(tree.SelectedKey(), "P1M1G5#GCO");
    EXPECT_TRUE(Trnx::values().bProjectChanged);

    project.PasteMyNode(tree, "SJ2#JOB");
    ASSERT_EQ(job7->colMCPrograms.Count(), 1);
    // The same copy takes LQ5W-MV481 under a job, and its id starts at 1 because the job was
    // empty.
    EXPECT_EQ(job7->colMCPrograms.item("1")->sMCType(), "LQ5W-MV481");
}

TEST_F(TreeCopyPaste, PastingOnAnythingButAUnitOrJobDoesNothing)
{
    project.CopyMyNode(tree, "P1M1G1#GCO");
    for (const char *key : {"P1#PLC", "P1M1#PAR", "P1M1#POS", "P1M1G2#GCO", "S#SCR", "S#INT",
                            "S#JBS", "1#/lines/Main.mci"}) {
        project.PasteMyNode(tree, key);
    }
    EXPECT_EQ(spindle->colMCPrograms.Count(), 2);
    EXPECT_FALSE(Trnx::values().bProjectChanged);
}

TEST_F(TreeCopyPaste, PositionsAskBeforeTheyReplaceATable)
{
    project.CopyMyNode(tree, "P1M1#POS");
    project.PasteMyNode(tree, "P1M2#MC"); // no table yet: no question
    EXPECT_TRUE(user.messages().isEmpty());
    ASSERT_NE(bare->obMCPositionData(), nullptr);
    EXPECT_EQ(tree.SelectedKey(), "P1M2#POS");

    const auto before = bare->obMCPositionData();
    // The answer is queued before the paste, since the question is asked and answered inside that
    // call.
    user.answer(MsgAnswer::No);
    project.PasteMyNode(tree, "P1M2#MC");
    EXPECT_EQ(bare->obMCPositionData(), before);
    EXPECT_TRUE(tree.contains("P1M2#POS"));

    user.answer(MsgAnswer::Yes);
    // This works without a new copy, so answering No left the memory filled.
    project.PasteMyNode(tree, "P1M2#MC");
    EXPECT_NE(bare->obMCPositionData(), before);
    EXPECT_EQ(user.messages().last(), "Do you wish to overwrite the existing position file ?");
}

TEST_F(TreeCopyPaste, ACutProgramSurvivesItsRemoval)
{
    project.CopyMyNode(tree, "P1M1G1#GCO");
    tree.setSelectedKey("P1M1G1#GCO");
    // After the removal Drill takes number 1 in this unit. Pasting Cut therefore shows that the
    // memory holds the program itself and not the key it was copied from.
    project.TrimTree(tree, "P1M1G1#GCO", true);
    project.PasteMyNode(tree, "P1M2#MC");
    ASSERT_EQ(bare->colMCPrograms.Count(), 1);
    EXPECT_EQ(bare->colMCPrograms.item("1")->sTitle(), "Cut");
}

TEST_F(TreeCopyPaste, ACopyOfAnOpenProgramHoldsTheEditorsText)
{
    cut->shown = true;
    // FakeProgram::CopyMe copies code and not editorText, so the text arrives in the paste only if
    // CopyMyNode first has the open program take over its editor's text.
    cut->editorText = "G01 X10";
    project.CopyMyNode(tree, "P1M1G1#GCO");
    project.PasteMyNode(tree, "P1M2#MC");
    EXPECT_EQ(bare->colMCPrograms.item("1")->sCode(), "G01 X10");
}

using ProjectWindowsClose = TreeCopyPaste;

TEST_F(ProjectWindowsClose, EveryOpenProgramGivesItsTextBackAndTheCurrentObjectsGo)
{
    auto drill = std::static_pointer_cast<FakeProgram>(spindle->colMCPrograms.item("2"));
    drill->shown = true;
    drill->editorText = "unsaved";
    jobProgram->shown = true;
    jobProgram->editorText = "job text";
    static_cast<FakeParameters *>(spindle->obMCParameter().get())->dirty = true;
    setObCurrentPLC(press);
    setObCurrentMC(spindle);
    setObCurrentProgram(cut);
    project.CloseMyWindowsAndUpdateMe();
    // The order matters here: CloseMyForm clears shown, and UpdateMyGCodeClass does nothing once
    // shown is false, so the text must be fetched before the window closes.
    EXPECT_EQ(drill->code, "unsaved");
    EXPECT_EQ(drill->closed, 1);
    EXPECT_EQ(jobProgram->code, "job text");
    EXPECT_TRUE(Trnx::values().bProjectChanged);
    EXPECT_EQ(obCurrentProgram(), nullptr);
    EXPECT_NE(obCurrentPLC(), press);
    EXPECT_FALSE(isCurrentMC(spindle.get()));
}

TEST_F(ProjectWindowsClose, AFailedHandBackDoesNotLeaveWindowsOpen)
{
    auto drill = std::static_pointer_cast<FakeProgram>(spindle->colMCPrograms.item("2"));
    drill->shown = true;
    // PLC 1 has no unit 9, so this program cannot be handed back. The other windows must still
    // close and the current program must still be let go.
    cut->MyMCNumber = "9"; // the current program names no place
    setObCurrentProgram(cut);
    project.CloseMyWindowsAndUpdateMe();
    EXPECT_EQ(drill->closed, 1);
    EXPECT_EQ(obCurrentProgram(), nullptr);
}

TEST_F(ProjectWindowsClose, AMovedSetTakesItsNewCoordinatorNumber)
{
    std::vector<std::shared_ptr<FakeParameters>> sets;
    for (int key : {1, 5, 3}) {
        auto unit = makeUnit(int(press2->colMCunit.Count() + 1), "LQ5W-MV481", "", "0");
        auto set = std::make_shared<FakeParameters>("S");
        set->shown = true;
        // The units are numbered 1, 2 and 3 while their sets carry keys 1, 5 and 3, so the middle
        // set can be found by its old key and not by its unit's position.
        set->iParamClassKey = qint16(key);
        unit->setObMCParameter(set);
        press2->colMCunit.Add(unit, QString::number(unit->MCid));
        sets.push_back(set);
    }
    // The new number comes first and the old one second: the open set with key 5 becomes 2, and
    // the others keep theirs.
    project.UpdateOpenParamObClassMasterID(2, 5);
    EXPECT_EQ(sets[0]->iParamClassKey, 1);
    EXPECT_EQ(sets[1]->iParamClassKey, 2);
    EXPECT_EQ(sets[2]->iParamClassKey, 3);
    // A set that is not shown is passed over, so key 3 does not become 4.
    sets[2]->shown = false;
    project.UpdateOpenParamObClassMasterID(4, 3);
    EXPECT_EQ(sets[2]->iParamClassKey, 3);
}

} // namespace
