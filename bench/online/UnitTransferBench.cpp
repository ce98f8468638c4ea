// A whole unit of the largest model (parameters, 2000 positions, three programs) downloaded and
// then verified in all three kinds through the unit simulator, beside the bare round trips of
// as many commands as that run sends (the same exchange without the documents' work). The
// first run compiles each program once (the verify finds the download's compile); the run
// repeated finds every program compiled by an earlier run, as a second download of an
// unchanged unit does.
#include "bench/support/SimulatorPort.h"
#include "comms/CommandWrappers.h"
#include "comms/CommsClass.h"
#include "comms/CommsNew.h"
#include "comms/CommsProject.h"
#include "comms/CorvaneInterface.h"
#include "comms/PlcLinkRow.h"
#include "core/ProgramValues.h"
#include "gcode/clsGCodeProgram.h"
#include "online/ProgramCompileMemo.h"
#include "online/TransferSession.h"
#include "online/VerifySession.h"
#include "params/clsParameters.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "positions/clsPosData.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace CorvaneInterface;

// Drives the transfer and verify sessions without windows: the prompts and views here answer for
// the user at once, and a shell counts the commands from inside the waits. One static UnitLink
// holds the simulator process, the link and the generated unit, and all three benchmarks share it.
// The lifetime of the compile memo is what separates the first two: one makes a memo for each
// iteration, the other fills one before its loop. The first also leaves its command count in
// commandsPerRun, which the third replays as plain reads.
const QString Model = QStringLiteral("LQ5W-MV481");

