// Project save and load against a plain copy of the same file: a project of 8 PLCs with 16
// units each, every unit with a parameter set, a full position table and two programs, written
// by the documents themselves.
// Each benchmark reports the process's peak memory so far.
#include "core/ProgramValues.h"
#include "gcode/clsGCodeProgram.h"
#include "model/MCClass.h"
#include "model/clsPLC.h"
#include "params/clsParameters.h"
#include "platform/Prompts.h"
#include "platform/TextFile.h"
#include "positions/clsPosData.h"
#include "project/TreeClass.h"
#include "scripts/UnitDocumentAdapters.h"
#include "tests/support/SilentPrompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <sys/resource.h>

using namespace velumo;

namespace {

using velumo::testing::SilentPrompts;

// One unit with a parameter set of its model, a full position table and two programs of 250
// lines, made as the editors make them.
std::shared_ptr<MCClass> fullUnit(int number)
{
    // The MC fields hold a four-letter tag in front of the value, while setName takes the bare
    // model. For number 5 the fields become McNo5, McTiAxis 5 and McUn05, the last padded to two
    // digits.
    auto unit = std::make_shared<MCClass>();
    unit->setName(QStringLiteral("RN700-MV481"));
    unit->MCName = QStringLiteral("McNaRN700-MV481");
    unit->MCNe = QStringLiteral("McNe0");
    unit->MCno = QStringLiteral("McNo%1").arg(number);
    unit->MCTitle = QStringLiteral("McTiAxis %1").arg(number);
    unit->MCUnitNumber = QStringLiteral("McUn%1").arg(number, 2, 10, QLatin1Char('0'));
    auto set = std::make_unique<clsParameters>();
    set->setMCType(QStringLiteral("RN700-MV481"));
    // Without parameter definitions the project would lack its sets and the timings would mean
    // nothing, so the process stops here. The model has to be set before this call.
    if (!set->NewParameters())
        std::abort();
    set->setFileName(QStringLiteral("Parameters"));
    // Ownership moves into the adapter and from there to the unit, so set is null from here on.
    // The table and the programs below are handed over in the same way.
    unit->setObMCParameter(std::make_shared<WindowlessParameterSet>(std::move(set)));
    auto table = std::make_unique<clsPosData>();
    table->sFilename = QStringLiteral("pos.mca");
    table->sTitle = QStringLiteral("Positions");
    for (int a = 0; a < clsPosData::Positions; ++a) {
        table->setPosvalue(a, QStringLiteral("%1.125").arg(a * 3));
        table->setPosLabelValue(a, QStringLiteral("Position %1").arg(a));
    }
    unit->setObMCPositionData(std::make_shared<PositionDocument>(std::move(table)));
    for (int id = 1; id <= 2; ++id) {
        auto program = std::make_unique<clsGCodeProgram>();
        program->sFilename = QStringLiteral("prog%1.mcp").arg(id);
        program->sTitle = QStringLiteral("Program %1").arg(id);
        program->GCodeProgramId = qint16(id);
        program->sGCodeTextLine
                = QStringList{QStringLiteral("N000 P%1 XY").arg(id, 3, 10, QLatin1Char('0'))};
        for (int n = 1; n < 250; ++n)
            program->sGCodeTextLine
                    << QStringLiteral("N%1 G01 X%2 Y%3 F500").arg(n).arg(n).arg(n * 2);
        unit->colMCPrograms.Add(std::make_shared<ProgramDocument>(std::move(program)),
                                QString::number(id));
    }
    return unit;
}

// Writes the project that all benchmarks here read, 128 units with 256 programs, into a temporary
// folder that lives as long as the fixture. The prompts object is a member because setPrompts is
// given its address.
struct Fixture
{
    Fixture()
    {
        static int argc = 1;
        static char name[] = "bench_project";
        static char *argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
        setPrompts(&prompts);
        Trnx::values().sTempFolder = dir.filePath(QStringLiteral("backups/"));
        Trnx::values().currentUnitDatabase = QStringLiteral(VELUMO_PROGRAM_DIR "/VLMOGB.mdb");
        // The folder is created before the first save because sTempFolder already points to it.
        QDir(dir.path()).mkdir(QStringLiteral("backups"));
        source = dir.filePath(QStringLiteral("big.mci"));
        TreeClass project;
        project.ProjFile = source;
        project.ProjTitle = QStringLiteral("Big");
        for (int id = 1; id <= 8; ++id) {
            auto plc = std::make_shared<clsPLC>();
            plc->PLCid = id;
            plc->PLCname = QStringLiteral("PLCnPLC %1").arg(id);
            plc->PLCunit = QStringLiteral("PLCuLQ5G-H");
            for (int number = 1; number <= 16; ++number)
                plc->colMCunit.Add(fullUnit(number), QString::number(number));
            project.colPLCs().Add(plc, QString::number(id));
        }
        // The row count has to match the number of PLCs added above, so the two 8s change
        // together.
        project.PLCCorvane.resizeRows(8);
        if (!project.SaveProject())
            std::abort();
        size = QFile(source).size();
    }

