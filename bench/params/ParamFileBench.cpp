// Writing and reading a four-axis set's parameter file: sets saved and loaded per second.
#include "core/ProgramValues.h"
#include "params/clsParameters.h"
#include "platform/Prompts.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Builds a new set on every call, while the application object and its arguments are static
// because QCoreApplication keeps a reference to argc for its whole life. Returns null when
// NewParameters fails, and both benchmarks turn that into a skip.
std::unique_ptr<clsParameters> fileSet()
{
    static int argc = 1;
    static char name[] = "bench_params";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    Trnx::values().currentUnitDatabase = QStringLiteral(VELUMO_PROGRAM_DIR "/VLMOGB.mdb");
    auto set = std::make_unique<clsParameters>();
    set->setMCType(QStringLiteral("LQ5W-MV481"));
    if (!set->NewParameters())
        return nullptr;
    set->setTitle(QStringLiteral("Bench set"));
    set->setDescription(QStringLiteral("A four-axis set\r\nof the bench"));
    return set;
}

void ParameterFileWrite(benchmark::State &state)
{
    auto set = fileSet();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.mcq"));
    bool ok = set != nullptr;
    // Once ok is false the && no longer calls the save, so a null set is never dereferenced and a
    // failed save is not repeated. The failure is reported after the loop.
    for (auto _ : state)
        ok = ok && set->bOutputParamsToFile(3, path);
    if (!ok)
        state.SkipWithError("the file was not written");
    state.counters["sets_per_second"]
            = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(ParameterFileWrite)->Unit(benchmark::kMillisecond);

void ParameterFileRead(benchmark::State &state)
{
    auto set = fileSet();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.mcq"));
    // The file is written once, before timing starts, so the loop measures Loadf alone, each pass
    // into the same set.
    bool ok = set && set->bOutputParamsToFile(3, path);
    for (auto _ : state)
        ok = ok && set->Loadf(path);
    if (!ok)
        state.SkipWithError("the file was not read");
    state.counters["sets_per_second"]
            = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(ParameterFileRead)->Unit(benchmark::kMillisecond);

} // namespace
