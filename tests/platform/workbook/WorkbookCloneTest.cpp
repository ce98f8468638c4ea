// A clone shares its book's contents until one of the two is written: every kind of write, on
// either side, must leave the other book exactly as it was.
#include "WorkbookPrinters.h"
#include "platform/workbook/Workbook.h"

#include <functional>
#include <gtest/gtest.h>

using namespace velumo;

namespace {

// A small book with what the parameter sets keep: entry cells read through names by formulas,
// a limit formula, a valid flag over a range, a text and a row heading.
std::unique_ptr<Workbook> sampleBook()
{
    auto book = std::make_unique<Workbook>(WorkbookLocale::neutral());
    book->DefineName(QStringLiteral("MFR"), QStringLiteral("$B$2"));
    book->DefineName(QStringLiteral("inMFR"), QStringLiteral("$I$2"));
    book->SetEntryAt(2, 1, QStringLiteral("MFR"));
    book->SetEntryAt(2, 9, QStringLiteral("250"));
    book->SetEntryAt(2, 2, QStringLiteral("=inMFR*2"));
    book->SetEntryAt(2, 4, QStringLiteral("1000"));
    book->SetEntryAt(2, 6, QStringLiteral("=AND(MFR>=0,MFR<=D2)"));
    book->SetEntryAt(3, 9, QStringLiteral("7"));
    book->SetEntryAt(3, 2, QStringLiteral("=I3+MFR"));
    book->SetEntryAt(4, 6, QStringLiteral("=AND(F2:F3)"));
    book->SetTextAt(5, 1, QStringLiteral("note"));
    book->SetRowHeading(2, QStringLiteral("feed"));
    return book;
}

// Everything a reader can see of a book, as text: every cell's entry and shown value, the
// names' places and the row headings.
QStringList contents(const Workbook &book)
{
    QStringList seen;
    for (int row = 1; row <= std::max(book.maxRow(), 6); ++row) {
        seen << QStringLiteral("heading %1: %2").arg(row).arg(book.RowHeading(row));
        for (int col = 1; col <= std::max(book.maxCol(), 9); ++col)
            seen << QStringLiteral("%1,%2: %3 -> %4")
                            .arg(row)
                            .arg(col)
                            .arg(book.EntryAt(row, col), book.TextAt(row, col));
    }
    for (const char *name : {"MFR", "inMFR", "Extra"}) {
        const auto area = book.nameArea(QLatin1String(name));
        seen << QStringLiteral("%1 at %2,%3")
                        .arg(QLatin1String(name))
                        .arg(area ? area->row1 : 0)
                        .arg(area ? area->col1 : 0);
    }
    return seen;
}

struct Write
{
    const char *what;
    std::function<void(Workbook &written, const Workbook &other)> apply;
};

const Write kWrites[] = {
        {"entry", [](Workbook &b, const Workbook &) { b.SetEntryAt(2, 9, QStringLiteral("400")); }},
        {"formula",
         [](Workbook &b, const Workbook &) { b.SetFormulaAt(2, 2, QStringLiteral("inMFR*3")); }},
        {"text", [](Workbook &b, const Workbook &) { b.SetTextAt(5, 1, QStringLiteral("other")); }},
        {"emptied cell", [](Workbook &b, const Workbook &) { b.SetEntryAt(3, 9, QString()); }},
        {"active cell entry",
         [](Workbook &b, const Workbook &) {
             b.SelectCell(QStringLiteral("inMFR"));
             b.SetCellEntry(QStringLiteral("900"));
         }},
        {"active cell number",
         [](Workbook &b, const Workbook &) {
             b.SelectCell(QStringLiteral("inMFR"));
             b.SetCellEntry(1200.5);
         }},
        {"new name",
         [](Workbook &b, const Workbook &) {
             b.DefineName(QStringLiteral("Extra"), QStringLiteral("$I$3"));
         }},
        {"moved name",
         [](Workbook &b, const Workbook &) {
             b.DefineName(QStringLiteral("inMFR"), QStringLiteral("$I$3"));
         }},
        {"copy within the book",
         [](Workbook &b, const Workbook &) {
             b.CopyRange(2, 9, 3, 9, b.BookHandle(), 2, 4, 3, 4);
         }},
        {"copy from the sharing book",
         [](Workbook &b, const Workbook &other) {
             b.CopyRange(2, 7, 3, 7, other.BookHandle(), 2, 9, 3, 9);
         }},
        {"cleared range", [](Workbook &b, const Workbook &) { b.ClearRange(-1, 9, -1, 9); }},
        {"cleared book", [](Workbook &b, const Workbook &) { b.clearAll(); }},
        {"row heading",
         [](Workbook &b, const Workbook &) { b.SetRowHeading(3, QStringLiteral("limit")); }},
        {"removed row heading",
         [](Workbook &b, const Workbook &) { b.SetRowHeading(2, QString()); }},
};

TEST(WorkbookClone, EachKindOfWriteChangesOnlyTheWrittenBook)
{
    const QStringList before = contents(*sampleBook());
    for (const Write &write : kWrites) {
        SCOPED_TRACE(write.what);
        // The clone written, then (on a fresh pair) the original written while the clone stays.
        for (const bool writeClone : {true, false}) {
            const auto original = sampleBook();
            const auto clone = original->clone();
            ASSERT_TRUE(clone->sharesContentsWith(*original));
            Workbook &written = writeClone ? *clone : *original;
            const Workbook &kept = writeClone ? *original : *clone;
            write.apply(written, kept);
            EXPECT_NE(contents(written), before) << "the write changed nothing to compare";
            EXPECT_EQ(contents(kept), before);
            EXPECT_FALSE(written.sharesContentsWith(kept));
            // A second book cloned from the kept one starts from the untouched contents.
            EXPECT_EQ(contents(*kept.clone()), before);
        }
    }
}

TEST(WorkbookClone, ReadsSelectionsAndRefusedWritesKeepTheContentsShared)
{
    const auto original = sampleBook();
    const auto clone = original->clone();
    EXPECT_EQ(contents(*clone), contents(*original));
    EXPECT_DOUBLE_EQ(clone->NumberAt(2, 2), 500);
    clone->SelectCell(QStringLiteral("MFR"));
    clone->SelectColumn(6);
    EXPECT_TRUE(clone->CellValue());
    clone->Recalc();
    EXPECT_THROW(clone->SetEntryAt(0, 1, QStringLiteral("1")), WorkbookError);
    EXPECT_THROW(clone->DefineName(QStringLiteral("A1"), QStringLiteral("$B$2")), WorkbookError);
    EXPECT_THROW(clone->ClearRange(4, 1, 1, 2), WorkbookError);
    EXPECT_THROW(clone->CopyRange(1, 1, 2, 1, original->BookHandle(), 1, 1, 3, 1), WorkbookError);
    clone->SetRowHeading(4, QString()); // there is none to remove
    EXPECT_TRUE(clone->sharesContentsWith(*original));

    // The active cell is each book's own.
    EXPECT_EQ(clone->activeRow(), 2);
    EXPECT_EQ(clone->activeCol(), 6);
    EXPECT_EQ(original->activeRow(), 1);
    EXPECT_EQ(original->activeCol(), 1);
}

TEST(WorkbookClone, ACloneOfAChangedBookCalculatesOnItsOwnAndOutlivesIt)
{
    // Cloned after a change and before any read: both compute the new values, and a later
    // change to one does not disturb what the other calculated.
    auto original = sampleBook();
    original->SetEntryAt(2, 9, QStringLiteral("600"));
    const auto clone = original->clone();
    EXPECT_DOUBLE_EQ(clone->NumberAt(2, 2), 1200);
    EXPECT_FALSE(clone->LogicalAt(4, 6));
    original->SetEntryAt(2, 9, QStringLiteral("100"));
    EXPECT_DOUBLE_EQ(original->NumberAt(3, 2), 207);
    EXPECT_TRUE(original->LogicalAt(4, 6));
    EXPECT_DOUBLE_EQ(clone->NumberAt(3, 2), 1207);
    EXPECT_FALSE(clone->LogicalAt(4, 6));

    // The contents live as long as any book that shares them.
    const auto second = clone->clone();
    const QStringList shown = contents(*clone);
    original.reset();
    EXPECT_EQ(contents(*second), shown);
    second->SetEntryAt(3, 9, QStringLiteral("1"));
    EXPECT_EQ(contents(*clone), shown);
}

TEST(WorkbookClone, ABookPutBackToAKeptCloneShowsWhatItHeldThen)
{
    // What a refused load does: keep a clone, write the book, then take the clone's contents
    // back. Every cell and value is as before, and a later write calculates from there.
    auto book = sampleBook();
    const QStringList before = contents(*book);
    const auto kept = book->clone();
    book->SetEntryAt(2, 9, QStringLiteral("600"));
    book->SetFormulaAt(5, 9, QStringLiteral("B2*3"));
    book->DefineName(QStringLiteral("Extra"), QStringLiteral("$I$5"));
    ASSERT_NE(contents(*book), before);
    book->takeContentsOf(*kept);
    EXPECT_TRUE(book->sharesContentsWith(*kept));
    EXPECT_EQ(contents(*book), before);
    EXPECT_FALSE(book->nameArea(QStringLiteral("Extra")));

    book->SetEntryAt(2, 9, QStringLiteral("100"));
    EXPECT_DOUBLE_EQ(book->NumberAt(3, 2), 207);
    EXPECT_EQ(contents(*kept), before);
}

} // namespace
