/*
 * Checks which parameter sets count as valid and what validation may change in them. Tests put bad
 * values straight into a set's groups, call Validate(), and ask NextError() for the first fault,
 * which comes back as window, axis and name. A four-axis set is only judged, while a two-axis set
 * is first cleared of values it has no use for and is marked as changed. The last tests cover
 * ClearZU() and SetNewLQ5Stuff(), which rewrite values themselves.
 */
#include "ParamSetFixture.h"

namespace {

using ParamValidation = ParamSetFixture;

// Where the first fault lies. In these tests window 0 is the unit group, 1 feed rate, 2 machine, 4
// zone and 5 servo. Axis counts from 0 and is -1 for the unit group, which belongs to no axis.
// {-1, -1, ""} means no fault.
struct ErrorAt
{
    qint16 window;
    qint16 axis;
    QString name;
    bool operator==(const ErrorAt &) const = default;
};

ErrorAt nextError(const clsParameters &set)
{
    // Starts from values that are neither the answer for no fault nor a real parameter name, so a
    // NextError() that fills in nothing cannot pass for a result.
    ErrorAt at{0, 0, QStringLiteral("?")};
    set.NextError(at.window, at.axis, at.name);
    return at;
}

TEST_F(ParamValidation, ANewSetOfEveryModelIsValidAndStaysUnchanged)
{
    for (const char *model : kAllModels) {
        SCOPED_TRACE(model);
        auto set = newSet(QLatin1String(model));
        const auto before = snapshot(*set);
        EXPECT_TRUE(set->Validate());
        EXPECT_EQ(nextError(*set), (ErrorAt{-1, -1, ""}));
        // Neither the values nor the dirty flag may move: validating a sound set is not an edit.
        EXPECT_EQ(snapshot(*set), before);
        EXPECT_FALSE(set->Dirty());
    }
}

TEST_F(ParamValidation, TaskAndAxisAssignment)
{
    struct Case
    {
        const char *model;
        std::vector<std::pair<const char *, double>> unit;
        bool valid;
    };
    // A task value is a bit mask of axes with X as the lowest bit, so 3 is the first two axes.
    // Tasks 3 and 1 share X (3 & 1 = 1), and in the last case tasks 2 and 3 share the second axis
    // (2 & 6 = 2). 1, 2, 4 and 8 share nothing and are valid.
    const Case cases[] = {
            // X in tasks 1 and 2.
            {"RN700-MV481", {{"NumTasks", 2}, {"Task1", 3}, {"Task2", 1}}, false},
            // Task 1 without an axis, whatever the others hold.
            {"RN700-MV481", {{"NumTasks", 2}, {"Task1", 0}, {"Task2", 3}}, false},
            // More axes assigned than the unit uses.
            {"RN700-MV481", {{"NumAxis", 1}, {"Task1", 3}}, false},
            {"RN700-MV481", {{"NumAxis", 2}, {"NumTasks", 2}, {"Task1", 1}, {"Task2", 2}}, true},
            {"LQ5W-MV481",
             {{"NumTasks", 4}, {"Task1", 1}, {"Task2", 2}, {"Task3", 4}, {"Task4", 8}},
             true},
            {"LQ5W-MV481", {{"NumTasks", 3}, {"Task1", 1}, {"Task2", 2}, {"Task3", 6}}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.model << " case " << (&c - cases));
        auto set = newSet(QLatin1String(c.model));
        for (const auto &[name, value] : c.unit)
            put(*set->UnitGroup(), name, value);
        EXPECT_EQ(set->Validate(), c.valid);
        const ErrorAt at = nextError(*set);
        // Every assignment fault is reported on the unit window without an axis. The parameter
        // name is left unchecked.
        EXPECT_EQ(at.window, c.valid ? -1 : 0);
        EXPECT_EQ(at.axis, -1);
    }
}

TEST_F(ParamValidation, AnInvalidFourAxisSetIsLeftAlone)
{
    auto set = newSet(QStringLiteral("RN700-MV481"));
    // Two faults at once, one in the unit group and one on the fourth axis. The unit group is
    // reported first and hides the other until it is mended.
    put(*set->UnitGroup(), "T3MS", 5000);
    put(*set->FeedRateGroup(3), "AT", -1);
    set->setDirty(false);
    const auto before = snapshot(*set);
    EXPECT_FALSE(set->Validate());
    EXPECT_EQ(snapshot(*set), before);
    EXPECT_FALSE(set->Dirty());
    EXPECT_EQ(nextError(*set), (ErrorAt{0, -1, "T3MS"}));
    put(*set->UnitGroup(), "T3MS", 0);
    // NextError() looks at the set as it is now, so no new Validate() is needed after the
    // correction.
    EXPECT_EQ(nextError(*set), (ErrorAt{1, 3, "AT"}));
}

// Axes are searched in order, and within an axis the order is not that of the window numbers:
// machine (2), then feed rate (1), then servo (5). The zone fault on axis 2 appears only when axis
// 1 has none left.
TEST_F(ParamValidation, TheFirstInvalidGroupOfTheFirstInvalidAxis)
{
    auto set = newSet(QStringLiteral("LQ5W-MV481"));
    put(*set->ServoGroup(1), "PLG", -5);
    put(*set->FeedRateGroup(1), "AT", -1);
    put(*set->MachineGroup(1), "MSU", 9);
    put(*set->ZoneGroup(2), "ZS", 999);
    EXPECT_FALSE(set->Validate());
    EXPECT_EQ(nextError(*set), (ErrorAt{2, 1, "MSU"})) << "machine is tested first";
    put(*set->MachineGroup(1), "MSU", 0);
    EXPECT_EQ(nextError(*set), (ErrorAt{1, 1, "AT"}));
    put(*set->FeedRateGroup(1), "AT", 100);
    EXPECT_EQ(nextError(*set), (ErrorAt{5, 1, "PLG"}));
    put(*set->ServoGroup(1), "PLG", 5);
    EXPECT_EQ(nextError(*set), (ErrorAt{4, 2, "ZS"}));
}

// The same kinds of fault that fail a four-axis set are mended here. Validate() puts back usable
// values for the third and fourth axes, tasks and ranges, returns true, and sets both the set's
// and the project's changed flags because values really moved.
TEST_F(ParamValidation, ATwoAxisSetIsClearedOfWhatItCannotUse)
{
    for (const char *model : {"T310K-MV281", "RN700-MV281", "LQ5W-MV281"}) {
        SCOPED_TRACE(model);
        auto set = newSet(QLatin1String(model));
        clsUnitParameters &unit = *set->UnitGroup();
        put(unit, "NumTasks", 2);
        put(unit, "Task1", 1);
        put(unit, "Task2", 2);
        put(unit, "Task3", 1); // not allowed with two tasks
        put(unit, "T4MS", 20);
        put(unit, "T4ME", 10); // ends before it starts
        put(*set->ZoneGroup(2), "ZS", 999);
        put(*set->ServoGroup(3), "APWV", 3);
        set->setDirty(false);
        Trnx::values().bProjectChanged = false;
        EXPECT_TRUE(set->Validate());
        EXPECT_TRUE(set->Dirty());
        EXPECT_TRUE(Trnx::values().bProjectChanged);
        // Compared with a fresh set of the same model, so the expected default need not be written
        // down for each one.
        EXPECT_EQ(get(*set->ZoneGroup(2), "ZS"),
                  get(*newSet(QLatin1String(model))->ZoneGroup(2), "ZS"));
        bool fvalid = false;
        EXPECT_EQ(unit.ParamValue(fvalid, "Task3"), "0");
        EXPECT_TRUE(set->Validate()) << "and stays valid";
    }
}

TEST_F(ParamValidation, ClearZUKeepsOnlyTheFirstTwoAxes)
{
    auto set = newSet(QStringLiteral("LQ5W-MV481"));
    clsUnitParameters &unit = *set->UnitGroup();
    put(unit, "NumTasks", 4);
    put(unit, "Task1", 7);
    put(unit, "Task2", 8);
    put(unit, "Task3", 0);
    put(unit, "T3MS", 100);
    // Masks the tasks down to the first two axes: 7 is 4 + 2 + 1 and becomes 3, while 8 is the
    // fourth axis alone and becomes 0. The third and fourth ranges are reset to run from 0 to the
    // last address.
    set->ClearZU();
    bool fvalid = false;
    EXPECT_EQ(unit.ParamValue(fvalid, "Numaxis"), "2");
    EXPECT_EQ(unit.ParamValue(fvalid, "NumTasks"), "2");
    EXPECT_EQ(unit.ParamValue(fvalid, "Task1"), "3");
    EXPECT_EQ(unit.ParamValue(fvalid, "Task2"), "0");
    EXPECT_EQ(unit.ParamValue(fvalid, "T3MS"), "0");
    EXPECT_EQ(unit.ParamValue(fvalid, "T3ME"), "1999");
    EXPECT_EQ(unit.ParamValue(fvalid, "T4ME"), "1999");

    auto one = newSet(QStringLiteral("RN700-MV281"));
    put(*one->UnitGroup(), "NumAxis", 1);
    one->ClearZU();
    // Two is an upper limit for the axis count, not a fixed result: a set with one axis keeps 1.
    // The parameter is written as NumAxis and read as Numaxis, so the test relies on both
    // spellings reaching it.
    EXPECT_EQ(one->UnitGroup()->ParamValue(fvalid, "Numaxis"), "1");
    // A unit with a smaller position memory gets its own last address.
    auto t3 = newSet(QStringLiteral("T310K-MV281"));
    t3->ClearZU();
    EXPECT_EQ(t3->UnitGroup()->ParamValue(fvalid, "T3ME"), "999");
    EXPECT_TRUE(t3->Validate());
}

TEST_F(ParamValidation, SetNewLQ5StuffFillsEveryAxis)
{
    auto set = newSet(QStringLiteral("LQ5W-MV281"));
    for (int a = 0; a < clsParameters::kAxes; ++a) {
        put(*set->FeedRateGroup(a), "AT", 101);
        put(*set->FeedRateGroup(a), "DT", 8);
        put(*set->FeedRateGroup(a), "MPG3D", 9);
        put(*set->ZoneGroup(a), "ZT", 0);
    }
    set->setDirty(false);
    set->SetNewLQ5Stuff();
    for (int a = 0; a < clsParameters::kAxes; ++a) {
        SCOPED_TRACE(a);
        // AT and DT come out halved, with 50.5 becoming 50 and 8 becoming 4. MPG3D and ZT take the
        // fixed values 1 and 128. All four axes are covered although the model has two.
        EXPECT_EQ(get(*set->FeedRateGroup(a), "AT"), 50);
        EXPECT_EQ(get(*set->FeedRateGroup(a), "DT"), 4);
        EXPECT_EQ(get(*set->FeedRateGroup(a), "MPG3D"), 1);
        EXPECT_EQ(get(*set->ZoneGroup(a), "ZT"), 128);
        EXPECT_EQ(get(*set->MachineGroup(a), "APSV"), 0) << "no values kept yet";
    }
    EXPECT_TRUE(set->Dirty());
}

} // namespace
