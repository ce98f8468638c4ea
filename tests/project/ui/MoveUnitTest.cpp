/*
 * Moves MC units between PLCs by dragging their nodes with simulated mouse events, and checks the
 * outcome in the project objects and in the tree. A drop first has to pass the model check; then
 * the unit number must be valid for the target and free there, otherwise the user is asked for
 * another. An accepted move renumbers the unit within its new PLC and gives its nodes new keys,
 * while a refused or cancelled one leaves both PLCs as they were. Prompts are answered by a script
 * that has to be set up before the drag.
 */
#include "tests/project/ui/TreeWindowFixture.h"

using namespace velumo;
using namespace velumo::testing;

namespace {

// A fourth PLC to move units into; its type and units vary per test.
class MoveUnit : public TreeWindowFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first because the new PLC is added to the project it prepares;
        // the rebuild then gives the tree the P4#PLC node that the drags aim at.
        TreeWindowFixture::SetUp();
        target = makePLC(4, "RN700", "Target");
        project.colPLCs().Add(target, "4");
        rebuild();
    }
    // Changes the unit object only. The tree is not rebuilt here, so a caller has to do that
    // afterwards, for example through setTargetType.
    void retype(const std::shared_ptr<MCClass> &unit, const QString &model, const QString &number)
    {
        unit->setName(model);
        unit->MCName = "McNa" + model;
        unit->MCUnitNumber = "McUn" + number;
    }
    void setTargetType(const QString &type)
    {
        // The type takes the place of the name between the "PLCn" tag and the "(" that starts the
        // file path.
        target->PLCname = "PLCn" + type + "(/lines/Main.mci";
        rebuild();
    }
    void dragUnit(const QString &from, const QString &to)
    {
        focusTree();
        select(from);
        QTest::mousePress(viewport(), Qt::LeftButton, {}, centre(from));
        // The move event is built by hand so that it reports the left button as held: a move has
        // no button of its own, and the held ones go in the separate buttons argument.
        QMouseEvent move(QEvent::MouseMove, centre(to), viewport()->mapToGlobal(centre(to)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &move);
        QApplication::sendEvent(viewport(), &move);
        QTest::mouseRelease(viewport(), Qt::LeftButton, {}, centre(to));
    }
    std::shared_ptr<clsPLC> target;
};

TEST_F(MoveUnit, AFittingUnitWithAFreeNumberMovesWithoutAQuestion)
{
    // Collapsed beforehand so that the check on P4M1#MC shows the state being carried over to the
    // new key.
    nodes().setExpanded("P1M1#MC", false);
    dragUnit("P1M1#MC", "P4#PLC");
    EXPECT_TRUE(user.asked().empty());
    ASSERT_EQ(target->colMCunit.Count(), 1);
    EXPECT_EQ(target->colMCunit.item("1"), spindle);
    // The id is the position within the PLC and the first one in an empty target is 1; the unit
    // number 05 is the address and stays the same.
    EXPECT_EQ(spindle->MCid, 1);
    EXPECT_EQ(spindle->MCUnitNumber, "McUn05");
    EXPECT_EQ(spindle->MCNodeKey, "P4M1#MC");
    EXPECT_FALSE(nodes().node("P4M1#MC")->expanded);
    EXPECT_TRUE(nodes().contains("P4M1G2#GCO"));
    // the PLC it left numbers its remaining unit
    EXPECT_EQ(press->colMCunit.item("1"), bare);
    EXPECT_EQ(nodes().SelectedKey(), "P4#PLC");
    EXPECT_TRUE(Trnx::values().bProjectChanged);
}

TEST_F(MoveUnit, AnIncompatibleModelIsRefused)
{
    user.answer(MsgAnswer::Ok);
    // The refusal is a message, not a question, and the unit keeps its place in the PLC it came
    // from.
    dragUnit("P1M1#MC", "P2#PLC"); // an RN700 unit onto an LQ5 PLC
    EXPECT_EQ(user.messages(), QStringList({"Imcompatible MC Type, move not possible"}));
    EXPECT_EQ(press->colMCunit.item("1"), spindle);
    EXPECT_EQ(press2->colMCunit.Count(), 0);
}

