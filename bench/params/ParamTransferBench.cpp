// A full download and upload of a four-axis set to the unit simulator on loopback, beside the
// same six area commands sent bare through the send path: the ratio of the two is what the set's
// own work (image building, decoding, progress and event handling) adds to the round trips it
// needs.
#include "bench/support/SimulatorPort.h"
#include "comms/CommandWrappers.h"
#include "comms/CommsNew.h"
#include "comms/CommsProject.h"
#include "comms/CorvaneInterface.h"
#include "comms/PlcLinkRow.h"
#include "core/ProgramValues.h"
#include "params/clsFeedRateParameters.h"
#include "params/clsMachineParameters.h"
#include "params/clsParameters.h"
#include "params/clsServoParameters.h"
#include "params/clsZoneParameters.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace CorvaneInterface;

// One RN700-MV481 unit of the simulator with the link to it open.
class SimulatedUnit
{
public:
    // Starts the simulator, waits for its port and only then opens the link, because the device
    // string contains the port. A failure is kept in m_ready instead of being thrown, so a
    // benchmark has to ask ready() before it sends anything.
    SimulatedUnit()
    {
        static int argc = 1;
        static char name[] = "bench_params";
        static char *argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
        Trnx::values().sProgramFolder = m_dir.path() + u'/';
        Trnx::values().sTempFolder = m_dir.path() + u'/';
        Trnx::values().currentUnitModel = QStringLiteral("RN700-MV481");
        Trnx::values().currentUnitDatabase = QStringLiteral(VELUMO_PROGRAM_DIR "/VLMOGB.mdb");
        m_sim.start(QStringLiteral(VELUMO_UNITSIM),
                    {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--unit"),
                     QStringLiteral("0"), QStringLiteral("--model"),
                     QStringLiteral("RN700-MV481")});
        const quint16 port = velumo::bench::waitForSimulatorPort(m_sim);
        velumo::setPlcLinkRow(&m_row);
        data().EntryName = "Bench";
        data().EntryDeviceString = "[DEV]DEV:RN700;CPU:CPU01;[NET]NET:TREKOS;TMO:2000;"
                                   "[DRVR]HOST:127.0.0.1:"
                                   + QByteArray::number(port) + ';';
        m_row.setEntryName("Bench");
        // The chain stops at the first step that fails. With port 0, which means that no port was
        // announced, no project is opened at all.
        m_ready = port != 0 && CorvaneOpenProject(0) > 0
                  && CorvaneAddPLC(QStringLiteral("E"), QStringLiteral("P"))
                  && CommsNew::OpenUnitLink(QStringLiteral("bench"));
        data().ResponseTimeout = 2;
        data().CommandBuffer.setDestination(0);
    }
    ~SimulatedUnit()
    {
        // The project is closed while the link row and the simulator still exist. The row pointer
        // is then withdrawn before m_row is destroyed, and the killed process gets up to 3000 ms
        // to end before m_sim goes.
        CorvaneCloseProject();
        velumo::setPlcLinkRow(nullptr);
        m_sim.kill();
        m_sim.waitForFinished(3000);
    }
    bool ready() const { return m_ready; }

private:
    QTemporaryDir m_dir;
    QProcess m_sim;
    velumo::PlcLinkRow m_row;
    bool m_ready = false;
};

SimulatedUnit &unit()
{
    // One simulator serves both benchmarks and the repeated calls by which Google Benchmark
    // settles the iteration count. The application object is completed inside the constructor,
    // before this instance is, so at exit it is destroyed after it.
    static SimulatedUnit instance;
    return instance;
}

std::unique_ptr<clsParameters> fourAxisSet()
{
    auto set = std::make_unique<clsParameters>();
    set->setMCType(QStringLiteral("RN700-MV481"));
    set->NewParameters();
    set->setTitle(QStringLiteral("Bench set"));
    return set;
}

void DownloadAndUploadOfAFourAxisSet(benchmark::State &state)
{
    if (!unit().ready()) {
        state.SkipWithError("the simulated unit is not reachable");
        return;
    }
    // Two sets with different values go down in turn, so every upload changes the set it fills.
    auto plain = fourAxisSet();
    auto changed = fourAxisSet();
    bool fvalid = false;
    for (int a = 0; a < clsParameters::kAxes; ++a) {
        // Adding the axis index keeps the axes apart as well as the sets: MFR becomes 250 on axis
        // 0 and 251 on axis 1.
        changed->FeedRateGroup(a)->setParamValue(fvalid, QStringLiteral("MFR"), 250 + a);
        changed->ZoneGroup(a)->setParamValue(fvalid, QStringLiteral("Z1PDSV"), 40 + a);
        changed->ServoGroup(a)->setParamValue(fvalid, QStringLiteral("PLG"), 300 + a);
        changed->MachineGroup(a)->setParamValue(fvalid, QStringLiteral("ER"), 6000 + a);
    }
    auto uploaded = fourAxisSet();
    bool ok = true;
    bool second = false;
    for (auto _ : state) {
        // With ok last, the transfer is tried on every pass, even after an earlier failure, and
        // one failure keeps ok false to the end. A failed download skips the upload of that pass.
        ok = (second ? changed : plain)->Dload() && uploaded->ULoad() && ok;
        second = !second;
    }
    if (!ok)
        state.SkipWithError("a transfer failed");
    // The factor 6 counts three area commands down and three up per pass. The bare benchmark uses
    // the same factor, so the two rates compare directly.
    state.counters["round_trips_per_second"]
            = benchmark::Counter(6.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
// Real time is measured because CPU time would leave out the waiting for the simulator, which is a
// separate process.
BENCHMARK(DownloadAndUploadOfAFourAxisSet)->Unit(benchmark::kMillisecond)->UseRealTime();

// The six commands of the transfer with the same sizes, without the set.
void TheSameSixCommandsBare(benchmark::State &state)
{
    if (!unit().ready()) {
        state.SkipWithError("the simulated unit is not reachable");
        return;
    }
    const struct
    {
        const char *header;
        int size;
    } areas[] = {{"C0000000001A", 104}, {"C0000068006C", 432}, {"C0000218806C", 432}};
    bool ok = true;
    for (auto _ : state) {
        for (const auto &area : areas) {
            // Both fields follow from the area size and have to be set again for each command, as
            // the sizes differ: 104 bytes give length 124 and count 110, 432 bytes give 452 and
            // 438.
            data().CommandBuffer.setLength(quint16(20 + area.size));
            data().CommandBuffer.setCount(quint16(6 + area.size));
            // The call stands before ok, so all three writes go out even when one fails and the
            // number of round trips stays the same.
            ok = Crv0202(QLatin1String(area.header)) && ok;
        }
        for (const char *read : {"C0000000001A", "C0000068006C", "C0000218006C"})
            ok = Crv0201(QLatin1String(read)) && data().EndCode == QLatin1String("0000") && ok;
    }
    if (!ok)
        state.SkipWithError("a command failed");
    state.counters["round_trips_per_second"]
            = benchmark::Counter(6.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(TheSameSixCommandsBare)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
