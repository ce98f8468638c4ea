// The alarm-status monitor against the unit simulator over loopback: its window frame (link,
// timer, deferred close and lookup, unload), the FAL numbers of both unit series, and the
// simulator's faults.
#include "online/ui/FrmMCecode.h"
#include "online/ui/frmFALStatus.h"

#include "MonitorExchange.h"
#include "core/ui/ClickLabel.h"
#include "core/ui/Menus.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace velumo;
using velumo::online::frmFALStatus;
using velumo::online::FrmMCecode;

namespace {

// Tests preset the simulator with control(), open the window and then wait on its labels. Polls
// run from the window's own timer, so nothing changes until the event loop runs.
class AlarmMonitor : public velumo::testing::MonitorExchange<frmFALStatus>
{
protected:
    // Keeps the event loop running while it waits, so ticks and replies are handled, and returns
    // false if `condition` has not come true within `ms` milliseconds.
    static bool waitFor(const std::function<bool()> &condition, int ms = 5000)
    {
        return QTest::qWaitFor(condition, ms);
    }
    static QString text(const QLabel *label) { return label->text(); }
    // Runs `action` once, from inside the next poll's wait for a reply: a tick runs its poll in
    // a nested event loop, so a check from the test's own level never sees one running.
    void duringAPoll(frmFALStatus &w, std::function<void()> action)
    {
        // As a child of the window the timer dies with it, so the captured `w` cannot be used
        // after its end.
        auto *timer = new QTimer(&w);
        timer->setInterval(2);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, &w, action] {
            // Ticks that fall between polls do nothing and leave the timer running, so the action
            // waits for whichever poll comes next.
            if (!w.bPolling)
                return;
            // Stopped before the action, which may run events itself; a further tick would
            // otherwise start the action a second time. Deletion is deferred because the timer's
            // own handler is still running.
            timer->stop();
            timer->deleteLater();
            action();
        });
        timer->start();
    }
};

TEST_F(AlarmMonitor, ShowsTheUnitsFalNumbersAndFollowsAChange)
{
    // Numbers set before the window opens. Task 2 belongs to index 1 of the labels and axis U to
    // index 3.
    control(QStringLiteral("fal 0 mc 0101"));
    control(QStringLiteral("fal 0 task 2 00A5"));
    control(QStringLiteral("fal 0 axis U 9000"));
    frmFALStatus &w = open();
    ASSERT_TRUE(waitFor([&] { return text(w.AxisFAL[3]) == QLatin1String("FALNo. 9000"); }));
    EXPECT_EQ(text(w.MCFAL), QStringLiteral("FALNo. 0101"));
    EXPECT_EQ(text(w.TaskFal[1]), QStringLiteral("FALNo. 00A5"));
    // Task 1 was given no number, and such a label stays empty instead of showing a row of zeros.
    EXPECT_EQ(text(w.TaskFal[0]), QString());
    EXPECT_TRUE(w.ButtonOk->isEnabled());
    EXPECT_FALSE(w.bIsLQ5);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(w.TaskFal[i]->isVisibleTo(&w) && w.AxisFAL[i]->isVisibleTo(&w)) << i;

    // 0000 clears a number. It is sent before the new X number, so once 1F40 is on display the
    // clearing is expected to show as well.
    control(QStringLiteral("fal 0 task 2 0000"));
    control(QStringLiteral("fal 0 axis X 1F40"));
    ASSERT_TRUE(waitFor([&] { return text(w.AxisFAL[0]) == QLatin1String("FALNo. 1F40"); }));
    EXPECT_EQ(text(w.TaskFal[1]), QString());
    EXPECT_EQ(text(w.AxisFAL[3]), QStringLiteral("FALNo. 9000"));
    // The first check makes sure the field is in the reply at all; without it the second would
    // pass on a text that lacks the field.
    EXPECT_TRUE(status(0).contains(QLatin1String("access=")));
    EXPECT_FALSE(status(0).contains(QLatin1String("access=none")));
}

