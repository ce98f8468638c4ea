/*
 * Checks how a workbook copies ranges, within itself and from another book: what becomes of
 * references, names, gaps and overlapping cells, and which ranges are refused. CopyRange is called
 * on the destination and takes the target range, the source book's handle and the source range,
 * each range as first row, first column, last row, last column. The fixture at the end builds a
 * small table of formulas that depend on each other, edits entries through the selected cell and
 * resets them with a copy.
 */
#include "WorkbookPrinters.h"
#include "platform/workbook/Workbook.h"

#include <gtest/gtest.h>

using namespace velumo;

namespace {

// B2:B3 goes to C5:C6, three rows down and one column right. I2 becomes J5, $I2 becomes $I5, I$2
// becomes J$2, and C1:C2 becomes D4:D5.
TEST(WorkbookCopyRange, RelativeReferencesMoveAndAbsoluteOnesStay)
{
    Workbook book(WorkbookLocale::neutral());
    book.SetFormulaAt(2, 2, QStringLiteral("I2*2+$I$2+$I2+I$2"));
    book.SetFormulaAt(3, 2, QStringLiteral("SUM(C1:C2)"));
    book.CopyRange(5, 3, 6, 3, book.BookHandle(), 2, 2, 3, 2);
    EXPECT_EQ(book.FormulaAt(5, 3), QStringLiteral("J5*2+$I$2+$I5+J$2"));
    EXPECT_EQ(book.FormulaAt(6, 3), QStringLiteral("SUM(D4:D5)"));
    EXPECT_EQ(book.FormulaAt(2, 2), QStringLiteral("I2*2+$I$2+$I2+I$2")); // source untouched

    // A reference moved off the sheet becomes #REF!, a range with it too.
    book.CopyRange(1, 1, 2, 1, book.BookHandle(), 2, 2, 3, 2);
    EXPECT_EQ(book.FormulaAt(1, 1), QStringLiteral("H1*2+$I$2+$I1+H$2"));
    // Moved one row up, C1 would lie in row 0. The range is lost as a whole, although its other
    // end would still be on the sheet as B1.
    EXPECT_EQ(book.FormulaAt(2, 1), QStringLiteral("SUM(#REF!)"));
    EXPECT_EQ(book.value(2, 1), WorkbookValue::fromError(FormulaError::Ref));
}

TEST(WorkbookCopyRange, CopiesContentsBetweenBooksAndEmptiesTargetsOfEmptyCells)
{
    Workbook axis(WorkbookLocale::neutral());
    Workbook clipboard(WorkbookLocale::neutral());
    for (int row = 2; row <= 5; ++row)
        axis.SetEntryAt(row, 9, QString::number(row * 10));
    axis.SetEntryAt(4, 9, QString()); // a gap
    clipboard.SetEntryAt(4, 2, QStringLiteral("stale"));
    clipboard.SetEntryAt(9, 2, QStringLiteral("outside"));

    // A group's copy: column 9 of its rows into column 2 of the same rows of the clipboard.
    clipboard.CopyRange(2, 2, 5, 2, axis.BookHandle(), 2, 9, 5, 9);
    EXPECT_EQ(clipboard.NumberAt(2, 2), 20);
    EXPECT_EQ(clipboard.NumberAt(5, 2), 50);
    EXPECT_EQ(clipboard.EntryAt(4, 2), QString());
    EXPECT_EQ(clipboard.EntryAt(9, 2), QStringLiteral("outside"));

    // A whole-column paste back, every row.
    clipboard.SetEntryAt(3, 2, QStringLiteral("33"));
    // A row of -1 at both ends means the whole column. Row 9, outside the first copy, shows that
    // it reaches beyond rows 2 to 5.
    axis.CopyRange(-1, 9, -1, 9, clipboard.BookHandle(), -1, 2, -1, 2);
    EXPECT_EQ(axis.NumberAt(3, 9), 33);
    EXPECT_EQ(axis.EntryAt(9, 9), QStringLiteral("outside"));
}

// The copied formula looks its name up in the book it lands in, whatever the case of the letters:
// 2*10 is 20 in the source, 5*10 is 50 in the destination.
TEST(WorkbookCopyRange, NamesInCopiedFormulasAreTheDestinationsNames)
{
    Workbook from(WorkbookLocale::neutral());
    Workbook to(WorkbookLocale::neutral());
    from.DefineName(QStringLiteral("Scale"), QStringLiteral("$A$1"));
    from.SetEntryAt(1, 1, QStringLiteral("2"));
    from.SetFormulaAt(2, 1, QStringLiteral("Scale*10"));
    to.DefineName(QStringLiteral("SCALE"), QStringLiteral("$C$3"));
    to.SetEntryAt(3, 3, QStringLiteral("5"));
    to.CopyRange(2, 1, 2, 1, from.BookHandle(), 2, 1, 2, 1);
    EXPECT_EQ(from.NumberAt(2, 1), 20);
    EXPECT_EQ(to.NumberAt(2, 1), 50);
}

// Copying cell by cell from the top would carry the 1 of row 1 all the way down. Rows 2 to 5 must
// receive the old 1 to 4.
TEST(WorkbookCopyRange, OverlappingCopyWithinOneBookReadsTheOldCells)
{
    Workbook book(WorkbookLocale::neutral());
    for (int row = 1; row <= 4; ++row)
        book.SetEntryAt(row, 1, QString::number(row));
    book.CopyRange(2, 1, 5, 1, book.BookHandle(), 1, 1, 4, 1);
    for (int row = 2; row <= 5; ++row)
        EXPECT_EQ(book.NumberAt(row, 1), row - 1) << row;
}

// Sizes must match in rows and in columns, a whole column does not fit a single cell, and the
// source handle may not be null.
TEST(WorkbookCopyRange, MismatchedOrMissingRangesAreRefused)
{
    Workbook book(WorkbookLocale::neutral());
    book.SetEntryAt(2, 2, QStringLiteral("1"));
    EXPECT_THROW(book.CopyRange(1, 1, 2, 1, book.BookHandle(), 1, 2, 3, 2), WorkbookError);
    EXPECT_THROW(book.CopyRange(1, 1, 1, 2, book.BookHandle(), 1, 2, 1, 2), WorkbookError);
    EXPECT_THROW(book.CopyRange(1, 1, 1, 1, nullptr, 1, 2, 1, 2), WorkbookError);
    EXPECT_THROW(book.CopyRange(-1, 1, -1, 1, book.BookHandle(), 1, 2, 1, 2), WorkbookError);
    // A group without rows (3000 to -1) moves nothing.
    EXPECT_THROW(book.CopyRange(3000, 2, -1, 2, book.BookHandle(), 3000, 9, -1, 9), WorkbookError);
    EXPECT_EQ(book.NumberAt(2, 2), 1);
}

// An axis book laid out as the parameter set builds it from a definition table: value formula
// over the entry cell, limits, validity, default, entry; names; the book's validity cell.
class DefinitionBook : public ::testing::Test
{
protected:
    DefinitionBook()
        : book(WorkbookLocale::withDecimal(u','))
    {
        struct Row
        {
            const char *name, *format, *min, *max, *calcMax, *valid, *deflt;
        };
        // The comma is the decimal sign here, so arguments are parted by semicolons. With MSU at
        // 3, the limit for MFR is 10^6/10^3, that is 1000.
        const Row rows[] = {
                {"MSU", "=INT(I2)", "0", "4", "4", "=AND(B2>=C2;B2<=D2)", "3"},
                {"MFR", "=ROUND(I3;MSU)", "0,5", "=10^6/10^MSU", "=D3", "=AND(B3>=C3;B3<=E3)",
                 "100"},
                {"ROOV", "=I4", "=-D4", "99999", "=D4", "=ABS(B4)<=D4", "0"},
        };
        int r = 2;
        for (const Row &row : rows) {
            book.SetEntryAt(r, 1, QString::fromUtf8(row.name));
            const char *columns[] = {row.format, row.min, row.max, row.calcMax, row.valid};
            for (int c = 0; c < 5; ++c)
                book.SetEntryAt(r, 2 + c, QString::fromUtf8(columns[c]));
            book.SetEntryAt(r, 7, QString::fromUtf8(row.deflt));
            // Each entry starts as its default, which makes the book valid from the start.
            book.SetEntryAt(r, 9, book.EntryAt(r, 7));
            // Each row gets two names: MFR is the computed value in B3, inMFR the entry in I3.
            book.DefineName(QString::fromUtf8(row.name), QStringLiteral("$B$%1").arg(r));
            book.DefineName(QStringLiteral("in") + QString::fromUtf8(row.name),
                            QStringLiteral("$I$%1").arg(r));
            ++r;
        }
        book.SetFormulaAt(5, 6, QStringLiteral("AND(F2:F4)"));
        book.DefineName(QStringLiteral("Valid"), QStringLiteral("$F$5"));
    }

