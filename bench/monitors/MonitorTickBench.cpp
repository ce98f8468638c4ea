// One poll tick of each polling monitor window in the main thread, against the unit simulator
// over loopback: the commands of the tick through the real send path, the decoding of their
// replies and the update of the window's widgets. The CPU column is the main thread's own time
// (the event-loop time a tick costs besides the wait for the unit, which runs in another
// process); the real time adds the simulator's answers and the loopback.
#include "bench/support/SimulatorPort.h"
#include "comms/AccessRight.h"
#include "comms/CommsClass.h"
#include "comms/CommsNew.h"
#include "comms/CommsProject.h"
#include "comms/CorvaneInterface.h"
#include "comms/PlcLinkRow.h"
#include "core/ProgramValues.h"
#include "online/FalStatusReads.h"
#include "online/ui/frmFALStatus.h"
#include "online/ui/frmIOStatus.h"
#include "online/ui/frmPVDisplay.h"
#include "online/ui/frmTaskMonitor2.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace CorvaneInterface;

QApplication &app()
{
    static int argc = 1;
    static char name[] = "bench_monitors";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication instance(argc, argv);
    return instance;
}

// An RN700 unit 0 and an LQ unit 2 served by the simulator, each running a program in task 1,
// and a link opened through the layer as an on-line window has it.
class Units
{
public:
    Units()
    {
        app();
        if (!startSimulator())
            return;
        Trnx::values().sProgramFolder = m_dir.path() + u'/';
        Trnx::values().sTempFolder = m_dir.path() + u'/';
        velumo::setPlcLinkRow(&m_row);
        if (CorvaneOpenProject(0) <= 0) {
            m_error = "the communications project did not open";
            return;
        }
        data().EntryName = "Bench";
        data().EntryDeviceString = "[DEV]DEV:RN700;CPU:CPU01;[NET]NET:TREKOS;TMO:2000;"
                                   "[DRVR]HOST:127.0.0.1:"
                                   + QByteArray::number(m_port) + ';';
        if (!CorvaneAddPLC(QStringLiteral("E"), QStringLiteral("P"))) {
            m_error = "the PLC entry was refused";
            return;
        }
        m_row.setEntryName("Bench");
        data().ResponseTimeout = 2;
    }
    ~Units()
    {
        CorvaneCloseProject();
        velumo::setPlcLinkRow(nullptr);
        m_sim.kill();
        m_sim.waitForFinished(3000);
    }

    // The unit the windows work on; false when its link did not open.
    bool select(bool lq)
    {
        Trnx::values().currentUnitModel
                = lq ? QStringLiteral("LQ5W-MV281") : QStringLiteral("RN700-MV481");
        velumo::commsClass().Unit = lq ? QStringLiteral("02") : QStringLiteral("00");
        // As a window's load does: its commands go to this unit.
        ::online::setDestinationToUnit();
        return CommsNew::OpenUnitLink(QStringLiteral("bench"));
    }
    const std::string &error() const { return m_error; }

private:
    bool startSimulator()
    {
        QStringList arguments{QStringLiteral("--port"),  QStringLiteral("0"),
                              QStringLiteral("--unit"),  QStringLiteral("0"),
                              QStringLiteral("--model"), QStringLiteral("RN700-MV481"),
                              QStringLiteral("--unit"),  QStringLiteral("2"),
                              QStringLiteral("--model"), QStringLiteral("LQ5W-MV281"),
                              QStringLiteral("--state"), m_dir.path()};
        for (const char *command : {"program 0 12 200", "run 0 12 task=1 block-ms=100000",
                                    "program 2 7 200", "run 2 7 task=1 block-ms=100000"})
            arguments << QStringLiteral("--control") << QString::fromLatin1(command);
        m_sim.start(QStringLiteral(VELUMO_UNITSIM), arguments);
        m_port = velumo::bench::waitForSimulatorPort(m_sim);
        if (m_port != 0)
            return true;
        m_error = "the simulator did not start: " + m_sim.errorString().toStdString();
        return false;
    }

    QTemporaryDir m_dir;
    QProcess m_sim;
    quint16 m_port = 0;
    velumo::PlcLinkRow m_row;
    std::string m_error;
};

// The windows' first pass and poll, as their timer runs them.
template<typename Window>
struct Ticking : Window
{
    using Window::firstPass;
    using Window::poll;
};

// The present-value monitor's first pass is its Start button.
template<>
struct Ticking<velumo::online::frmPVDisplay> : velumo::online::frmPVDisplay
{
    bool firstPass()
    {
        BtnStart->click();
        MonitorTimer->stop();
        bPolling = false;
        return bFirstPassDone;
    }
    using frmPVDisplay::poll;
};

template<typename Window>
void PollTick(benchmark::State &state)
{
    static Units units;
    if (!units.error().empty()) {
        state.SkipWithError(units.error().c_str());
        return;
    }
    if (!units.select(state.range(0) != 0)) {
        state.SkipWithError("the unit link did not open");
        return;
    }
    Ticking<Window> window;
    window.bRunning = true;
    bool first = false;
    for (int i = 0; i < 10 && !first; ++i)
        first = window.firstPass();
    if (!first) {
        state.SkipWithError("the first pass did not succeed");
        return;
    }
    if constexpr (std::is_base_of_v<velumo::online::frmTaskMonitor2, Window>) {
        // The present values of group 1 are read as well; the listing is uploaded once here.
        window.ButtonNext->click();
        window.MonitorTimer->stop();
    }
    if constexpr (std::is_base_of_v<velumo::online::frmPVDisplay, Window>) {
        // All five groups, read ten times a tick; range(1) 1 reads group 1 alone.
        if (state.range(1) != 0) {
            window.ChangeMonitoringGroup(0);
            window.MonitorTimer->stop();
        }
    }
    window.poll();
    for (auto _ : state)
        window.poll();
    state.counters["ticks_per_second"]
            = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    CorvaneRelAndClose();
}

BENCHMARK_TEMPLATE(PollTick, velumo::online::frmPVDisplay)
        ->Args({0, 0})
        ->Args({0, 1})
        ->Args({1, 0})
        ->Args({1, 1})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
BENCHMARK_TEMPLATE(PollTick, velumo::online::frmFALStatus)
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
BENCHMARK_TEMPLATE(PollTick, velumo::online::frmIOStatus)
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
BENCHMARK_TEMPLATE(PollTick, velumo::online::frmTaskMonitor2)
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();

} // namespace
