// The transfer, verify, flash-write, program-delete, overwrite and program-selection dialogs,
// shown for real (offscreen) against the unit simulator: what each offers for the selected node
// and model, and what the user sees when a button is pressed.
#include "online/ui/FrmProgDel.h"
#include "online/ui/FrmTransfer1.h"
#include "online/ui/FrmVerify.h"
#include "online/ui/frmCustomConfirmMsgBox.h"
#include "online/ui/frmFlashWrite.h"
#include "online/ui/frmMCProgramSelection.h"

#include "comms/AccessRight.h"
#include "comms/CommsNew.h"
#include "model/MCClass.h"
#include "online/FlashWrite.h"
#include "params/clsUnitParameters.h"
#include "tests/online/TransferFixture.h"
#include "tests/online/ui/DownloadDialogs.h"
#include "tests/online/ui/VerifyRunEnd.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace velumo;

namespace {

class TransferDialogs : public velumo::testing::TransferFixture
{
};

using velumo::testing::shownDownloadDialog;
using velumo::testing::stoppedSummary;

TEST_F(TransferDialogs, TheChoiceFollowsTheSelectedNodeAndTheDirection)
{
    struct Row
    {
        int image;
        bool download;
        int unit;
        std::array<bool, 4> enabled;
        int checked; // -1 none
        bool all, single, singleEnabled, keepAbs, keepLabels, transfer;
    };
    const Row rows[] = {
            {3, true, 0, {true, true, true, true}, 0, true, false, false, true, false, true},
            {14, false, 4, {true, true, true, true}, 0, true, false, false, false, true, true},
            {4, true, 0, {false, true, false, false}, 1, false, false, false, true, false, true},
            {5, true, 3, {false, false, true, false}, 2, false, true, true, false, false, true},
            {6, false, 2, {false, false, false, true}, 3, false, false, false, false, true, true},
            // No choice and no Transfer; the rest keeps its state as built.
            {1, true, 0, {false, false, false, false}, -1, false, false, true, true, true, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(::testing::Message() << "image " << r.image << (r.download ? " D" : " U"));
        ::online::TransferUnit documents = wholeUnit(r.unit, {7});
        TransferDialogSetup setup;
        setup.download = r.download;
        setup.selectedImage = r.image;
        FrmTransfer1 dialog(documents, setup);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(dialog.OptTransfer[size_t(i)]->isEnabled(), r.enabled[size_t(i)]) << i;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(dialog.OptTransfer[size_t(i)]->isChecked(), i == r.checked) << i;
        EXPECT_EQ(dialog.OptProgs[0]->isChecked(), r.all);
        EXPECT_EQ(dialog.OptProgs[1]->isChecked(), r.single);
        EXPECT_EQ(dialog.OptProgs[1]->isEnabled(), r.singleEnabled);
        EXPECT_EQ(dialog.Check_KeepAbsEncVal->isEnabled(), r.keepAbs);
        EXPECT_TRUE(dialog.Check_KeepAbsEncVal->isChecked());
        EXPECT_EQ(dialog.Check2_KeepLabels->isEnabled(), r.keepLabels);
        EXPECT_EQ(dialog.CmdXfer->isEnabled(), r.transfer);
        EXPECT_EQ(dialog.FrameEEPROM->isHidden(), !r.download);
        EXPECT_EQ(dialog.windowTitle(), LoadResString(r.download ? 401 : 402));
    }
    // RN700 units are offered no flash write.
    ::online::TransferUnit documents = wholeUnit(2, {});
    TransferDialogSetup setup;
    setup.selectedImage = 3;
    FrmTransfer1 dialog(documents, setup);
    EXPECT_FALSE(dialog.Check1->isEnabled());
}

TEST_F(TransferDialogs, AChoiceClickedAgainStaysTheOnlyChoice)
{
    // The programs' All and Single sit inside the choices' frame: they must not count as
    // choices, or a click on the chosen one takes it away.
    ::online::TransferUnit documents = wholeUnit(0, {7});
    TransferDialogSetup setup;
    setup.selectedImage = 3;
    FrmTransfer1 dialog(documents, setup);
    dialog.show();
    for (const int pick : {0, 2, 2, 3, 1, 1, 0, 0}) {
        SCOPED_TRACE(pick);
        QTest::mouseClick(dialog.OptTransfer[size_t(pick)], Qt::LeftButton);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(dialog.OptTransfer[size_t(i)]->isChecked(), i == pick) << i;
    }
}

TEST_F(TransferDialogs, ASuiteTargetOfAnotherModelOrNumberDisablesTheDownload)
{
    const struct
    {
        const char *model;
        int number;
        int message;
        bool transfer;
    } cases[] = {{"RN700-MV481", 0, 763, false},
                 {"T310K-MV281", 5, 764, false},
                 {"", 0, 765, true},
                 {"T310K-MV281", 0, 0, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        ::online::TransferUnit documents = wholeUnit(0, {});
        TransferDialogSetup setup;
        setup.selectedImage = 3;
        setup.unitNodeName = QStringLiteral("Press");
        setup.suiteLinked = true;
        setup.suiteUnitName = QStringLiteral("Press");
        setup.suiteModel = QString::fromLatin1(c.model);
        setup.suiteUnitNumber = c.number;
        const auto shown = prompts.messages().size();
        if (c.message)
            prompts.answer(MsgAnswer::Ok);
        FrmTransfer1 dialog(documents, setup);
        EXPECT_EQ(dialog.CmdXfer->isEnabled(), c.transfer);
        if (c.message) {
            ASSERT_EQ(prompts.messages().size(), shown + 1);
            EXPECT_TRUE(prompts.messages().last().startsWith(LoadResString(c.message)));
            EXPECT_EQ(prompts.asked().back().message.title, QStringLiteral("Halvon"));
        }
    }
}

TEST_F(TransferDialogs, TransferDownloadsTheUnitAndRestoresTheDialog)
{
    ::online::TransferUnit documents = wholeUnit(4, {7, 12});
    user.unit = 4;
    TransferDialogSetup setup;
    setup.selectedImage = 3;
    FrmTransfer1 dialog(documents, setup);
    dialog.Check_KeepAbsEncVal->setChecked(false);
    dialog.Check1->setChecked(true);
    prompts.answer(MsgAnswer::Ok).answer(MsgAnswer::Ok);
    QTest::mouseClick(dialog.CmdXfer, Qt::LeftButton);
    EXPECT_TRUE(dialog.session().downloadCompleteShown());
    EXPECT_TRUE(prompts.messages().contains(LoadResString(1961)));
    EXPECT_TRUE(dialog.CmdXfer->isEnabled());
    EXPECT_TRUE(dialog.FrameTransfer->isEnabled());
    EXPECT_FALSE(dialog.Frame1->isVisible());
    EXPECT_FALSE(pendingFlash[4].any()) << "every area went into flash";
    EXPECT_EQ(programsIn(4), 2);
    drainAnswers();
    // Idle: Esc closes the dialog.
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(TransferDialogs, ADownloadTheUnitStopsSaysOnceWhatWasSentAndWhatWasNot)
{
    // The unit fails the download at one request, picked by what it carries: it refuses it,
    // loses its reply, answers it under another transaction number, or stops there.
    struct Case
    {
        const char *what;
        int unit;
        int option; // 0 All MC Files, 3 Positions
        const char *fault;
        QStringList confirmed, inPart, notSent;
    };
    const QString par = LoadResString(404);
    const QString pos = LoadResString(526);
    const QString p7 = LoadResString(407) + QStringLiteral("P007");
    const QString p12 = LoadResString(407) + QStringLiteral("P012");
    // clang-format off
    const Case cases[] = {
        {"LQ5, a position block refused", 4, 0,
         "endcode 1100 code=0202 data=100000000200 times=1", {par}, {}, {pos, p7, p12}},
        {"LQ5, the second program refused", 4, 0,
         "endcode 1100 code=0202 data=300C0000 times=1", {par, pos, p7}, {}, {p12}},
        {"RN700, the second program's start refused", 2, 0,
         "endcode 1100 code=0332 after=1 times=1", {par, pos, p7}, {}, {p12}},
        {"T310K, the parameters refused", 0, 0,
         "endcode 1100 code=0202 times=1", {}, {}, {par, pos, p7, p12}},
        {"LQ5, positions alone, a block refused", 4, 3,
         "endcode 1100 code=0202 data=100000000200 times=1", {}, {}, {pos}},
        {"LQ5, silent from its power-cycle question", 4, 0,
         "silence code=0201 data=5001", {par}, {}, {pos, p7, p12}},
        // A block sent and never answered may have been taken.
        {"LQ5, silent from its first position block", 4, 0,
         "silence code=0202 data=100000000200", {par}, {pos}, {p7, p12}},
        {"LQ5, positions alone, the last reply lost", 4, 3,
         "drop code=0202 data=10xxxxxx8180 times=1", {}, {pos}, {}},
        {"LQ5, positions alone, the last reply under another number", 4, 3,
         "transaction code=0202 data=10xxxxxx8180 times=1", {}, {pos}, {}},
        {"LQ5, the last program's reply lost", 4, 0,
         "drop code=0202 data=300C times=1", {par, pos, p7}, {p12}, {}},
    };
    // clang-format on
    // A unit that no longer answers is waited for as briefly as the reply time allows.
    CorvaneInterface::data().ResponseTimeout = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        restartSimulator();
        pendingFlash = {};
        ::online::TransferUnit documents = wholeUnit(c.unit, {7, 12});
        // As read from the project: no program has been compiled yet, so none knows its number
        // but by its first line.
        for (const auto &program : documents.programs)
            program->nProgNo = -1;
        user.unit = c.unit;
        const std::unique_ptr<FrmTransfer1> opened = shownDownloadDialog(documents, c.option);
        FrmTransfer1 &dialog = *opened;
        fault(QString::fromLatin1(c.fault));
        const QString told = stoppedSummary(c.confirmed, c.inPart, c.notSent);
        // While the user reads what was sent, no bar stands half-way behind it.
        bool barShownBehind = false;
        user.onMessage = [&](const QString &text) {
            if (text == told)
                barShownBehind = dialog.Frame1->isVisible() || dialog.Lblprogind->isVisible();
        };
        const qsizetype before = prompts.messages().size();
        prompts.answer(MsgAnswer::Ok).answer(MsgAnswer::Ok);
        QTest::mouseClick(dialog.CmdXfer, Qt::LeftButton);
        user.onMessage = {};
        const QStringList shown = prompts.messages().mid(before);
        drainAnswers();
        EXPECT_EQ(shown.count(told), 1) << shown.join(u'|').toStdString();
        EXPECT_FALSE(barShownBehind);
        EXPECT_FALSE(shown.contains(LoadResString(1961)));
        EXPECT_FALSE(dialog.session().downloadCompleteShown());
        // What the unit took, whole or in part, waits for a flash write, except on an RN700
        // unit, which keeps it over a power-off.
        const QStringList taken = c.confirmed + c.inPart;
        const bool keeps = documents.model.startsWith(u"RN");
        EXPECT_EQ(pendingFlash[size_t(c.unit)].holds(FlashArea::Parameters),
                  !keeps && taken.contains(par));
        EXPECT_EQ(pendingFlash[size_t(c.unit)].holds(FlashArea::Positions),
                  !keeps && taken.contains(pos));
        EXPECT_EQ(pendingFlash[size_t(c.unit)].holds(FlashArea::Programs),
                  !keeps && (taken.contains(p7) || taken.contains(p12)));
        // Nothing looks as if it went on: the bar is gone and the dialog is ready again.
        EXPECT_FALSE(dialog.Frame1->isVisible());
        EXPECT_FALSE(dialog.Lblprogind->isVisible());
        EXPECT_EQ(dialog.barWidth(), 20);
        EXPECT_TRUE(dialog.CmdXfer->isEnabled());
        EXPECT_TRUE(dialog.FrameTransfer->isEnabled());
    }
}

// A download the user stops says, as one that the unit stops, what the unit took and what it
// did not: at the power-cycle question, or by the dialog's Cancel while the download runs. A
// Cancel to the power-cycle question also says that the set the unit took is waiting for that
// power cycle, with the parameters alone too.
TEST_F(TransferDialogs, ADownloadTheUserStopsSaysWhatTheUnitTook)
{
    const QString sentBeforeTheQuestion = LoadResString(1897).arg(
            LoadResString(404),
            QStringList{LoadResString(526), LoadResString(407) + QStringLiteral("P007"),
                        LoadResString(407) + QStringLiteral("P012")}
                    .join(QStringLiteral(", ")));
    const QString waitsForThePowerCycle = LoadResString(1836);
    const struct
    {
        const char *what;
        int option; // 0 All MC Files, 1 Parameters
        bool byCancelButton;
        QString told;
    } cases[] = {
            {"Cancel to the power cycle", 0, false,
             sentBeforeTheQuestion + u'\n' + waitsForThePowerCycle},
            {"the dialog's Cancel", 0, true, sentBeforeTheQuestion},
            {"the parameters alone, Cancel to the power cycle", 1, false, waitsForThePowerCycle},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        restartSimulator();
        ::online::TransferUnit documents = wholeUnit(4, {7, 12});
        user.unit = 4;
        const std::unique_ptr<FrmTransfer1> opened = shownDownloadDialog(documents, c.option);
        FrmTransfer1 &dialog = *opened;
        // The unit answers slowly, as one behind a busy PLC does.
        fault(QStringLiteral("delay 700 code=0202"));
        // The click comes while the download stands at the power-cycle question.
        user.onMessage = [&](const QString &text) {
            if (c.byCancelButton && text == LoadResString(1954))
                QTest::mouseClick(dialog.CmdCancel, Qt::LeftButton);
        };
        const qsizetype before = prompts.messages().size();
        prompts.answer(c.byCancelButton ? MsgAnswer::Ok : MsgAnswer::Cancel);
        QTest::mouseClick(dialog.CmdXfer, Qt::LeftButton);
        user.onMessage = {};
        const QStringList shown = prompts.messages().mid(before);
        drainAnswers();
        EXPECT_EQ(shown.count(c.told), 1) << shown.join(u'|').toStdString();
        EXPECT_FALSE(shown.contains(LoadResString(1961)));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.CmdXfer->isEnabled());
    }
}

// A flash write the unit refuses after a download is said with the download's outcome: the unit
// took the documents and keeps them only until it is powered off; the area stays waiting for a
// flash write, while the areas written before it do not.
TEST_F(TransferDialogs, AFlashWriteTheUnitRefusesAfterADownloadIsSaid)
{
    const QString programsLeft = LoadResString(1837).arg(LoadResString(102));
    const struct
    {
        const char *what;
        int unit;
        int option; // 0 All MC Files, 1 Parameters
        const char *fault;
        QString told;
        FlashArea refused;
    } cases[] = {
            {"LQ5, the program area", 4, 0, "endcode 2302 code=0202 data=70000104",
             LoadResString(1961) + u'\n' + programsLeft, FlashArea::Programs},
            {"T310K, the program area", 0, 0, "endcode 2302 code=0102 data=C1000200",
             LoadResString(1961) + u'\n' + programsLeft, FlashArea::Programs},
            {"T310K, the parameters alone", 0, 1, "endcode 2302 code=0102 data=C1000000",
             LoadResString(1837).arg(LoadResString(103)), FlashArea::Parameters},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        restartSimulator();
        pendingFlash = {};
        ::online::TransferUnit documents = wholeUnit(c.unit, {7});
        user.unit = c.unit;
        const std::unique_ptr<FrmTransfer1> opened = shownDownloadDialog(documents, c.option);
        FrmTransfer1 &dialog = *opened;
        dialog.Check1->setChecked(true);
        fault(QString::fromLatin1(c.fault));
        const qsizetype before = prompts.messages().size();
        for (int i = 0; i < 4; ++i)
            prompts.answer(MsgAnswer::Ok);
        QTest::mouseClick(dialog.CmdXfer, Qt::LeftButton);
        const QStringList shown = prompts.messages().mid(before);
        drainAnswers();
        EXPECT_EQ(shown.count(c.told), 1) << shown.join(u'|').toStdString();
        EXPECT_FALSE(shown.contains(LoadResString(1961))) << "never complete without a word";
        EXPECT_FALSE(dialog.session().downloadCompleteShown());
        for (const FlashArea area :
             {FlashArea::Parameters, FlashArea::Positions, FlashArea::Programs})
            EXPECT_EQ(pendingFlash[size_t(c.unit)].holds(area), area == c.refused) << int(area);
    }
}

// A changed parameter set that cannot be saved before its download (its folder is not there)
// says why, and that the download did not start.
TEST_F(TransferDialogs, ADownloadWhoseParameterSetCannotBeSavedSaysItDidNotStart)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ::online::TransferUnit documents = wholeUnit(4, {7});
    user.unit = 4;
    documents.parameters->setDirty(true);
    TransferDialogSetup setup;
    setup.selectedImage = 3;
    FrmTransfer1 dialog(documents, setup);
    const qsizetype before = prompts.messages().size();
    prompts.answerFile(folder.filePath(QStringLiteral("gone/Cell 4.mcq")));
    QTest::mouseClick(dialog.CmdXfer, Qt::LeftButton);
    const QStringList shown = prompts.messages().mid(before);
    drainAnswers();
    ASSERT_EQ(shown.size(), 2) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown[0].startsWith(LoadResString(968))) << shown[0].toStdString();
    EXPECT_EQ(shown[1], LoadResString(1827));
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_EQ(programsIn(4), 0);
}

