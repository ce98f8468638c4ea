// The task monitor against the unit simulator over loopback, on the simulator's own clock: the
// tasks, the listing of the program a task runs around its current block, the error message and
// the present values, following the simulator as its program runs, and the simulator's faults.
#include "online/ui/frmTaskMonitor2.h"

#include "MonitorExchange.h"
#include "MonitorTestSupport.h"
#include "core/ui/ClickLabel.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace velumo;
using velumo::online::frmTaskMonitor2;
using velumo::testing::duringAPass;
using velumo::testing::waitFor;

namespace {

// A program whose second line is a comment, then numbered blocks.
const QString Listing = QStringLiteral("N000 P017 XYZU|*** Pick and place|N002 G01 X1.000|"
                                       "N003 G01 X2.000|N004 G01 X3.000|N005 G01 X4.000");

// A test loads and starts a program in the simulator, opens the window on it and waits for the
// labels to match what the unit reports. Simulated time moves only on an "advance" command, so the
// current block is known exactly, while the window's own polling runs in real time and has to be
// waited for with waitFor.
class TaskMonitor : public velumo::testing::MonitorExchange<frmTaskMonitor2>
{
protected:
    void SetUp() override
    {
        MonitorExchange::SetUp();
        // A failed ASSERT in the base set-up returns only from that function, so it is checked
        // here before the simulator is used.
        if (HasFatalFailure())
            return;
        control(QStringLiteral("clock manual"));
    }

