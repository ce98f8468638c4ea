/*
 * Merges single files into an open project and checks both places where the result shows: the
 * keyed tree and the project's text tables. SetAddFile names the file, then AddToTree places it
 * according to the node selected in the tree, so the selection has to be made first. A unit
 * created for a parameter file takes its values from two process-wide objects, the current unit
 * and the link settings, which the fixture fills and clears again. Refusals are checked through
 * scripted prompts and an unchanged node count.
 */
#include "ProjectFixture.h"
#include "TreeFixture.h"

#include "comms/CommsClass.h"
#include "core/ProgramValues.h"
#include "platform/StringTable.h"

#include <QFileInfo>

using namespace velumo;
using namespace velumo::testing;

namespace {

// A project tree with its root, PLC row 2 ("2#PLC") and unit row 1 ("1#RN700-MV481") under it.
class MergeFile : public ProjectFixture
{
protected:
    MergeFile()
    {
        // Parents are added before their children. Nodes are counted from 1, so these take places
        // 1 to 3 and the first merged node is nodeAt(4).
        tree.Add({}, QStringLiteral("1#root"), QStringLiteral("Rig"), 1);
        tree.Add(QStringLiteral("1#root"), QStringLiteral("2#PLC"), QStringLiteral("PLC"), 2);
        tree.Add(QStringLiteral("2#PLC"), QStringLiteral("1#RN700-MV481"), QStringLiteral("Axis"),
                 3);
        // Key and tag both start with the row number of the unit in MCArray; the key goes on with
        // the type, the tag with the title.
        tree.setTag(QStringLiteral("1#RN700-MV481"), QStringLiteral("1#Axis"));
        // Two PLC rows exist although the tree shows just the second, so a merged PLC starts at
        // row 3 and a merged unit at row 2.
        project.PLCArray.resizeRows(2);
        project.PLCCount = 2;
        project.MCArray.resizeRows(1);
        project.MCProgArray.resizeRows(1);
        project.MCCount = 1;
        // Cell 1 points back to PLC row 2, cell 8 is for the parameter file and cell 9 for the
        // position file. A bare "FilQ" or "FilA" means that none is set.
        const QStringList unitRow{"PLCn2",    "McNaRN700-MV481", "McNe0", "McNo0", "McUn01",
                                  "McTiAxis", "Resp10",          "FilQ",  "FilA"};
        for (int c = 0; c < unitRow.size(); ++c)
            project.MCArray.setCell(1, c + 1, unitRow[c]);
        current = std::make_shared<MCClass>();
        // Differs on purpose from the type in row 1 and from the one in the parameter file below,
        // so a new unit's type shows where it was taken from.
        current->setName(QStringLiteral("LQ5W-MV481"));
        current->ResponseTime = 7;
        setObCurrentMC(current);
        CommsClass &link = commsClass();
        link.MCName = QStringLiteral("Feeder");
        link.NetworkId = QStringLiteral("1");
        link.Node = QStringLiteral("2");
        link.Unit = QStringLiteral("03");
        link.RespTime = 2.5f;
    }
    ~MergeFile() override
    {
        // Both objects outlive the fixture, so they are put back to keep later tests independent
        // of this one.
        setObCurrentMC(nullptr);
        commsClass() = CommsClass{};
    }
    void merge(const QString &file, const QString &selected)
    {
        tree.setSelectedKey(selected);
        project.SetAddFile(file);
        project.AddToTree(tree);
    }
    QStringList row(const TextTable &table, int r, int last) const
    {
        QStringList cells;
        for (int c = 1; c <= last; ++c)
            cells << table.cell(r, c);
        // Dropping the empty cells at the end lets callers ask for more columns than a row uses.
        // Empty cells between filled ones stay, so a gap still fails the comparison.
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        return cells;
    }

