// A program file of 10 000 lines written and read back per second.
#include "gcode/clsGCodeProgram.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Saves one generated program and loads it into a fresh object in each iteration, through the same
// temporary path. Building the text is not timed, and the item rate counts whole files, not lines.
void TenThousandLineProgramFile(benchmark::State &state)
{
    QTemporaryDir dir;
    velumo::clsGCodeProgram program;
    program.sTitle = QStringLiteral("Long program");
    program.sComment = QStringLiteral("Ten thousand lines");
    program.nProgNo = 1;
    QStringList lines{QStringLiteral("N000 P001 XY")};
    // For n = 100 the line is "N0100 G01 X100.5 Y-3 F100", since 100 % 97 is 3.
    for (int n = 1; n < 10000; ++n)
        lines << QStringLiteral("N%1 G01 X%2.5 Y-%3 F100")
                         .arg(n, 4, 10, QChar(u'0'))
                         .arg(n)
                         .arg(n % 97);
    program.sGCodeTextLine = lines;
    program.sFilename = dir.filePath(QStringLiteral("long.mcp"));
    for (auto _ : state) {
        program.SaveFile();
        velumo::clsGCodeProgram back;
        benchmark::DoNotOptimize(back.LoadFile(program.sFilename));
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(TenThousandLineProgramFile)->Unit(benchmark::kMillisecond);
