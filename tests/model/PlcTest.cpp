/*
 * Checks the PLC object that holds the units: its tagged texts, its image number, the keys of its
 * unit collection and the expanded state of the units' tree nodes. The expansion tests go through
 * a fake tree that maps node keys to flags: one call remembers the states, the test changes units
 * and nodes, and a second call applies them again. The last test covers the global current PLC,
 * which it clears before and after use.
 */
#include "model/ProjectTreeNodes.h"
#include "model/clsPLC.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace velumo;

namespace {

// Keeps the collection key, MCid and the number in the node key equal, so id 2 gives "2", 2 and
// "P1M2#MC". Later steps may let them drift apart.
std::shared_ptr<MCClass> addUnit(clsPLC &plc, int id)
{
    auto unit = std::make_shared<MCClass>();
    unit->MCid = id;
    unit->MCNodeKey = QStringLiteral("P1M%1#MC").arg(id);
    EXPECT_TRUE(plc.colMCunit.Add(unit, QString::number(id)));
    return unit;
}

// The first four characters are a tag that stays part of the stored value, hence mid(4). For
// modelText the tag is dropped and the text ends before "(", or runs to the end when there is
// none.
TEST(PlcObject, TaggedValuesReadBackAsWritten)
{
    clsPLC plc;
    plc.PLCtitle = QStringLiteral("PLCtPress line");
    plc.PLCname = QStringLiteral("PLCnLQ5G-H(/home/u/Project1.mci");
    EXPECT_EQ(plc.PLCtitle, QStringLiteral("PLCtPress line"));
    EXPECT_EQ(plc.PLCtitle.mid(4), QStringLiteral("Press line"));
    EXPECT_EQ(plc.modelText(), QStringLiteral("LQ5G-H"));
    plc.PLCname = QStringLiteral("PLCnT310KG");
    EXPECT_EQ(plc.modelText(), QStringLiteral("T310KG"));
}

TEST(PlcObject, ImageFollowsTheSuiteFlag)
{
    clsPLC plc;
    EXPECT_EQ(plc.PLCImage(), 2);
    plc.PLCHalvon = true;
    EXPECT_EQ(plc.PLCImage(), 13);
}

TEST(PlcObject, RenumbersUnitsAfterARemoval)
{
    clsPLC plc;
    addUnit(plc, 1);
    addUnit(plc, 2);
    const auto third = addUnit(plc, 3);
    // Removal leaves the keys 1 and 3. Renumbering then moves the third unit to key and MCid 2 but
    // leaves its node key alone.
    ASSERT_TRUE(plc.colMCunit.Remove(QStringLiteral("2")));
    plc.ReOrganiseMCCollection();
    ASSERT_EQ(plc.colMCunit.Count(), 2);
    EXPECT_EQ(plc.colMCunit.keyAt(0), QStringLiteral("1"));
    EXPECT_EQ(plc.colMCunit.keyAt(1), QStringLiteral("2"));
    EXPECT_EQ(plc.colMCunit.item(QStringLiteral("2")), third);
    EXPECT_EQ(third->MCid, 2);
    EXPECT_EQ(third->MCNodeKey, QStringLiteral("P1M3#MC")) << "the tree rebuilds node keys";

    clsPLC empty;
    empty.ReOrganiseMCCollection();
    EXPECT_EQ(empty.colMCunit.Count(), 0);
}

TEST(PlcObject, KeysAreUnique)
{
    clsPLC plc;
    addUnit(plc, 1);
    // Add reports a taken key by returning false and leaves the count unchanged.
    EXPECT_FALSE(plc.colMCunit.Add(std::make_shared<MCClass>(), QStringLiteral("1")));
    EXPECT_EQ(plc.colMCunit.Count(), 1);
}

class FakeTree : public ProjectTreeNodes
{
public:
    QString selected;
    QHash<QString, bool> nodes;
    QString selectedKey() const override { return selected; }
    std::optional<bool> expanded(const QString &key) const override
    {
        // The check comes first because indexing a QHash with an unknown key in setExpanded would
        // insert it, and a missing node would then look present.
        if (!nodes.contains(key))
            return std::nullopt;
        return nodes.value(key);
    }
    bool setExpanded(const QString &key, bool state) override
    {
        if (!nodes.contains(key))
            return false;
        nodes[key] = state;
        return true;
    }
};

class ExpandedNodes : public ::testing::Test
{
protected:
    void SetUp() override { setTreeNodes(&tree); }
    void TearDown() override { setTreeNodes(nullptr); }
    FakeTree tree;
    clsPLC plc;
};

// No states were stored beforehand, so both nodes must turn from false to true.
TEST_F(ExpandedNodes, WithoutRememberedStatesEveryUnitNodeIsExpanded)
{
    addUnit(plc, 1);
    addUnit(plc, 2);
    tree.nodes = {{QStringLiteral("P1M1#MC"), false}, {QStringLiteral("P1M2#MC"), false}};
    EXPECT_TRUE(plc.SetMCExpandedNodes());
    EXPECT_TRUE(tree.nodes.value(QStringLiteral("P1M1#MC")));
    EXPECT_TRUE(tree.nodes.value(QStringLiteral("P1M2#MC")));
}

TEST_F(ExpandedNodes, TheRemovedUnitsPlaceIsSkipped)
{
    addUnit(plc, 1);
    addUnit(plc, 2);
    const auto third = addUnit(plc, 3);
    tree.nodes = {{QStringLiteral("P1M1#MC"), true},
                  {QStringLiteral("P1M2#MC"), true},
                  {QStringLiteral("P1M3#MC"), false}};
    // The selection at the time of remembering marks the unit about to be removed, whose place is
    // passed over when the states are applied.
    tree.selected = QStringLiteral("P1M2#MC");
    ASSERT_TRUE(plc.FillMcNodeExpandedArray());

    // Unit 2 goes; the tree is rebuilt with every node collapsed under the new keys.
    plc.colMCunit.Remove(QStringLiteral("2"));
    plc.ReOrganiseMCCollection();
    third->MCNodeKey = QStringLiteral("P1M2#MC");
    // Both flags start as the opposite of what is expected, so each has to be written. The
    // remembered states are true, true, false; skipping place 2 gives true to the first unit and
    // the third unit's false to the new P1M2. Without the skip, P1M2 would stay true.
    tree.nodes = {{QStringLiteral("P1M1#MC"), false}, {QStringLiteral("P1M2#MC"), true}};
    tree.selected.clear();
    ASSERT_TRUE(plc.SetMCExpandedNodes());
    EXPECT_TRUE(tree.nodes.value(QStringLiteral("P1M1#MC")));
    EXPECT_FALSE(tree.nodes.value(QStringLiteral("P1M2#MC")));
}

TEST_F(ExpandedNodes, UnitsBeyondTheRememberedOnesAreExpanded)
{
    addUnit(plc, 1);
    tree.nodes = {{QStringLiteral("P1M1#MC"), false}};
    ASSERT_TRUE(plc.FillMcNodeExpandedArray());
    // Added after the states were stored, so there is no entry for it and it falls back to
    // expanded, while unit 1 keeps its remembered false.
    addUnit(plc, 2);
    tree.nodes.insert(QStringLiteral("P1M2#MC"), false);
    ASSERT_TRUE(plc.SetMCExpandedNodes());
    EXPECT_FALSE(tree.nodes.value(QStringLiteral("P1M1#MC")));
    EXPECT_TRUE(tree.nodes.value(QStringLiteral("P1M2#MC")));
}

TEST_F(ExpandedNodes, AMissingNodeStopsTheWalk)
{
    addUnit(plc, 1);
    addUnit(plc, 2);
    // The first unit's node is absent, and finding the second one does not make up for it: the
    // call returns false.
    tree.nodes = {{QStringLiteral("P1M2#MC"), true}};
    EXPECT_FALSE(plc.FillMcNodeExpandedArray());
}

TEST(CurrentPlc, ReadingWhileEmptyMakesOne)
{
    // The current PLC is global, so it is emptied first in case an earlier test left one. The
    // second read must return the same object, which shows that the new one is kept.
    setObCurrentPLC(nullptr);
    const auto plc = obCurrentPLC();
    ASSERT_TRUE(plc);
    EXPECT_EQ(plc->PLCid, 0);
    EXPECT_EQ(obCurrentPLC(), plc);
    setObCurrentPLC(nullptr);
}

} // namespace
