/*
 * Blocks a caller in a nested event loop while two timers and notify() look for a reason to leave
 * it. notify(), cancel() and the timeout handler leave through finish(), which records the reason
 * before the loop exits, and the first reason recorded stands. A separate throttle lets events
 * through between the steps of a caller's own loop.
 */
#include "platform/Wait.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>

namespace velumo {

Wait::Wait(Condition condition)
    : m_condition(std::move(condition))
{
    m_timeout.setSingleShot(true);
    m_timeout.setTimerType(Qt::PreciseTimer);
    m_check.setInterval(10);
    QObject::connect(&m_timeout, &QTimer::timeout, &m_loop, [this] { onTimeout(); });
    QObject::connect(&m_check, &QTimer::timeout, &m_loop, [this] { notify(); });
}

void Wait::setCheckInterval(std::chrono::milliseconds interval)
{
    // At least 1 ms, since a QTimer with interval 0 fires whenever the event loop is idle and
    // would keep the processor busy.
    m_check.setInterval(std::max<qint64>(1, interval.count()));
}

WakeReason Wait::run(std::chrono::milliseconds timeout)
{
    Q_ASSERT_X(!m_running, "Wait::run", "a wait cannot run inside itself");
    if (m_running)
        return WakeReason::Cancelled;
    // A cancel that came before the run is used up here, ahead of the condition, so the run after
    // this one waits normally.
    if (m_cancelPending) {
        m_cancelPending = false;
        return WakeReason::Cancelled;
    }
    if (conditionHolds())
        return WakeReason::ConditionMet;
    if (timeout.count() <= 0) {
        QCoreApplication::processEvents();
        return conditionHolds() ? WakeReason::ConditionMet : WakeReason::TimedOut;
    }

    m_reason.reset();
    m_running = true;
    m_timeoutMs = timeout.count();
    m_clock.start();
    // QTimer takes an int, so a wait of 3000000000 ms first starts with 2147483647; onTimeout()
    // then restarts it for the remaining 852516353.
    m_timeout.start(int(std::min<qint64>(m_timeoutMs, std::numeric_limits<int>::max())));
    if (m_condition)
        m_check.start();
    m_loop.exec();
    m_timeout.stop();
    m_check.stop();
    m_running = false;
    // A loop ended by anyone else (the program quitting ends every loop) counts as cancelled.
    return m_reason.value_or(WakeReason::Cancelled);
}

void Wait::notify()
{
    if (m_running && !m_reason && conditionHolds())
        finish(WakeReason::ConditionMet);
}

void Wait::cancel()
{
    if (!m_running) {
        m_cancelPending = true;
        return;
    }
    if (!m_reason)
        finish(WakeReason::Cancelled);
}

void Wait::finish(WakeReason reason)
{
    m_reason = reason;
    m_loop.exit();
}

void Wait::onTimeout()
{
    if (!m_running || m_reason)
        return;
    // A last look at the condition, so one that came true since the last check still counts as
    // met.
    if (conditionHolds()) {
        finish(WakeReason::ConditionMet);
        return;
    }
    // A timer may fire a little early; the wait lasts the full time.
    const qint64 left = m_timeoutMs - m_clock.elapsed();
    if (left > 0) {
        m_timeout.start(int(std::min<qint64>(left, std::numeric_limits<int>::max())));
        return;
    }
    finish(WakeReason::TimedOut);
}

EventThrottle::EventThrottle(std::chrono::milliseconds interval)
    : m_intervalMs(interval.count())
{
    m_clock.start();
}

bool EventThrottle::poll()
{
    if (m_clock.elapsed() < m_intervalMs)
        return false;
    QCoreApplication::processEvents();
    // Restarted after the events are handled, so slow handlers do not eat into the next interval.
    m_clock.restart();
    return true;
}

} // namespace velumo