    // Moves the selection to the validity cell, so a test must select its entry cell again before
    // the next SetCellEntry.
    bool bookValid()
    {
        book.SelectCell(QStringLiteral("Valid"));
        return book.CellValue();
    }

    Workbook book;
};

TEST_F(DefinitionBook, ValuesLimitsAndValidityFollowTheEntries)
{
    EXPECT_TRUE(bookValid());
    EXPECT_EQ(book.NumberAt(3, 4), 1000); // the upper limit depends on MSU

    book.SelectCell(QStringLiteral("inMFR"));
    book.SetCellEntry(123.4567);
    EXPECT_EQ(book.NumberAt(3, 2), 123.457);
    // Above the limit of 1000. With MSU at 2 the limit becomes 10^6/10^2, or 10000, and the same
    // entry is valid.
    book.SetCellEntry(1000.4);
    EXPECT_FALSE(bookValid());

    book.SelectCell(QStringLiteral("inmsu"));
    book.SetCellEntry(2); // a coarser unit raises the limit
    EXPECT_EQ(book.NumberAt(3, 2), 1000.4);
    EXPECT_TRUE(bookValid());

    book.SelectCell(QStringLiteral("inROOV"));
    book.SetCellEntry(-100000);
    EXPECT_FALSE(bookValid());
    EXPECT_EQ(book.TextAt(4, 6), QStringLiteral("FALSE"));

    // Reset: the default column copied onto the entry column, then everything recalculated.
    book.CopyRange(-1, 9, -1, 9, book.BookHandle(), -1, 7, -1, 7);
    EXPECT_TRUE(bookValid());
    EXPECT_EQ(book.NumberAt(3, 2), 100);
    EXPECT_EQ(book.EntryAt(3, 3), QStringLiteral("0,5"));
    EXPECT_EQ(book.EntryAt(3, 2), QStringLiteral("=ROUND(I3;MSU)"));
}

} // namespace
