// The tool suite's start-up file on the command line, answered through the real bridge
// library in the program folder.
#include "comms/CommsClass.h"
#include "comms/CorvaneInterface.h"
#include "mainwindow/SuiteLink.h"
#include "mainwindow/frmSelHalvon.h"
#include "platform/StringTable.h"
#include "platform/SuiteBridgeLibrary.h"
#include "project/ui/ProjectTreeView.h"
#include "tests/mainwindow/MainWindowWithProject.h"

#include <QPushButton>

namespace velumo::testing {
namespace {

// Loads start-up files written by the tests and checks what the suite's target data does to the
// project, its tree and its PLC entries. SetUp copies the bridge library into the program folder,
// which must happen before a test calls load. Loading can open a device picker that blocks until
// it is answered, so chooseDevices starts a timer beforehand that finds the picker and clicks for
// the user, while message boxes take the answers queued through user(). Tests that load more than
// once clear the changed flag and delete the window between rounds.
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
        // Single quotes keep the test texts free of escapes. The replacement covers the whole
        // text, so a value put in with arg() must not hold an apostrophe of its own.
        lines.replace(u'\'', u'"');
        const QString path = programFolder() + QStringLiteral("start.cfg");
        QFile file(path);
        // Truncating lets one test write the file again under the same name. The file object
        // closes on return, so the content is on disk before the path is used.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(lines.toUtf8());
        return path;
    }
    // From now on answers every device choice: the unit of that name, or Cancel when none is
    // named. Counts the choices.
    void chooseDevices(const QString &unitTitle)
    {
        // A second call replaces the earlier timer, and its connection goes with it, so two
        // answers never compete for one picker.
        poll = std::make_unique<QTimer>();
        QObject::connect(poll.get(), &QTimer::timeout, poll.get(), [this, unitTitle] {
            // The picker is found among the top-level windows because the code that opens it is
            // still waiting inside load and hands out no pointer.
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *picker = qobject_cast<frmSelHalvon *>(w);
                if (!picker || !picker->isVisible())
                    continue;
                // This counts visible pickers met by the timer, so a test can tell one question
                // from a repeated one.
                ++choices;
                const KeyedTree &nodes = picker->DevTree->tree();
                for (int i = 1; i <= nodes.Count(); ++i) {
                    if (!unitTitle.isEmpty() && nodes.nodeAt(i)->text == unitTitle)
                        picker->DevTree->setCurrentItem(
                                picker->DevTree->itemOf(nodes.nodeAt(i)->key));
                }
                // If no node bears the given title, the OK button is clicked with whatever
                // selection the picker has.
                QTest::mouseClick(unitTitle.isEmpty() ? picker->CmdCancel : picker->Command1,
                                  Qt::LeftButton);
            }
        });
        poll->start(10);
    }
    void TearDown() override
    {
        // The timer's handler uses this fixture and the picker's widgets, so it is stopped before
        // the window is taken down.
        poll.reset();
        MainWindowWithProject::TearDown();
    }
    int choices = 0;
    std::unique_ptr<QTimer> poll;
};

