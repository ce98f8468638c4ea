#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

namespace velumo::sim {

// The time the simulated units live by, in milliseconds. It follows the wall clock, or, for
// tests that must see the same thing every run, stands still until it is told to move on.
class SimClock
{
public:
    // No clock may run further than this: a thousand years is plenty and keeps sums in range.
    static constexpr qint64 MaxMs = qint64(1000) * 365 * 24 * 3600 * 1000;

    SimClock() { m_wall.start(); }

    qint64 nowMs() const { return m_manual ? m_manualMs : m_baseMs + m_wall.elapsed(); }
    bool manual() const { return m_manual; }

    // Switching keeps the time it shows, so nothing that runs jumps.
    void setManual(bool manual)
    {
        if (manual == m_manual)
            return;
        const qint64 now = nowMs();
        m_manual = manual;
        m_manualMs = now;
        m_baseMs = now;
        m_wall.restart();
    }

    // Moves a stopped clock on; false (and no change) when it runs by itself or the step is
    // negative or would pass MaxMs.
    bool advance(qint64 ms)
    {
        if (!m_manual || ms < 0 || ms > MaxMs - m_manualMs)
            return false;
        m_manualMs += ms;
        return true;
    }

private:
    QElapsedTimer m_wall;
    qint64 m_baseMs = 0;
    qint64 m_manualMs = 0;
    bool m_manual = false;
};

} // namespace velumo::sim