// On an LQ5 unit that holds the program already, a refused delete before its download is
// logged, not shown: the download goes on and its own replies say what the unit holds.
TEST_F(TransferDialogs, ARefusedDeleteBeforeAProgramsDownloadIsLoggedAndTheDownloadDecides)
{
    restartSimulator();
    ::online::TransferUnit documents = wholeUnit(4, {7});
    user.unit = 4;
    ASSERT_TRUE(sim.control(QStringLiteral("program 4 7 1")).startsWith(QLatin1String("OK")));
    TransferDialogSetup setup;
    setup.selectedImage = 3;
    FrmTransfer1 dialog(documents, setup);
    QTest::mouseClick(dialog.OptTransfer[2], Qt::LeftButton);
    // Both deletes of program 7 in task 1 refused: the dialog's own, then the program's.
    fault(QStringLiteral("endcode 1100 code=0202 data=7000100700020001 times=2"));
    const qsizetype before = prompts.messages().size();
    const int logged = int(logTexts().size());
    prompts.answer(MsgAnswer::Yes);
    QTest::mouseClick(dialog.CmdXfer, Qt::LeftButton);
    const QStringList shown = prompts.messages().mid(before);
    drainAnswers();
    EXPECT_EQ(shown.filter(QStringLiteral("Communications Error")), QStringList())
            << shown.join(u'|').toStdString();
    EXPECT_EQ(shown.count(LoadResString(1961)), 1) << shown.join(u'|').toStdString();
    EXPECT_GE(logTexts().mid(logged).filter(QStringLiteral("Code0202")).size(), 2)
            << logTexts().mid(logged).join(u'\n').toStdString();
    // The unit holds the program as downloaded: its four lines, not the two it had.
    ASSERT_TRUE(CommsNew::OpenUnitLink(QStringLiteral("test")));
    bool exists = false;
    double blocks = 0;
    ASSERT_TRUE(CommsNew::bDoesProgramExistInMCUnit(7, exists, &blocks));
    EXPECT_TRUE(exists);
    EXPECT_EQ(blocks, 4);
}

