#include "core/ProgramValues.h"
#include "params/ParamFileText.h"
#include "params/clsCoordinateParameters.h"
#include "params/clsFeedRateParameters.h"
#include "params/clsMachineParameters.h"
#include "params/clsParameters.h"
#include "params/clsServoParameters.h"
#include "params/clsUnitParameters.h"
#include "params/clsZoneParameters.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>

// Encoding a whole four-axis set into its memory image and its file sections, and decoding
// them into another set: what a download, an upload, a save and a load cost per set.

namespace {

// A set with the model's definitions and a few values that differ per axis; null when the
// definitions cannot be read (no database), so that no benchmark times an empty set.
std::unique_ptr<clsParameters> newSet(double msu, double plg)
{
    static int argc = 1;
    static char name[] = "bench_params";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    Trnx::values().currentUnitDatabase = QStringLiteral(VELUMO_PROGRAM_DIR "/VLMOGB.mdb");
    auto set = std::make_unique<clsParameters>();
    set->setMCType(QStringLiteral("RN700-MV481"));
    double low = 0, high = 0, calculatedHigh = 0;
    if (!set->NewParameters()
        || !set->MachineGroup(0)->MinMax(QStringLiteral("MSU"), low, high, calculatedHigh))
        return nullptr;
    bool fvalid = false;
    for (int a = 0; a < clsParameters::kAxes; ++a) {
        set->MachineGroup(a)->setParamValue(fvalid, QStringLiteral("MSU"), msu);
        set->ServoGroup(a)->setParamValue(fvalid, QStringLiteral("PLG"), plg + a);
        set->ZoneGroup(a)->setParamValue(fvalid, QStringLiteral("Z1NDSV"), -plg);
        set->CoordinateGroup(a)->setParamValue(fvalid, QStringLiteral("ROOV"), plg / 8);
    }
    set->SetUpMSU_DU();
    return set;
}

// Both axis-pair areas of the set as the upload gives them.
QStringList encodeImage(clsParameters &set)
{
    QStringList areas;
    for (int first : {0, 2}) {
        for (int axis : {first, first + 1}) {
            set.MachineGroup(axis)->Down_Machine();
            set.CoordinateGroup(axis)->Down_Coordinate();
            set.FeedRateGroup(axis)->Down_Feed();
            set.ZoneGroup(axis)->Down_Zone();
            set.ServoGroup(axis)->Down_Servo();
        }
        const auto image = set.DownloadImage();
        areas << QString::fromLatin1(
                QByteArray(reinterpret_cast<const char *>(image.data()) + 6, 432)
                        .toHex()
                        .toUpper());
    }
    return areas;
}

void decodeImage(clsParameters &set, const QStringList &areas)
{
    for (int pair = 0; pair < 2; ++pair) {
        for (int k = 0; k < 2; ++k) {
            const int axis = 2 * pair + k;
            const int pt = k == 0 ? 1 : 433;
            set.MachineGroup(axis)->Up_Machine(pt, areas[pair]);
            set.SetUpMSU_DU();
            set.CoordinateGroup(axis)->Up_coordinate(pt, areas[pair]);
            set.FeedRateGroup(axis)->Up_Feed(pt, areas[pair]);
            set.ZoneGroup(axis)->Up_Zone(pt, areas[pair]);
            set.ServoGroup(axis)->Up_Servo(pt, areas[pair]);
        }
    }
}

// The value lines of all 22 sections, each section followed by its empty line.
QString encodeFile(const clsParameters &set)
{
    ParamFileWriter file;
    set.UnitGroup()->encode(file);
    file.WriteLine({});
    set.UnitGroup()->encodeM(file);
    file.WriteLine({});
    for (int a = 0; a < clsParameters::kAxes; ++a) {
        set.MachineGroup(a)->encode(file);
        file.WriteLine({});
        set.CoordinateGroup(a)->encode(file);
        file.WriteLine({});
        set.FeedRateGroup(a)->encode(file);
        file.WriteLine({});
        set.ZoneGroup(a)->encode(file);
        file.WriteLine({});
        set.ServoGroup(a)->encode(file);
        file.WriteLine({});
    }
    return file.text();
}

void decodeFile(clsParameters &set, const QString &text)
{
    ParamFileReader file(text);
    bool feoq = false;
    (void)set.UnitGroup()->decode(file, feoq);
    set.UnitGroup()->decodeM(file, feoq);
    file.LineInput(); // the memory section's zero words end with their empty line
    file.LineInput();
    file.LineInput();
    for (int a = 0; a < clsParameters::kAxes; ++a) {
        set.MachineGroup(a)->decode(file, feoq);
        set.SetUpMSU_DU();
        set.CoordinateGroup(a)->decode(file, feoq);
        set.FeedRateGroup(a)->decode(file, feoq);
        set.ZoneGroup(a)->decode(file, feoq);
        set.ServoGroup(a)->decode(file, feoq);
    }
}

constexpr const char *NoDefinitions = "the parameter definitions could not be read";

void BM_EncodeImage(benchmark::State &state)
{
    const auto set = newSet(2, 40);
    if (!set)
        return state.SkipWithError(NoDefinitions);
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeImage(*set));
}
BENCHMARK(BM_EncodeImage)->Unit(benchmark::kMicrosecond);

// Decoding alternates between two sets, so every value changes and recalculates each time.
void BM_DecodeImage(benchmark::State &state)
{
    const auto a = newSet(2, 40);
    const auto b = newSet(3, 55);
    const auto target = newSet(0, 30);
    if (!a || !b || !target)
        return state.SkipWithError(NoDefinitions);
    const QStringList areas[] = {encodeImage(*a), encodeImage(*b)};
    int k = 0;
    for (auto _ : state)
        decodeImage(*target, areas[k++ % 2]);
}
BENCHMARK(BM_DecodeImage)->Unit(benchmark::kMillisecond);

void BM_EncodeFile(benchmark::State &state)
{
    const auto set = newSet(2, 40);
    if (!set)
        return state.SkipWithError(NoDefinitions);
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeFile(*set));
}
BENCHMARK(BM_EncodeFile)->Unit(benchmark::kMicrosecond);

void BM_DecodeFile(benchmark::State &state)
{
    const auto a = newSet(2, 40);
    const auto b = newSet(3, 55);
    const auto target = newSet(0, 30);
    if (!a || !b || !target)
        return state.SkipWithError(NoDefinitions);
    const QString texts[] = {encodeFile(*a), encodeFile(*b)};
    int k = 0;
    for (auto _ : state)
        decodeFile(*target, texts[k++ % 2]);
}
BENCHMARK(BM_DecodeFile)->Unit(benchmark::kMillisecond);

} // namespace
