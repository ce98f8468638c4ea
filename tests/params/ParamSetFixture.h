/*
 * Shared ground for tests of clsParameters sets: a fixture that prepares the program-wide values
 * and builds a set for a model, and free helpers that work on a finished set. SetUp names the
 * database and clears the project flag before a test body calls newSet. put and get go through a
 * group's own store and read, so they meet the same checks as other callers. changeEveryGroup and
 * snapshot belong together: alter a set, flatten it to text, and compare that map with one taken
 * after a round trip.
 */
#pragma once

#include "core/ProgramValues.h"
#include "params/clsParameters.h"
#include "tests/support/ScriptedPrompts.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

inline const char *const kAllModels[]
        = {"T310K-MV281", "RN700-MV281", "RN700-MV481", "LQ5W-MV281", "LQ5W-MV481"};

// Only the first two letters count: LQ5W-MV281 gives true, RN700-MV281 and T310K-MV281 give false.
// The test is case-sensitive.
inline bool isLq5Model(const QString &model)
{
    return model.startsWith(QLatin1String("LQ"));
}

// Sets built from the program's own database, as the program builds them.
class ParamSetFixture : public ::testing::Test
{
protected:
    // The values behind Trnx::values() outlive a single test, so both are set again each time. If
    // the database is absent the assertion leaves here, and GoogleTest then skips the test body.
    void SetUp() override
    {
        const QString database = QStringLiteral(VELUMO_PROGRAM_DIR "/VLMOGB.mdb");
        ASSERT_TRUE(QFile::exists(database)) << "build the velumo_data target first";
        Trnx::values().currentUnitDatabase = database;
        Trnx::values().bProjectChanged = false;
    }

    // The model must be set before NewParameters, which refuses a set without one. EXPECT is used
    // because ASSERT cannot return from a function with a result, so a caller still receives the
    // set after a failed build.
    static std::unique_ptr<clsParameters> newSet(const QString &model)
    {
        auto set = std::make_unique<clsParameters>();
        set->setMCType(model);
        EXPECT_TRUE(set->NewParameters()) << model.toStdString();
        // Both flags are cleared last, so that whatever a test finds raised comes from its own
        // steps and not from the build.
        set->setDirty(false);
        Trnx::values().bProjectChanged = false;
        return set;
    }

    velumo::testing::ScriptedPrompts prompts;
};

#include "params/ParamFileText.h"
#include "params/clsCoordinateParameters.h"
#include "params/clsFeedRateParameters.h"
#include "params/clsMachineParameters.h"
#include "params/clsServoParameters.h"
#include "params/clsUnitParameters.h"
#include "params/clsZoneParameters.h"

#include <QMap>

// Stores a value through the group's own store, as the editor windows and readers do.
template<typename Group>
void put(Group &group, const char *name, double value)
{
    // The flag is dropped, so neither an unknown name nor a value outside its limits is reported
    // here. An out-of-range value still goes in.
    bool fvalid = false;
    group.setParamValue(fvalid, QLatin1String(name), value);
}

template<typename Group>
double get(const Group &group, const char *name)
{
    bool fvalid = false;
    return group.ParamValue(fvalid, QLatin1String(name));
}

// Every value of a set by group, axis and mnemonic, with the machine groups' kept values.
// (LQ5 sets keep no absolute-encoder values of their own: their APSV is a parameter.)
inline QMap<QString, QString> snapshot(const clsParameters &set)
{
    // Seventeen significant digits are enough to tell any two doubles apart, so equal text means
    // equal values.
    const auto text = [](double v) { return QString::number(v, 'g', 17); };
    const bool lq5 = set.MCType().startsWith(QLatin1String("LQ"));
    QMap<QString, QString> values;
    bool fvalid = false;
    // Unit values are already text and go in as entered, without the number conversion.
    for (const QString &name : set.UnitGroup()->parameterNames())
        values.insert(QStringLiteral("unit.") + name, set.UnitGroup()->ParamValue(fvalid, name));
    for (int a = 0; a < clsParameters::kAxes; ++a) {
        // Keys look like "2.PLG". Inserting an existing key replaces its value, so mnemonics have
        // to differ between the groups of one axis.
        const QString axis = QString::number(a) + u'.';
        for (const AxisParamGroup *group :
             {static_cast<const AxisParamGroup *>(set.MachineGroup(a)),
              static_cast<const AxisParamGroup *>(set.CoordinateGroup(a)),
              static_cast<const AxisParamGroup *>(set.FeedRateGroup(a)),
              static_cast<const AxisParamGroup *>(set.ZoneGroup(a)),
              static_cast<const AxisParamGroup *>(set.ServoGroup(a))}) {
            for (const QString &name : group->parameterNames())
                values.insert(axis + name, text(group->ParamValue(fvalid, name)));
        }
        if (lq5)
            continue;
        values.insert(axis + QStringLiteral("kept1"), text(set.MachineGroup(a)->ABSEncValue()));
        values.insert(axis + QStringLiteral("kept2"), text(set.MachineGroup(a)->AbsSoftReset()));
    }
    return values;
}

