/*
 * Saves a project built in memory to the older line format with ExportProjectToV1File and compares
 * the file with the lines from expected(). Where a save would leave out unsaved documents, the
 * user is asked before the target is created. An existing target is first copied to the temporary
 * folder, and it must keep its content if the backup or the writing fails. The recent-files list
 * and the changed flag, which is shared by the whole process, show whether the save counted as
 * complete.
 */
#include "ProjectFixture.h"
#include "TreeFixture.h"

#include "core/ProgramValues.h"
#include "platform/StringTable.h"
#include "tests/support/FileSizeLimit.h"

#include <QDir>

using namespace velumo;
using namespace velumo::testing;

namespace {

// One PLC with two units: the first holds a parameter set and two programs, the second nothing.
class OlderProjectWriter : public ProjectFixture
{
protected:
    OlderProjectWriter()
    {
        // The flag outlives a single test, so it is set to a known value before the checks on it.
        Trnx::values().bProjectChanged = false;
        project.ProjFile = path("Rig.mcx");
        project.ProjTitle = QStringLiteral("Rig");
        project.ProjDesc = QStringLiteral("First line\r\nSecond line");
        auto plc = std::make_shared<clsPLC>();
        plc->PLCid = 1;
        // The name carries the "(" and path that the reader appends. The writer has to remove that
        // ending and still keep the "(1)" that belongs to the name: the line expected in the file
        // is "PLCnPress(1)".
        plc->PLCname = QStringLiteral("PLCnPress(1)(") + path("Rig.mci");
        plc->PLCunit = QStringLiteral("PLCuCS1");
        plc->PLCtitle = QStringLiteral("PLCtLine A");
        plc->PLCcol = QStringLiteral("PcolH");
        plc->PLCport = QStringLiteral("Port1");
        plc->PLCbaud = QStringLiteral("Baud9600");
        plc->PLCdbit = QStringLiteral("DBit7");
        plc->PLCprty = QStringLiteral("PrtyEven");
        plc->PLCsbit = QStringLiteral("SBit2");
        project.PLCCount = 1;
        project.ReDimArray1();
        // The two null characters at the end must not reach the file, where "Crvicfg=1" is
        // expected.
        project.UpdateCorvaneArray(3, 1, QStringLiteral("cfg=1") + QChar(0) + QChar(0));
        for (int id : {1, 2}) {
            auto unit = std::make_shared<MCClass>();
            unit->MCid = id;
            unit->MCName = id == 1 ? QStringLiteral("McNaLQ5W-MV481")
                                   : QStringLiteral("McNaT310K-MV281");
            unit->MCNe = QStringLiteral("McNe0");
            unit->MCno = QStringLiteral("McNo0");
            unit->MCTitle = QStringLiteral("McTiAxis ") + QString::number(id);
            unit->MCUnitNumber = QStringLiteral("McUn0") + QString::number(id);
            unit->MCResp = QStringLiteral("Resp10");
            plc->colMCunit.Add(unit, QString::number(id));
        }
        first = plc->colMCunit.at(0);
        project.colPLCs().Add(plc, QStringLiteral("1"));
    }
    // The fakes are held in memory without a file behind them, which is what makes the export ask
    // first.
    void giveDocuments()
    {
        first->setObMCParameter(std::make_shared<FakeParameters>(QStringLiteral("Set")));
        first->colMCPrograms.Add(std::make_shared<FakeProgram>(1, QStringLiteral("A")), "1");
        first->colMCPrograms.Add(std::make_shared<FakeProgram>(2, QStringLiteral("B")), "2");
    }
    QStringList expected(bool withDocuments) const
    {
        // The first line of the file is left out here because it holds the time of creation;
        // callers remove it before comparing.
        QStringList lines{"Desc",           "First line", "Second line", "EDsc",       "TitlRig",
                          "PLCnPress(1)",   "PLCuCS1",    "Crvicfg=1",   "PLCtLine A", "PcolH",
                          "Port1",          "Baud9600",   "DBit7",       "PrtyEven",   "SBit2",
                          "McNaLQ5W-MV481", "McNe0",      "McNo0",       "McTiAxis 1", "McUn01",
                          "Resp10"};
        // The tags stand bare, since these documents have no file name to write. They follow the
        // first unit's Resp10 and come before the second unit.
        if (withDocuments)
            lines << "FilQ"
                  << "FilP"
                  << "FilP";
        lines << "McNaT310K-MV281"
              << "McNe0"
              << "McNo0"
              << "McTiAxis 2"
              << "McUn02"
              << "Resp10";
        return lines;
    }