// A verify whose upload gets a short reply ends: its stage says so and a message says why.
TEST_F(TransferDialogs, AVerifyWhoseUploadGetsAShortReplySaysItDidNotFinish)
{
    const struct
    {
        int unit;
        ::online::VerifyTarget::Kind kind;
        const char *fault;
    } cases[] = {{2, ::online::VerifyTarget::Program, "short 3 code=0331 times=1"},
                 {4, ::online::VerifyTarget::Positions, "short 100 code=0201 after=3 times=1"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fault);
        ::online::TransferUnit documents = wholeUnit(c.unit, {31});
        user.unit = c.unit;
        {
            velumo::testing::RecordingTransferView view;
            ::online::TransferSession session(documents, view, true);
            ::online::TransferChoice choice;
            choice.what = ::online::TransferChoice::AllFiles;
            prompts.answer(MsgAnswer::Ok);
            session.transfer(choice);
            ASSERT_TRUE(session.downloadCompleteShown());
            drainAnswers();
        }
        ::online::VerifyTarget target;
        target.kind = c.kind;
        target.model = documents.model;
        target.program = documents.programs.front();
        target.positions = documents.positions;
        fault(QString::fromLatin1(c.fault));
        const qsizetype before = prompts.messages().size();
        FrmVerify dialog(target);
        dialog.show();
        EXPECT_TRUE(velumo::testing::verifyRunEnded(dialog));
        const QStringList shown = prompts.messages().mid(before);
        EXPECT_EQ(shown, QStringList{LoadResString(1828).arg(LoadResString(1829))});
        EXPECT_EQ(dialog.LblProgressDesc->text(), LoadResString(519));
        EXPECT_TRUE(dialog.LblResult->text().isEmpty());
        QTest::mouseClick(dialog.CmdCancel, Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        ASSERT_EQ(sim.control(QStringLiteral("clear")), QStringLiteral("OK"));
    }
}

TEST_F(TransferDialogs, TheOverwriteBoxAnswersOnlyByItsButtons)
{
    frmCustomConfirmMsgBox box;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Velumo"));
    EXPECT_FALSE(box.windowFlags() & Qt::WindowCloseButtonHint);
    const struct
    {
        QPushButton *button;
        int answer;
    } cases[] = {{box.cmdYesToAll, 999}, {box.cmdYes, 6}, {box.cmdNo, 7}, {box.cmdCancel, 2}};
    for (const auto &c : cases) {
        QTimer::singleShot(0, &box, [&] { QTest::mouseClick(c.button, Qt::LeftButton); });
        EXPECT_EQ(box.ask(QStringLiteral("Overwrite 'P007'?")), c.answer);
    }
    EXPECT_EQ(box.lblMessage->text(), QStringLiteral("Overwrite 'P007'?"));
    // Yes before, then Esc: Cancel, not the previous answer.
    QTimer::singleShot(0, &box, [&] { QTest::mouseClick(box.cmdYes, Qt::LeftButton); });
    box.ask(QStringLiteral("first"));
    QTimer::singleShot(0, &box, [&] { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_EQ(box.ask(QStringLiteral("second")), 2);
    // A close that is no button press is no consent either.
    QTimer::singleShot(0, &box, [&] { box.close(); });
    EXPECT_EQ(box.ask(QStringLiteral("third")), 2);
    // The focus starts on Yes To All: Space answers it.
    QTimer::singleShot(0, &box,
                       [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); });
    EXPECT_EQ(box.ask(QStringLiteral("fourth")), 999);
}

TEST_F(TransferDialogs, TheDeleteDialogOffersTheUnitsTasksAndReportsTheUnitsAnswer)
{
    selectUnit(3);
    ASSERT_TRUE(sim.control(QStringLiteral("program 3 5")).startsWith(u"OK"));
    FrmProgDel dialog;
    dialog.show();
    EXPECT_FALSE(dialog.Options[3]->isEnabled());
    EXPECT_FALSE(dialog.Options[4]->isEnabled());
    EXPECT_TRUE(dialog.Options[0]->isChecked());
    QTest::mouseClick(dialog.Options[1], Qt::LeftButton, {},
                      QPoint(6, dialog.Options[1]->height() / 2));
    EXPECT_EQ(dialog.chosenOption(), 1);
    prompts.answer(MsgAnswer::Yes).answer(MsgAnswer::Ok);
    QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    EXPECT_EQ(prompts.messages().first(), LoadResString(574) + QStringLiteral(" 1"));
    EXPECT_EQ(prompts.messages().last(), LoadResString(1878).arg(1));
    EXPECT_EQ(programsIn(3), 0);
    EXPECT_TRUE(dialog.cmdOK->isEnabled());
    EXPECT_FALSE(CorvaneInterface::data().bAccessRightHeld);
    selectUnit(4);
    FrmProgDel fourAxes;
    EXPECT_TRUE(fourAxes.Options[4]->isEnabled());
}

TEST_F(TransferDialogs, ADeleteOfOneTaskSaysSoAndKeepsTheOtherTasksPrograms)
{
    for (const int unit : {4, 2, 0}) {
        SCOPED_TRACE(velumo::testing::SimulatedModels[unit].toStdString());
        // The unit's own parameters give task 1 programs 1-99 and task 2 programs 100-199.
        const ::online::TransferUnit documents = wholeUnit(unit, {});
        for (const auto &[name, value] :
             {std::pair{"T1MS", 1}, {"T1ME", 99}, {"T2MS", 100}, {"T2ME", 199}}) {
            bool valid = false;
            documents.parameters->UnitGroup()->setParamValue(valid, QLatin1String(name), value);
        }
        // (the previous unit's dialog closed the link)
        ASSERT_TRUE(CommsNew::OpenUnitLink(QStringLiteral("test")));
        ASSERT_TRUE(CommsNew::CheckAccessRight(QStringLiteral("test")));
        ASSERT_TRUE(documents.parameters->Dload());
        ASSERT_TRUE(CorvaneInterface::Crv0C03());
        for (const int number : {7, 8, 107})
            ASSERT_TRUE(sim.control(QStringLiteral("program %1 %2").arg(unit).arg(number))
                                .startsWith(u"OK"));
        FrmProgDel dialog;
        dialog.show();
        const struct
        {
            int option;
            QString told;
            int left;
        } deletes[] = {{1, LoadResString(1878).arg(1), 1}, {0, LoadResString(1968), 0}};
        for (const auto &d : deletes) {
            QTest::mouseClick(dialog.Options[size_t(d.option)], Qt::LeftButton, {},
                              QPoint(6, dialog.Options[size_t(d.option)]->height() / 2));
            prompts.answer(MsgAnswer::Yes).answer(MsgAnswer::Ok);
            QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
            EXPECT_EQ(prompts.messages().last(), d.told);
            EXPECT_EQ(programsIn(unit), d.left);
            drainAnswers();
        }
    }
}

// The dialog opens with the areas ticked that the current unit holds from a download and not yet
// in its flash memory; an area the user unticks stays waiting, one written does not.
TEST_F(TransferDialogs, TheFlashDialogWritesTheTickedAreasAndKeepsItsChoiceFixed)
{
    selectUnit(0);
    const std::shared_ptr<MCClass> unit = std::make_shared<MCClass>();
    unit->pendingFlash.raise(FlashArea::Parameters);
    unit->pendingFlash.raise(FlashArea::Programs);
    setObCurrentMC(unit);
    frmFlashWrite dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), LoadResString(100));
    EXPECT_TRUE(dialog.WritePrograms->isChecked());
    EXPECT_TRUE(dialog.WriteParameters->isChecked());
    EXPECT_FALSE(dialog.WritePositionData->isChecked());
    QTest::mouseClick(dialog.WritePrograms, Qt::LeftButton);
    prompts.answer(MsgAnswer::Ok);
    QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    clearObCurrentMC();
    EXPECT_EQ(prompts.messages().last(), LoadResString(1969));
    EXPECT_EQ(dialog.barWidth(), 2895 - 45);
    EXPECT_FALSE(unit->pendingFlash.holds(FlashArea::Parameters));
    EXPECT_TRUE(unit->pendingFlash.holds(FlashArea::Programs)) << "unticked, so not written";
    EXPECT_FALSE(dialog.ChoiceFrame->isEnabled());
    EXPECT_TRUE(dialog.cmdOK->isEnabled());
}