// Values other than the defaults on every axis: negative positions, packed bytes, the largest
// words, so that a round trip that drops, swaps or truncates a field shows.
inline void changeEveryGroup(clsParameters &set)
{
    const bool lq5 = set.MCType().startsWith(QLatin1String("LQ"));
    clsUnitParameters &unit = *set.UnitGroup();
    put(unit, "NumTasks", 2);
    put(unit, "Task1", 1);
    put(unit, "Task2", 2);
    put(unit, "T1ME", 300);
    put(unit, "T2MS", 301);
    if (lq5) {
        put(unit, "OUT", 5);
        put(unit, "MPGEnc", 257);
        put(unit, "PAMode", 3);
        // 2561 is 10 * 256 + 1; its two bytes differ, so swapping them would change the value.
        put(unit, "TBTU", 2561);
    }
    for (int a = 0; a < clsParameters::kAxes; ++a) {
        clsMachineParameters &machine = *set.MachineGroup(a);
        put(machine, "MSU", a % 5); // 0 to 3 decimals across the axes
        put(machine, "DU", 1);
        put(machine, "RD", 1);
        put(machine, "EAI", 1);
        // Above 32767, so reading the word as signed 16-bit would turn it negative. Adding the
        // axis number also exposes values that land on the wrong axis.
        put(machine, "ER", 60000 + a);
        put(machine, "PRN", 5 + a);
        put(machine, "PRD", 4096);
        put(machine, "MMF", 4500);
        put(machine, "NSL", -123.456);
        put(machine, "PSL", 789.5);
        put(machine, "OSD", 1);
        put(machine, "ODM", 1);
        put(machine, "WCP", 32767);
        if (lq5) {
            put(machine, "AM", 1);
            put(machine, "EMF", 2);
            put(machine, "ZPD", 1);
            put(machine, "CWD", 1);
            // Runs from -70000 to -70003, which needs a sign and more than 16 bits.
            put(machine, "APSV", -70000 - a);
        }
        // The set caches decimals and unit per axis, and the stores above do not refresh that
        // cache.
        set.SetUpMSU_DU();
        put(*set.CoordinateGroup(a), "ROOV", -12.5);
        put(*set.CoordinateGroup(a), "WOOV", 1.25 + a);
        clsFeedRateParameters &feed = *set.FeedRateGroup(a);
        put(feed, "MFR", 250.5);
        put(feed, "LSOSS", 2.25);
        put(feed, "ADC", 1);
        put(feed, "AT", 1000);
        put(feed, "IDT", 32);
        // LQ sets split this parameter into an N and a D row, so the plain name exists only in the
        // other series.
        put(feed, lq5 ? "MPG4N" : "MPG4", 300);
        if (lq5)
            put(feed, "MPG2D", 7);
        clsZoneParameters &zone = *set.ZoneGroup(a);
        put(zone, "ZS", 255);
        if (lq5)
            put(zone, "ZT", 1);
        put(zone, "Z1NDSV", -40.5);
        put(zone, "Z1PDSV", 40.5);
        put(zone, "Z8NDSV", -1);
        put(zone, "Z8PDSV", 9999);
        clsServoParameters &servo = *set.ServoGroup(a);
        put(servo, "APWV", 65535);
        put(servo, "IP", 300);
        put(servo, "PLG", 32767);
        put(servo, "BCV", 12);
        if (lq5) {
            put(servo, "BOFT", 120);
            put(servo, "BONT", 80);
        }
    }
}
