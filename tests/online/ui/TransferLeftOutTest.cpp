// The transfer and verify dialogs against the unit simulator on the paths that leave something
// out: a download that goes on without programs the user declined or that cannot be compiled,
// and a verify that cannot read the unit's program list. Each says what the unit took, or that
// it did not finish and why, never nothing and never a claim about what the unit holds.
#include "online/ui/FrmTransfer1.h"
#include "online/ui/FrmVerify.h"
#include "online/ui/frmCustomConfirmMsgBox.h"
#include "tests/online/TransferFixture.h"
#include "tests/online/ui/VerifyRunEnd.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace velumo;

namespace {

class TransferLeftOut : public velumo::testing::TransferFixture
{
protected:
    // Answers the dialog's four-button overwrite boxes as they come up, in turn.
    static void answerOverwriteBoxes(FrmTransfer1 &dialog, QList<int> answers)
    {
        auto *poll = new QTimer(&dialog);
        QObject::connect(poll, &QTimer::timeout, &dialog, [&dialog, answers]() mutable {
            auto *box = dialog.findChild<frmCustomConfirmMsgBox *>();
            if (!box || !box->isVisible())
                return;
            if (answers.isEmpty()) {
                ADD_FAILURE() << "an overwrite box nobody expected: "
                              << box->lblMessage->text().toStdString();
                QTest::mouseClick(box->cmdCancel, Qt::LeftButton);
                return;
            }
            QTest::mouseClick(answers.takeFirst() == ::online::No ? box->cmdNo : box->cmdYes,
                              Qt::LeftButton);
        });
        poll->start(10);
    }
};

TEST_F(TransferLeftOut, ADownloadWithoutSomeProgramsNamesWhatTheUnitTookAndWhatItDidNot)
{
    struct Case
    {
        const char *what;
        QList<int> programs;      // the project's, in order
        QList<int> held;          // in the unit already
        QList<int> boxAnswers;    // the four-button box, in turn
        QList<MsgAnswer> answers; // the message boxes, in turn
        int uncompiled;           // the program whose text cannot be compiled, or 0
        QStringList sent, leftOut;
    };
    const QString par = LoadResString(404);
    const QString pos = LoadResString(526);
    const QString p7 = LoadResString(407) + QStringLiteral("P007");
    const QString p12 = LoadResString(407) + QStringLiteral("P012");
    const MsgAnswer ok = MsgAnswer::Ok;
    // clang-format off
    const Case cases[] = {
        {"No to the last of two", {7, 12}, {12}, {::online::No}, {ok, ok}, 0, {par, pos, p7}, {p12}},
        {"No to the first of two", {7, 12}, {7}, {::online::No}, {ok, ok}, 0, {par, pos, p12}, {p7}},
        {"No to the only one", {7}, {7}, {}, {ok, MsgAnswer::No, ok}, 0, {par, pos}, {p7}},
        {"the last not compiled", {7, 12}, {}, {}, {ok, ok, ok}, 12, {par, pos, p7}, {p12}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        restartSimulator(false);
        // An RN700 unit keeps what it holds through the power cycle the parameters ask for.
        ::online::TransferUnit documents = wholeUnit(2, c.programs);
        user.unit = 2;
        for (const int number : c.held)
            ASSERT_TRUE(
                    sim.control(QStringLiteral("program 2 %1 9").arg(number)).startsWith(u"OK"));
        for (const auto &program : documents.programs) {
            if (program->nProgNo == c.uncompiled)
                program->sGCodeTextLine[2] = QStringLiteral("N002 G99 X1");
        }
        TransferDialogSetup setup;
        setup.selectedImage = 3;
        FrmTransfer1 dialog(documents, setup);
        dialog.show();
        dialog.Check_KeepAbsEncVal->setChecked(false);
        answerOverwriteBoxes(dialog, c.boxAnswers);
        for (const MsgAnswer answer : c.answers)
            prompts.answer(answer);
        const qsizetype before = prompts.messages().size();
        QTest::mouseClick(dialog.CmdXfer, Qt::LeftButton);
        const QStringList shown = prompts.messages().mid(before);
        drainAnswers();
        const QString told = LoadResString(1961) + u'\n'
                             + LoadResString(1824).arg(c.sent.join(QStringLiteral(", "))) + u'\n'
                             + LoadResString(1826).arg(c.leftOut.join(QStringLiteral(", ")));
        EXPECT_EQ(shown.count(told), 1) << shown.join(u'|').toStdString();
        EXPECT_TRUE(dialog.session().downloadCompleteShown());
        EXPECT_EQ(programsIn(2), int(c.sent.size() - 2 + c.held.size()));
        EXPECT_TRUE(dialog.CmdXfer->isEnabled());
    }
}

TEST_F(TransferLeftOut, AVerifyThatCannotReadTheUnitsProgramListSaysItDidNotFinish)
{
    // The program is in the unit; the unit refuses, or does not answer, the read of its list.
    const struct
    {
        int unit;
        const char *fault;
    } cases[] = {{2, "endcode 1100 code=0201 data=8011 times=1"},
                 {4, "endcode 1100 code=0201 data=2001 times=1"},
                 {2, "silence code=0201 data=8011"},
                 {4, "drop code=0201 data=2001 times=1"}};
    // A unit that no longer answers is waited for as briefly as the reply time allows.
    CorvaneInterface::data().ResponseTimeout = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fault);
        restartSimulator();
        ::online::TransferUnit documents = wholeUnit(c.unit, {31});
        user.unit = c.unit;
        ASSERT_TRUE(sim.control(QStringLiteral("program %1 31 4").arg(c.unit)).startsWith(u"OK"));
        ::online::VerifyTarget target;
        target.kind = ::online::VerifyTarget::Program;
        target.model = documents.model;
        target.program = documents.programs.front();
        fault(QString::fromLatin1(c.fault));
        const qsizetype before = prompts.messages().size();
        prompts.answer(MsgAnswer::Ok).answer(MsgAnswer::Ok);
        FrmVerify dialog(target);
        dialog.show();
        EXPECT_TRUE(velumo::testing::verifyRunEnded(dialog));
        const QStringList shown = prompts.messages().mid(before);
        drainAnswers();
        EXPECT_EQ(shown.count(LoadResString(1828).arg(LoadResString(1744))), 1)
                << shown.join(u'|').toStdString();
        EXPECT_FALSE(shown.contains(LoadResString(488))) << shown.join(u'|').toStdString();
        EXPECT_EQ(dialog.LblProgressDesc->text(), LoadResString(519));
        EXPECT_TRUE(dialog.LblResult->text().isEmpty());
        QTest::mouseClick(dialog.CmdCancel, Qt::LeftButton);
        ASSERT_EQ(sim.control(QStringLiteral("clear")), QStringLiteral("OK"));
    }
}

} // namespace
