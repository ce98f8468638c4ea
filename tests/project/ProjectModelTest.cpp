/*
 * Exercises the project while it is held in memory: finding a unit that can run scripts, moving
 * link values in and out of the script's own set, importing an older script file and releasing the
 * whole object tree. Tests build small projects with addUnit, call one TreeClass operation at a
 * time and check the state after each. The polling flag and the middleware data are global, so the
 * fixture resets them around each test.
 */
#include "ProjectFixture.h"
#include "TreeFixture.h"

#include "comms/CorvaneInterface.h"
#include "core/ProgramValues.h"
#include "scripts/clsJobs.h"
#include "scripts/clsScript.h"

using namespace velumo;
using namespace velumo::testing;

namespace {

class ProjectModel : public ProjectFixture
{
protected:
    ProjectModel() { Trnx::values().fScriptPolling = false; }
    ~ProjectModel() override
    {
        Trnx::values().fScriptPolling = false;
        // Link values written by one test would otherwise still be there for the next.
        CorvaneInterface::data() = CorvaneInterface::ModuleData{};
    }
    std::shared_ptr<MCClass> addUnit(const QString &model, int plcId = 1)
    {
        // Units given the same plcId share one PLC; it is created on the first request for that
        // id.
        std::shared_ptr<clsPLC> plc = project.colPLCs().item(QString::number(plcId));
        if (!plc) {
            plc = std::make_shared<clsPLC>();
            plc->PLCid = plcId;
            project.colPLCs().Add(plc, QString::number(plcId));
        }
        auto unit = std::make_shared<MCClass>();
        unit->setName(model);
        // MCName carries the value with its file tag, while setName takes the bare model.
        unit->MCName = QStringLiteral("McNa") + model;
        // The key is the count plus one, so the units of a PLC get "1", "2" and so on in the order
        // they are added.
        plc->colMCunit.Add(unit, QString::number(plc->colMCunit.Count() + 1));
        return unit;
    }

