#pragma once

// A monitor window against the unit simulator over loopback: the window under test, the
// simulator's control commands, the event log's lines and the error-code dialog a lookup opens.
#include "online/ui/FrmMCecode.h"

#include "tests/comms/OnlineFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>

namespace velumo::testing {

template<typename Window>
class MonitorExchange : public OnlineExchange
{
protected:
    void SetUp() override
    {
        OnlineExchange::SetUp();
        if (HasFatalFailure())
            return;
        CorvaneInterface::data().ResponseTimeout = 0.5;
        Trnx::values().currentUnitDatabase = QStringLiteral(VELUMO_PROGRAM_DIR "/VLMOGB.mdb");
    }
    void TearDown() override
    {
        window.reset();
        OnlineExchange::TearDown();
    }

    void control(const QString &command)
    {
        ASSERT_TRUE(sim.control(command).startsWith(QLatin1String("OK"))) << command.toStdString();
    }
    Window &open()
    {
        window = std::make_unique<Window>();
        window->show();
        return *window;
    }
    int logCount(const QString &text) { return int(logTexts().filter(text).size()); }

    // Runs `inspect` on the error-code dialog once it is shown, then closes it.
    void onLookupDialog(std::function<void(online::FrmMCecode &)> inspect)
    {
        QTimer::singleShot(0, [this, inspect] { pollForDialog(inspect); });
    }

    std::unique_ptr<Window> window;
    int dialogsShown = 0;

private:
    void pollForDialog(std::function<void(online::FrmMCecode &)> inspect)
    {
        if (auto *dialog = qobject_cast<online::FrmMCecode *>(QApplication::activeModalWidget())) {
            ++dialogsShown;
            inspect(*dialog);
            dialog->Command2->click();
            return;
        }
        QTimer::singleShot(10, [this, inspect] { pollForDialog(inspect); });
    }
};

} // namespace velumo::testing
