// Writing and reading a four-axis set's parameter file: sets saved and loaded per second.
#include "core/ProgramValues.h"
#include "params/clsFeedRateParameters.h"
#include "params/clsMachineParameters.h"
#include "params/clsParameters.h"
#include "params/clsServoParameters.h"
#include "params/clsZoneParameters.h"
#include "platform/Prompts.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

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
    // Two files with different values read in turn, so that every read changes the set.
    auto set = fileSet();
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.mcq"));
    const QString changed = dir.filePath(QStringLiteral("changed.mcq"));
    bool ok = set && set->bOutputParamsToFile(3, plain);
    if (ok) {
        bool fvalid = false;
        for (int a = 0; a < clsParameters::kAxes; ++a) {
            set->FeedRateGroup(a)->setParamValue(fvalid, QStringLiteral("MFR"), 250 + a);
            set->ZoneGroup(a)->setParamValue(fvalid, QStringLiteral("Z1PDSV"), 40 + a);
            set->ServoGroup(a)->setParamValue(fvalid, QStringLiteral("PLG"), 300 + a);
            set->MachineGroup(a)->setParamValue(fvalid, QStringLiteral("ER"), 6000 + a);
        }
        ok = set->bOutputParamsToFile(3, changed);
    }
    bool second = false;
    for (auto _ : state) {
        ok = ok && set->Loadf(second ? changed : plain);
        second = !second;
    }
    if (!ok)
        state.SkipWithError("the file was not read");
    state.counters["sets_per_second"]
            = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(ParameterFileRead)->Unit(benchmark::kMillisecond);

} // namespace
