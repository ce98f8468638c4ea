/*
 * Checks how a node key or tag leads to an object, and how an object is handed back to the
 * collection it came from. fExtractObjectType picks the kind by the type of the pointer passed in
 * and fills it on success. fReturnObjectToCollection finds the place through the numbers stored in
 * the object, puts it back and empties the caller's pointer. Those numbers are written by SetTree,
 * so SetUp builds the tree before a test runs.
 */
#include "tests/project/TreeFixture.h"

using namespace velumo;
using namespace velumo::testing;

namespace {

class TreeLookup : public TreeFixture
{
protected:
    void SetUp() override
    {
        TreeFixture::SetUp();
        project.SetTree(tree, 1);
    }
    // Five PLCs with ids 1 to 5.
    void fivePLCs()
    {
        KeyedCollection<clsPLC> plcs;
        for (int id = 1; id <= 5; ++id)
            plcs.Add(makePLC(id, "RN700", QStringLiteral("P%1").arg(id)), QString::number(id));
        // Replaces the fixture's PLCs in the project but not the nodes in the tree, which still
        // show the former three.
        project.setColPLCs(std::move(plcs));
    }
    QStringList plcOrder() const
    {
        QStringList order;
        // Key and title are listed together, so a changed order and a wrong key both show up in
        // the comparison.
        for (int i = 0; i < project.colPLCs().Count(); ++i)
            order.append(project.colPLCs().keyAt(i) + "=" + project.colPLCs().at(i)->PLCtitle);
        return order;
    }
};

TEST_F(TreeLookup, FindsEachKindBehindAKeyOrTag)
{
    std::shared_ptr<clsPLC> plc;
    EXPECT_TRUE(project.fExtractObjectType(plc, "P2#LQ5"));
    EXPECT_EQ(plc, press2);
    std::shared_ptr<MCClass> unit;
    EXPECT_TRUE(project.fExtractObjectType(unit, "P1M2#MC"));
    EXPECT_EQ(unit, bare);
    std::shared_ptr<IGCodeProgram> program;
    // The part after # is a program title here and a kind further down, and both work: the numbers
    // before it and the requested type decide what is found.
    EXPECT_TRUE(project.fExtractObjectType(program, "P1M1G1#Cut"));
    EXPECT_EQ(program, cut);
    EXPECT_TRUE(project.fExtractObjectType(program, "SJ1G1#GCO"));
    EXPECT_EQ(program, jobProgram);
    std::shared_ptr<IPositionData> table;
    // The job's table is titled Job table, yet this shorter text finds it, so the text after # is
    // not compared with the title.
    EXPECT_TRUE(project.fExtractObjectType(table, "SJ1#Table"));
    EXPECT_EQ(table, job12->obMCPositionData);
    EXPECT_TRUE(project.fExtractObjectType(table, "P1M1#Table"));
    EXPECT_EQ(table, spindle->obMCPositionData());
}

TEST_F(TreeLookup, RefusesWhatNoObjectStandsBehind)
{
    std::shared_ptr<MCClass> unit = bare;
    // PLC 1 has no unit 3, though the lookup must not look in other PLCs
    EXPECT_FALSE(project.fExtractObjectType(unit, "P1M3#MC"));
    // A refused lookup leaves the caller's pointer as it was, so the result must be checked before
    // the pointer is used.
    EXPECT_EQ(unit, bare);
    std::shared_ptr<IGCodeProgram> program;
    // The key names an existing unit but holds no program number, so asking it for a program
    // fails.
    EXPECT_FALSE(project.fExtractObjectType(program, "P1M2#MC"));
    EXPECT_FALSE(project.fExtractObjectType(program, "P1M1G9#GCO"));
    std::shared_ptr<clsJobs> job;
    EXPECT_FALSE(project.fExtractObjectType(job, "S#JBS"));
    std::shared_ptr<clsPLC> plc;
    EXPECT_FALSE(project.fExtractObjectType(plc, "1#/lines/Main.mci"));
    project.setObScript(nullptr);
    EXPECT_FALSE(project.fExtractObjectType(job, "SJ1#JOB"));
}

TEST_F(TreeLookup, AUnitWithoutASetIsFoundWithAnEmptySet)
{
    // Starts with another unit's set to prove that the lookup overwrites it with null.
    std::shared_ptr<IParameterSet> set = spindle->obMCParameter();
    // True means that the unit was found and not that it has a set, so a caller must still test
    // the pointer.
    EXPECT_TRUE(project.fExtractObjectType(set, "P1M2#MC"));
    EXPECT_EQ(set, nullptr);
}

TEST_F(TreeLookup, HandingBackKeepsOrderAndKeys)
{
    fivePLCs();
    const QStringList before = plcOrder();
    std::shared_ptr<clsPLC> third = project.colPLCs().item("3");
    EXPECT_TRUE(project.fReturnObjectToCollection(third));
    // On success the caller's pointer is emptied; the collection keeps the object.
    EXPECT_EQ(third, nullptr);
    // PLC 3 is taken out and put back between 2 and 4. Simply adding it at the end would give the
    // order 1, 2, 4, 5, 3.
    EXPECT_EQ(plcOrder(), before);

    // the only PLC: the collection is empty after the removal and gets it back
    KeyedCollection<clsPLC> only;
    only.Add(makePLC(1, "RN700", "Old"), "1");
    project.setColPLCs(std::move(only));
    // A different object with the same id takes over the place, since the place is found by PLCid.
    auto replacement = makePLC(1, "RN700", "Again");
    EXPECT_TRUE(project.fReturnObjectToCollection(replacement));
    EXPECT_EQ(plcOrder(), QStringList({"1=PLCtAgain"}));
}

TEST_F(TreeLookup, HandingBackAnswersAsTheCasesSay)
{
    std::shared_ptr<clsPLC> none;
    // Nothing to hand back counts as success, so callers need no null check before the call.
    EXPECT_TRUE(project.fReturnObjectToCollection(none));

    // a unit whose PLC is gone: refused, and the caller keeps it
    std::shared_ptr<MCClass> unit = bare;
    unit->MCsPLCnumber = "9";
    EXPECT_FALSE(project.fReturnObjectToCollection(unit));
    EXPECT_EQ(unit, bare);
    unit->MCsPLCnumber = "";
    EXPECT_FALSE(project.fReturnObjectToCollection(unit));

    // a program whose unit cannot be found changes nothing
    std::shared_ptr<IGCodeProgram> program = cut;
    cut->MyMCNumber = "7";
    // Unit 7 does not exist in PLC 1. The refusal comes before the collections are touched, so the
    // caller and the unit both still hold the program.
    EXPECT_FALSE(project.fReturnObjectToCollection(program));
    EXPECT_EQ(program, cut);
    EXPECT_EQ(spindle->colMCPrograms.item("1"), cut);

    // a job's table has no place it could be found by
    std::shared_ptr<IPositionData> table = job12->obMCPositionData;
    EXPECT_FALSE(project.fReturnObjectToCollection(table));
    EXPECT_EQ(job12->obMCPositionData, table);

    std::shared_ptr<IGCodeProgram> jobProg = jobProgram;
    std::shared_ptr<clsJobs> job = job12;
    project.setObScript(nullptr);
    EXPECT_TRUE(project.fReturnObjectToCollection(jobProg)); // nothing to do without a script
    // Without a script a job is refused while a job's program passes, so the two results must not
    // be treated alike.
    EXPECT_FALSE(project.fReturnObjectToCollection(job));
}

TEST_F(TreeLookup, HandingBackASetKeepsItsGroups)
{
    std::shared_ptr<IParameterSet> set = spindle->obMCParameter();
    // The raw pointer is kept because set is emptied by the hand-back, and the fake's counter has
    // to be read afterwards.
    auto *fake = static_cast<FakeParameters *>(set.get());
    EXPECT_TRUE(project.fReturnObjectToCollection(set));
    EXPECT_EQ(set, nullptr);
    // The unit already holds this very set. Breaking up the old set's groups before storing it
    // would destroy the one being returned.
    EXPECT_EQ(fake->killed, 0);
    EXPECT_EQ(spindle->obMCParameter().get(), fake);
}

} // namespace
