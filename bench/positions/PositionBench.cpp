// Position files read and written per second, and a full 2000-position download and upload
// through the unit simulator beside the bare round trips the same 32 blocks need (the same
// reads and writes sent straight through the command wrappers, without the document).
#include "bench/support/SimulatorPort.h"
#include "comms/CommandWrappers.h"
#include "comms/CommsNew.h"
#include "comms/CommsProject.h"
#include "comms/CorvaneInterface.h"
#include "comms/PlcLinkRow.h"
#include "core/ProgramValues.h"
#include "positions/PositionGrid.h"
#include "positions/clsPosData.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace CorvaneInterface;

// The application is created on the first call and shared by the benchmarks of this file. The
// arguments are static because QCoreApplication refers to them as long as it lives.
QCoreApplication &app()
{
    static int argc = 1;
    static char name[] = "bench_positions";
    static char *argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

// Gives every position its own value and label, with negative and positive numbers: position 0
// gets -5000.125, position 714 gets -2.125 and position 715 gets 5.125.
void fill(velumo::clsPosData &set)
{
    set.sTitle = QStringLiteral("Benchmark table");
    for (int i = 0; i < velumo::clsPosData::Positions; ++i) {
        set.setPosvalue(i, QString::number(i * 7 - 5000) + QStringLiteral(".125"));
        set.setPosLabelValue(i, QStringLiteral("Position %1").arg(i));
    }
}

// The grid of an editor window open on the set.
class SetGrid : public velumo::PositionGrid
{
public:
    explicit SetGrid(const velumo::clsPosData &set)
        : m_set(set)
    {}
    bool isVisible() const override { return true; }
    QString cellText(int row, int column) const override
    {
        // Grid rows count from 1 and positions from 0, so row 1 shows position 0. Column 1 is the
        // value, and any other column gives the label.
        return column == 1 ? m_set.Posvalue(row - 1) : m_set.PosLabelValue(row - 1);
    }

private:
    // Held by reference, so the set has to outlive the grid. In the file benchmark the set is
    // declared first and is therefore destroyed last.
    const velumo::clsPosData &m_set;
};

void FullPositionFileWriteAndRead(benchmark::State &state)
{
    app();
    QTemporaryDir dir;
    velumo::clsPosData set;
    fill(set);
    SetGrid grid(set);
    set.setGrid(&grid);
    set.sFilename = dir.filePath(QStringLiteral("bench.mca"));
    for (auto _ : state) {
        set.SaveFile();
        // A new set on each pass keeps the load from meeting values left by the one before; its
        // construction and destruction are part of the measured time.
        velumo::clsPosData back;
        benchmark::DoNotOptimize(back.LoadFile(set.sFilename));
    }
    state.SetItemsProcessed(state.iterations());
}

// The same table as a block of a project file.
void FullPositionBlockWriteAndRead(benchmark::State &state)
{
    app();
    QTemporaryDir dir;
    velumo::clsPosData set;
    fill(set);
    const QString file = dir.filePath(QStringLiteral("project.mci"));
    for (auto _ : state) {
        {
            // The inner block ends the writer's life after the commit, so the file is finished and
            // released before LoadFile opens it.
            velumo::TextFileWriter writer(file, velumo::CodePage::Windows1252);
            set.WriteProjectBlock(writer);
            (void)writer.commit();
        }
        velumo::clsPosData back;
        benchmark::DoNotOptimize(back.LoadFile(file, 0));
    }
    state.SetItemsProcessed(state.iterations());
}

// A unit of the model served by the simulator and a link to it, as the transfer dialog has it.
class UnitLink
{
public:
    // The application has to exist before the process is started, and the port has to be known
    // before the device string is built. If a step fails, the object still exists but ready()
    // gives false.
    explicit UnitLink(const QString &model)
    {
        app();
        m_sim.start(QStringLiteral(VELUMO_UNITSIM),
                    {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--unit"),
                     QStringLiteral("0"), QStringLiteral("--model"), model});
        const quint16 port = velumo::bench::waitForSimulatorPort(m_sim);
        Trnx::values().sProgramFolder = m_dir.path() + u'/';
        Trnx::values().sTempFolder = m_dir.path() + u'/';
        Trnx::values().currentUnitModel = model;
        velumo::setPlcLinkRow(&m_row);
        data().EntryName = "Bench";
        data().EntryDeviceString = "[DEV]DEV:RN700;CPU:CPU01;[NET]NET:TREKOS;TMO:2000;"
                                   "[DRVR]HOST:127.0.0.1:"
                                   + QByteArray::number(port) + ';';
        m_row.setEntryName("Bench");
        m_ready = port && CorvaneOpenProject(0) > 0
                  && CorvaneAddPLC(QStringLiteral("E"), QStringLiteral("P"))
                  && CommsNew::OpenUnitLink(QStringLiteral("bench"));
        data().ResponseTimeout = 2;
        data().CommandBuffer.setDestination(0);
    }
    ~UnitLink()
    {
        // Closes the project before the row it was opened with is withdrawn and before the
        // simulator is killed. m_row and m_sim are members, so they are destroyed only after this
        // body has run.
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

void FullDownloadAndUpload(benchmark::State &state)
{
    // Static, so the simulator starts once, outside the timed loop, and is kept when Google
    // Benchmark calls the function again with another iteration count.
    static UnitLink link(QStringLiteral("RN700-MV481"));
    if (!link.ready()) {
        state.SkipWithError("the simulator link did not open");
        return;
    }
    velumo::clsPosData set;
    fill(set);
    for (auto _ : state) {
        velumo::clsPosData back;
        // The upload runs only after a successful download, and goes into an empty set, not into
        // the one that was sent. A failure ends the benchmark at once.
        if (!set.Dload() || !back.ULoadToMemory()) {
            state.SkipWithError("a transfer failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// The 16 block writes and 16 block reads alone, with the same sizes.
void BareBlockRoundTrips(benchmark::State &state)
{
    static UnitLink link(QStringLiteral("RN700-MV481"));
    if (!link.ready()) {
        state.SkipWithError("the simulator link did not open");
        return;
    }
    auto &buffer = data().CommandBuffer;
    for (auto _ : state) {
        for (int k = 0; k < 16; ++k) {
            // Fifteen blocks carry 512 bytes and the last one 384, which makes 8064 in all. The
            // count is 518 and the length 532 for a full block, 390 and 404 for the last.
            const int count = 6 + (k == 15 ? 384 : 512);
            buffer.setCount(quint16(count));
            buffer.setLength(quint16(count + 14));
            // The block index is doubled and written as two upper-case hex digits: k = 10 gives
            // C01400000080, and k = 15 gives C01E00000060.
            const QString header = QStringLiteral("C0")
                                   + QString::number(2 * k, 16).toUpper().rightJustified(2, u'0')
                                   + QStringLiteral("000000")
                                   + (k == 15 ? QStringLiteral("60") : QStringLiteral("80"));
            Crv0102(header);
        }
        // The reads take the same doubled index as a number and the size field as four digits, so
        // each read covers the block written under the same k.
        for (int k = 0; k < 16; ++k)
            Crv0101(QStringLiteral("C0"), quint8(2 * k), 0,
                    k == 15 ? QStringLiteral("0060") : QStringLiteral("0080"));
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

// Benchmarks run in the order of registration, so the file work comes before the first simulator
// is started.
BENCHMARK(FullPositionFileWriteAndRead)->Unit(benchmark::kMillisecond);
BENCHMARK(FullPositionBlockWriteAndRead)->Unit(benchmark::kMillisecond);
BENCHMARK(FullDownloadAndUpload)->Unit(benchmark::kMillisecond);
BENCHMARK(BareBlockRoundTrips)->Unit(benchmark::kMillisecond);