// Runs the whole path for an existing project: the start-up file names the tool file, the project
// opens under the suite's title, the user picks the unit, and the unit and its PLC take the
// suite's names and images. Model and number already agree with the saved unit, so no further
// question follows.
TEST_F(SuiteStartup, TheToolFileTheSuiteNamesOpensUnderTheSuitesProjectNameAndTakesItsTarget)
{
    const QString project = savedProject(QStringLiteral("Line3.mci"));
    const QString cfg = startupFile(
            QStringLiteral("[TargetCompo]\nName:='Cell'\nConfig:='[DEV]DEV:RN700;'\n"
                           "[TargetSIOU]\nName:='Axis'\nModelName:='RN700-MV481'\n"
                           "UnitNumber:='1'\n"
                           "[Project]\nName:='Line 4'\nFilePath:='%1'\nFileName:='Line3.mci'\n"
                           "FileType:='Open'\n")
                    .arg(programFolder()));
    // The start-up file named plainly and in double quotes, as a suite may write it.
    for (const QString &named : {cfg, u'"' + cfg + u'"'}) {
        SCOPED_TRACE(named.toStdString());
        // The list of asked messages grows over both rounds, so the check compares with its size
        // before the load.
        const auto before = user().asked().size();
        user().answer(MsgAnswer::Ok); // the bridge of this program never links a project
        // The choice is by the unit's present title, Spindle; it becomes Axis only after it has
        // been picked.
        chooseDevices(QStringLiteral("Spindle"));
        load({named});
        // The picker may come up after load has returned, so the event loop runs until the timer
        // has counted it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return choices == 1; }, 5000));
        ASSERT_EQ(user().asked().size(), before + 1)
                << "the target unit agrees: no further question: "
                << user().messages().join(u'|').toStdString();
        EXPECT_TRUE(user().asked().back().text.startsWith(QStringLiteral("Halvon: ")
                                                          + LoadResString(785)))
                << user().asked().back().text.toStdString();
        EXPECT_EQ(currentProject()->ProjFile, project);
        EXPECT_EQ(currentProject()->ProjTitle, QStringLiteral("Line 4"));
        EXPECT_FALSE(Trnx::projectFlags().g_bLinkedToSuite);

        // The unit the user chose and its PLC carry the suite's names and marks.
        const std::shared_ptr<clsPLC> plc = currentProject()->colPLCs().at(0);
        const std::shared_ptr<MCClass> unit = plc->colMCunit.at(0);
        EXPECT_TRUE(plc->PLCHalvon);
        EXPECT_EQ(tree().text(plc->PLCNodeKey), QStringLiteral("Cell"));
        // Images 13 and 14 are the marked forms of the PLC and the unit; the unmarked ones are 2
        // and 3.
        EXPECT_EQ(tree().node(plc->PLCNodeKey)->image, 13);
        EXPECT_TRUE(unit->bHalvon);
        EXPECT_TRUE(unit->bProtect) << "model and number agree with the suite's";
        EXPECT_EQ(unit->MCNodeName, QStringLiteral("Axis"));
        EXPECT_EQ(tree().text(unit->MCNodeKey), QStringLiteral("Axis"));
        EXPECT_EQ(tree().node(unit->MCNodeKey)->image, 14);
        EXPECT_TRUE(Trnx::values().bProjectChanged);

        const SuiteTargetData target = main->suiteTarget();
        EXPECT_EQ(target.plcName, QStringLiteral("Cell"));
        EXPECT_EQ(target.unitName, QStringLiteral("Axis"));
        EXPECT_EQ(target.modelName, QStringLiteral("RN700-MV481"));
        EXPECT_EQ(target.unitNumber, 1);

        // With the changed flag cleared, closing has no reason to ask about a save, for which no
        // answer is queued.
        Trnx::values().bProjectChanged = false;
        main->close();
        // The window is deleted here so that the next round's load starts with a fresh one, as a
        // new program run would.
        delete main.data();
        // The wait above looks for exactly one choice, so the second round must count from zero.
        choices = 0;
    }
}

// Cancelling must leave the PLC and unit unmarked and under their old names, although the start-up
// file supplies new ones.
TEST_F(SuiteStartup, ACancelledDeviceChoiceLeavesTheProjectWithoutTargetsAndIsNotAskedAgain)
{
    savedProject(QStringLiteral("Line3.mci"));
    const QString cfg = startupFile(
            QStringLiteral("[TargetCompo]\nName:='Cell'\nConfig:='[DEV]DEV:RN700;'\n"
                           "[TargetSIOU]\nName:='Axis'\nModelName:='RN700-MV481'\n"
                           "[Project]\nFilePath:='%1'\nFileName:='Line3.mci'\nFileType:='Open'\n")
                    .arg(programFolder()));
    user().answer(MsgAnswer::Ok);
    // An empty name makes the timer click Cancel.
    chooseDevices(QString());
    load({cfg});
    ASSERT_TRUE(QTest::qWaitFor([&] { return choices == 1; }, 5000));
    // The timer fires about every 10 ms, so this leaves it several chances to meet a second picker
    // if one were opened.
    QTest::qWait(100);
    EXPECT_EQ(choices, 1);
    EXPECT_EQ(user().asked().size(), 1u);
    const std::shared_ptr<clsPLC> plc = currentProject()->colPLCs().at(0);
    EXPECT_FALSE(plc->PLCHalvon);
    EXPECT_FALSE(plc->colMCunit.at(0)->bHalvon);
    EXPECT_EQ(tree().text(plc->PLCNodeKey), QStringLiteral("Press"));
}