QCoreApplication &app()
{
    // These are static because QCoreApplication refers to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "bench_online";
    static char *argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

// The user who answers every question with OK (or Yes).
class AgreeingUser final : public velumo::Prompts
{
public:
    velumo::MsgAnswer message(const velumo::MessageRequest &request) override
    {
        // Yes is returned just for the two button sets that contain it; any other set gets Ok.
        return request.buttons == velumo::MsgButtons::YesNo
                               || request.buttons == velumo::MsgButtons::YesNoCancel
                       ? velumo::MsgAnswer::Yes
                       : velumo::MsgAnswer::Ok;
    }
    // This and the prompts below return an empty or false result at once, so a run never waits for
    // a person.
    std::optional<QString> input(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    velumo::FileAnswer openFile(const velumo::FileRequest &) override { return {}; }
    velumo::FileAnswer saveFile(const velumo::FileRequest &) override { return {}; }
    QString folder(const QString &, const QString &) override { return {}; }
    std::optional<quint32> colour(quint32) override { return std::nullopt; }
    bool printerSetup() override { return false; }
    void setBusy(bool) override {}
};

// Counts the commands sent: every send lets events through while it waits, with its transaction
// number already given; a link opened again starts the numbers from 1.
class CountingShell final : public velumo::Shell
{
public:
    void processEvents() override
    {
        const qint32 n = data().TransactionNumber;
        // A number lower than the last one marks a reopened link. The finished stretch is banked
        // in m_total and a new one begins at 1. From a start at 40, going up to 45, then back to 1
        // and on to 3, m_total takes 5 and total() gives 5 + 3 - 1 = 7.
        if (n < m_last) {
            m_total += m_last - m_base;
            m_base = 1;
        }
        m_last = n;
    }
    void start()
    {
        m_total = 0;
        // The count is relative to the present number, so commands sent before start(), such as
        // those that opened the link, are left out.
        m_base = m_last = data().TransactionNumber;
    }
    int total() const { return m_total + m_last - m_base; }

private:
    int m_total = 0;
    qint32 m_base = 0;
    qint32 m_last = 0;
};

// One object plays all three interfaces, which is why progressBar() can return the object itself.
// The setters do nothing, so the figures hold no widget work.
class QuietView final : public online::TransferView,
                        public velumo::ProgressLabel,
                        public online::VerifyView
{
public:
    void showProgressArea(bool) override {}
    void setBarColour(quint32) override {}
    velumo::ProgressLabel &progressBar() override { return *this; }
    int progressLength() const override { return 3012; }
    void setFileCounter(const QString &) override {}
    void setFileName(const QString &) override {}
    void setProcess(const QString &) override {}
    void setIdle(bool) override {}
    // The simulator keeps running between runs, so a later download can meet what an earlier one
    // left there; the answer lets it go on.
    int askOverwrite(const QString &) override { return online::YesToAll; }
    void setWidth(int) override {}
    void setStage(const QString &) override {}
    void setName(const QString &) override {}
    void setBlocks(const QString &) override {}
    void setResult(const QString &) override {}
    void setIndicatorWidth(int) override {}
    void showProgressBar(bool) override {}
};

// Owns the simulator, the link and the unit to download. It registers its own members as the
// global prompts, shell and link row, so it must outlive every command sent. Its constructor
// reports no failure itself: callers must test ready() first.
class UnitLink
{
public:
    UnitLink()
    {
        // Creating the application here completes it before this static object is complete, so at
        // exit it is destroyed after UnitLink and still exists while the destructor runs.
        app();
        velumo::setPrompts(&m_user);
        velumo::setShell(&shell);
        m_sim.start(QStringLiteral(VELUMO_UNITSIM),
                    {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--unit"),
                     QStringLiteral("0"), QStringLiteral("--model"), Model});
        // The simulator is started with port 0, and the port it really listens on is learned here.
        // A result of 0 means that there is none, and it stops the chain that sets m_ready.
        const quint16 port = velumo::bench::waitForSimulatorPort(m_sim);
        auto &values = Trnx::values();
        values.sProgramFolder = m_dir.path() + u'/';
        values.sTempFolder = m_dir.path() + u'/';
        values.currentUnitModel = Model;
        values.currentUnitMCName = QStringLiteral("McNa") + Model;
        values.currentUnitDatabase = QStringLiteral(VELUMO_PROGRAM_DIR "/VLMOGB.mdb");
        values.sDatabasePath = values.currentUnitDatabase;
        velumo::commsClass().Unit = QStringLiteral("00");
        velumo::setPlcLinkRow(&m_row);
        data().EntryName = "Bench";
        data().EntryDeviceString = "[DEV]DEV:RN700;CPU:CPU01;[NET]NET:TREKOS;TMO:2000;"
                                   "[DRVR]HOST:127.0.0.1:"
                                   + QByteArray::number(port) + ';';
        m_row.setEntryName("Bench");
        // Each step needs the one before it, and && stops at the first failure. The entry name and
        // device string must be filled in before this point, because the PLC entry is added here.
        m_ready = port && CorvaneOpenProject(0) > 0
                  && CorvaneAddPLC(QStringLiteral("E"), QStringLiteral("P"))
                  && CommsNew::OpenUnitLink(QStringLiteral("bench"));
        data().ResponseTimeout = 2;
        data().CommandBuffer.setDestination(0);
        buildUnit();
    }
    ~UnitLink()
    {
        // The project is closed while the row, prompts and shell are still registered. The global
        // pointers are then cleared because they point at members about to be destroyed, and the
        // simulator is killed last, once nothing needs its answers.
        CorvaneCloseProject();
        velumo::setPlcLinkRow(nullptr);
        velumo::setPrompts(nullptr);
        velumo::setShell(nullptr);
        m_sim.kill();
        m_sim.waitForFinished(3000);
    }
    bool ready() const { return m_ready; }
    online::TransferUnit unit;
    CountingShell shell;

private:
    void buildUnit()
    {
        unit.model = Model;
        auto set = std::make_shared<clsParameters>();
        set->setMCType(Model);
        set->NewParameters();
        set->setTitle(QStringLiteral("Bench"));
        set->setDirty(false);
        unit.parameters = set;
        auto positions = std::make_shared<velumo::clsPosData>();
        positions->sTitle = QStringLiteral("Bench table");
        positions->PosDataNodeName = positions->sTitle;
        // Each position gets its own value: index 0 holds "-5000.125" and index 1000 holds
        // "2000.125".
        for (int i = 0; i < velumo::clsPosData::Positions; ++i)
            positions->setPosvalue(i, QString::number(i * 7 - 5000) + QStringLiteral(".125"));
        unit.positions = positions;
        for (int number : {7, 12, 30}) {
            auto program = std::make_shared<velumo::clsGCodeProgram>();
            // The number in the first line must agree with nProgNo below; 7 becomes "P007". With
            // N000, N001 to N199 and N200, each program has 201 lines.
            QStringList lines{QStringLiteral("N000 P%1 XY").arg(number, 3, 10, QChar(u'0'))};
            for (int n = 1; n < 200; ++n)
                lines << QStringLiteral("N%1 G01 X%2.5 Y-3").arg(n, 3, 10, QChar(u'0')).arg(n);
            lines << QStringLiteral("N200 G79");
            program->sGCodeTextLine = lines;
            program->nProgNo = qint16(number);
            // Taken before the push, so the three programs get the ids 1, 2 and 3.
            program->GCodeProgramId = qint16(unit.programs.size() + 1);
            unit.programs.push_back(program);
        }
    }

    AgreeingUser m_user;
    QTemporaryDir m_dir;
    QProcess m_sim;
    velumo::PlcLinkRow m_row;
    bool m_ready = false;
};

UnitLink &link()
{
    static UnitLink instance;
    return instance;
}

// Commands sent by the latest successful run of WholeUnitDownloadAndVerify. It stays 0 until that
// benchmark has completed an iteration.
int commandsPerRun = 0;

// Downloads the whole unit, then verifies it, and returns true only if the download completed and
// every verify matched. The caller owns the memo and so decides whether compiled programs carry
// over to the next run.
bool downloadAndVerify(UnitLink &unitLink, online::ProgramCompileMemo &memo)
{
    QuietView view;
    // The unit is shared but the memo belongs to the caller, so the pointer is set anew on each
    // call, before the session is built. It must not be followed after that memo is gone.
    unitLink.unit.compileMemo = &memo;
    online::TransferSession download(unitLink.unit, view, true);
    online::TransferChoice choice;
    choice.what = online::TransferChoice::AllFiles;
    choice.keepAbsEncValue = false;
    download.transfer(choice);
    if (!download.downloadCompleteShown())
        return false;
    bool matched = true;
    for (int kind = 0; kind < 3; ++kind) {
        // Kind 0 is verified once for each program and the other two kinds once each: 3 + 1 + 1 =
        // 5 sessions. The later kinds still read programs[0], so the unit must have at least one
        // program.
        for (size_t p = 0; p < (kind == 0 ? unitLink.unit.programs.size() : 1); ++p) {
            online::VerifyTarget target;
            target.kind = online::VerifyTarget::Kind(kind);
            target.model = Model;
            target.parameters = unitLink.unit.parameters;
            target.positions = unitLink.unit.positions;
            target.program = unitLink.unit.programs[p];
            target.compileMemo = &memo;
            online::VerifySession verify(target, view);
            verify.load();
            verify.RunVerify();
            verify.unload();
            // A mismatch is remembered but does not end the loop, so the remaining verifies still
            // send their commands.
            matched = matched && verify.matched();
        }
    }
    return matched;
}

void WholeUnitDownloadAndVerify(benchmark::State &state)
{
    UnitLink &unitLink = link();
    if (!unitLink.ready()) {
        state.SkipWithError("the simulator link did not open");
        return;
    }
    for (auto _ : state) {
        // A new memo in each iteration makes every program compile again; moved out of the loop,
        // this would measure the repeated case.
        online::ProgramCompileMemo memo;
        unitLink.shell.start();
        if (!downloadAndVerify(unitLink, memo)) {
            state.SkipWithError("the download or a verify failed");
            return;
        }
        commandsPerRun = unitLink.shell.total();
    }
    state.counters["commands"] = commandsPerRun;
}

void WholeUnitDownloadAndVerifyRepeated(benchmark::State &state)
{
    UnitLink &unitLink = link();
    if (!unitLink.ready()) {
        state.SkipWithError("the simulator link did not open");
        return;
    }
    online::ProgramCompileMemo memo;
    // Fills the memo before the loop starts the clock, so the compiles of this run are not timed.
    if (!downloadAndVerify(unitLink, memo)) {
        state.SkipWithError("the download or a verify failed");
        return;
    }
    for (auto _ : state) {
        if (!downloadAndVerify(unitLink, memo)) {
            state.SkipWithError("the download or a verify failed");
            return;
        }
    }
}

// As many commands as one run sends, each a 512-byte area read: the exchange alone.
void BareRoundTripsOfOneRun(benchmark::State &state)
{
    UnitLink &unitLink = link();
    if (!unitLink.ready() || commandsPerRun == 0) {
        state.SkipWithError("run WholeUnitDownloadAndVerify first");
        return;
    }
    // The verify dialogs close the link when they end.
    CommsNew::OpenUnitLink(QStringLiteral("bench"));
    for (auto _ : state) {
        // One iteration equals one whole run, so its time can be set directly against that of
        // WholeUnitDownloadAndVerify. The length "0200" is hexadecimal for 512.
        for (int i = 0; i < commandsPerRun; ++i)
            Crv0201a(QStringLiteral("10"), 0, 0, QStringLiteral("0200"));
    }
    state.counters["commands"] = commandsPerRun;
}

} // namespace

// Benchmarks run in the order they are registered, and this one must come before
// BareRoundTripsOfOneRun, which skips itself with an error while commandsPerRun is 0.
BENCHMARK(WholeUnitDownloadAndVerify)->Unit(benchmark::kMillisecond);
BENCHMARK(WholeUnitDownloadAndVerifyRepeated)->Unit(benchmark::kMillisecond);
BENCHMARK(BareRoundTripsOfOneRun)->Unit(benchmark::kMillisecond);
