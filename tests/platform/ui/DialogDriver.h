#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace velumo::testing {

// Runs `act` on the modal dialog as soon as one is up, from inside the dialog's own event loop,
// as a user would; fails the test when no dialog comes within a few seconds.
inline void whenDialogShown(std::function<void(QWidget *)> act, QWidget *notThis = nullptr)
{
    auto *timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == notThis || !modal->isVisible()) {
            if (clock->elapsed() < 5000)
                return;
            ADD_FAILURE() << "no dialog was shown";
            timer->deleteLater();
            timer->stop();
            return;
        }
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start(5);
}

} // namespace velumo::testing
