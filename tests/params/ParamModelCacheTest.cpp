// Sets copied from a model's blank set: the same set as one built from the database, and each
// copy a set of its own.
#include "ParamSetFixture.h"

#include "params/ParamModelCache.h"
#include "platform/StringTable.h"
#include "platform/workbook/Workbook.h"

#include <functional>

namespace {

class ParamModelCacheTest : public ParamSetFixture
{
protected:
    static std::unique_ptr<clsParameters> copiedSet(ParamModelCache &models, const QString &model)
    {
        auto set = std::make_unique<clsParameters>();
        set->setMCType(model);
        EXPECT_TRUE(set->NewParameters(models)) << model.toStdString();
        return set;
    }
    static QStringList lines(const clsParameters &set)
    {
        const auto text = set.FileLines(3);
        EXPECT_TRUE(text);
        return text ? *text : QStringList();
    }
};

TEST_F(ParamModelCacheTest, ACopiedSetIsTheSetTheDatabaseBuilds)
{
    ParamModelCache models;
    for (const char *name : kAllModels) {
        SCOPED_TRACE(name);
        const QString model = QLatin1String(name);
        const auto built = newSet(model);
        const auto copied = copiedSet(models, model);
        EXPECT_EQ(lines(*copied), lines(*built));
        EXPECT_EQ(copied->Validate(), built->Validate());
        for (int axis = 0; axis < clsParameters::kAxes; ++axis) {
            EXPECT_EQ(copied->MSU(axis), built->MSU(axis));
            EXPECT_EQ(copied->MachineGroup(axis)->MyAxis, axis);
            EXPECT_EQ(copied->MachineGroup(axis)->bvParams, copied->AxisBook(axis));
            EXPECT_EQ(copied->ServoGroup(axis)->clsMother, copied.get());
        }
        EXPECT_EQ(copied->UnitGroup()->bvParams, copied->UnitBook());
    }
}

TEST_F(ParamModelCacheTest, EveryCopyKeepsItsOwnValues)
{
    ParamModelCache models;
    const QString model = QStringLiteral("RN700-MV481");
    const auto first = copiedSet(models, model);
    const auto second = copiedSet(models, model);
    const QStringList blank = lines(*second);

    // A value whose formulas reach other rows (MSU scales every limit of the axis).
    bool fvalid = false;
    first->setMachineParam(fvalid, QStringLiteral("MSU"), 1);
    first->setFeedRateParam(fvalid, QStringLiteral("MFR"), 250);
    first->setUnitParam(fvalid, QStringLiteral("NumTasks"), 2);
    ASSERT_NE(lines(*first), blank);
    double vMin = 0, vMax = 0, calcMax = 0;
    first->MachineMinMax(QStringLiteral("NSL"), vMin, vMax, calcMax);
    EXPECT_DOUBLE_EQ(vMax, 26843545.5);

    EXPECT_EQ(lines(*second), blank);
    EXPECT_EQ(lines(*copiedSet(models, model)), blank);
    second->MachineMinMax(QStringLiteral("NSL"), vMin, vMax, calcMax);
    EXPECT_DOUBLE_EQ(vMax, 268435.455);
}

// Copies share their books' contents with the blank set until written: each way a set's values
// change (a pasted window, a pasted set, a reset, a load) must reach the changed set alone.
TEST_F(ParamModelCacheTest, EachKindOfChangeStaysInTheChangedCopy)
{
    ParamModelCache models;
    const QString model = QStringLiteral("RN700-MV481");
    const auto donor = newSet(model);
    bool fvalid = false;
    donor->setMachineParam(fvalid, QStringLiteral("MSU"), 2);
    donor->setFeedRateParam(fvalid, QStringLiteral("MFR"), 125);
    donor->setZoneParam(fvalid, QStringLiteral("Z1PDSV"), 40);
    donor->setUnitParam(fvalid, QStringLiteral("NumTasks"), 1);
    const QStringList changed = lines(*donor);
    const QStringList blank = lines(*copiedSet(models, model));
    ASSERT_NE(changed, blank);

    struct Change
    {
        const char *what;
        std::function<void(clsParameters &)> apply;
    };
    const Change changes[] = {
            {"pasted machine window",
             [&](clsParameters &set) {
                 velumo::Workbook buffer;
                 donor->copy(2, buffer);
                 set.paste(2, buffer);
             }},
            {"pasted unit window",
             [&](clsParameters &set) {
                 velumo::Workbook buffer;
                 donor->copy(0, buffer);
                 set.paste(0, buffer);
             }},
            {"pasted set",
             [&](clsParameters &set) {
                 velumo::Workbook buffer;
                 bool fourAxis = false;
                 donor->CopySet(buffer, fourAxis);
                 set.PasteSet(buffer, fourAxis);
             }},
            {"loaded file",
             [&](clsParameters &set) {
                 const auto text = donor->FileText(3);
                 ASSERT_TRUE(text);
                 ASSERT_TRUE(set.LoadfData(text->toLatin1()));
             }},
            {"values reset",
             [&](clsParameters &set) {
                 set.setZoneParam(fvalid, QStringLiteral("Z1PDSV"), 40);
                 set.ResetAll();
                 set.setFeedRateParam(fvalid, QStringLiteral("MFR"), 125);
             }},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.what);
        const auto first = copiedSet(models, model);
        const auto second = copiedSet(models, model);
        change.apply(*first);
        EXPECT_NE(lines(*first), blank);
        EXPECT_EQ(lines(*second), blank);
        EXPECT_EQ(lines(*copiedSet(models, model)), blank);
    }
}

TEST_F(ParamModelCacheTest, WithoutAModelTheSetIsRefusedAsBefore)
{
    ParamModelCache models;
    EXPECT_EQ(models.blank(QStringLiteral("RN700")), nullptr);
    clsParameters set;
    EXPECT_FALSE(set.NewParameters(models));
    EXPECT_FALSE(set.hasGroups());
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages()[0], velumo::LoadResString(1661));
}

} // namespace
