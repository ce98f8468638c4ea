// The tool suite's start-up file on the command line, answered through the real bridge
// library in the program folder.
#include "platform/StringTable.h"
#include "platform/SuiteBridgeLibrary.h"
#include "tests/mainwindow/MainWindowWithProject.h"

namespace velumo::testing {
namespace {

class SuiteStartup : public MainWindowWithProject
{
protected:
    void SetUp() override
    {
        MainWindowWithProject::SetUp();
        const QString library = SuiteBridgeLibrary::fileName();
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELUMO_PROGRAM_DIR "/") + library,
                                programFolder() + library));
    }
    // A start-up file of the given lines (' for each double quote) in the program folder.
    QString startupFile(QString lines)
    {
        lines.replace(u'\'', u'"');
        const QString path = programFolder() + QStringLiteral("start.cfg");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(lines.toUtf8());
        return path;
    }
};

TEST_F(SuiteStartup, TheToolFileTheSuiteNamesOpensUnderTheSuitesProjectName)
{
    const QString project = savedProject(QStringLiteral("Line3.mci"));
    const QString cfg = startupFile(
            QStringLiteral("[TargetCompo]\nName:='Press'\nConfig:='DEV:RN700'\n"
                           "[Project]\nName:='Line 4'\nFilePath:='%1'\nFileName:='Line3.mci'\n"
                           "FileType:='Open'\n")
                    .arg(programFolder()));
    user().answer(MsgAnswer::Ok); // the bridge of this program never links a project
    load({cfg});
    ASSERT_EQ(user().asked().size(), 1u);
    EXPECT_TRUE(
            user().asked().front().text.startsWith(QStringLiteral("Halvon: ") + LoadResString(785)))
            << user().asked().front().text.toStdString();
    EXPECT_EQ(currentProject()->ProjFile, project);
    EXPECT_EQ(currentProject()->ProjTitle, QStringLiteral("Line 4"));
    EXPECT_EQ(tree().text(firstChild(tree().firstKey())), QStringLiteral("Press"));
    EXPECT_FALSE(Trnx::projectFlags().g_bLinkedToSuite);
    Trnx::values().bProjectChanged = false;
    main->close();
}

TEST_F(SuiteStartup, AProjectTheSuiteDoesNotClaimLosesItsTargetMarks)
{
    const QString file = savedProject(QStringLiteral("Line3.mci"));
    load({file});
    const std::shared_ptr<clsPLC> plc = currentProject()->colPLCs().at(0);
    const std::shared_ptr<MCClass> unit = plc->colMCunit.at(0);
    plc->PLCHalvon = true;
    unit->bHalvon = true;
    tree().setImage(plc->PLCNodeKey, plc->PLCImage());
    tree().setImage(unit->MCNodeKey, unit->MCImage());

    // This program's bridge claims no tool file: the marks go, names and titles stay.
    main->OpenProjectStandAlone(file);
    EXPECT_FALSE(Trnx::projectFlags().g_bLinkedToSuite);
    EXPECT_FALSE(plc->PLCHalvon);
    EXPECT_FALSE(unit->bHalvon);
    EXPECT_EQ(tree().node(plc->PLCNodeKey)->image, 2);
    EXPECT_EQ(tree().node(unit->MCNodeKey)->image, 3);
    EXPECT_EQ(tree().text(unit->MCNodeKey), QStringLiteral("Spindle"));
}

TEST_F(SuiteStartup, AStartupFileTheBridgeRefusesIsReportedAndTheDefaultProjectStays)
{
    const QString folder = programFolder() + QStringLiteral("folder.cfg");
    QDir().mkpath(folder);
    const QString cases[] = {
            programFolder() + QStringLiteral("missing.cfg"),
            startupFile(QString()),
            startupFile(QStringLiteral("\x01\x02\xff\xfe binary")),
            folder,
    };
    for (const QString &cfg : cases) {
        SCOPED_TRACE(cfg.toStdString());
        user().answer(MsgAnswer::Ok);
        load({cfg});
        ASSERT_FALSE(user().asked().empty());
        EXPECT_TRUE(user().asked().back().text.endsWith(QStringLiteral("Invalid file")))
                << user().asked().back().text.toStdString();
        EXPECT_EQ(tree().Count(), 1) << "the default project, without a PLC";
        EXPECT_FALSE(Trnx::projectFlags().g_sProjTitle.isEmpty());
        Trnx::values().bProjectChanged = false;
        main->close();
        delete main.data();
    }
}

} // namespace
} // namespace velumo::testing
