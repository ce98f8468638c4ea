/*
 * Checks the tables and flags of a TreeClass directly, with no files, host or prompts. The tables
 * are read by row and then column, but the update methods take the field first and the row second,
 * so UpdateCorvaneArray(3, 1, ...) fills cell(1, 3). Row 0 of the unit table holds the field tags
 * and units start at row 1. Tests that set the global current PLC or project clear it again at the
 * end.
 */
#include "project/TreeClass.h"

#include "scripts/clsScript.h"

#include <gtest/gtest.h>

using namespace velumo;

namespace {

TEST(ProjectObject, NewProjectIsEmptyWithTheUnitFieldTags)
{
    TreeClass project;
    EXPECT_EQ(project.colPLCs().Count(), 0);
    EXPECT_EQ(project.obScript(), nullptr);
    EXPECT_TRUE(project.ProjFile.isEmpty());
    EXPECT_TRUE(project.ProjTitle.isEmpty());
    EXPECT_EQ(project.PLCCount, 0);
    EXPECT_EQ(project.MCCount, 0);
    const char *const tags[]
            = {"PLCn", "McNa", "McNe", "McNo", "McUn", "McTi", "Resp", "FilQ", "FilA"};
    // Fields count from 1 and the array from 0, hence field - 1. Columns 0 and 10, on either side
    // of the tagged ones, stay empty.
    for (int field = 1; field <= 9; ++field)
        EXPECT_EQ(project.MCArray.cell(0, field), QLatin1String(tags[field - 1]));
    EXPECT_TRUE(project.MCArray.cell(0, 0).isEmpty());
    EXPECT_TRUE(project.MCArray.cell(0, 10).isEmpty());
    EXPECT_EQ(project.NoOfProgs(), 100);
    EXPECT_EQ(project.NoOfMCs(), 0);
    EXPECT_TRUE(project.MCType(0).isEmpty());
    EXPECT_TRUE(project.ProgramFile(1, 1).isEmpty());
    ASSERT_EQ(project.fPLCNodeExpanded.size(), 1u);
}

TEST(ProjectObject, SideTableReadsDropTheirTags)
{
    TreeClass project;
    // growTables takes no size, so the unit count is set before it is called.
    project.MCCount = 1;
    project.growTables();
    struct Case
    {
        QString cell;
        QString program;
    };
    // Reading drops the four-character tag: FilP/home/u/a.mcp gives /home/u/a.mcp. A bare tag, or
    // a cell shorter than one, gives an empty path.
    const Case cases[] = {{"FilP/home/u/a.mcp", "/home/u/a.mcp"}, {"FilP", ""}, {"Fil", ""}};
    for (const auto &c : cases) {
        project.MCProgArray.setCell(1, 3, c.cell);
        EXPECT_EQ(project.ProgramFile(1, 3), c.program) << c.cell.toStdString();
    }
    project.UpdateMCArray(2, 1, QStringLiteral("McNaLQ5W-MV281"));
    EXPECT_EQ(project.MCType(1), QStringLiteral("LQ5W-MV281"));
    // Unlike ProgramFile, MCType hands back a cell that is shorter than a tag unchanged.
    project.UpdateMCArray(2, 1, QStringLiteral("McN"));
    EXPECT_EQ(project.MCType(1), QStringLiteral("McN"));
    // A row past the last unit reads as empty, and a field number out of range makes the update
    // return false.
    EXPECT_TRUE(project.MCType(5).isEmpty());
    EXPECT_FALSE(project.UpdateMCArray(21, 1, QStringLiteral("x")));
}

TEST(ProjectObject, PLCCrvWritesTheCurrentPLCsRowOnly)
{
    TreeClass project;
    project.PLCCount = 2;
    project.ReDimArray1();
    auto plc = std::make_shared<clsPLC>();
    plc->PLCid = 2;
    setObCurrentPLC(plc);
    // The row comes from the current PLC's id and the column from PLCPtr2, so id 2 with pointer 4
    // writes cell(2, 4). Id 3 is past the two rows, so the write is refused and nothing is stored.
    project.PLCPtr2 = 4;
    EXPECT_TRUE(project.setPLCCrv(QStringLiteral("name")));
    EXPECT_EQ(project.PLCCorvane.cell(2, 4), QStringLiteral("name"));
    plc->PLCid = 3;
    EXPECT_FALSE(project.setPLCCrv(QStringLiteral("lost")));
    EXPECT_TRUE(project.PLCCorvane.cell(3, 4).isEmpty());
    setObCurrentPLC(nullptr);
}

TEST(ProjectObject, CorvaneRowsFollowThePLCCountKeepingContents)
{
    TreeClass project;
    project.PLCCount = 1;
    project.ReDimArray1();
    project.UpdateCorvaneArray(3, 1, QStringLiteral("cfg"));
    // Growing from one row to two keeps what row 1 held; a count of 0 leaves row 0 alone.
    project.PLCCount = 2;
    project.ReDimArray1();
    EXPECT_EQ(project.PLCCorvane.lastRow(), 2);
    EXPECT_EQ(project.PLCCorvane.cell(1, 3), QStringLiteral("cfg"));
    project.PLCCount = 0;
    project.ReDimArray1();
    EXPECT_EQ(project.PLCCorvane.lastRow(), 0);
}

TEST(ProjectObject, ScriptSizesCorvaneByTheOpenProject)
{
    auto open = std::make_shared<TreeClass>();
    for (int id = 1; id <= 3; ++id) {
        auto plc = std::make_shared<clsPLC>();
        plc->PLCid = id;
        open->colPLCs().Add(plc, QString::number(id));
    }
    setCurrentProject(open);
    // This project has no PLCs of its own, so the three rows can come only from the current
    // project.
    TreeClass scriptsOwn;
    scriptsOwn.ReDimArrayScriptPLCs();
    EXPECT_EQ(scriptsOwn.PLCCorvane.lastRow(), 3);
    setCurrentProject(nullptr);
}

TEST(ProjectObject, SetCompiledTrueThenFalseLeavesTheSwitchOff)
{
    TreeClass project;
    project.SetCompiled(true);
    project.SetCompiled(false);
    EXPECT_FALSE(project.compiled());
}

} // namespace