    QTemporaryDir dir;
    SilentPrompts prompts;
    QString source;
    qint64 size = 0;
};

Fixture &fixture()
{
    // The first call builds and saves the whole project, which is slow, so each benchmark calls
    // this before its timed loop. Later calls only return the reference.
    static Fixture f;
    return f;
}

// On Linux ru_maxrss is in kilobytes, so 262144 is shown as 256 MB. It is the highest value since
// the process started and never falls, so a benchmark that runs later also shows the peaks of
// earlier ones.
void reportMemory(benchmark::State &state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
    state.counters["file_MB"] = double(fixture().size) / (1024.0 * 1024.0);
    state.SetBytesProcessed(state.iterations() * fixture().size);
}

void BM_CopyFile(benchmark::State &state)
{
    const QString target = fixture().dir.filePath(QStringLiteral("copy.mci"));
    for (auto _ : state) {
        // QFile::copy does not overwrite an existing file, so without this removal every pass
        // after the first would fail without copying anything.
        QFile::remove(target);
        benchmark::DoNotOptimize(QFile::copy(fixture().source, target));
    }
    reportMemory(state);
}
// Registered first, so by default its memory figure is taken before loading and saving can raise
// the peak.
BENCHMARK(BM_CopyFile)->Unit(benchmark::kMillisecond);

void BM_LoadProject(benchmark::State &state)
{
    // The project file is written before timing starts, also when this benchmark runs alone.
    const QString source = fixture().source;
    for (auto _ : state) {
        // The project is built and destroyed within each pass, so freeing its documents counts
        // towards the load time.
        TreeClass project;
        project.ProjFile = source;
        if (!project.SetProjectArrays())
            state.SkipWithError("load failed");
    }
    reportMemory(state);
}
BENCHMARK(BM_LoadProject)->Unit(benchmark::kMillisecond);

void BM_SaveProject(benchmark::State &state)
{
    TreeClass project;
    project.ProjFile = fixture().source;
    if (!project.SetProjectArrays())
        state.SkipWithError("load failed");
    // The path is changed only after loading, so the saves go to a file of their own and the
    // source that the other benchmarks use stays as it was.
    project.ProjFile = fixture().dir.filePath(QStringLiteral("saved.mci"));
    for (auto _ : state) {
        if (!project.SaveProject())
            state.SkipWithError("save failed");
        // Whatever the save left in the backup folder is removed, so it does not pile up over the
        // passes; the folder is then created again for the next save.
        QDir(fixture().dir.filePath(QStringLiteral("backups"))).removeRecursively();
        QDir(fixture().dir.path()).mkdir(QStringLiteral("backups"));
    }
    reportMemory(state);
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);

} // namespace