TEST_F(AlarmMonitor, LqUnitShowsDecimalNumbersOnItsTwoRows)
{
    useLqUnit();
    // This series shows the word in decimal, padded to four digits: 0065h is 6 * 16 + 5 = 101,
    // shown as 0101, while 9C40h needs all five digits of 40000.
    control(QStringLiteral("fal 2 task 1 0065")); // 101
    control(QStringLiteral("fal 2 axis Y 9C40")); // 40000
    frmFALStatus &w = open();
    ASSERT_TRUE(waitFor([&] { return text(w.AxisFAL[1]) == QLatin1String("FALNo. 40000"); }));
    EXPECT_TRUE(w.bIsLQ5);
    EXPECT_EQ(text(w.TaskFal[0]), QStringLiteral("FALNo. 0101"));
    EXPECT_EQ(w.AxisLabel[0]->text(), QStringLiteral("X"));
    EXPECT_EQ(w.AxisLabel[1]->text(), QStringLiteral("Y"));
    // Rows 0 and 1 stay and rows 2 and 3 are hidden, whereas the other series shows all four.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(w.TaskFal[i]->isVisibleTo(&w), i < 2) << i;
        EXPECT_EQ(w.AxisLabel[i]->isVisibleTo(&w), i < 2) << i;
    }
}

TEST_F(AlarmMonitor, AFailedReadKeepsTheDisplayAndTheWindowGoesOn)
{
    // Each fault spoils one reply of the poll's read: an error end code, a damaged reply that
    // the layer refuses, no reply at all (the layer's time-out box, answered).
    const struct
    {
        bool lq;
        const char *fault;
        // How many message boxes the fault raises, and so how many Ok answers are queued for it.
        int boxes;
        // The log text that marks the failed poll; it differs between the two series.
        const char *logLine;
    } cases[] = {
            {false, "endcode 1104 code=0101 times=1", 0, "FrmFALStatus-FALTask Crv0101"},
            {false, "corrupt count code=0101 times=1", 1, "FrmFALStatus-FALTask Crv0101"},
            {false, "drop code=0101 times=1", 1, "FrmFALStatus-FALTask Crv0101"},
            {true, "endcode 2300 code=0201 times=1", 0, "FrmFALStatus-FALTaskLQ5 Crv0201"},
            {true, "corrupt words code=0201 times=1", 1, "FrmFALStatus-FALTaskLQ5 Crv0201"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fault);
        const int unit = c.lq ? 2 : 0;
        // Nothing in the loop switches back to the first series, so the LQ cases have to stay at
        // the end of the table.
        if (c.lq)
            useLqUnit();
        control(QStringLiteral("fal %1 mc 0011").arg(unit));
        frmFALStatus &w = open();
        // The start value must be on display before the fault is set, or there would be nothing to
        // keep. 0011h reads 0017 in decimal on the LQ unit.
        ASSERT_TRUE(waitFor([&] {
            return text(w.MCFAL)
                   == (c.lq ? QLatin1String("FALNo. 0017") : QLatin1String("FALNo. 0011"));
        }));
        const QString shown = text(w.MCFAL);
        // Earlier cases log the same text, so a new failure shows only as a rise above this count.
        const int before = logCount(QLatin1String(c.logLine));
        // Queued before the fault is armed, because the box comes up inside a poll.
        for (int i = 0; i < c.boxes; ++i)
            prompts.answer(MsgAnswer::Ok);
        std::optional<QString> shownAfterFailure;
        // The failed poll's labels, before the next poll.
        auto *watch = new QTimer(&w);
        // Looks every millisecond and keeps only the first reading after the log line appears. A
        // later look could already see the next good poll's number.
        QObject::connect(watch, &QTimer::timeout, watch, [&, watch] {
            if (logCount(QLatin1String(c.logLine)) > before && !shownAfterFailure) {
                shownAfterFailure = text(w.MCFAL);
                watch->stop();
            }
        });
        // The fault goes first. In the reverse order a good poll could slip in between and show
        // the new number before the failure, and the comparison with `shown` would fail.
        control(QStringLiteral("fault ") + QLatin1String(c.fault));
        control(QStringLiteral("fal %1 mc 0022").arg(unit));
        watch->start(1);
        // The long limit leaves room for the dropped reply, which fails only once the layer's
        // time-out has run out.
        ASSERT_TRUE(waitFor([&] { return shownAfterFailure.has_value(); }, 20000))
                << logTexts().join(u'\n').toStdString();
        EXPECT_EQ(*shownAfterFailure, shown);
        // The window goes on and shows the change at the next good poll.
        EXPECT_TRUE(waitFor([&] { return text(w.MCFAL) != shown; }, 20000));
        EXPECT_EQ(text(w.MCFAL),
                  c.lq ? QStringLiteral("FALNo. 0034") : QStringLiteral("FALNo. 0022"));
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(prompts.allAnswersUsed());
        // Destroys the window, and `watch` with it, while the locals its handler refers to still
        // exist. The link goes with the window, so the next case needs a new one.
        window.reset();
        ASSERT_TRUE(CommsNew::OpenUnitLink(QStringLiteral("test")));
    }
}

