#include "tests/journeys/WindowScript.h"

#include "tests/journeys/Journey.h"

#include <QDialog>
#include <QTimer>

namespace velumo::journeys {

WindowScript::WindowScript(Journey &journey, QWidget &window, int stepTimeoutMs)
    : QObject(&window)
    , m_window(&window)
    , m_timeoutMs(stepTimeoutMs)
{
    journey.keepAnswering(window);
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &WindowScript::tick);
    timer->start(50);
    m_waiting.start();
}

WindowScript &WindowScript::then(const QString &what, std::function<bool()> condition,
                                 std::function<void()> act)
{
    m_steps.push_back({what, std::move(condition), std::move(act)});
    return *this;
}

void WindowScript::tick()
{
    // An act may run the window's events (a click that polls the unit): no tick within it.
    if (m_inTick || !m_window)
        return;
    m_inTick = true;
    // Every step done, the window has had its last act, which was to close it.
    const Step step = m_next < m_steps.size() ? m_steps[m_next]
                                              : Step{QStringLiteral("closed after its last step"),
                                                     [this] { return !m_window->isVisible(); },
                                                     {}};
    if (step.condition()) {
        ++m_next;
        if (step.act)
            step.act();
        // An act may run a while (a dialog of its own): the next step's wait starts after it.
        m_waiting.restart();
    } else if (m_waiting.elapsed() > m_timeoutMs) {
        ADD_FAILURE() << "the window " << m_window->objectName().toStdString()
                      << " never showed: " << step.what.toStdString();
        QPointer<QWidget> window = m_window;
        m_window = nullptr; // one failure is enough
        if (auto *dialog = qobject_cast<QDialog *>(window.data()))
            dialog->reject();
        else if (window)
            window->close();
    }
    m_inTick = false;
}

} // namespace velumo::journeys
