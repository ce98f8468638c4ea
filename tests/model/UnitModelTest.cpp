/*
 * Checks what a motion controller unit derives from its model name: the counts of inputs, outputs,
 * axes and tasks, the feature flags, and the I/O groups sized by those counts. The first suite
 * runs one body over a table of models with their expected figures. The second works on single
 * units with scripted prompts in place of message boxes, so that a refused name can be checked
 * both for its message and for leaving the unit as it was. The last tests cover the parameter set
 * a unit holds and the current unit, which passes its language and database on to the shared
 * program values.
 */
#include "model/MCClass.h"

#include "core/ProgramValues.h"
#include "platform/StringTable.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

using namespace velumo;

namespace {

// One row gives a model and what it must yield. The counts serve twice, for the unit's own number
// fields and for the points of its groups, so a wrong figure in a row shows up in both checks.
struct ModelCase
{
    const char *model;
    int generalInputs, generalOutputs, axes, tasks;
    bool flash, errorLog, network;
};

// A case shows as its model, so that a failure and the test list name it.
void PrintTo(const ModelCase &c, std::ostream *out)
{
    *out << c.model;
}

// The test names after the model, in the characters test names may hold.
std::string modelTestName(const ::testing::TestParamInfo<ModelCase> &info)
{
    std::string name = info.param.model;
    // Turns RN700-MV481 into RN700_MV481; case is kept, so the lower-case row stays apart in the
    // test list.
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

class UnitModelCapabilities : public ::testing::TestWithParam<ModelCase>
{
};

TEST_P(UnitModelCapabilities, DerivesCapabilitiesAndIOGroups)
{
    const ModelCase &c = GetParam();
    MCClass unit;
    // Stops here on a refused name, since every figure below is derived from it.
    ASSERT_TRUE(unit.setName(QString::fromLatin1(c.model)));
    EXPECT_EQ(unit.NumberOfGeneralInputs, c.generalInputs);
    EXPECT_EQ(unit.NumberOfGeneralOutputs, c.generalOutputs);
    EXPECT_EQ(unit.NumberOfAxis, c.axes);
    EXPECT_EQ(unit.tasks, c.tasks);
    EXPECT_EQ(unit.FlashMemory, c.flash);
    EXPECT_EQ(unit.HasErrorLog, c.errorLog);
    EXPECT_EQ(unit.SupportsNetworkAddresses, c.network);

    // Holds the groups by reference, so a row must not outlive the unit it looks at.
    struct List
    {
        const MCClass::IOGroups &groups;
        std::vector<int> ids;
        int points;
    };
    // Pairs each list with the resource ids of its group names, in order, and the points each
    // group must count. T310K-MV281 has 2 axes, so its five axis input groups and three axis
    // output groups count 2 points each.
    const List lists[] = {{unit.GeneralInputs, {698}, c.generalInputs},
                          {unit.AxisInputs, {699, 700, 701, 702, 703}, c.axes},
                          {unit.GeneralOutputs, {704}, c.generalOutputs},
                          {unit.TaskOutputs, {705, 706}, c.tasks},
                          {unit.AxisOutputs, {707, 708, 709}, c.axes}};
    for (const List &list : lists) {
        // The sizes must agree before the loop indexes both lists by the same i.
        ASSERT_EQ(list.groups.size(), list.ids.size());
        for (size_t i = 0; i < list.ids.size(); ++i) {
            EXPECT_EQ(list.groups[i]->name, LoadResString(list.ids[i]));
            EXPECT_EQ(list.groups[i]->Count(), list.points) << list.groups[i]->name.toStdString();
        }
    }
}

// The last model is written in small letters, so this row also shows that the lookup ignores case.
INSTANTIATE_TEST_SUITE_P(FiveModels, UnitModelCapabilities,
                         ::testing::Values(ModelCase{"RN700-MV481", 4, 4, 4, 4, false, true, true},
                                           ModelCase{"RN700-MV281", 4, 4, 2, 2, false, true, true},
                                           ModelCase{"T310K-MV281", 4, 2, 2, 2, true, false, false},
                                           ModelCase{"LQ5W-MV481", 4, 4, 4, 4, true, false, true},
                                           ModelCase{"lq5w-mv281", 4, 2, 2, 2, true, false, true}),
                         modelTestName);

class UnitModel : public ::testing::Test
{
protected:
    // The prompts are reached through a global pointer to this fixture's member, so TearDown has
    // to clear it before the member is destroyed.
    void SetUp() override { setPrompts(&user); }
    void TearDown() override { setPrompts(nullptr); }
    velumo::testing::ScriptedPrompts user;
};

TEST_F(UnitModel, NameIsKeptAsWritten)
{
    MCClass unit;
    ASSERT_TRUE(unit.setName(QStringLiteral("lq5w-mv481")));
    EXPECT_EQ(unit.name(), QStringLiteral("lq5w-mv481"));
}

TEST_F(UnitModel, UnknownModelIsRefusedAndChangesNothing)
{
    MCClass fresh;
    // The answer is queued before the call, because the refusal puts up a message that needs one.
    user.answer(MsgAnswer::Ok);
    EXPECT_FALSE(fresh.setName(QStringLiteral("XYZ")));
    EXPECT_EQ(user.messages(), QStringList{QStringLiteral("XYZ :Unknown Motion Controller")});
    EXPECT_TRUE(fresh.name().isEmpty());
    EXPECT_EQ(fresh.NumberOfAxis, 0);
    EXPECT_TRUE(fresh.AxisInputs.empty());

    MCClass unit;
    ASSERT_TRUE(unit.setName(QStringLiteral("RN700-MV281")));
    unit.ErrorLog.push_back(ErrorLogClass{1, {}, QStringLiteral("x")});
    // A copy of the list, to compare with after the refused name.
    const auto groups = unit.AxisInputs;
    user.answer(MsgAnswer::Ok);
    // RN700 is only the beginning of a known model, and a partial name must not match.
    EXPECT_FALSE(unit.setName(QStringLiteral("RN700")));
    EXPECT_EQ(unit.name(), QStringLiteral("RN700-MV281"));
    EXPECT_EQ(unit.NumberOfAxis, 2);
    EXPECT_EQ(unit.ErrorLog.size(), 1u);
    EXPECT_EQ(unit.AxisInputs, groups);
}

TEST_F(UnitModel, WritingTheSameModelRebuildsGroupsAndEmptiesTheErrorLog)
{
    MCClass unit;
    ASSERT_TRUE(unit.setName(QStringLiteral("RN700-MV481")));
    unit.ErrorLog.push_back(ErrorLogClass{5, {}, QStringLiteral("Sys")});
    // Copied before the second call: a different first element afterwards shows that the groups
    // were built anew even though the model, and so the number of groups, is the same.
    const auto before = unit.TaskOutputs;
    ASSERT_TRUE(unit.setName(QStringLiteral("RN700-MV481")));
    EXPECT_TRUE(unit.ErrorLog.empty());
    ASSERT_EQ(unit.TaskOutputs.size(), before.size());
    EXPECT_NE(unit.TaskOutputs[0], before[0]);
}

TEST_F(UnitModel, NewUnitDefaultsAndMonitorGroups)
{
    MCClass unit;
    EXPECT_EQ(unit.ResponseTime, 10);
    EXPECT_EQ(unit.COMport, QStringLiteral("COM1"));
    EXPECT_EQ(unit.MCImage(), 3);
    // The flag alone changes the picture number from 3 to 14.
    unit.bHalvon = true;
    EXPECT_EQ(unit.MCImage(), 14);
    EXPECT_TRUE(unit.name().isEmpty());
    EXPECT_TRUE(unit.MCName.isEmpty());
    EXPECT_EQ(unit.colMCPrograms.Count(), 0);
    EXPECT_EQ(unit.MotionControllers, motionControllerModels());
    EXPECT_EQ(unit.MotionControllers.size(), 5);

    // Groups 1 to 5 have names, and numbers outside that give an empty text. Groups 1 and 3 share
    // a name, so the units are what tells such groups apart.
    EXPECT_EQ(unit.GroupName(0), QString());
    EXPECT_EQ(unit.GroupName(3), unit.GroupName(1));
    EXPECT_EQ(unit.GroupUnits(3), QStringLiteral("pulse"));
    EXPECT_EQ(unit.GroupUnits(5), QStringLiteral("mm"));
    EXPECT_EQ(unit.GroupName(6), QString());
    // Axis letters count from 0; 4 and -1 lie outside the four and give an empty text instead of
    // failing.
    EXPECT_EQ(unit.Axis(0), QStringLiteral("X"));
    EXPECT_EQ(unit.Axis(3), QStringLiteral("U"));
    EXPECT_EQ(unit.Axis(4), QString());
    EXPECT_EQ(unit.Axis(-1), QString());

    // The group number runs from 0 to 5 and wraps, so 5 is followed by 0 and then 1.
    unit.CurrentGroup = 5;
    unit.NextCurrentGroup();
    EXPECT_EQ(unit.CurrentGroup, 0);
    unit.NextCurrentGroup();
    EXPECT_EQ(unit.CurrentGroup, 1);
}

TEST_F(UnitModel, DatabasePathAlwaysEndsInSmallMdb)
{
    // The ending is matched without regard to case and rewritten in small letters. Another ending
    // is kept and added to, so db.sqlite becomes db.sqlite.mdb.
    const struct
    {
        const char *given, *stored;
    } cases[] = {{"/opt/velumo/VLMOGB", "/opt/velumo/VLMOGB.mdb"},
                 {"/opt/velumo/VLMOGB.MDB", "/opt/velumo/VLMOGB.mdb"},
                 {"/opt/velumo/VLMOGB.mdb", "/opt/velumo/VLMOGB.mdb"},
                 {"/opt/velumo/db.sqlite", "/opt/velumo/db.sqlite.mdb"}};
    for (const auto &c : cases) {
        MCClass unit;
        // Needs a variable of its own, because setDatabase writes the completed path back into its
        // argument.
        QString path = QString::fromLatin1(c.given);
        unit.setDatabase(path);
        EXPECT_EQ(unit.Database(), QString::fromLatin1(c.stored));
        EXPECT_EQ(path, QString::fromLatin1(c.stored)) << "the caller's text follows";
    }
}

TEST_F(UnitModel, ScriptModelAcceptsOnlyTheLq5Units)
{
    MCClass unit;
    EXPECT_TRUE(unit.setNameSCR(QStringLiteral("lq5w-mv281")));
    EXPECT_EQ(unit.NameSCR(), QStringLiteral("lq5w-mv281"));
    user.answer(MsgAnswer::Ok);
    EXPECT_FALSE(unit.setNameSCR(QStringLiteral("RN700-MV481")));
    // The refused model leaves the one accepted before it in place.
    EXPECT_EQ(unit.NameSCR(), QStringLiteral("lq5w-mv281"));
    EXPECT_EQ(user.messages(),
              QStringList{QStringLiteral("RN700-MV481 :Unknown Motion Controller")});
}

// A parameter set that does nothing but count how often it is told to release its groups.
class CountingParameters : public IParameterSet
{
public:
    int kills = 0;
    int KillParameterSubClasses() override
    {
        ++kills;
        return 0;
    }
    bool IsMyFormShown() const override { return false; }
    void ShowMyForm() override {}
    void ResetCaptions() override {}
};

TEST_F(UnitModel, ClearingTheParameterSetReleasesItsGroupsOnce)
{
    MCClass unit;
    auto set = std::make_shared<CountingParameters>();
    unit.setObMCParameter(set);
    EXPECT_EQ(set->kills, 0);
    // Setting null makes the unit release the set it held, so the count goes from 0 to 1. The
    // second null finds no set held, and the count stays at 1.
    unit.setObMCParameter(nullptr);
    EXPECT_EQ(set->kills, 1);
    unit.setObMCParameter(nullptr);
    EXPECT_EQ(set->kills, 1);
}

TEST_F(UnitModel, CurrentUnitIsAlwaysThereAndCarriesLanguageAndDatabaseIntoTheCore)
{
    Trnx::ProgramValues &program = Trnx::values();
    // A full copy, because program refers to the shared values and the test overwrites them; it is
    // put back at the end.
    const Trnx::ProgramValues saved = program;
    program.sLanguageCode = QStringLiteral("DE");
    program.sDatabasePath = QStringLiteral("/p/VLMODE.mdb");

    // With no current unit left, the next read has to make one, and that one takes its language
    // and database from the values set above.
    clearObCurrentMC();
    const auto made = obCurrentMC();
    ASSERT_TRUE(made);
    EXPECT_EQ(obCurrentMC(), made) << "a read keeps the unit it made";
    EXPECT_EQ(made->Language(), QStringLiteral("DE"));
    EXPECT_EQ(program.currentUnitLanguage, QStringLiteral("DE"));
    EXPECT_EQ(program.currentUnitDatabase, QStringLiteral("/p/VLMODE.mdb"));

    auto other = std::make_shared<MCClass>();
    other->setLanguage(QStringLiteral("FR"));
    EXPECT_EQ(program.currentUnitLanguage, QStringLiteral("DE")) << "not current yet";
    setObCurrentMC(other);
    EXPECT_EQ(program.currentUnitLanguage, QStringLiteral("FR"));
    // The unit is current by now, so the new path reaches the program values at once, with the
    // ending already added.
    QString path = QStringLiteral("/q/VLMOFR");
    other->setDatabase(path);
    EXPECT_EQ(program.currentUnitDatabase, QStringLiteral("/q/VLMOFR.mdb"));

    clearObCurrentMC();
    program = saved;
}

} // namespace