TEST_F(TransferDialogs,
       TheFlashDialogGivesBackItsButtonsHoweverItsRunEndsAndItsBoxesWhenNothingWasSent)
{
    const struct
    {
        int unit;
        const char *tick; // the area's box, or none
        const char *fault;
        bool written;
    } cases[] = {
            {4, nullptr, nullptr, false},
            {0, nullptr, nullptr, false},
            {4, "WritePositionData", nullptr, true},
            {4, "WritePrograms", "endcode 2302 code=0202 after=1", false},
            {0, "WriteParameters", "endcode 2302 code=0102", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.unit << ' ' << (c.tick ? c.tick : "nothing") << ' '
                                          << (c.fault ? c.fault : ""));
        selectUnit(c.unit);
        ASSERT_EQ(sim.control(QStringLiteral("clear")), QStringLiteral("OK"));
        if (c.fault)
            fault(QString::fromLatin1(c.fault));
        // The On-line menu shows the unit's refusals while the dialog is open.
        CorvaneInterface::data().bShowCommsErrors = true;
        frmFlashWrite dialog;
        dialog.show();
        if (c.tick)
            QTest::mouseClick(dialog.findChild<QCheckBox *>(QLatin1String(c.tick)), Qt::LeftButton);
        const QString before = status(c.unit);
        const qint32 sent = CorvaneInterface::data().TransactionNumber;
        const auto shown = prompts.messages().size();
        prompts.answer(MsgAnswer::Ok).answer(MsgAnswer::Ok);
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        const QStringList messages = prompts.messages().mid(shown);
        drainAnswers();
        EXPECT_EQ(messages.contains(LoadResString(1969)), c.written)
                << messages.join(u'|').toStdString();
        if (c.fault) {
            EXPECT_FALSE(messages.isEmpty()) << "a refused write is not silent";
        }
        if (!c.tick) {
            // Nothing chosen: the unit hears nothing and the user sees nothing happen.
            EXPECT_EQ(status(c.unit), before);
            EXPECT_EQ(CorvaneInterface::data().TransactionNumber, sent);
            EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
            EXPECT_EQ(dialog.barWidth(), 0);
        }
        EXPECT_FALSE(CorvaneInterface::data().bAccessRightHeld);
        for (QWidget *button : {dialog.cmdOK, dialog.ButtonCancel, dialog.HelpButton})
            EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        // A press that sent nothing leaves the boxes ready to tick; a run that sent its areas
        // keeps them as chosen, so Transfer repeats that choice.
        EXPECT_EQ(dialog.ChoiceFrame->isEnabled(), !c.tick);
        if (!c.tick) {
            QTest::mouseClick(dialog.WriteParameters, Qt::LeftButton);
            EXPECT_TRUE(dialog.WriteParameters->isChecked());
        }
    }
}

