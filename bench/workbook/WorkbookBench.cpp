#include "platform/workbook/Workbook.h"

#include <benchmark/benchmark.h>

using namespace velumo;

namespace {

constexpr int kRows = 200;

// A sheet shaped like an axis book: per row a name, a value formula over the entry cell,
// limits that depend on a shared unit cell, a running total (a chain through every row), the
// row's validity, a default and an entry; and the AND of all validity cells at the end.
void buildSheet(Workbook &book)
{
    for (int r = 2; r < kRows + 2; ++r) {
        const QString row = QString::number(r);
        const QString name = QStringLiteral("P") + row + QStringLiteral("X");
        book.SetEntryAt(r, 1, name);
        book.SetEntryAt(r, 2, QStringLiteral("=ROUND(I%1,3)").arg(row));
        book.SetEntryAt(r, 3, QStringLiteral("=-D%1").arg(row));
        book.SetEntryAt(r, 4, QStringLiteral("=10^6/10^MIN(4,ABS($I$2))"));
        book.SetEntryAt(r, 5,
                        r == 2 ? QStringLiteral("=B2")
                               : QStringLiteral("=E%1+B%2").arg(r - 1).arg(row));
        book.SetEntryAt(r, 6, QStringLiteral("=AND(B%1>=C%1,B%1<=D%1)").arg(row));
        book.SetEntryAt(r, 7, QString::number(r % 4));
        book.SetEntryAt(r, 9, book.EntryAt(r, 7));
        book.DefineName(name, QStringLiteral("$B$") + row);
        book.DefineName(QStringLiteral("in") + name, QStringLiteral("$I$") + row);
    }
    book.SetFormulaAt(kRows + 2, 6, QStringLiteral("AND(F2:F%1)").arg(kRows + 1));
    book.DefineName(QStringLiteral("Valid"), QStringLiteral("$F$%1").arg(kRows + 2));
}

// One parameter store: enter a value, then read the book's validity (a full recalculation).
void BM_WorkbookRecalcAfterStore(benchmark::State &state)
{
    Workbook book(WorkbookLocale::neutral());
    buildSheet(book);
    int i = 0;
    for (auto _ : state) {
        book.SelectCell(QStringLiteral("inP100X"));
        book.SetCellEntry(double(++i % 7));
        book.SelectCell(QStringLiteral("Valid"));
        benchmark::DoNotOptimize(book.CellValue());
    }
    state.SetItemsProcessed(state.iterations() * (kRows * 5 + 1)); // formulas per recalculation
}
BENCHMARK(BM_WorkbookRecalcAfterStore);

// Building the sheet as a new parameter set builds each of its axis books.
void BM_WorkbookBuildSheet(benchmark::State &state)
{
    for (auto _ : state) {
        Workbook book(WorkbookLocale::neutral());
        buildSheet(book);
        benchmark::DoNotOptimize(book.NumberAt(kRows + 2, 6));
    }
}
BENCHMARK(BM_WorkbookBuildSheet);

} // namespace