// Without a [Project] section the PLCs and the unit are created from the file. The relay PLC comes
// first and stays unmarked and without units; the target PLC follows and receives the unit.
TEST_F(SuiteStartup, ANewProjectTakesTheRelayPLCThenTheTargetPLCThenTheTargetUnit)
{
    const QString relay = QStringLiteral("[DEV]DEV:RN700;CPU:CPU01;[NET]NET:TREKOS;TMO:2000;");
    // The two configurations differ in CPU and time-out, so a mix-up between the PLCs would show
    // in the entries compared below.
    const QString target
            = QStringLiteral("[DEV]DEV:RN700;CPU:CPU02;[NET]NET:TREKOS;TMO:3000;[DRVR]PORT:2;");
    const QString cfg = startupFile(QStringLiteral("[RelayPLC]\nName:='Gate'\nConfig:='%1'\n"
                                                   "[TargetCompo]\nName:='Cell'\nConfig:='%2'\n"
                                                   "ModelName:='RN700-MV481 rev.2'\n"
                                                   "[TargetSIOU]\nName:='Axis'\nUnitNumber:='7'\n")
                                            .arg(relay, target));
    // Started by the suite ("/o"), the unlinked start is reported and the unit is protected.
    for (const bool bySuite : {false, true}) {
        SCOPED_TRACE(bySuite);
        if (bySuite)
            user().answer(MsgAnswer::Ok);
        load(bySuite ? QStringList{QStringLiteral("/o"), cfg} : QStringList{cfg});
        // The first round must run without a message, since no answer is queued for it.
        EXPECT_EQ(user().asked().size(), bySuite ? 1u : 0u);

        const KeyedCollection<clsPLC> &plcs = currentProject()->colPLCs();
        ASSERT_EQ(plcs.Count(), 2);
        EXPECT_EQ(plcs.at(0)->PLCtitle, QStringLiteral("PLCtGate"));
        EXPECT_FALSE(plcs.at(0)->PLCHalvon);
        EXPECT_EQ(plcs.at(0)->colMCunit.Count(), 0);
        const std::shared_ptr<clsPLC> cell = plcs.at(1);
        EXPECT_EQ(cell->PLCtitle, QStringLiteral("PLCtCell"));
        EXPECT_TRUE(cell->PLCHalvon);
        EXPECT_EQ(tree().node(cell->PLCNodeKey)->image, 13);
        ASSERT_EQ(cell->colMCunit.Count(), 1);
        const std::shared_ptr<MCClass> unit = cell->colMCunit.at(0);
        EXPECT_EQ(unit->MCTitle, QStringLiteral("McTiAxis"));
        // The model comes from the target PLC's section because the unit's own section names none,
        // and it is cut after the series: "RN700-MV481 rev.2" becomes RN700-MV481.
        EXPECT_EQ(unit->name(), QStringLiteral("RN700-MV481"));
        EXPECT_EQ(unit->MCUnitNumber, QStringLiteral("McUn07"));
        // The target PLC is marked in both rounds, but the unit is marked and protected only when
        // the suite started the program.
        EXPECT_EQ(unit->bHalvon, bySuite);
        EXPECT_EQ(unit->bProtect, bySuite);
        EXPECT_NE(unit->obMCParameter(), nullptr);
        EXPECT_NE(unit->obMCPositionData(), nullptr);
        // The unit's time-out replaces the target PLC's own; its other entries stay.
        const QString timed = QStringLiteral(
                "[DEV]DEV:RN700;CPU:CPU02;[NET]NET:TREKOS;TMO:10000;[DRVR]PORT:2;");
        // The target was added second, so its configuration is in row 2, column 3; TMO:3000 has
        // become TMO:10000.
        EXPECT_EQ(currentProject()->PLCCorvane.cell(2, 3), timed);
        QStringList entries;
        // The middleware must hold the same texts as the project's table, so its entries are
        // joined as name=device and searched. The relay keeps TMO:2000 because no unit was added
        // to it.
        for (const PlcEntry &e : middleware().entries(CorvaneInterface::data().ProjectHandle))
            entries << QString::fromLatin1(e.name) + u'=' + QString::fromLatin1(e.device);
        EXPECT_TRUE(entries.contains(QStringLiteral("Cell=") + timed))
                << entries.join(u'\n').toStdString();
        EXPECT_TRUE(entries.contains(QStringLiteral("Gate=") + relay))
                << entries.join(u'\n').toStdString();

        Trnx::values().bProjectChanged = false;
        main->close();
        delete main.data();
    }
}

