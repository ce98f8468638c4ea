#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

namespace velumo {

// Why a wait ended.
enum class WakeReason {
    ConditionMet, // the awaited condition holds
    TimedOut,     // the time ran out first
    Cancelled,    // cancel() was called, or the program is quitting
};

// The one way the program waits on the UI thread without freezing it: a nested event loop that
// ends as soon as its condition holds, when its time runs out or when it is cancelled, and says
// which. Windows, timers and reply callbacks keep running meanwhile, so the code that makes
// the condition true may run inside the wait; it wakes the wait at once through notify() or a
// signal given to wakeOn(), and a periodic check catches a condition changed without either.
// The time is measured with a monotonic clock, so a wait never ends early at midnight or when
// the system clock is set. A wait started inside another one must end before the outer one
// can return.
class Wait
{
public:
    using Condition = std::function<bool()>;

    // Without a condition the wait ends only by time or cancel.
    explicit Wait(Condition condition = {});
    Wait(const Wait &) = delete;
    Wait &operator=(const Wait &) = delete;

    // Checks the condition when the sender emits the signal.
    template<typename Sender, typename Signal>
    void wakeOn(const Sender *sender, Signal signal)
    {
        QObject::connect(sender, signal, &m_loop, [this] { notify(); });
    }
    // How often the condition is checked without being told; 10 ms unless set.
    void setCheckInterval(std::chrono::milliseconds interval);

    // Waits until the condition holds, the timeout passes or the wait is cancelled. A condition
    // that already holds returns at once; a timeout of zero or less lets the pending events
    // through once and then answers by the condition. Not re-entrant on the same object.
    WakeReason run(std::chrono::milliseconds timeout);

    // Checks the condition now and ends a running wait when it holds.
    void notify();
    // Ends a running wait, or the next run at once, with Cancelled.
    void cancel();

    bool isRunning() const { return m_running; }

private:
    bool conditionHolds() const { return m_condition && m_condition(); }
    void finish(WakeReason reason);
    void onTimeout();

    Condition m_condition;
    QEventLoop m_loop;
    QTimer m_timeout;
    QTimer m_check;
    QElapsedTimer m_clock;
    qint64 m_timeoutMs = 0;
    std::optional<WakeReason> m_reason;
    bool m_cancelPending = false;
    bool m_running = false;
};

// Lets pending events through during a long loop (a checker pass, a file load) at most once per
// interval, so windows stay responsive without the loop paying for events on every step.
class EventThrottle
{
public:
    explicit EventThrottle(std::chrono::milliseconds interval = std::chrono::milliseconds(50));

    // Processes pending events when the interval has passed since the last time (or since the
    // throttle was made); true when it did.
    bool poll();

private:
    QElapsedTimer m_clock;
    qint64 m_intervalMs;
};

} // namespace velumo
