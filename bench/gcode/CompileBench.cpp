// Compile-pass speed: lines per second over a 10,000-line program, beside the cost of merely
// cutting the same text into lines.
#include "gcode/clsGCodeProgram.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace velumo;

namespace {

// Times CompileWork on a generated program and, as a baseline, a plain split of the same text.
// program() builds the text for both; CompilePass also needs the rules and the panes, and it
// reloads the rules with the clock paused. Both report iterations times Lines as items, so the two
// rates compare directly.
constexpr int Lines = 10000;

QString program()
{
    QString text = QStringLiteral("N000 P001 XY\r\n");
    // The first and last lines are added outside the loop, so n runs from 1 to 9998 and the text
    // has 10,000 lines. For n = 5 the remainder is 1, which gives "N005 G01 X5.5 Y-3 F100 F50".
    for (int n = 1; n < Lines - 1; ++n) {
        switch (n % 4) {
        case 0:
            text += QStringLiteral("*%1 a comment line\r\n").arg(n, 3, 10, QLatin1Char('0'));
            break;
        case 1:
            text += QStringLiteral("N%1 G01 X%2.5 Y-3 F100 F50\r\n")
                            .arg(n, 3, 10, QLatin1Char('0'))
                            .arg(n);
            break;
        case 2:
            text += QStringLiteral("N%1 MOVE X1 Y2\r\n").arg(n, 3, 10, QLatin1Char('0'));
            break;
        default:
            text += QStringLiteral("N%1 M05\r\n").arg(n, 3, 10, QLatin1Char('0'));
        }
    }
    return text + QStringLiteral("N%1 G79\r\n").arg(Lines - 1);
}

// The shipped rules, with line numbers widened so that one program can hold 10,000 lines.
void loadWideRules(clsGCodeProgram &p)
{
    p.ReadRules();
    for (int i = 1; i <= p.NoDataTypes; ++i) {
        const QString name = p.DataTypes[i].Name.toString();
        if (name == QLatin1String("lineno") || name == QLatin1String("lineref"))
            p.DataTypes[i].Max = 32000;
    }
    p.AddGeneralRule(QStringLiteral("NoLines"), 30000);
}

QCoreApplication &app()
{
    // QCoreApplication keeps a reference to argc and the argv pointer, so both must live as long
    // as the application does.
    static int argc = 1;
    static char name[] = "bench_gcode";
    static char *argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

void CompilePass(benchmark::State &state)
{
    app();
    const QString text = program();
    MemoryPanes panes;
    panes.source = text;
    clsGCodeProgram p;
    p.DBName = QStringLiteral(VELUMO_PROGRAM_DIR "/VLMOGB.mdb");
    p.setPanes(&panes);
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        loadWideRules(p);
        state.ResumeTiming();
        // The compile stands first so that && cannot skip it after a failed pass: every timed
        // iteration does the work.
        ok = p.CompileWork(false, false, p.sMCType) && ok;
    }
    if (!ok)
        state.SkipWithError(panes.errors.left(200).toUtf8().constData());
    state.SetItemsProcessed(state.iterations() * Lines);
}
BENCHMARK(CompilePass)->Unit(benchmark::kMillisecond);

void SplitIntoLines(benchmark::State &state)
{
    const QString text = program();
    for (auto _ : state) {
        // The text ends in a line break; SkipEmptyParts drops the empty piece after it.
        const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        benchmark::DoNotOptimize(lines);
    }
    state.SetItemsProcessed(state.iterations() * Lines);
}
BENCHMARK(SplitIntoLines)->Unit(benchmark::kMillisecond);

} // namespace