    KeyedTree tree;
    TreeClass project;
    std::shared_ptr<MCClass> current;
};

TEST_F(MergeFile, FilesThatAreNotMergedChangeNothingAndSayNothing)
{
    const QString project7
            = writeLines(QStringLiteral("p.mci"), {"Idntmci", "Desc", "EDsc", "TitlP"});
    const QString script = writeLines(QStringLiteral("s.mcs"), {"IdntMCS", "TitlS"});
    for (const QString &file : {path("missing.mcp"), project7, script}) {
        merge(file, QStringLiteral("1#RN700-MV481"));
        EXPECT_EQ(tree.Count(), 3) << file.toStdString();
        EXPECT_FALSE(project.TreeChanged);
    }
    EXPECT_TRUE(prompts.asked().empty());
    // The working file name follows the last file given, even though that file was not merged.
    EXPECT_EQ(project.workingFileName(), QStringLiteral("s.mcs"));
}

TEST_F(MergeFile, AParameterFileOnAPLCMakesANewUnitFromTheLinkSettings)
{
    const QString file
            = writeLines(QStringLiteral("set.mcq"), {"Idntmcq", "TitlMain set", "McNaRN700-MV481"});
    // Row 2 has no name until here; with cell 1 taken, the link to the new unit is expected in
    // cell 2.
    project.PLCArray.setCell(2, 1, QStringLiteral("PLCnPress"));
    merge(file, QStringLiteral("2#PLC"));
    EXPECT_TRUE(prompts.asked().empty());
    // The type LQ5W-MV481 is that of the current unit, not the RN700-MV481 named in the file. The
    // rest comes from the link settings: network "1" gives McNe1, node "2" gives McNo2, and 2.5
    // gives Resp2.5 rather than the 7 of the current unit.
    EXPECT_EQ(row(project.MCArray, 2, 20),
              (QStringList{"PLCn2", "McNaLQ5W-MV481", "McNe1", "McNo2", "McUn03", "McTiFeeder",
                           "Resp2.5", "FilQ" + file, "FilA"}));
    // The number is the unit's row in MCArray, so PLC and unit refer to each other: McNa2 here,
    // PLCn2 in the unit's first cell.
    EXPECT_EQ(project.PLCArray.cell(2, 2), QStringLiteral("McNa2"));
    EXPECT_EQ(project.MCCount, 2);
    ASSERT_EQ(tree.Count(), 5);
    const TreeNode *unit = tree.nodeAt(4);
    EXPECT_EQ(unit->key, QStringLiteral("2#LQ5W-MV481"));
    EXPECT_EQ(unit->text, QStringLiteral("Feeder"));
    EXPECT_EQ(unit->parentKey, QStringLiteral("2#PLC"));
    EXPECT_EQ(unit->tag, QStringLiteral("2#Feeder"));
    const TreeNode *set = tree.nodeAt(5);
    // The number before "#" is the row of the owning unit, followed by the full path of the file.
    EXPECT_EQ(set->key, "2#" + file);
    EXPECT_EQ(set->text, QStringLiteral("Main set"));
    EXPECT_EQ(set->image, 4);
    EXPECT_EQ(tree.SelectedKey(), set->key);
    EXPECT_TRUE(project.TreeChanged);

    // The unit now shows a parameter node: a second set is refused.
    prompts.answer(MsgAnswer::Ok);
    // The parameter node itself is selected, so the merge has to go up to its unit to find that a
    // set is already there.
    merge(file, set->key);
    EXPECT_EQ(prompts.messages(), QStringList{LoadResString(913)});
    EXPECT_EQ(tree.Count(), 5);
}

TEST_F(MergeFile, DocumentsGoUnderTheirUnitOnceEach)
{
    // The extension in capitals is accepted as well. The title is what follows "#005", so the node
    // text keeps its leading blank.
    const QString older = writeLines(QStringLiteral("old.MCP"), {"#005 Older", "", "N000 G79"});
    merge(older, QStringLiteral("1#RN700-MV481"));
    ASSERT_EQ(tree.Count(), 4);
    EXPECT_EQ(tree.nodeAt(4)->text, QStringLiteral(" Older"));
    EXPECT_EQ(tree.nodeAt(4)->image, 5);
    EXPECT_EQ(project.MCProgArray.cell(1, 1), "FilP" + older);

    // A program node selected: the position file goes under its unit, shown by its file name.
    project.setDirVisible(true);
    const QString table = writeLines(QStringLiteral("t.mca"), {"IdntMCA", "Titl"});
    merge(table, tree.nodeAt(4)->key);
    ASSERT_EQ(tree.Count(), 5);
    EXPECT_EQ(tree.nodeAt(5)->parentKey, QStringLiteral("1#RN700-MV481"));
    EXPECT_EQ(tree.nodeAt(5)->text, table);
    EXPECT_EQ(tree.nodeAt(5)->tag, QStringLiteral("1#t.mca"));
    // The path replaces the bare "FilA" in cell 9, whereas programs go to the unit's row in
    // MCProgArray.
    EXPECT_EQ(project.MCArray.cell(1, 9), "FilA" + table);

    // Two refusals need two answers. Their messages differ: 911 for the program, 915 for the
    // position file.
    prompts.answer(MsgAnswer::Ok).answer(MsgAnswer::Ok);
    merge(older, QStringLiteral("1#RN700-MV481"));
    merge(table, QStringLiteral("1#RN700-MV481"));
    EXPECT_EQ(prompts.messages(), (QStringList{LoadResString(911), LoadResString(915)}));
    EXPECT_EQ(tree.Count(), 5);
}

TEST_F(MergeFile, AnOlderProjectBecomesNewRowsWithoutTouchingTheOpenProject)
{
    // PLC id 3 serves the open project: its link entry stays.
    auto plc = std::make_shared<clsPLC>();
    // With PLCCount at 2, the merged PLCs become rows 3 and 4, and the first of them meets this
    // id.
    plc->PLCid = 3;
    project.colPLCs().Add(plc, QStringLiteral("3"));
    project.ReDimArray1();
    project.PLCCorvane.resizeRows(3);
    project.PLCCorvane.setCell(3, 3, QStringLiteral("own config"));
    // The blocks have no end lines: a PLC reaches to the next PLCn line. The first PLC has no
    // unit, the second has one with two programs.
    const QString file = writeLines(QStringLiteral("older.mcx"),
                                    {"Idntmcx (Created)", "Desc",         "EDsc",
                                     "TitlOlder",         "PLCnEmpty",    "PLCuCS1",
                                     "CrviFirst",         "PLCtNo units", "PLCnPress",
                                     "PLCuCS1",           "CrviSecond",   "PLCtLine B",
                                     "McNaT310K-MV281",   "McNe0",        "McNo0",
                                     "McTiCut",           "McUn05",       "Resp3",
                                     "FilQa.mcq",         "FilP1.mcp",    "FilP2.mcp"});
    merge(file, QStringLiteral("1#root"));
    EXPECT_TRUE(prompts.asked().empty());
    EXPECT_EQ(project.PLCCount, 4);
    EXPECT_EQ(row(project.PLCArray, 3, 40),
              (QStringList{"PLCnEmpty(" + file + ")", "PLCuCS1", "PLCtNo units"}));
    // The Crvi line does not become a cell of this row. The closing McNa2 is added by the merge
    // and points to the new unit's row.
    EXPECT_EQ(row(project.PLCArray, 4, 40),
              (QStringList{"PLCnPress(" + file + ")", "PLCuCS1", "PLCtLine B", "McNa2"}));
    EXPECT_EQ(project.PLCCorvane.cell(3, 3), QStringLiteral("own config"));
    // Row 3 of PLCCorvane belongs to the open project, so the merged text for that row is kept
    // apart and asked for here; row 4 was free and takes its text directly.
    EXPECT_EQ(project.mergedCorvaneInfo(3), QStringLiteral("First"));
    EXPECT_EQ(project.PLCCorvane.cell(4, 3), QStringLiteral("Second"));
    // Cells follow the order of the file's lines, so McTi stands before McUn here. PLCn4 is the
    // row the merge gave to the owning PLC.
    EXPECT_EQ(row(project.MCArray, 2, 20),
              (QStringList{"PLCn4", "McNaT310K-MV281", "McNe0", "McNo0", "McTiCut", "McUn05",
                           "Resp3", "FilQa.mcq"}));
    EXPECT_EQ(row(project.MCProgArray, 2, 100), (QStringList{"FilP1.mcp", "FilP2.mcp"}));
    // The selected unit keeps its own response time.
    EXPECT_EQ(current->ResponseTime, 7);

    // The same PLC title again is refused before anything is appended.
    prompts.answer(MsgAnswer::Ok);
    merge(file, QStringLiteral("1#root"));
    EXPECT_EQ(prompts.messages(), QStringList{LoadResString(912)});
    EXPECT_EQ(project.PLCCount, 4);
}

TEST_F(MergeFile, AnOlderProjectLargerThanItsHeadIsMergedWhole)
{
    // Lines the merge passes over fill more than the head the file's type is read from: the PLC
    // after them is merged all the same.
    QStringList lines{"Idntmcx (Created)", "Desc", "EDsc", "TitlLong"};
    const QString filler = QStringLiteral("Note").leftJustified(100, u'x');
    // 11,996 filler lines of 100 characters make at least 1,199,600 bytes, more than the 1,048,576
    // asserted below.
    while (lines.size() < 12000)
        lines << filler;
    lines << "PLCnLast" << "PLCuCS1" << "PLCtLine C";
    const QString file = writeLines(QStringLiteral("long.mcx"), lines);
    ASSERT_GT(QFileInfo(file).size(), 1 << 20);
    merge(file, QStringLiteral("1#root"));
    EXPECT_TRUE(prompts.asked().empty());
    EXPECT_EQ(project.PLCCount, 3);
    EXPECT_EQ(row(project.PLCArray, 3, 40),
              (QStringList{"PLCnLast(" + file + ")", "PLCuCS1", "PLCtLine C"}));
}

TEST_F(MergeFile, ARootWithoutChildrenEndsInTheErrorReport)
{
    // A separate tree is needed because the fixture's root already has a PLC below it; for the
    // same reason AddToTree is called directly instead of through merge().
    KeyedTree bare;
    bare.Add({}, QStringLiteral("1#root"), QStringLiteral("Rig"), 1);
    bare.setSelectedKey(QStringLiteral("1#root"));
    const QString file = writeLines(QStringLiteral("t.mca"), {"IdntMCA", "TitlT"});
    project.SetAddFile(file);
    prompts.answer(MsgAnswer::Ok);
    project.AddToTree(bare);
    EXPECT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(bare.Count(), 1);
}

} // namespace