    TreeClass project;
};

// The indicator is off for an empty project and for units of other models. It can also be set by
// hand with no such unit present, and it is on after a recount once an LQ5W unit sits on a second
// PLC.
TEST_F(ProjectModel, TheScriptIndicatorLooksForAnLQ5Unit)
{
    project.fSetScriptIndicator();
    EXPECT_FALSE(project.ScriptIND());
    addUnit(QStringLiteral("T310K-MV281"));
    addUnit(QStringLiteral("RN700-MV481"));
    project.fSetScriptIndicator();
    EXPECT_FALSE(project.ScriptIND());
    project.setScriptIND(true);
    EXPECT_TRUE(project.ScriptIND());
    addUnit(QStringLiteral("LQ5W-MV281"), 2);
    project.fSetScriptIndicator();
    EXPECT_TRUE(project.ScriptIND());
}

TEST_F(ProjectModel, LinksMoveOnlyInTheirOwnScriptState)
{
    addUnit(QStringLiteral("LQ5W-MV481"));
    addUnit(QStringLiteral("LQ5W-MV481"), 2);
    // addUnit leaves PLCCount alone, so it is set here; ReDimArray1 sizes the rows by it and has
    // to run before they are filled.
    project.PLCCount = 2;
    project.ReDimArray1();
    // The row is the PLC's number. Field 1 turns up below as the key, 3 as the device string and 4
    // as the name.
    for (int row : {1, 2}) {
        project.UpdateCorvaneArray(1, row, QStringLiteral("key%1").arg(row));
        project.UpdateCorvaneArray(3, row, QStringLiteral("cfg%1").arg(row));
        project.UpdateCorvaneArray(4, row, QStringLiteral("name%1").arg(row));
    }
    // A reference to the global data, so each later call shows through d.
    CorvaneInterface::ModuleData &d = CorvaneInterface::data();
    // With polling off this call leaves the script's values empty; in the same way, reopening does
    // nothing below while polling is on.
    project.RemoveProjectforScript();
    EXPECT_TRUE(d.ScriptEntryName.isEmpty());

    Trnx::values().fScriptPolling = true;
    project.ReOpenProjectAfterScript();
    EXPECT_TRUE(d.EntryKey.isEmpty());
    project.RemoveProjectforScript();
    // The script's values keep the last PLC's.
    EXPECT_EQ(d.ScriptEntryKey, "key2");
    EXPECT_EQ(d.ScriptEntryDeviceString, "cfg2");
    EXPECT_EQ(d.ScriptEntryName, "name2");

    Trnx::values().fScriptPolling = false;
    project.ReOpenProjectAfterScript();
    // The middleware pads the entry it was handed.
    EXPECT_TRUE(d.EntryName.startsWith("name2"));
    EXPECT_TRUE(d.EntryDeviceString.startsWith("cfg2"));
}

TEST_F(ProjectModel, AnOlderScriptReplacesTheScriptOnlyWhenRead)
{
    auto kept = std::make_shared<clsScript>();
    project.setObScript(kept);
    project.setWorkingFileName(QStringLiteral("before"));
    // An empty path and a missing file are turned down with no prompt and leave the working file
    // name as it was.
    EXPECT_FALSE(project.ImportV1ScriptFile(QString()));
    EXPECT_FALSE(project.ImportV1ScriptFile(path("missing.mcs")));
    EXPECT_EQ(project.workingFileName(), QStringLiteral("before"));

    // The file exists but its first line is IdntMCP where a script has IdntMCS. The user gets one
    // message, and the working file name has already moved to the refused file although the old
    // script stays.
    const QString refused = writeLines(QStringLiteral("p.mcs"), {"IdntMCP", "Desc"});
    prompts.answer(MsgAnswer::Ok);
    EXPECT_FALSE(project.ImportV1ScriptFile(refused));
    EXPECT_EQ(project.workingFileName(), refused);
    EXPECT_EQ(project.obScript(), kept);

    const QString good = writeLines(QStringLiteral("s.mcs"),
                                    {"IdntMCS", "Desc", "", "Edsc", "TitlLine", "Interval: 4"});
    EXPECT_TRUE(project.ImportV1ScriptFile(good));
    ASSERT_NE(project.obScript(), kept);
    EXPECT_EQ(project.obScript()->Interval, 4);
}

TEST_F(ProjectModel, ReleaseLetsGoOfEveryObject)
{
    // The test keeps its own pointer to the unit, so the empty slots checked below come from the
    // release and not from the unit's destruction.
    const auto unit = addUnit(QStringLiteral("RN700-MV481"));
    unit->setObMCParameter(std::make_shared<FakeParameters>(QStringLiteral("Set")));
    unit->setObMCPositionData(std::make_shared<FakePositions>(QStringLiteral("Table")));
    // The local pointer ends with the lambda, leaving the unit's collection as the owner. The weak
    // pointer therefore expires as soon as the release empties that collection.
    const std::weak_ptr<IGCodeProgram> program = [&] {
        auto p = std::make_shared<FakeProgram>(1, QStringLiteral("P"));
        unit->colMCPrograms.Add(p, "1");
        return p;
    }();
    addUnit(QStringLiteral("T310K-MV281"), 2);
    auto script = std::make_shared<clsScript>();
    script->obScriptMCunit = unit;
    project.setObScript(script);
    project.ReleaseProjectModel();
    EXPECT_EQ(project.colPLCs().Count(), 0);
    EXPECT_EQ(project.obScript(), nullptr);
    EXPECT_EQ(script->obScriptMCunit, nullptr);
    EXPECT_EQ(unit->obMCParameter(), nullptr);
    EXPECT_EQ(unit->obMCPositionData(), nullptr);
    EXPECT_EQ(unit->colMCPrograms.Count(), 0);
    EXPECT_TRUE(program.expired());
    // A second release finds nothing left to let go of and must be harmless.
    project.ReleaseProjectModel();
    EXPECT_EQ(project.colPLCs().Count(), 0);
}

} // namespace
