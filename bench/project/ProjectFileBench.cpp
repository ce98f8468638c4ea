// Project save and load against a plain copy of the same file: a project of 8 PLCs with 16
// units each, every unit with a parameter set, a position table and two programs (about 10 MB).
// Each benchmark reports the process's peak memory so far.
#include "core/ProgramValues.h"
#include "platform/Prompts.h"
#include "platform/TextFile.h"
#include "project/TreeClass.h"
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

QStringList unitLines(int unit)
{
    QStringList lines{QStringLiteral("McNaRN700-MV481"),
                      QStringLiteral("McNe0"),
                      QStringLiteral("McNo%1").arg(unit),
                      QStringLiteral("McTiAxis %1").arg(unit),
                      QStringLiteral("McUn%1COM1").arg(unit, 2, 10, QLatin1Char('0')),
                      QStringLiteral("Resp10"),
                      QStringLiteral("FilQParameters"),
                      QStringLiteral("Idntmcq"),
                      QStringLiteral("Desc"),
                      QString(),
                      QStringLiteral("EDsc")};
    for (int p = 0; p < 400; ++p)
        lines << QStringLiteral("P%1,%2,0,1000,%3").arg(p).arg(p * 7).arg(p % 13);
    lines << QStringLiteral("Feoq") << QStringLiteral("FilApos.mca") << QStringLiteral("IdntMCA")
          << QStringLiteral("TitlPositions");
    for (int a = 0; a < 2000; ++a)
        lines << QStringLiteral("%1,%2.125,Position %1").arg(a).arg(a * 3);
    lines << QStringLiteral("Feoa");
    for (int program = 1; program <= 2; ++program) {
        lines << QStringLiteral("FilPprog%1.mcp").arg(program) << QStringLiteral("IdntMCP")
              << QStringLiteral("TitlProgram %1").arg(program);
        for (int n = 0; n < 250; ++n)
            lines << QStringLiteral("N%1 G01 X%2 Y%3 F500").arg(n * 10).arg(n).arg(n * 2);
        lines << QStringLiteral("Feop");
    }
    lines << QStringLiteral("Eomc");
    return lines;
}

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
        QDir(dir.path()).mkdir(QStringLiteral("backups"));
        source = dir.filePath(QStringLiteral("big.mci"));
        QStringList lines{QStringLiteral("Idntmci (Created x)"), QStringLiteral("Desc"), QString(),
                          QStringLiteral("EDsc"), QStringLiteral("TitlBig")};
        for (int plc = 1; plc <= 8; ++plc) {
            lines << QStringLiteral("PLCnPLC %1").arg(plc) << QStringLiteral("PLCuLQ5G-H")
                  << QStringLiteral("CrviA=%1;").arg(plc) << QStringLiteral("PLCt")
                  << QStringLiteral("Pcol") << QStringLiteral("Port") << QStringLiteral("Baud")
                  << QStringLiteral("DBit") << QStringLiteral("Prty") << QStringLiteral("SBit");
            for (int unit = 1; unit <= 16; ++unit)
                lines << unitLines(unit);
            lines << QStringLiteral("Eopl");
        }
        if (!TextFile::saveLines(source, lines, CodePage::Windows1252).ok())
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
    static Fixture f;
    return f;
}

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
        QFile::remove(target);
        benchmark::DoNotOptimize(QFile::copy(fixture().source, target));
    }
    reportMemory(state);
}
BENCHMARK(BM_CopyFile)->Unit(benchmark::kMillisecond);

void BM_LoadProject(benchmark::State &state)
{
    for (auto _ : state) {
        TreeClass project;
        project.ProjFile = fixture().source;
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
    project.ProjFile = fixture().dir.filePath(QStringLiteral("saved.mci"));
    for (auto _ : state) {
        if (!project.SaveProject())
            state.SkipWithError("save failed");
        QDir(fixture().dir.filePath(QStringLiteral("backups"))).removeRecursively();
        QDir(fixture().dir.path()).mkdir(QStringLiteral("backups"));
    }
    reportMemory(state);
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);

} // namespace
