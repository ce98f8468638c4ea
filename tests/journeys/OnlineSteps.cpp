/*
 * Each step here drives one On-line menu command: it arms the dialog handlers and a standing
 * answer first, then picks the command, waits for dialogsDone() within a time limit and sets the
 * standing answer back to 0. Download, upload and flash write note the message count on entry and
 * return only what was added after it, while verify returns the text of the dialog's result label.
 * A node that cannot be clicked ends a step with an empty result before anything is armed. The
 * flash write clicks no node, so its caller selects the unit beforehand.
 */
#include "tests/journeys/OnlineSteps.h"

#include "online/ui/FrmTransfer1.h"
#include "online/ui/FrmVerify.h"
#include "online/ui/frmFlashWrite.h"
#include "platform/StringTable.h"
#include "tests/journeys/Journey.h"
#include "tests/support/SimulatorProcess.h"

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace velumo::journeys {

namespace {

// The messages shown since `from`.
QStringList messagesSince(const Journey &journey, qsizetype from)
{
    // With 3 messages at the start and 5 now, this gives the last two; with none added it gives an
    // empty list.
    return journey.messages().mid(from);
}

// The transfer dialog with All MC Files chosen, Transfer clicked and, once it has run, closed.
void transferAll(Journey &journey)
{
    journey.onDialog(QStringLiteral("FrmTransfer1"), [&journey](QWidget &widget) {
        auto &dialog = static_cast<FrmTransfer1 &>(widget);
        QTest::mouseClick(dialog.OptTransfer[0], Qt::LeftButton);
        // A failed expectation does not leave the handler, so the dialog is still closed below.
        EXPECT_TRUE(dialog.OptTransfer[0]->isChecked()) << "All MC Files is not chosen";
        QTest::mouseClick(dialog.CmdXfer, Qt::LeftButton);
        journey.screenshot(QStringLiteral("transfer-done"));
        // The dialog may already have gone after the transfer, so Cancel is clicked only while it
        // still shows.
        if (dialog.isVisible())
            QTest::mouseClick(dialog.CmdCancel, Qt::LeftButton);
    });
}

} // namespace

QStringList downloadWholeUnit(Journey &journey, velumo::test::SimulatorProcess &sim,
                              const QString &unitNode, int unitNumber, const QString &parameterFile)
{
    // Counted before the node is clicked, so a message the click itself brings is returned too.
    const qsizetype before = journey.messages().size();
    if (!journey.clickNode(unitNode))
        return {};
    const QString powerCycle = LoadResString(1954);
    // The user power-cycles the unit when the download asks for it, then answers OK.
    journey.lookAtEveryDialog([&sim, powerCycle, unitNumber](QWidget &widget) {
        // This look only acts on the box whose text equals string 1954 exactly; the OK itself
        // comes from the standing answer set below.
        if (auto *box = qobject_cast<QMessageBox *>(&widget); box && box->text() == powerCycle) {
            EXPECT_TRUE(sim.control(QStringLiteral("power-cycle %1").arg(unitNumber))
                                .startsWith(QStringLiteral("OK")));
        }
    });
    journey.answerOtherMessages(QMessageBox::Ok);
    transferAll(journey);
    // An empty name arms no file dialog, for a unit whose parameter set already has its file.
    if (!parameterFile.isEmpty())
        journey.onFileDialog(parameterFile);
    journey.menu(QStringLiteral("MenuOnLineDownload"));
    // An expectation rather than an assertion: after a timeout the two resets below must still
    // run, and the messages so far are still returned.
    EXPECT_TRUE(Journey::waitUntil([&] { return journey.dialogsDone(); }, 60000));
    journey.answerOtherMessages(0);
    // The look holds a reference to the caller's simulator, so it is taken off before returning.
    journey.lookAtEveryDialog({});
    return messagesSince(journey, before);
}

QStringList uploadWholeUnit(Journey &journey, const QString &unitNode)
{
    const qsizetype before = journey.messages().size();
    if (!journey.clickNode(unitNode))
        return {};
    // OK is also what agrees to replace the documents the unit's node already holds.
    journey.answerOtherMessages(QMessageBox::Ok);
    transferAll(journey);
    journey.menu(QStringLiteral("MenuOnLineUpload"));
    EXPECT_TRUE(Journey::waitUntil([&] { return journey.dialogsDone(); }, 60000));
    journey.answerOtherMessages(0);
    return messagesSince(journey, before);
}

QString verifyNode(Journey &journey, const QString &documentNode)
{
    if (!journey.clickNode(documentNode))
        return {};
    // Stays null until the timer below stores the label's text; the check at the end relies on
    // that to tell a verify that never ended.
    QString result;
    journey.onDialog(QStringLiteral("FrmVerify"), [&](QWidget &widget) {
        auto *dialog = static_cast<FrmVerify *>(&widget);
        // The verify starts by itself and runs in the dialog's own events: it is watched, not
        // waited for here. It has ended when it shows a result, or its stage says it ended;
        // then Cancel closes the dialog.
        auto *watch = new QTimer(dialog);
        // The dialog is both the timer's parent and the connection's context, so no tick can reach
        // it once it is destroyed.
        QObject::connect(watch, &QTimer::timeout, dialog,
                         [&journey, &result, dialog, documentNode] {
                             const QStringList ends{LoadResString(523), LoadResString(519)};
                             // Ticks are ignored until the verify has started, and then while the
                             // result is empty and the stage is neither of the two end texts. An
                             // empty result with string 519 as the stage therefore counts as
                             // ended.
                             if (!dialog->started()
                                 || (dialog->LblResult->text().isEmpty()
                                     && !ends.contains(dialog->LblProgressDesc->text())))
                                 return;
                             // The timer keeps running after the first Cancel, so another tick can
                             // come before the dialog is gone; it must not replace the stored
                             // result or repeat the screenshot.
                             if (result.isNull()) {
                                 result = dialog->LblResult->text();
                                 journey.screenshot(QStringLiteral("verify-") + documentNode);
                             }
                             QTest::mouseClick(dialog->CmdCancel, Qt::LeftButton);
                         });
        watch->start(50);
    });
    journey.answerOtherMessages(QMessageBox::Ok);
    journey.menu(QStringLiteral("MenuOnLineVerify"));
    EXPECT_TRUE(Journey::waitUntil([&] { return journey.dialogsDone(); }, 40000));
    journey.answerOtherMessages(0);
    EXPECT_FALSE(result.isNull()) << "the verify of " << documentNode.toStdString()
                                  << " never ended";
    return result;
}

QStringList flashWriteAll(Journey &journey)
{
    const qsizetype before = journey.messages().size();
    journey.onDialog(QStringLiteral("frmFlashWrite"), [&journey](QWidget &widget) {
        auto &dialog = static_cast<frmFlashWrite &>(widget);
        for (QCheckBox *area :
             {dialog.WritePrograms, dialog.WriteParameters, dialog.WritePositionData}) {
            // A click toggles the box, so an area already ticked is left alone; clicking it would
            // leave it out of the write.
            if (!area->isChecked())
                QTest::mouseClick(area, Qt::LeftButton);
        }
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        journey.screenshot(QStringLiteral("flash-written"));
        QTest::mouseClick(dialog.ButtonCancel, Qt::LeftButton);
    });
    journey.answerOtherMessages(QMessageBox::Ok);
    journey.menu(QStringLiteral("MenuOnLineEEPROM"));
    EXPECT_TRUE(Journey::waitUntil([&] { return journey.dialogsDone(); }, 30000));
    journey.answerOtherMessages(0);
    return messagesSince(journey, before);
}

} // namespace velumo::journeys