TEST_F(TransferDialogs, TheVerifyDialogRunsOnceWhenShownAndShowsTheResult)
{
    ::online::TransferUnit documents = wholeUnit(1, {});
    user.unit = 1;
    {
        velumo::testing::RecordingTransferView view;
        ::online::TransferSession session(documents, view, true);
        ::online::TransferChoice choice;
        choice.what = ::online::TransferChoice::Positions;
        prompts.answer(MsgAnswer::Ok);
        session.transfer(choice);
        ASSERT_TRUE(session.downloadCompleteShown());
    }
    ::online::VerifyTarget target;
    target.kind = ::online::VerifyTarget::Positions;
    target.model = documents.model;
    target.positions = documents.positions;
    FrmVerify dialog(target);
    EXPECT_EQ(dialog.LblNameMC->text(), LoadResString(526));
    EXPECT_FALSE(dialog.started());
    dialog.show();
    ASSERT_TRUE(
            QTest::qWaitFor([&] { return dialog.LblResult->text() == LoadResString(524); }, 20000))
            << dialog.LblResult->text().toStdString();
    EXPECT_EQ(dialog.LblProgressDesc->text(), LoadResString(514));
    EXPECT_FALSE(dialog.session().busy());
    QTest::mouseClick(dialog.CmdCancel, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(ProgramSelection, PrefixesSelectionsAndTheWindowHeight)
{
    const struct
    {
        const char *typed;
        const char *kept;
    } prefixes[] = {{"a-b1", "AB1"}, {"_ab", "AB"}, {"x_y", "X_Y"}, {"abcdef", "ABCD"}, {"", ""}};
    for (const auto &p : prefixes)
        EXPECT_EQ(frmMCProgramSelection::cleanPrefix(QString::fromLatin1(p.typed)),
                  QString::fromLatin1(p.kept));

    velumo::testing::ScriptedPrompts prompts;
    setPrompts(&prompts);
    frmMCProgramSelection dialog;
    dialog.ListPrograms->addItems({QStringLiteral("P012"), QStringLiteral("P003")});
    EXPECT_EQ(dialog.ListPrograms->item(0)->text(), QStringLiteral("P003"));
    dialog.show();
    prompts.answer(MsgAnswer::Ok);
    QTest::mouseClick(dialog.ButtonOk, Qt::LeftButton);
    EXPECT_EQ(prompts.messages().last(), LoadResString(174));
    EXPECT_EQ(prompts.asked().back().message.title, LoadResString(175));
    EXPECT_TRUE(dialog.isVisible());
    const int small = dialog.height();
    QTest::mouseClick(dialog.ChkPrefix, Qt::LeftButton);
    EXPECT_GT(dialog.height(), small);
    dialog.TxtFilePrefix->setText(QStringLiteral("ab"));
    QTest::mouseClick(dialog.CmdAll, Qt::LeftButton);
    QTest::mouseClick(dialog.ButtonOk, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.cancelled);
    EXPECT_EQ(dialog.selectedPrograms().size(), 2);
    EXPECT_TRUE(dialog.destination().endsWith(QStringLiteral("/ab")));
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.cancelled);
    setPrompts(nullptr);
}

} // namespace