// Opening a project that is not linked to the suite must clear the target marks that an earlier
// link left in it.
TEST_F(SuiteStartup, AProjectTheSuiteDoesNotClaimLosesItsTargetMarks)
{
    const QString file = savedProject(QStringLiteral("Line3.mci"));
    load({file});
    const std::shared_ptr<clsPLC> plc = currentProject()->colPLCs().at(0);
    const std::shared_ptr<MCClass> unit = plc->colMCunit.at(0);
    plc->PLCHalvon = true;
    unit->bHalvon = true;
    // The tree does not follow the marks by itself here, so the marked images are set by hand.
    // Without that, images 2 and 3 at the end would prove nothing.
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

// A T310K unit is reached over a serial port, so its PLC's configuration keeps TMO:3000 instead of
// taking the unit's time-out, and the unit gets the COM port of the current link settings.
TEST_F(SuiteStartup, ASerialTargetUnitLeavesItsPLCsConfigurationAndTakesTheLinksPort)
{
    const QString target = QStringLiteral("[DEV]DEV:RN700;CPU:CPU02;[NET]NET:TREKOS;TMO:3000;");
    load({startupFile(QStringLiteral("[TargetCompo]\nName:='Cell'\nConfig:='%1'\n"
                                     "ModelName:='t310k-mv281'\n"
                                     "[TargetSIOU]\nName:='Axis'\nUnitNumber:='5'\n")
                              .arg(target))});
    ASSERT_EQ(currentProject()->colPLCs().Count(), 1);
    const std::shared_ptr<clsPLC> cell = currentProject()->colPLCs().at(0);
    ASSERT_EQ(cell->colMCunit.Count(), 1);
    const std::shared_ptr<MCClass> unit = cell->colMCunit.at(0);
    // The series is put in capitals, but the letters before it stay as the suite wrote them.
    EXPECT_EQ(unit->name(), QStringLiteral("t310k-MV281"));
    EXPECT_EQ(unit->MCUnitNumber, QStringLiteral("McUn05"));
    EXPECT_EQ(unit->COMport, QStringLiteral("COM") + QString::number(commsClass().PortNo));
    EXPECT_EQ(currentProject()->PLCCorvane.cell(1, 3), target);
}

// The target is picked first and marked; then comes a single yes-or-no question. Answering No
// still lets the import succeed, but the project counts as new and unsaved while its file name
// stays the old one.
TEST_F(SuiteStartup, AnImportAsksForTheTargetBeforeTheSaveAndNoLeavesItNeverSaved)
{
    const QString file = savedProject(QStringLiteral("Line3.mci"));
    load({file});
    // The picker opens within the import call, so the timer has to run before it.
    chooseDevices(QStringLiteral("Spindle"));
    user().answer(MsgAnswer::No);
    EXPECT_TRUE(main->ImportHLVFile(QStringLiteral("Cell"), QStringLiteral("Axis"), true));
    EXPECT_EQ(choices, 1);
    ASSERT_EQ(user().asked().size(), 1u);
    EXPECT_EQ(user().asked().back().message.buttons, MsgButtons::YesNo);
    EXPECT_FALSE(user().asked().back().text.isEmpty()) << "the bridge's own completion text";
    EXPECT_TRUE(Trnx::projectFlags().g_bProjectNeverSaved);
    EXPECT_TRUE(main->NewProjStatus());
    EXPECT_EQ(Trnx::projectFlags().g_sProjFile, file);
    const std::shared_ptr<clsPLC> plc = currentProject()->colPLCs().at(0);
    EXPECT_TRUE(plc->PLCHalvon);
    EXPECT_TRUE(plc->colMCunit.at(0)->bHalvon);
}

// While the link is up, a project opened by hand keeps both its target marks and the suite data
// held by the window.
TEST_F(SuiteStartup, AnOpenByHandWhileLinkedAsksTheSuiteNothingAndKeepsTheMarks)
{
    const QString file = savedProject(QStringLiteral("Line3.mci"));
    load({file});
    const std::shared_ptr<clsPLC> plc = currentProject()->colPLCs().at(0);
    plc->PLCHalvon = true;
    // The link is set up by hand with a unit name of its own, so the check below can tell whether
    // the open cleared that data.
    main->suiteLink().sSIOUName = QStringLiteral("Axis");
    Trnx::projectFlags().g_bLinkedToSuite = true;
    main->OpenProjectStandAlone(file);
    EXPECT_TRUE(plc->PLCHalvon);
    EXPECT_TRUE(Trnx::projectFlags().g_bLinkedToSuite);
    EXPECT_EQ(main->suiteTarget().unitName, QStringLiteral("Axis"));
    // The link exists in the flag alone, so it is dropped before the window is closed in TearDown.
    Trnx::projectFlags().g_bLinkedToSuite = false;
}

// A bad start-up file must end in messages and a usable default project, for a missing file, an
// empty one, binary content and a folder in place of a file.
TEST_F(SuiteStartup, AStartupFileTheBridgeRefusesIsReportedAndTheDefaultProjectStays)
{
    const QString folder = programFolder() + QStringLiteral("folder.cfg");
    QDir().mkpath(folder);
    // Both startupFile calls write the same path while this list is built, so by the time the loop
    // runs the two entries name the file with the binary content.
    const QString cases[] = {
            programFolder() + QStringLiteral("missing.cfg"),
            startupFile(QString()),
            startupFile(QStringLiteral("\x01\x02\xff\xfe binary")),
            folder,
    };
    for (const QString &cfg : cases) {
        SCOPED_TRACE(cfg.toStdString());
        // The report, then the two checks that have no target to check.
        user().answer(MsgAnswer::Ok).answer(MsgAnswer::Ok).answer(MsgAnswer::Ok);
        const auto before = user().asked().size();
        load({cfg});
        // Exactly three messages match the three queued answers: the bridge's refusal, then the
        // texts for the two missing targets.
        ASSERT_EQ(user().asked().size(), before + 3);
        EXPECT_TRUE(user().asked()[before].text.endsWith(QStringLiteral("Invalid file")))
                << user().asked()[before].text.toStdString();
        EXPECT_EQ(user().asked()[before + 1].text, LoadResString(761));
        EXPECT_EQ(user().asked()[before + 2].text, LoadResString(762));
        // The root is the one node left in the tree.
        EXPECT_EQ(tree().Count(), 1) << "the default project, without a PLC";
        EXPECT_FALSE(Trnx::projectFlags().g_sProjTitle.isEmpty());
        Trnx::values().bProjectChanged = false;
        main->close();
        delete main.data();
    }
}

// The suite's unit is named like no other unit of the project. Unit ids count per PLC, and the
// new unit carries id 0 until it is added: a unit of another PLC with that same id is no less a
// clash than one of its own PLC.
TEST_F(SuiteStartup, ASuiteUnitNamedLikeAnyUnitOfTheProjectIsRefused)
{
    load({savedProject(QStringLiteral("Line3.mci"))});
    const std::shared_ptr<TreeClass> project = currentProject();
    const std::shared_ptr<clsPLC> press = project->colPLCs().item(QStringLiteral("1"));
    auto other = std::make_shared<clsPLC>();
    other->PLCid = 2;
    auto feeder = std::make_shared<MCClass>();
    feeder->MCTitle = QStringLiteral("McTiFeeder");
    // The unit is stored under key 0 with its id left at the default, which gives it the same id
    // as a unit that is still to be added.
    other->colMCunit.Add(feeder, QStringLiteral("0"));
    project->colPLCs().Add(other, QStringLiteral("2"));

    // SPINDLE differs from the unit in the current PLC by case alone, and feeder clashes with a
    // unit in the other PLC, so the comparison ignores case and covers the whole project.
    for (const char *name : {"SPINDLE", "feeder"}) {
        setObCurrentPLC(press);
        setObCurrentMC(press->colMCunit.item(QStringLiteral("1")));
        user().answer(MsgAnswer::Ok);
        main->AddMCUnitFromPylonetConfigFile(QLatin1String(name), QStringLiteral("RN700-MV481"),
                                             QStringLiteral("07"));
        // With no message at all, value() yields an empty string, and the check fails instead of
        // reading outside the list.
        EXPECT_EQ(user().messages().value(user().messages().size() - 1), LoadResString(1909))
                << name;
        // The refused unit must not remain in the PLC after the message.
        EXPECT_EQ(press->colMCunit.Count(), 1) << name;
    }
}

} // namespace
} // namespace velumo::testing