TEST_F(AlarmMonitor, AClickLooksUpTheWholeCodeOfTheLabel)
{
    useLqUnit();
    control(QStringLiteral("fal 2 axis X 9C40")); // 40000: five digits
    frmFALStatus &w = open();
    ASSERT_TRUE(waitFor([&] { return !text(w.AxisFAL[0]).isEmpty(); }));
    QString code, description;
    // Runs while the dialog is open. The description may arrive later than the code, hence the
    // wait; if it never comes, the comparison below fails.
    onLookupDialog([&](FrmMCecode &dialog) {
        code = dialog.txtCode->text();
        waitFor([&] { return !dialog.txtDesc->text().isEmpty(); });
        description = dialog.txtDesc->text();
    });
    QTest::mouseClick(w.AxisFAL[0], Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return dialogsShown == 1; }));
    // All five digits must arrive; a code cut to its first four would look up 4000.
    EXPECT_EQ(code, QStringLiteral("40000"));
    EXPECT_EQ(description, QStringLiteral("Drive alarm"));
    EXPECT_EQ(w.AxisFAL[0]->cursor().shape(), Qt::PointingHandCursor);
    // An empty label opens nothing.
    QTest::mouseClick(w.TaskFal[0], Qt::LeftButton);
    // Leaves time for a wrongly started lookup to show its dialog.
    QTest::qWait(100);
    EXPECT_EQ(dialogsShown, 1);
    // The flag belongs to the monitor too, so closing the lookup must not clear it while the
    // monitor is open.
    EXPECT_TRUE(Trnx::values().bDialogOpen);
}

TEST_F(AlarmMonitor, AClickDuringAPollOpensTheDialogOnceAfterIt)
{
    control(QStringLiteral("fal 0 task 1 00A5"));
    frmFALStatus &w = open();
    ASSERT_TRUE(waitFor([&] { return !text(w.TaskFal[0]).isEmpty(); }));
    // Holds the reply back long enough for the 2 ms timer of duringAPoll() to fire inside the
    // poll.
    control(QStringLiteral("fault delay 300 code=0101"));
    QString code;
    bool pendingAfterClick = false;
    onLookupDialog([&](FrmMCecode &dialog) { code = dialog.txtCode->text(); });
    duringAPoll(w, [&] {
        QTest::mouseClick(w.TaskFal[0], Qt::LeftButton);
        // During the poll the click may only be noted; the dialog has to wait until the poll is
        // over.
        pendingAfterClick = w.bLookupPending && dialogsShown == 0;
    });
    ASSERT_TRUE(waitFor([&] { return dialogsShown == 1; }));
    // One click must give one dialog, so a second one gets time to appear before the count is
    // checked.
    QTest::qWait(300);
    EXPECT_TRUE(pendingAfterClick);
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_EQ(code, QStringLiteral("00A5"));
    EXPECT_FALSE(w.bLookupPending);
}

