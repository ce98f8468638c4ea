/*
 * Runs real event loops to check what ends a Wait: its condition, its time or a cancel. Work is
 * queued first through later or a queued call, and run then delivers it while the test's own
 * thread is waiting. EventThrottle is tested for the opposite concern, letting queued events
 * through no more than once per interval.
 */
#include "platform/Wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <vector>

using namespace velumo;
using namespace std::chrono_literals;

namespace {

// Runs a function from the event loop after the events already queued, unless the test that
// asked for it has ended (its context object is gone by then).
void later(const QObject *context, std::function<void()> f, int ms = 0)
{
    // Qt drops the call when the context object is destroyed. This matters because the functions
    // passed in hold references to local variables of the test.
    QTimer::singleShot(ms, context, std::move(f));
}

// Long enough that no test depends on it passing; the waits below end long before.
constexpr auto never = 60s;

} // namespace

TEST(Wait, EndsAsSoonAsTheConditionHolds)
{
    struct Case
    {
        const char *how;
        std::function<void(Wait &, bool &, QObject &)> arrange;
    };
    // The first case relies on the periodic check alone. The other two set that check to one hour,
    // far beyond the 60 seconds of the run, so only notify or the signal can end the wait in time.
    const Case cases[] = {
            {"checked without being told",
             [](Wait &, bool &flag, QObject &context) {
                 later(
                         &context, [&flag] { flag = true; }, 5);
             }},
            {"told through notify",
             [](Wait &w, bool &flag, QObject &context) {
                 w.setCheckInterval(std::chrono::hours(1));
                 later(&context, [&w, &flag] {
                     flag = true;
                     w.notify();
                 });
             }},
            {"told through a signal",
             [](Wait &w, bool &flag, QObject &context) {
                 w.setCheckInterval(std::chrono::hours(1));
                 auto *emitter = new QTimer(&context);
                 emitter->setSingleShot(true);
                 // Connected before wakeOn because Qt calls slots in the order of connection: the
                 // flag has to be true by the time the same signal wakes the wait.
                 QObject::connect(emitter, &QTimer::timeout, [&flag] { flag = true; });
                 w.wakeOn(emitter, &QTimer::timeout);
                 emitter->start(5);
             }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        QObject context;
        bool flag = false;
        Wait wait([&flag] { return flag; });
        c.arrange(wait, flag, context);
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(wait.run(never), WakeReason::ConditionMet);
        EXPECT_TRUE(flag);
        // The bound is half the time allowed, generous for a slow machine yet low enough to show
        // that the wait did not run to its end.
        EXPECT_LT(clock.elapsed(), 30000);
    }
}

TEST(Wait, RunsOutOfTimeAfterTheFullTimeWhileEventsFlow)
{
    QObject context;
    int handled = 0;
    later(&context, [&handled] { ++handled; });
    later(
            &context, [&handled] { ++handled; }, 10);
    // The condition never holds, so the run must last the full 80 ms, which leaves room for both
    // calls, due at 0 and 10 ms.
    Wait wait([] { return false; });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(wait.run(80ms), WakeReason::TimedOut);
    EXPECT_GE(clock.elapsed(), 80);
    EXPECT_EQ(handled, 2); // the window side kept running during the wait
}

TEST(Wait, ZeroTimeLetsEventsThroughOnceAndAnswersByTheCondition)
{
    QObject context;
    bool flag = false;
    // The flag can change only when events are processed, so ConditionMet below proves that a run
    // of zero length delivers them before it gives its answer.
    QMetaObject::invokeMethod(
            &context, [&flag] { flag = true; }, Qt::QueuedConnection);
    Wait wait([&flag] { return flag; });
    EXPECT_EQ(wait.run(0ms), WakeReason::ConditionMet);

    Wait never([] { return false; });
    // A negative time acts like zero. This local object hides the constant of the same name.
    EXPECT_EQ(never.run(-5ms), WakeReason::TimedOut);
    EXPECT_EQ(Wait().run(0ms), WakeReason::TimedOut);
}

TEST(Wait, ConditionAlreadyHoldingReturnsAtOnce)
{
    QObject context;
    bool ran = false;
    later(&context, [&ran] { ran = true; });
    Wait wait([] { return true; });
    EXPECT_EQ(wait.run(never), WakeReason::ConditionMet);
    EXPECT_FALSE(ran); // no events were let through
    // Delivers the call still queued, while the variable it refers to exists.
    QCoreApplication::processEvents();
}

TEST(Wait, CancelEndsTheWaitAndSaysSo)
{
    QObject context;
    Wait wait([] { return false; });
    later(
            &context, [&wait] { wait.cancel(); }, 5);
    EXPECT_EQ(wait.run(never), WakeReason::Cancelled);

    // A cancel before the run ends that run at once, and only that one.
    wait.cancel();
    EXPECT_EQ(wait.run(never), WakeReason::Cancelled);
    EXPECT_EQ(wait.run(20ms), WakeReason::TimedOut);
}

TEST(Wait, AWaitInsideAnotherEndsFirst)
{
    QObject context;
    std::vector<const char *> order;
    bool outerDone = false;
    Wait outer([&outerDone] { return outerDone; });
    // This function runs inside the event loop of outer.run, so the outer run cannot return until
    // the inner one has finished its 30 ms, even though its own condition already holds.
    later(&context, [&] {
        Wait inner([] { return false; });
        outerDone = true; // the outer condition holds while the inner wait still runs
        outer.notify();
        EXPECT_EQ(inner.run(30ms), WakeReason::TimedOut);
        order.push_back("inner");
    });
    EXPECT_EQ(outer.run(never), WakeReason::ConditionMet);
    order.push_back("outer");
    ASSERT_EQ(order.size(), 2u);
    // Compares the characters, since EXPECT_EQ on two const char pointers would compare addresses.
    EXPECT_STREQ(order[0], "inner");
    EXPECT_STREQ(order[1], "outer");
}

TEST(EventThrottle, LetsEventsThroughOnlyOncePerInterval)
{
    QObject context;
    int handled = 0;
    const auto post = [&handled, &context] {
        QMetaObject::invokeMethod(
                &context, [&handled] { ++handled; }, Qt::QueuedConnection);
    };

    // The interval counts from construction, so even the first poll lets nothing through.
    EventThrottle slow(std::chrono::hours(1));
    post();
    for (int i = 0; i < 1000; ++i)
        EXPECT_FALSE(slow.poll());
    EXPECT_EQ(handled, 0);

    EventThrottle every(0ms);
    EXPECT_TRUE(every.poll());
    // The call handled here is the one posted while the slow throttle was polled; it stayed queued
    // until now.
    EXPECT_EQ(handled, 1);
    post();
    EXPECT_TRUE(every.poll());
    EXPECT_EQ(handled, 2);
}