    // The current block the simulator reports for a task.
    int simBlock(int unit, int task)
    {
        // The text after "task2=", say, is split at spaces and its third word taken; the part of
        // that word after the equals sign is the block. A task that is not in the reply gives an
        // empty field and so 0.
        const QString status = sim.control(QStringLiteral("run-status %1").arg(unit));
        const QString field
                = status.section(QStringLiteral("task%1=").arg(task), 1).section(u' ', 2, 2);
        return field.section(u'=', 1).toInt();
    }
};

TEST_F(TaskMonitor, FollowsTheProgramATaskRuns)
{
    control(QStringLiteral("program 0 17 lines ") + Listing);
    // At 1000 ms a block, the 3000 ms advanced below bring the task to block 3.
    control(QStringLiteral("run 0 17 task=2 block-ms=1000"));
    frmTaskMonitor2 &w = open();
    ASSERT_TRUE(waitFor([&] { return w.Label5->text() == QLatin1String("N000 P017 XYZU"); }))
            << w.Label5->text().toStdString();
    // The name after the dash comes from the program's comment line, without its asterisks.
    EXPECT_EQ(w.lblTaskProgram->text(), QStringLiteral("P017 -Pick and place"));
    // The arrays count from 0 and the tasks from 1, so index 1 is task 2, the same task
    // nChosenTask gives as 2.
    EXPECT_EQ(w.Text1[1]->text(), QStringLiteral("ON"));
    EXPECT_EQ(w.Text1[0]->text(), QStringLiteral("OFF"));
    EXPECT_TRUE(w.Option1[1]->isChecked() && w.Option1[1]->isEnabled());
    EXPECT_FALSE(w.Option1[0]->isEnabled());
    EXPECT_EQ(w.StatusText[1]->text(), QStringLiteral("Normal Status"));
    EXPECT_EQ(w.nChosenTask, 2);
    EXPECT_EQ(w.nShownProgram, 17);

    // The simulator's clock moves the task on: the window shows the block the unit reports.
    control(QStringLiteral("advance 3000"));
    // The simulator is asked first, so a failure below lies with the window and not with the
    // clock.
    ASSERT_EQ(simBlock(0, 2), 3);
    // Block 3 is line 4.
    ASSERT_TRUE(waitFor([&] { return w.Label5->text() == QLatin1String("N003 G01 X2.000"); }));
    EXPECT_EQ(w.Label3->text().split(QStringLiteral("\r\n")).mid(12, 3),
              (QStringList{"N000 P017 XYZU", "*** Pick and place", "N002 G01 X1.000"}));
    // Each line after the current one ends in a line break, the last included, and the label stops
    // where the program ends.
    EXPECT_EQ(w.Label4->text(), QStringLiteral("N004 G01 X3.000\r\nN005 G01 X4.000\r\n"));

    control(QStringLiteral("fal 0 task 2 00A5"));
    ASSERT_TRUE(waitFor([&] { return !w.LblStatus->text().isEmpty(); }));
    EXPECT_EQ(w.LblStatus->text(), QStringLiteral("Task Error  00A5"));
    EXPECT_EQ(w.StatusText[1]->text(), QStringLiteral("Alarm Status"));
}

TEST_F(TaskMonitor, LqUnitShowsItsListingAndPresentValues)
{
    useLqUnit();
    control(QStringLiteral("program 2 7 20"));
    control(QStringLiteral("run 2 7 task=1 block-ms=1000"));
    control(QStringLiteral("advance 2000"));
    frmTaskMonitor2 &w = open();
    ASSERT_TRUE(waitFor([&] { return w.Label5->text().startsWith(QLatin1String("N002 G01")); }))
            << w.Label5->text().toStdString();
    // No comment line was given for this program, so its number stands alone.
    EXPECT_EQ(w.lblTaskProgram->text(), QStringLiteral("P007"));
    EXPECT_EQ(w.Text1[0]->text(), QStringLiteral("ON"));
    EXPECT_FALSE(w.Text1[2]->isVisibleTo(&w));
    EXPECT_TRUE(w.StatusText[0]->text().isEmpty());
    EXPECT_TRUE(w.nSlowCycle <= 5);

    // The panel steps through the groups; at group 0 the window stops polling.
    EXPECT_FALSE(w.AxisValue[0]->isVisibleTo(&w));
    // This click enters the first group and the five in the loop below go through the rest, so the
    // sixth is back at group 0 with the caption &Start.
    w.ButtonNext->click();
    EXPECT_EQ(w.ButtonNext->text(), QStringLiteral("&Next"));
    EXPECT_EQ(w.PVDisplayGroup->title(), QStringLiteral("Reference Coordinate"));
    ASSERT_TRUE(waitFor([&] { return !w.AxisValue[0]->text().isEmpty(); }));
    EXPECT_EQ(w.AxisUnits[0]->text(), QStringLiteral("mm"));
    EXPECT_FALSE(w.AxisValue[2]->isVisibleTo(&w));
    for (int i = 0; i < 5; ++i)
        w.ButtonNext->click();
    EXPECT_EQ(w.ButtonNext->text(), QStringLiteral("&Start"));
    EXPECT_EQ(Trnx::values().currentUnitGroup, 0);
    // A pass may still be running when group 0 is reached. The test waits for it to end and then a
    // little longer, to catch a timer started again by that pass.
    ASSERT_TRUE(waitFor([&] { return !w.bPolling; }));
    QTest::qWait(20);
    EXPECT_FALSE(w.MonitorTimer->isActive());
}

TEST_F(TaskMonitor, AFailedUploadIsTriedAgainAtTheNextPoll)
{
    // Each case gives the fault, the number of message boxes it raises and the log line it leaves.
    // Only the dropped reply brings up a box; the refusals are just logged, and the unit's own
    // answer that it has no such program expects no log line.
    const struct
    {
        const char *fault;
        int boxes;
        const char *logLine;
    } cases[] = {
            {"endcode 1101 code=0331 times=1", 0, "frmTaskMonitor2 MonitorTask Crv0331"},
            {"drop code=0331 times=1", 1, "frmTaskMonitor2 MonitorTask Crv0331"},
            {"endcode 1101 code=0330 times=1", 0, "frmTaskMonitor2 UploadProg Crv0330"},
            // The unit says it holds no such program: an empty listing, then asked again.
            {"endcode 3005 code=0330 times=1", 0, nullptr},
    };
    control(QStringLiteral("program 0 17 lines ") + Listing);
    control(QStringLiteral("run 0 17 task=1 block-ms=100000"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fault);
        control(QStringLiteral("fault ") + QLatin1String(c.fault));
        for (int i = 0; i < c.boxes; ++i)
            prompts.answer(MsgAnswer::Ok);
        // The log keeps growing from case to case, so the count is taken before the window opens
        // and compared as a difference.
        const int before = c.logLine ? logCount(QLatin1String(c.logLine)) : 0;
        frmTaskMonitor2 &w = open();
        // The longer limit leaves room for the dropped reply to time out before the next poll
        // succeeds.
        ASSERT_TRUE(waitFor([&] { return w.Label5->text() == QLatin1String("N000 P017 XYZU"); },
                            20000));
        if (c.logLine) {
            EXPECT_EQ(logCount(QLatin1String(c.logLine)), before + 1);
        }
        EXPECT_TRUE(prompts.allAnswersUsed());
        // The window goes first, so that no poll is running while the faults are cleared and the
        // link is opened again for the next case.
        window.reset();
        control(QStringLiteral("clear"));
        ASSERT_TRUE(CommsNew::OpenUnitLink(QStringLiteral("test")));
    }
}

TEST_F(TaskMonitor, ARefusedAddressReadIsRetriedBeforeAnyAreaIsRead)
{
    control(QStringLiteral("program 0 17 lines ") + Listing);
    control(QStringLiteral("run 0 17 task=1 block-ms=100000"));
    control(QStringLiteral("fault endcode 1101 code=0220 times=2"));
    frmTaskMonitor2 &w = open();
    ASSERT_TRUE(waitFor([&] { return w.Label5->text() == QLatin1String("N000 P017 XYZU"); }));
    // Both refusals were met and logged, so the listing appeared only on the third attempt. The
    // zero count below shows that no area read failed for want of an address in the meantime.
    EXPECT_EQ(logCount(QStringLiteral("frmTaskMonitor2 Crv0220")), 2);
    EXPECT_EQ(logCount(QStringLiteral("MonitorTask Crv0101")), 0);
}

TEST_F(TaskMonitor, ACloseDuringAnUploadEndsItAndClosesTheWindow)
{
    control(QStringLiteral("program 0 17 200"));
    control(QStringLiteral("run 0 17 task=1 block-ms=100000"));
    // The 200 ms on each reply, with a long program to fetch, keeps the upload going long enough
    // for Escape to arrive in the middle of it.
    control(QStringLiteral("fault delay 200 code=0331"));
    frmTaskMonitor2 &w = open();
    bool visibleAfterClose = false;
    ASSERT_TRUE(waitFor([&] { return w.bFirstPassDone; }));
    duringAPass(w, [&] {
        QTest::keyClick(&w, Qt::Key_Escape);
        // The state is noted right after the key: a close during a pass is only remembered, and
        // the window goes once the pass has ended.
        visibleAfterClose = w.isVisible();
    });
    ASSERT_TRUE(waitFor([&] { return !w.isVisible(); }, 10000));
    EXPECT_TRUE(visibleAfterClose);
    // Besides closing, the abandoned upload must show no partial listing, keep no handle and leave
    // the unit's access right free.
    EXPECT_TRUE(w.Label5->text().isEmpty());
    EXPECT_TRUE(m_row.handleText().isEmpty());
    EXPECT_TRUE(status(0).contains(QLatin1String("access=none")));
}

} // namespace
