#pragma once

// Helpers for driving a monitor window while its ticks run in nested event loops.
#include "online/ui/MonitorWindow.h"

#include <QTest>
#include <QTimer>
#include <functional>

namespace velumo::testing {

inline bool waitFor(const std::function<bool()> &condition, int ms = 5000)
{
    return QTest::qWaitFor(condition, ms);
}

// Runs `action` once, from inside the next pass's wait for a reply: a tick runs its commands in
// a nested event loop, so a check from the test's own level never sees one running.
inline void duringAPass(velumo::online::MonitorWindow &window, std::function<void()> action)
{
    auto *timer = new QTimer(&window);
    timer->setInterval(2);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &window, action] {
        if (!window.bPolling)
            return;
        timer->stop();
        timer->deleteLater();
        action();
    });
    timer->start();
}

} // namespace velumo::testing
