// The unit links' view of the open project's communications table.
#include "mainwindow/ProjectPlcLinkRow.h"
#include "comms/PlcLinkRow.h"
#include "model/clsPLC.h"
#include "project/TreeClass.h"

#include <gtest/gtest.h>

namespace velumo {
namespace {

// Checks that plcLinkRow() reads and writes the current PLC's row of the open project's table, and
// that it falls back to a row outside the project when none is open. SetUp fills a two-PLC project
// but does not make it current, so a test that needs it open calls setCurrentProject itself.
class ProjectPlcLinkRowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project = std::make_shared<TreeClass>();
        project->PLCCount = 2;
        project->growTables();
        // The column comes first here and the PLC id second, while cell() takes the id first:
        // cell(2, 2) below is Packer's handle, beside its name in column 4.
        project->UpdateCorvaneArray(4, 1, QStringLiteral("Press"));
        project->UpdateCorvaneArray(4, 2, QStringLiteral("Packer"));
        installProjectPlcLinkRow();
    }
    void TearDown() override
    {
        removeProjectPlcLinkRow();
        setCurrentProject(nullptr);
        setObCurrentPLC(nullptr);
    }
    static void selectPlc(int id)
    {
        auto plc = std::make_shared<clsPLC>();
        plc->PLCid = qint16(id);
        setObCurrentPLC(plc);
    }
    std::shared_ptr<TreeClass> project;
};

TEST_F(ProjectPlcLinkRowTest, TheCurrentPlcsRowNamesTheEntryAndKeepsTheHandle)
{
    setCurrentProject(project);
    selectPlc(2);
    EXPECT_EQ(plcLinkRow().entryName(), QByteArray("Packer"));
    EXPECT_TRUE(plcLinkRow().handleText().isEmpty());
    plcLinkRow().setHandleText(QStringLiteral("7"));
    EXPECT_EQ(project->PLCCorvane.cell(2, 2), QStringLiteral("7"));
    EXPECT_TRUE(project->PLCCorvane.cell(1, 2).isEmpty()) << "the other PLC keeps no handle";
    selectPlc(1);
    EXPECT_EQ(plcLinkRow().entryName(), QByteArray("Press"));
    EXPECT_TRUE(plcLinkRow().handleText().isEmpty());
}

TEST_F(ProjectPlcLinkRowTest, WithoutAnOpenProjectThePlainRowAnswers)
{
    selectPlc(1);
    plcLinkRow().setEntryName("Cell");
    plcLinkRow().setHandleText(QStringLiteral("3"));
    EXPECT_EQ(plcLinkRow().entryName(), QByteArray("Cell"));
    EXPECT_EQ(plcLinkRow().handleText(), QStringLiteral("3"));
    EXPECT_TRUE(project->PLCCorvane.cell(1, 2).isEmpty());
    // The plain row does not belong to the project, so its values are emptied here lest they reach
    // a later test.
    plcLinkRow().setHandleText({});
    plcLinkRow().setEntryName({});
}

} // namespace
} // namespace velumo
