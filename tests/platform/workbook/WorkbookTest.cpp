#include "platform/workbook/Workbook.h"
#include "WorkbookPrinters.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <limits>
#include <tuple>
#include <vector>

using namespace velumo;

namespace {

const WorkbookLocale kComma = WorkbookLocale::withDecimal(u',');

TEST(WorkbookNames, MatchWithoutRegardToCase)
{
    Workbook book(WorkbookLocale::neutral());
    book.DefineName(QStringLiteral("NumAxis"), QStringLiteral("$B$2"));
    book.SetEntryAt(2, 2, QStringLiteral("4"));
    book.SelectCell(QStringLiteral("NUMAXIS"));
    EXPECT_EQ(book.activeRow(), 2);
    EXPECT_EQ(book.activeCol(), 2);
    EXPECT_EQ(book.CellNumber(), 4);
    book.SelectCell(QStringLiteral("numaxis"));
    EXPECT_EQ(book.CellEntry(), QStringLiteral("4"));
    book.SetFormulaAt(3, 2, QStringLiteral("Numaxis*2"));
    EXPECT_EQ(book.NumberAt(3, 2), 8);

    // Defining the name again in another spelling moves it; formulas follow.
    book.DefineName(QStringLiteral("NUMAXIS"), QStringLiteral("$B$4"));
    book.SetEntryAt(4, 2, QStringLiteral("2"));
    EXPECT_EQ(book.NumberAt(3, 2), 4);
}

TEST(WorkbookNames, UndefinedNamesAndBadNamesAreRefused)
{
    Workbook book(WorkbookLocale::neutral());
    book.SelectCell(QStringLiteral("$E$20"));
    try {
        book.SelectCell(QStringLiteral("Task1"));
        ADD_FAILURE() << "an undefined name was selected";
    } catch (const WorkbookError &e) {
        EXPECT_EQ(e.kind(), WorkbookError::Kind::UndefinedName);
    }
    EXPECT_EQ(book.activeRow(), 20); // the active cell stays where it was
    EXPECT_EQ(book.activeCol(), 5);
    // Asked without a refusal, an undefined name answers false and moves nothing either; a
    // name or a reference it knows is selected as SelectCell selects it.
    EXPECT_FALSE(book.TrySelectCell(QStringLiteral("Task1")));
    EXPECT_EQ(book.activeRow(), 20);
    EXPECT_EQ(book.activeCol(), 5);
    book.DefineName(QStringLiteral("Task2"), QStringLiteral("$C$7"));
    EXPECT_TRUE(book.TrySelectCell(QStringLiteral("TASK2")));
    EXPECT_EQ(book.activeRow(), 7);
    EXPECT_EQ(book.activeCol(), 3);
    EXPECT_TRUE(book.TrySelectCell(QStringLiteral("$D$9")));
    EXPECT_EQ(book.activeRow(), 9);
    EXPECT_EQ(book.activeCol(), 4);

    for (const char *bad : {"", "A1", "b12", "1x", "TRUE", "two words", "in-X"})
        EXPECT_THROW(book.DefineName(QString::fromUtf8(bad), QStringLiteral("$B$2")), WorkbookError)
                << bad;
    EXPECT_THROW(book.DefineName(QStringLiteral("Valid"), QStringLiteral("$F$")), WorkbookError);
    EXPECT_THROW(book.DefineName(QStringLiteral("Valid"), QStringLiteral("F0")), WorkbookError);
    // Names that look a little like references but lie beyond the sheet's columns are names.
    book.DefineName(QStringLiteral("MPG1"), QStringLiteral("$B$40"));
    book.DefineName(QStringLiteral("inMPG1"), QStringLiteral("$I$40"));
    book.SetEntryAt(40, 9, QStringLiteral("7"));
    book.SetEntryAt(40, 2, QStringLiteral("=inMPG1*MPG1_factor"));
    EXPECT_EQ(book.value(40, 2), WorkbookValue::fromError(FormulaError::Name));
}

TEST(WorkbookCells, OffSheetCellsAreRefused)
{
    Workbook book(WorkbookLocale::neutral());
    EXPECT_THROW(book.SetEntryAt(0, 1, QStringLiteral("1")), WorkbookError);
    EXPECT_THROW(book.EntryAt(1, kWorkbookMaxCols + 1), WorkbookError);
    EXPECT_THROW(book.SelectColumn(0), WorkbookError);
    EXPECT_THROW(book.NumberAt(-1, 2), WorkbookError);
}

// The store of a parameter group: select by name, enter, move to the valid column, read it.
TEST(WorkbookActiveCell, StoreAndReadBackAsTheGroupsDo)
{
    Workbook book(WorkbookLocale::neutral());
    book.SetEntryAt(12, 1, QStringLiteral("MFR"));
    book.SetEntryAt(12, 2, QStringLiteral("=ROUND(I12,3)"));
    book.SetEntryAt(12, 3, QStringLiteral("0"));
    book.SetEntryAt(12, 4, QStringLiteral("1000"));
    book.SetEntryAt(12, 6, QStringLiteral("=AND(B12>=C12,B12<=D12)"));
    book.SetEntryAt(12, 9, QStringLiteral("100"));
    book.DefineName(QStringLiteral("MFR"), QStringLiteral("$B$12"));
    book.DefineName(QStringLiteral("inMFR"), QStringLiteral("$I$12"));

    book.SelectCell(QStringLiteral("inMFR"));
    book.SetCellEntry(1234.56789);
    book.SelectColumn(6);
    EXPECT_FALSE(book.CellValue());
    book.SelectCell(QStringLiteral("MFR"));
    EXPECT_EQ(book.CellNumber(), 1234.568); // the value cell's result, not the entry

    book.SelectCell(QStringLiteral("inMFR"));
    book.SetCellEntry(0.1 + 0.2); // entered as typed: 15 significant digits
    EXPECT_EQ(book.CellNumber(), 0.3);
    EXPECT_EQ(book.CellEntry(), QStringLiteral("0.3"));
    book.SelectColumn(6);
    EXPECT_TRUE(book.CellValue());
    EXPECT_TRUE(book.LogicalAt(12, 6));
    EXPECT_EQ(book.NumberAt(12, 6), 1);
    EXPECT_THROW(book.SetCellEntry(std::numeric_limits<double>::infinity()), WorkbookError);
}

TEST(WorkbookReads, ErrorValuesReadAsZeroFalseAndTheirText)
{
    Workbook book(WorkbookLocale::neutral());
    book.SetEntryAt(1, 1, QStringLiteral("=1/0"));
    book.SetEntryAt(2, 1, QStringLiteral("abc"));
    book.SetEntryAt(3, 1, QStringLiteral("=\"true\""));
    EXPECT_EQ(book.NumberAt(1, 1), 0);
    EXPECT_FALSE(book.LogicalAt(1, 1));
    EXPECT_EQ(book.TextAt(1, 1), QStringLiteral("#DIV/0!"));
    EXPECT_EQ(book.NumberAt(2, 1), 0);
    EXPECT_FALSE(book.LogicalAt(2, 1));
    EXPECT_TRUE(book.LogicalAt(3, 1));
    EXPECT_EQ(book.TextAt(4, 1), QString());
    EXPECT_EQ(book.NumberAt(4, 1), 0);
}

TEST(WorkbookRecalculation, ChainsFollowEveryChangeInAnyEntryOrder)
{
    Workbook book(WorkbookLocale::neutral());
    // Entered bottom-up, so a naive top-to-bottom pass would read stale values.
    for (int row = 50; row >= 2; --row)
        book.SetFormulaAt(row, 1, QStringLiteral("A%1+1").arg(row - 1));
    book.SetEntryAt(1, 1, QStringLiteral("1"));
    EXPECT_EQ(book.NumberAt(50, 1), 50);
    book.SetEntryAt(1, 1, QStringLiteral("101"));
    EXPECT_EQ(book.NumberAt(50, 1), 150);

    // A formula over a name defined later takes the name once it exists.
    book.SetFormulaAt(1, 2, QStringLiteral("Later*2"));
    EXPECT_EQ(book.value(1, 2), WorkbookValue::fromError(FormulaError::Name));
    book.DefineName(QStringLiteral("later"), QStringLiteral("$A$50"));
    EXPECT_EQ(book.NumberAt(1, 2), 300);

    // Ranges take part in the order too.
    book.SetFormulaAt(1, 3, QStringLiteral("MAX(A1:A50)"));
    book.SetEntryAt(1, 1, QStringLiteral("0"));
    EXPECT_EQ(book.NumberAt(1, 3), 49);
    book.Recalc();
    EXPECT_EQ(book.NumberAt(1, 3), 49);
}

TEST(WorkbookRecalculation, CyclesGiveAnErrorValueAndRecover)
{
    Workbook book(WorkbookLocale::neutral());
    book.SetFormulaAt(1, 1, QStringLiteral("B1+1"));
    book.SetFormulaAt(1, 2, QStringLiteral("A1+1"));
    book.SetFormulaAt(1, 3, QStringLiteral("A1*2")); // reads the cycle
    book.SetFormulaAt(1, 4, QStringLiteral("D1"));   // reads itself
    book.SetFormulaAt(1, 5, QStringLiteral("SUM(E2:E3,E1)"));
    book.SetFormulaAt(1, 6, QStringLiteral("7")); // unrelated
    const WorkbookValue cycle = WorkbookValue::fromError(FormulaError::Cycle);
    for (int col = 1; col <= 5; ++col)
        EXPECT_EQ(book.value(1, col), cycle) << col;
    EXPECT_EQ(book.TextAt(1, 1), QStringLiteral("#CYCLE!"));
    EXPECT_EQ(book.NumberAt(1, 6), 7);

    book.SetEntryAt(1, 2, QStringLiteral("5"));
    EXPECT_EQ(book.NumberAt(1, 1), 6);
    EXPECT_EQ(book.NumberAt(1, 3), 12);
}

// A book recalculated after each change of a constant must show what a book that took all the
// same entries at once, and so was calculated from nothing, shows.
TEST(WorkbookRecalculation, AChangedConstantGivesWhatACalculationFromNothingGives)
{
    const auto build = [](Workbook &book) {
        book.DefineName(QStringLiteral("Feed"), QStringLiteral("$A$3"));
        book.SetEntryAt(1, 1, QStringLiteral("2"));
        book.SetFormulaAt(1, 2, QStringLiteral("A1*10"));               // reads a constant
        book.SetFormulaAt(2, 2, QStringLiteral("B1+Feed"));             // a formula and a name
        book.SetFormulaAt(3, 2, QStringLiteral("SUM(A1:A9)"));          // a range with gaps
        book.SetFormulaAt(4, 2, QStringLiteral("IF(B3>20,B2,-B2)"));    // two levels down
        book.SetFormulaAt(5, 2, QStringLiteral("C5+A5"));               // a cycle fed by A5
        book.SetFormulaAt(5, 3, QStringLiteral("B5"));
        book.SetFormulaAt(6, 2, QStringLiteral("D1"));                   // an empty cell
        book.SetFormulaAt(7, 2, QStringLiteral("7"));                    // reads nothing
    };
    // (row, column, entry): refills, new cells in a range's gaps, emptied cells, a text.
    const std::vector<std::tuple<int, int, QString>> writes = {
            {1, 1, "3"}, {3, 1, "4"}, {9, 1, "30"}, {5, 1, "1"}, {3, 1, ""},
            {1, 4, "8"}, {1, 1, "abc"}, {9, 1, ""}, {1, 1, "-1"}, {4, 1, "TRUE"},
    };
    Workbook changed(WorkbookLocale::neutral());
    build(changed);
    changed.Recalc();
    for (size_t n = 0; n < writes.size(); ++n) {
        const auto &[row, col, entry] = writes[n];
        changed.SetEntryAt(row, col, entry);
        Workbook fresh(WorkbookLocale::neutral());
        build(fresh);
        for (size_t k = 0; k <= n; ++k)
            fresh.SetEntryAt(std::get<0>(writes[k]), std::get<1>(writes[k]),
                             std::get<2>(writes[k]));
        for (int r = 1; r <= 7; ++r) {
            for (int c = 2; c <= 3; ++c)
                EXPECT_EQ(changed.value(r, c), fresh.value(r, c))
                        << "after write " << n << " at row " << r << ", column " << c;
        }
    }
    // A formula written over a constant, and a constant over a formula, are followed too.
    changed.SetFormulaAt(1, 1, QStringLiteral("A9+5"));
    EXPECT_EQ(changed.NumberAt(1, 2), 50);
    changed.SetEntryAt(1, 2, QStringLiteral("1"));
    EXPECT_EQ(changed.NumberAt(2, 2), 1);
}

TEST(WorkbookEntries, ReadBackGivesTheSameContent)
{
    Workbook book(WorkbookLocale::neutral());
    const std::vector<std::pair<QString, QString>> cases = {
            {"12", "12"},
            {"  7 ", "7"},
            {"-0.5", "-0.5"},
            {".5", "0.5"},
            {"1e3", "1000"},
            {"1E+20", "1E+20"},
            {"abc", "abc"},
            {"true", "TRUE"},
            {"'12", "'12"},
            {"'=x", "'=x"},
            {"''a", "''a"},
            {"=a1+1", "=A1+1"},
            {"1,5", "1,5"},
            {"12abc", "12abc"},
            {"2147483647", "2147483647"},
            {"0.000012", "1.2E-05"},
    };
    for (const auto &[typed, entry] : cases) {
        book.SetEntryAt(1, 1, typed);
        const WorkbookValue first = book.value(1, 1);
        EXPECT_EQ(book.EntryAt(1, 1), entry) << typed.toStdString();
        book.SetEntryAt(1, 1, book.EntryAt(1, 1));
        EXPECT_EQ(book.value(1, 1), first) << typed.toStdString();
    }
    book.SetEntryAt(1, 1, QString());
    EXPECT_EQ(book.value(1, 1), WorkbookValue());
    EXPECT_EQ(book.maxRow(), 0);
}

TEST(WorkbookEntries, NumbersAreTypedWithTheUsersDecimalSeparator)
{
    Workbook comma(kComma);
    comma.SetEntryAt(1, 1, QStringLiteral("1,5"));
    EXPECT_EQ(comma.value(1, 1), WorkbookValue::fromNumber(1.5));
    EXPECT_EQ(comma.EntryAt(1, 1), QStringLiteral("1,5"));
    EXPECT_EQ(comma.TextAt(1, 1), QStringLiteral("1,5"));
    comma.SetEntryAt(2, 1, QStringLiteral("0.5")); // a dot is no decimal separator here
    EXPECT_EQ(comma.value(2, 1), WorkbookValue::fromText(QStringLiteral("0.5")));
    EXPECT_EQ(comma.EntryAt(2, 1), QStringLiteral("0.5"));
    comma.SelectCell(QStringLiteral("A3"));
    comma.SetCellEntry(-2.25);
    EXPECT_EQ(comma.CellEntry(), QStringLiteral("-2,25"));
    EXPECT_EQ(comma.CellNumber(), -2.25);

    // Formulas typed in the locale: "," is the decimal separator and ";" between arguments.
    comma.SetEntryAt(4, 1, QStringLiteral("=IF(A1>0,5;ROUND(A1*1,25;1);0)"));
    EXPECT_EQ(comma.NumberAt(4, 1), 1.9);
    EXPECT_EQ(comma.EntryAt(4, 1), QStringLiteral("=IF(A1>0,5;ROUND(A1*1,25;1);0)"));
    EXPECT_EQ(comma.FormulaAt(4, 1), QStringLiteral("IF(A1>0.5,ROUND(A1*1.25,1),0)"));
    // Formulas set as formulas are in the neutral form and read back in the locale's.
    comma.SetFormulaAt(5, 1, QStringLiteral("MAX(A1,0.25)"));
    EXPECT_EQ(comma.EntryAt(5, 1), QStringLiteral("=MAX(A1;0,25)"));
    EXPECT_EQ(comma.NumberAt(5, 1), 1.5);
    // A text of the locale's number form counts as a number in arithmetic.
    comma.SetFormulaAt(6, 1, QStringLiteral("\"2,5\"*2"));
    EXPECT_EQ(comma.NumberAt(6, 1), 5);

    Workbook dot(WorkbookLocale::neutral());
    dot.SetEntryAt(1, 1, QStringLiteral("1,5"));
    EXPECT_EQ(dot.value(1, 1), WorkbookValue::fromText(QStringLiteral("1,5")));
    EXPECT_THROW(dot.SetEntryAt(2, 1, QStringLiteral("=MAX(1;2)")), WorkbookError);
}

TEST(WorkbookEntries, UserLocaleComesFromQtDefault)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(WorkbookLocale::user(), kComma);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(WorkbookLocale::user(), WorkbookLocale::neutral());
    QLocale::setDefault(saved);
}

