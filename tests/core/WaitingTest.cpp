#include "core/Waiting.h"

#include "core/ProgramValues.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>
#include <limits>

using velumo::WakeReason;

namespace {

class Waiting : public ::testing::Test
{
protected:
    void SetUp() override { Trnx::values() = Trnx::ProgramValues{}; }
    void TearDown() override { Trnx::values() = Trnx::ProgramValues{}; }

    // Counts queued calls that ran; they run only when events are let through.
    void queueCall()
    {
        QMetaObject::invokeMethod(
                &m_context, [this] { ++m_ran; }, Qt::QueuedConnection);
    }

    QObject m_context;
    int m_ran = 0;
};

} // namespace

TEST_F(Waiting, WaitSecondsLetsEventsThroughForTheFullTime)
{
    // A wait of no time or of a negative time still lets pending events through once and returns
    // at once: it must not turn into a long wait (a negative count read as a huge one).
    constexpr qint64 AtOnceMs = 2000;
    struct Case
    {
        double seconds;
        qint64 atLeastMs;
        qint64 atMostMs;
    };
    const Case cases[] = {
            {0, 0, AtOnceMs},
            {-1, 0, AtOnceMs},
            {-86400.0 * 365, 0, AtOnceMs},
            {0.06, 60, std::numeric_limits<qint64>::max()},
            {0.0004, 1, std::numeric_limits<qint64>::max()}, // rounds up to the timer's 1 ms
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.seconds);
        m_ran = 0;
        queueCall();
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(Trnx::WaitSeconds(c.seconds), WakeReason::TimedOut);
        EXPECT_GE(clock.elapsed(), c.atLeastMs);
        EXPECT_LE(clock.elapsed(), c.atMostMs);
        EXPECT_EQ(m_ran, 1);
    }
}

TEST_F(Waiting, OnlineGuardSetsBothFlagsAndWaitsOnlyForAPollingScript)
{
    struct Case
    {
        bool polling;
        bool open;
        qint64 atLeastMs; // the script's response time, waited only when it applies
        int eventsLetThrough;
    };
    const Case cases[] = {
            {false, true, 0, 0},
            {false, false, 0, 0},
            {true, false, 0, 0}, // closing never waits
            {true, true, 50, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.polling << c.open);
        Trnx::ProgramValues &v = Trnx::values();
        v.fScriptPolling = c.polling;
        v.nScriptResponseTime = 0.05;
        v.fScriptSuspended = !c.open;
        v.fOnlineWindowOpen = !c.open;
        m_ran = 0;
        queueCall();
        QElapsedTimer clock;
        clock.start();
        Trnx::SetOnlineWindowOpen(c.open);
        EXPECT_GE(clock.elapsed(), c.atLeastMs);
        EXPECT_EQ(v.fScriptSuspended, c.open);
        EXPECT_EQ(v.fOnlineWindowOpen, c.open);
        EXPECT_EQ(m_ran, c.eventsLetThrough);
        QCoreApplication::processEvents(); // drop what was not let through
    }
}
