#include "core/Waiting.h"

#include "core/ProgramValues.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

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
    struct Case
    {
        double seconds;
        qint64 atLeastMs;
    };
    for (const Case &c : {Case{0, 0}, Case{-1, 0}, Case{0.06, 60}, Case{0.0004, 1}}) {
        SCOPED_TRACE(c.seconds);
        m_ran = 0;
        queueCall();
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(Trnx::WaitSeconds(c.seconds), WakeReason::TimedOut);
        EXPECT_GE(clock.elapsed(), c.atLeastMs);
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