TEST(WorkbookCells, ClearRangeMaxRowAndColumnAndRowHeadings)
{
    Workbook book(WorkbookLocale::neutral());
    book.SetEntryAt(3, 2, QStringLiteral("1"));
    book.SetEntryAt(7, 9, QStringLiteral("2"));
    book.SetEntryAt(5, 4, QStringLiteral("=B3+I7"));
    EXPECT_EQ(book.maxRow(), 7);
    EXPECT_EQ(book.maxCol(), 9);
    EXPECT_EQ(book.NumberAt(5, 4), 3);
    book.ClearRange(-1, 9, -1, 9);
    EXPECT_EQ(book.NumberAt(5, 4), 1);
    EXPECT_EQ(book.maxCol(), 4);
    book.ClearRange(1, 1, 4, 2);
    EXPECT_EQ(book.NumberAt(5, 4), 0);
    EXPECT_THROW(book.ClearRange(4, 1, 1, 2), WorkbookError);
    book.ClearRange(-1, -1, -1, -1);
    EXPECT_EQ(book.maxRow(), 0);

    book.SetRowHeading(2, QStringLiteral("G01"));
    EXPECT_EQ(book.RowHeading(2), QStringLiteral("G01"));
    EXPECT_EQ(book.RowHeading(3), QString());
}

} // namespace
