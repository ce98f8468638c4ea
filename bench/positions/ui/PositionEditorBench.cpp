// How long the position editor holds the event loop: opening a full table, pasting 2000 rows
// of one column and of both columns, and undoing a paste. Each operation runs as one block of
// the event loop, so its time is the longest block the user waits through.
#include "platform/Locale.h"
#include "positions/clsPosData.h"
#include "positions/ui/frmPositions.h"

#include <QApplication>
#include <QClipboard>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

QApplication &app()
{
    static int argc = 3;
    static char name[] = "bench_positions_ui";
    static char platform[] = "-platform";
    static char offscreen[] = "offscreen";
    static char *argv[] = {name, platform, offscreen, nullptr};
    static QApplication instance(argc, argv);
    return instance;
}

void fill(velumo::clsPosData &set)
{
    for (int i = 0; i < velumo::clsPosData::Positions; ++i) {
        set.setPosvalue(i, QString::number(i * 7 - 5000) + QStringLiteral(".125"));
        set.setPosLabelValue(i, QStringLiteral("Position %1").arg(i));
    }
}

// Rows of values (and labels); another round gives other values, so every cell changes.
QString pasted(bool withLabels, int round = 0)
{
    QString text;
    for (int i = 0; i < velumo::clsPosData::Positions; ++i) {
        text += QString::number(i * 3 + round % 2) + QStringLiteral(".5");
        if (withLabels)
            text += QStringLiteral("\tPasted %1").arg(i);
        text += u'\n';
    }
    return text;
}

void OpenFullTable(benchmark::State &state)
{
    app();
    const velumo::ScopedLocale locale(
            velumo::LocaleInfo::withSeparators(QStringLiteral("."), QStringLiteral(",")));
    velumo::clsPosData set;
    fill(set);
    for (auto _ : state) {
        auto window = std::make_unique<frmPositions>(set);
        window->show();
        QApplication::processEvents();
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void PasteRows(benchmark::State &state, bool withLabels)
{
    app();
    const velumo::ScopedLocale locale(
            velumo::LocaleInfo::withSeparators(QStringLiteral("."), QStringLiteral(",")));
    velumo::clsPosData set;
    fill(set);
    frmPositions window(set);
    window.show();
    QApplication::processEvents();
    const QString texts[] = {pasted(withLabels, 0), pasted(withLabels, 1)};
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QApplication::clipboard()->setText(texts[round++ % 2]);
        state.ResumeTiming();
        window.setSelection({1, 1, 1, 1});
        set.paste();
        QApplication::processEvents();
    }
}

void PasteOneColumn(benchmark::State &state)
{
    PasteRows(state, false);
}

void PasteWholeTable(benchmark::State &state)
{
    PasteRows(state, true);
}

void UndoPaste(benchmark::State &state)
{
    app();
    velumo::clsPosData set;
    fill(set);
    frmPositions window(set);
    window.show();
    QApplication::processEvents();
    QApplication::clipboard()->setText(pasted(true));
    window.setSelection({1, 1, 1, 1});
    set.paste();
    for (auto _ : state) {
        set.Undo();
        QApplication::processEvents();
    }
}

} // namespace

BENCHMARK(OpenFullTable)->Unit(benchmark::kMillisecond);
BENCHMARK(PasteOneColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(PasteWholeTable)->Unit(benchmark::kMillisecond);
BENCHMARK(UndoPaste)->Unit(benchmark::kMillisecond);
