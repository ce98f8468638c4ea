#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace velumo::journeys {

class Journey;

// Steps played on a window that keeps running its own events (a monitor polling the unit, a
// trace being taken): each step waits for its condition, then acts, from a timer of the
// window's own, so that nothing the journey does blocks what the window does. A step that
// waits too long fails the journey and closes the window. The script lives as long as the
// window; the journey counts the window as being answered until it closes.
class WindowScript : public QObject
{
public:
    WindowScript(Journey &journey, QWidget &window, int stepTimeoutMs = 15000);

    WindowScript &then(const QString &what, std::function<bool()> condition,
                       std::function<void()> act = {});

private:
    struct Step
    {
        QString what;
        std::function<bool()> condition;
        std::function<void()> act;
    };
    void tick();

    QPointer<QWidget> m_window;
    std::vector<Step> m_steps;
    size_t m_next = 0;
    int m_timeoutMs;
    QElapsedTimer m_waiting;
    bool m_inTick = false;
};

} // namespace velumo::journeys