TEST_F(AlarmMonitor, ACloseDuringAPollWaitsForItsEnd)
{
    open();
    ASSERT_TRUE(waitFor([&] { return window->bFirstPassDone; }));
    control(QStringLiteral("fault delay 300 code=0101"));
    for (const char *way : {"esc", "button", "box"}) {
        SCOPED_TRACE(way);
        frmFALStatus &current = *window;
        // Both start at the value that fails the checks below, so an action that never ran cannot
        // pass.
        bool visibleAfterClose = false;
        bool runningAfterClose = true;
        duringAPoll(current, [&] {
            if (QLatin1String(way) == QLatin1String("esc"))
                QTest::keyClick(&current, Qt::Key_Escape);
            else if (QLatin1String(way) == QLatin1String("button"))
                current.ButtonOk->click();
            else
                current.close();
            // The close is put off: the window is still visible, but bRunning is already cleared.
            visibleAfterClose = current.isVisible();
            runningAfterClose = current.bRunning;
        });
        EXPECT_TRUE(waitFor([&] { return !current.isVisible(); }));
        EXPECT_TRUE(visibleAfterClose);
        EXPECT_FALSE(runningAfterClose);
        EXPECT_TRUE(m_row.handleText().isEmpty());
        // The next window, closed the next way.
        window.reset();
        ASSERT_TRUE(CommsNew::OpenUnitLink(QStringLiteral("test")));
        open();
        ASSERT_TRUE(waitFor([&] { return window->bFirstPassDone; }));
    }
}

TEST_F(AlarmMonitor, ClosingReleasesTheLinkAndClearsTheFlags)
{
    {
        frmFALStatus &w = open();
        ASSERT_TRUE(waitFor([&] { return w.bFirstPassDone; }));
        EXPECT_TRUE(CorvaneInterface::data().bMonitorOpen);
        EXPECT_TRUE(Trnx::values().bDialogOpen);
        EXPECT_FALSE(status(0).contains(QLatin1String("access=none")));
        w.ButtonOk->click();
        // No wait is needed, since no poll is under way at the test's own level and the close
        // takes effect at once.
        ASSERT_FALSE(w.isVisible());
    }
    EXPECT_TRUE(m_row.handleText().isEmpty());
    EXPECT_TRUE(status(0).contains(QLatin1String("access=none")));
    ASSERT_FALSE(shellFake.lamps.empty());
    EXPECT_EQ(shellFake.lamps.back(), 0);
    EXPECT_FALSE(CorvaneInterface::data().bMonitorOpen);
    EXPECT_FALSE(Trnx::values().bDialogOpen);
    EXPECT_FALSE(Trnx::values().fOnlineWindowOpen);
}

TEST_F(AlarmMonitor, WithoutALinkTheWindowStaysIdleAndClosable)
{
    // With the link closed and the entry renamed, open() has no unit to connect to.
    ASSERT_TRUE(CommsNew::CloseUnitLink(QStringLiteral("test")));
    m_row.setEntryName("Nowhere");
    frmFALStatus &w = open();
    EXPECT_FALSE(w.linked());
    EXPECT_TRUE(w.ButtonOk->isEnabled());
    QTest::qWait(100);
    EXPECT_FALSE(w.MonitorTimer->isActive());
    EXPECT_TRUE(text(w.MCFAL).isEmpty());
    w.ButtonOk->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(CorvaneInterface::data().bMonitorOpen);
    EXPECT_FALSE(Trnx::values().bDialogOpen);
    EXPECT_EQ(shellFake.lamps.back(), 0);
}

TEST_F(AlarmMonitor, OnlyOneMonitorIsShownAtATime)
{
    frmFALStatus second;
    bool secondShown = false;
    // Fires once the call below runs its event loop, so the second window is offered while the
    // first is open. The close is queued afterwards to let that outer call return.
    QTimer::singleShot(0, [&] {
        Menus::ShowMonitorWindow(&second);
        secondShown = second.isVisible() || second.linked();
        QTimer::singleShot(0, [this] { window->close(); });
    });
    window = std::make_unique<frmFALStatus>();
    Menus::ShowMonitorWindow(window.get());
    EXPECT_FALSE(secondShown);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(m_row.handleText().isEmpty());
}

} // namespace