    // Declared before project, so it is constructed first and destroyed after it.
    RecordingProjectHost host;
    TreeClass project;
    std::shared_ptr<MCClass> first;
};

TEST_F(OlderProjectWriter, WritesTheStructureLineByLine)
{
    const QString target = path("Rig.mcx");
    EXPECT_TRUE(project.ExportProjectToV1File(target));
    // If the file cannot be opened, the result is empty and the check on its ending fails. The
    // file is closed again before lines() reads it.
    const QByteArray bytes = [&] {
        QFile file(target);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    EXPECT_TRUE(bytes.endsWith("Resp10\r\n"));
    // The first part catches a doubled carriage return, as when a description's own CR LF is
    // translated again to "\r\r\n". The second removes the proper line ends, so a line feed still
    // found stood alone.
    EXPECT_FALSE(bytes.contains("\r\r") || QByteArray(bytes).replace("\r\n", "").contains('\n'));
    // The local list hides the fixture's lines() function, hence the this-> in front of the call.
    QStringList lines = this->lines(target);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.takeFirst().startsWith(QLatin1String("Idntmcx (Created ")));
    EXPECT_EQ(lines, expected(false));
    EXPECT_TRUE(prompts.asked().empty());
    EXPECT_EQ(host.mru, QStringList{path("Rig.mcx")});
    EXPECT_FALSE(Trnx::values().bProjectChanged);
    // Read back, the project keeps its PLC, its configuration and its units.
    TreeClass readBack;
    readBack.ProjFile = target;
    ASSERT_TRUE(readBack.SetProjectArraysV1());
    ASSERT_EQ(readBack.colPLCs().Count(), 1);
    EXPECT_EQ(readBack.colPLCs().at(0)->colMCunit.Count(), 2);
    EXPECT_EQ(readBack.colPLCs().at(0)->PLCCorvaneInfo, QStringLiteral("cfg=1"));
}

TEST_F(OlderProjectWriter, DocumentsAreLeftOutOnlyAfterTheUserAgreed)
{
    giveDocuments();
    const QString target = path("Docs.mcx");
    // Refusing must leave no file behind, not even an empty one.
    prompts.answer(MsgAnswer::No);
    EXPECT_FALSE(project.ExportProjectToV1File(target));
    EXPECT_FALSE(QFile::exists(target));
    ASSERT_EQ(prompts.messages(), QStringList{LoadResString(1366)});

    prompts.answer(MsgAnswer::Yes);
    EXPECT_TRUE(project.ExportProjectToV1File(target));
    QStringList lines = this->lines(target);
    lines.removeFirst();
    EXPECT_EQ(lines, expected(true));
    // One PLC, one set and two programs: four steps, the last one reaching the maximum.
    ASSERT_EQ(host.progress.size(), 5u);
    EXPECT_EQ(host.progress.front(), 0);
    EXPECT_EQ(host.progress.back(), 100);
    // The documents exist only in memory: leaving the program must still offer to save them.
    EXPECT_TRUE(Trnx::values().bProjectChanged);
}

TEST_F(OlderProjectWriter, AFullDiskLeavesThePreviousFileAndSaysSo)
{
    const QString target = writeLines(QStringLiteral("Old.mcx"), {"previous"});
    // 20,000 characters are far more than the 8,192 bytes allowed below, so writing fails partway
    // through the description.
    project.ProjDesc = QString(20000, u'd');
    prompts.answer(MsgAnswer::Ok);
    {
        FileSizeLimit limit(8192);
        // Without a working limit the export would succeed and the failures after it would
        // mislead, so the test stops here.
        ASSERT_TRUE(limit.isSet());
        EXPECT_FALSE(project.ExportProjectToV1File(target));
    }
    // Read after the limit has ended with its block. The old content has to be there although the
    // new file was partly written.
    EXPECT_EQ(lines(target), QStringList{"previous"});
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages().first(), LoadResString(968) + "\r\n" + LoadResString(1990));
    // A failed save must not put its file on the recent list.
    EXPECT_TRUE(host.mru.isEmpty());
    // The backup of the old file is in the temporary folder.
    const QStringList backups = QDir(path("temp")).entryList(QDir::Files);
    ASSERT_EQ(backups.size(), 1);
    EXPECT_TRUE(backups.first().endsWith(QLatin1String(".tmp")));
}

TEST_F(OlderProjectWriter, ABackupThatCannotBeMadeStopsTheSave)
{
    const QString target = writeLines(QStringLiteral("Old.mcx"), {"previous"});
    // The backup is the step that fails here, before any writing, so the target must be untouched.
    // The closing slash makes the value a folder to which a file name can be added.
    Trnx::values().sTempFolder = path("no-such-folder") + u'/';
    prompts.answer(MsgAnswer::Ok);
    EXPECT_FALSE(project.ExportProjectToV1File(target));
    EXPECT_EQ(lines(target), QStringList{"previous"});
    EXPECT_EQ(prompts.messages().size(), 1);
}

} // namespace
