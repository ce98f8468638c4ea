/*
 * Runs a nested event loop until a condition holds or a deadline passes, with one shared signal to
 * wake it. Each waitFor() connects its own loop to that signal; notify() emits it, and the waiting
 * loops then test their conditions again. A condition that turns true without a notify() is
 * noticed only when the deadline ends the loop.
 */
#include "comms/CommsWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

namespace CommsWait {

namespace {

// Carries notify() to every nested wait; each wait connects its own loop to it.
class Notifier : public QObject
{
    Q_OBJECT
signals:
    void progressed();
};

Notifier &notifier()
{
    static Notifier instance;
    return instance;
}

} // namespace

WokeBy waitFor(const std::function<bool()> &done, int milliseconds)
{
    if (done())
        return WokeBy::Condition;
    if (milliseconds <= 0)
        return WokeBy::Timeout;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    const auto connection
            = QObject::connect(&notifier(), &Notifier::progressed, &loop, [&loop, &done] {
                  if (done())
                      loop.quit();
              });
    deadline.start(milliseconds);
    loop.exec();
    QObject::disconnect(connection);
    // Tested afresh, whatever ended the loop, so a condition that came true right at the deadline
    // still counts as Condition.
    return done() ? WokeBy::Condition : WokeBy::Timeout;
}

void notify()
{
    emit notifier().progressed();
}

void processEventsOnce()
{
    QCoreApplication::processEvents();
}

double now()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return double(clock.nsecsElapsed()) / 1e9;
}

} // namespace CommsWait

#include "CommsWait.moc"
