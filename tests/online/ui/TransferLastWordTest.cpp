// The summary of a download that stopped is the last box of its transfer, shown for real
// (offscreen) against the unit simulator: what the steps after the stop meet from a unit that no
// longer answers (the release of the access right, a flash write) goes to the event log only,
// and a flash write that failed there is said inside the summary.
#include "online/ui/FrmTransfer1.h"
#include "online/ui/frmCustomConfirmMsgBox.h"
#include "tests/online/TransferFixture.h"
#include "tests/online/ui/DownloadDialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace velumo;
using velumo::testing::shownDownloadDialog;
using velumo::testing::stoppedSummary;

namespace {

const QString CommsErrorMark = QStringLiteral("[Velumo Communications Error]");

class TransferLastWord : public velumo::testing::TransferFixture
{
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        // A unit that no longer answers is waited for as briefly as the reply time allows.
        CorvaneInterface::data().ResponseTimeout = 0;
        user.onMessage = [this](const QString &text) { boxes << text; };
    }

    // The download dialog with that option chosen (0 All MC Files, 2 Programs, 3 Positions) and
    // Flash Memory Write ticked or not. Its four-button overwrite question is answered Yes To
    // All, and read into the boxes in turn with the message boxes.
    std::unique_ptr<FrmTransfer1> downloadDialog(::online::TransferUnit &documents, int option,
                                                 bool flashWrite)
    {
        std::unique_ptr<FrmTransfer1> dialog = shownDownloadDialog(documents, option);
        dialog->Check1->setChecked(flashWrite);
        FrmTransfer1 *shown = dialog.get();
        auto *poll = new QTimer(shown);
        QObject::connect(poll, &QTimer::timeout, shown, [this, shown] {
            auto *box = shown->findChild<frmCustomConfirmMsgBox *>();
            if (!box || !box->isVisible())
                return;
            boxes << box->lblMessage->text();
            QTest::mouseClick(box->cmdYesToAll, Qt::LeftButton);
        });
        poll->start(10);
        return dialog;
    }

    // Transfer clicked, with OK to every message box after those the case scripted; the boxes
    // are those of this transfer only.
    void transfer(FrmTransfer1 &dialog)
    {
        for (int i = 0; i < 8; ++i)
            prompts.answer(MsgAnswer::Ok);
        boxes.clear();
        m_logged = int(logTexts().size());
        QTest::mouseClick(dialog.CmdXfer, Qt::LeftButton);
        drainAnswers();
    }

    // The summary is the last box, said once; the boxes from the communications are the ones
    // expected (the failure that stopped the download), and what the unit left unanswered after
    // that is in the event log.
    void expectSummaryLast(const QString &told, int commsErrorBoxes)
    {
        const std::string seen = boxes.join(u'|').toStdString();
        ASSERT_FALSE(boxes.isEmpty());
        EXPECT_EQ(boxes.last().toStdString(), told.toStdString()) << seen;
        EXPECT_EQ(boxes.count(told), 1) << seen;
        EXPECT_EQ(boxes.filter(CommsErrorMark).size(), commsErrorBoxes) << seen;
        const QStringList log = logTexts().mid(m_logged);
        EXPECT_FALSE(log.filter(QStringLiteral("ReportCommsTimeout ") + CommsErrorMark).isEmpty())
                << log.join(u'\n').toStdString();
    }

    // Every box the user met, in the order they came.
    QStringList boxes;

private:
    int m_logged = 0;
};

// The unit stops answering in the middle of a download: the time-out of the request it left
// unanswered is the news; the steps after it (the program area's flash write, the release of
// the access right) meet the same silence, and the user hears of them only in the summary.
TEST_F(TransferLastWord, AUnitThatFallsSilentMidDownloadIsToldOfOnceBeforeTheSummary)
{
    struct Case
    {
        const char *what;
        int unit;
        int option; // 0 All MC Files, 2 Programs, 3 Positions
        bool flashWrite;
        QList<int> held; // programs in the unit before the download, to be overwritten
        const char *fault;
        QStringList confirmed, inPart, notSent, notes;
    };
    const QString par = LoadResString(404);
    const QString pos = LoadResString(526);
    const QString p7 = LoadResString(407) + QStringLiteral("P007");
    const QString p12 = LoadResString(407) + QStringLiteral("P012");
    const QString programsNotInFlash = LoadResString(1837).arg(LoadResString(102));
    // clang-format off
    const Case cases[] = {
        {"RN700, positions alone, silent from the first block", 2, 3, false, {},
         "silence code=0102", {}, {pos}, {}, {}},
        {"LQ5, programs with a flash write, silent from the second program's first block",
         4, 2, true, {}, "silence code=0202 data=300C0000", {p7}, {p12}, {}, {programsNotInFlash}},
        {"RN700, all files, silent from the second program's first block", 2, 0, false, {12},
         "silence code=0333 after=1", {par, pos, p7}, {p12}, {}, {}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        restartSimulator(false);
        ::online::TransferUnit documents = wholeUnit(c.unit, {7, 12});
        user.unit = c.unit;
        for (const int number : c.held)
            ASSERT_TRUE(sim.control(QStringLiteral("program %1 %2 3").arg(c.unit).arg(number))
                                .startsWith(u"OK"));
        const std::unique_ptr<FrmTransfer1> dialog
                = downloadDialog(documents, c.option, c.flashWrite);
        fault(QString::fromLatin1(c.fault));
        transfer(*dialog);
        const QString summary = stoppedSummary(c.confirmed, c.inPart, c.notSent);
        expectSummaryLast(QStringList(QStringList{summary} + c.notes).join(u'\n'), 1);
        EXPECT_TRUE(dialog->CmdXfer->isEnabled());
    }
}

// The user stops the download at the power-cycle question, by its Cancel or by the dialog's,
// and the unit answers nothing after that: the question and the summary are all the user sees.
TEST_F(TransferLastWord, ADownloadTheUserStopsBeforeTheUnitFallsSilentEndsWithTheSummary)
{
    const QString sentBeforeTheQuestion
            = stoppedSummary({LoadResString(404)}, {},
                             {LoadResString(526), LoadResString(407) + QStringLiteral("P007"),
                              LoadResString(407) + QStringLiteral("P012")});
    const struct
    {
        const char *what;
        bool byCancelButton;
        QString told;
    } cases[] = {
            {"Cancel to the power cycle", false,
             sentBeforeTheQuestion + u'\n' + LoadResString(1836)},
            {"the dialog's Cancel at the power cycle", true, sentBeforeTheQuestion},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        restartSimulator(false);
        // An RN700 unit holds its access right until the transfer gives it back.
        ::online::TransferUnit documents = wholeUnit(2, {7, 12});
        user.unit = 2;
        const std::unique_ptr<FrmTransfer1> dialog = downloadDialog(documents, 0, false);
        fault(QStringLiteral("silence code=0C03"));
        user.onMessage = [&](const QString &text) {
            boxes << text;
            if (c.byCancelButton && text == LoadResString(1954))
                QTest::mouseClick(dialog->CmdCancel, Qt::LeftButton);
        };
        prompts.answer(c.byCancelButton ? MsgAnswer::Ok : MsgAnswer::Cancel);
        transfer(*dialog);
        EXPECT_EQ(boxes.value(0).toStdString(), LoadResString(1954).toStdString());
        expectSummaryLast(c.told, 0);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->CmdXfer->isEnabled());
    }
}

} // namespace
