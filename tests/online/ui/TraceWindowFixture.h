#pragma once

// The servo trace windows against an LQ unit of the simulator whose clock the test moves.
#include "online/clsDododArida.h"
#include "online/ui/FrmDododArida.h"
#include "online/ui/FrmDododArida2.h"

#include "comms/CorvaneInterface.h"
#include "sim/ServoTrace.h"
#include "tests/comms/OnlineFixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace velumo::testing {

class TraceWindows : public OnlineExchange
{
protected:
    void SetUp() override
    {
        OnlineExchange::SetUp();
        useLqUnit();
        ASSERT_EQ(sim.control(QStringLiteral("clock manual")), QStringLiteral("OK"));
        Trnx::values().ServoTraceMode = QStringLiteral("I");
        Trnx::values().ServoAxisGen = 0;
        Trnx::values().ServoSRate = 2;
    }

    // Runs the steps, in order, while a modal window runs: each step waits (up to its
    // deadline) until its condition holds and then acts. A condition never met fails the test
    // and the steps after it are dropped.
    struct Step
    {
        const char *what;
        std::function<bool()> ready;
        std::function<void()> act;
    };
    void during(std::vector<Step> steps, int deadlineMs = 8000)
    {
        m_steps = std::move(steps);
        m_next = 0;
        m_waited.start();
        m_ticker = std::make_unique<QTimer>();
        QTimer *ticker = m_ticker.get();
        ticker->setInterval(2);
        QObject::connect(ticker, &QTimer::timeout, ticker, [this, ticker, deadlineMs] {
            if (m_next >= m_steps.size()) {
                ticker->stop();
                return;
            }
            Step &step = m_steps[m_next];
            if (step.ready()) {
                ++m_next;
                m_waited.restart();
                if (step.act)
                    step.act();
            } else if (m_waited.elapsed() > deadlineMs) {
                ADD_FAILURE() << "never came: " << step.what;
                m_next = m_steps.size();
                // Nothing will close the chart window now: closed here so the test ends.
                for (QWidget *window : QApplication::topLevelWidgets()) {
                    if (auto *chart = qobject_cast<FrmDododArida2 *>(window))
                        chart->EndGraph();
                }
            }
        });
        ticker->start();
    }
    void TearDown() override
    {
        m_ticker.reset();
        OnlineExchange::TearDown();
    }
    bool allStepsRan() const { return m_next >= m_steps.size(); }

    static FrmDododArida2 *chartOf(FrmDododArida &dialog)
    {
        return dialog.findChild<FrmDododArida2 *>();
    }
    static bool showing(FrmDododArida &dialog, int stringId)
    {
        FrmDododArida2 *chart = chartOf(dialog);
        return chart && chart->isVisible() && chart->lblStatus()->text() == LoadResString(stringId);
    }
    static bool enabled(FrmDododArida &dialog, ServoTraceSetupView::Button b)
    {
        return dialog.button(b)->isEnabled();
    }
    // The samples the simulator records for an Immediate trace of the two-axis unit.
    static clsDododArida::Table expectedTrace(quint16 mode, quint16 trigger, quint16 word)
    {
        return clsDododArida::decodeTrace(sim::ServoTrace::samples(mode, trigger, word, 2));
    }
    int sentCommands() const { return CorvaneInterface::data().TransactionNumber; }

private:
    std::unique_ptr<QTimer> m_ticker;
    std::vector<Step> m_steps;
    size_t m_next = 0;
    QElapsedTimer m_waited;
};

} // namespace velumo::testing