// A unit model and number that the given PLC type does not accept, with the exact prompt expected
// for them.
struct NumberCase
{
    const char *model;
    const char *number;
    const char *plcType;
    const char *prompt;
};

class UnitNumbers : public MoveUnit, public ::testing::WithParamInterface<NumberCase>
{
};

TEST_P(UnitNumbers, AskForAnotherNumberAndCancelLeavesEverything)
{
    const NumberCase &c = GetParam();
    retype(spindle, c.model, c.number);
    setTargetType(c.plcType);
    // No value stands for a cancelled input box. Exactly one prompt is expected, so cancelling
    // ends the move instead of asking again.
    user.answerInput(std::nullopt);
    dragUnit("P1M1#MC", "P4#PLC");
    ASSERT_EQ(user.asked().size(), 1u);
    EXPECT_EQ(user.asked()[0].text, QString::fromLatin1(c.prompt));
    EXPECT_EQ(user.asked()[0].title, "Velumo");
    EXPECT_EQ(press->colMCunit.item("1"), spindle);
    EXPECT_EQ(target->colMCunit.Count(), 0);
    EXPECT_EQ(spindle->MCUnitNumber, QStringLiteral("McUn") + c.number);
    EXPECT_TRUE(nodes().contains("P1M1#MC"));
}

// The upper limit depends on the PLC type as well as the model: the same T310K-MV281 unit may go
// up to 08 on a T310K-CPU but up to 14 on an LQ5-CPU, where 15 is just outside. On a T310KX-CPU
// the prompt names no range, and text that is not a number is turned down like a number out of
// range.
INSTANTIATE_TEST_SUITE_P(
        Table, UnitNumbers,
        ::testing::Values(
                NumberCase{"T310K-MV281", "12", "T310K-CPU",
                           "T310K-MV281 MC Unit Numbers must be a number between 0 and 08. "
                           "Invalid address entered, please re-enter"},
                NumberCase{"T310K-MV281", "15", "LQ5-CPU",
                           "T310K-MV281 MC Unit Numbers must be a number between 0 and 14. "
                           "Invalid address entered, please re-enter"},
                NumberCase{"T310K-MV281", "09", "T310KX-CPU",
                           "Invalid address entered, please re-enter"},
                NumberCase{"RN700-MV481", "x", "RN700",
                           "RN700-MV481 MC Unit Numbers must be a number between 0 and 15. "
                           "Invalid address entered, please re-enter"}));

TEST_F(MoveUnit, AnOccupiedNumberIsAskedAgainUntilAFreeOneComes)
{
    // Has the same number, 05, as the unit to be dragged, which forces the question.
    auto there = makeUnit(1, "RN700-MV481", "There", "05");
    target->colMCunit.Add(there, "1");
    rebuild();
    user.answerInput(QString("07"));
    dragUnit("P1M1#MC", "P4#PLC");
    ASSERT_EQ(user.asked().size(), 1u);
    EXPECT_EQ(user.asked()[0].text, "MC unit number already in use, please re-enter");
    // The target already holds a unit under id 1, so the moved one gets the next id, 2, whatever
    // unit number was typed.
    EXPECT_EQ(target->colMCunit.item("2"), spindle);
    EXPECT_EQ(spindle->MCUnitNumber, "McUn07");
}

TEST_F(MoveUnit, TheSuiteTargetOfALinkedProjectStaysWhereItIs)
{
    // The unit is marked as the suite's target and the project as linked; under these conditions
    // the drop changes neither PLC.
    spindle->bHalvon = true;
    host.linked = true;
    recorder.linked = true;
    dragUnit("P1M1#MC", "P4#PLC");
    EXPECT_EQ(press->colMCunit.item("1"), spindle);
    EXPECT_EQ(target->colMCunit.Count(), 0);
}

} // namespace
