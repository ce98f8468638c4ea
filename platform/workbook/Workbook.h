#pragma once

#include "platform/workbook/CellReference.h"
#include "platform/workbook/Formula.h"
#include "platform/workbook/SortedCells.h"
#include "platform/workbook/WorkbookError.h"
#include "platform/workbook/WorkbookLocale.h"
#include "platform/workbook/WorkbookValue.h"

#include <QHash>
#include <QString>
#include <map>
#include <memory>
#include <optional>

namespace velumo {

class Workbook;
// What names a book to another book's CopyRange.
using WorkbookHandle = const Workbook *;

// One sheet of cells with defined names and formulas: the store the parameter groups keep their
// values, limits and validity in. Rows and columns count from 1. A cell holds nothing, a number,
// a text, a logical value or a formula; formulas are recalculated after every change (before the
// next value is read), in dependency order, and a formula that depends on itself gives #CYCLE!.
// Names match without regard to case. Refused operations raise WorkbookError and change nothing.
class Workbook
{
public:
    explicit Workbook(WorkbookLocale locale = WorkbookLocale::user());
    Workbook &operator=(const Workbook &) = delete;

    // A separate book with the same cells, names, headings, active cell and calculated values.
    // The two share their contents until either is written: a clone costs one small allocation,
    // and the first write to either book copies the contents for that book alone. Parsed
    // formulas are shared for good, since they never change once parsed.
    std::unique_ptr<Workbook> clone() const;
    // Whether this book's contents are still those of another book (a clone not yet written).
    bool sharesContentsWith(const Workbook &other) const { return m_sheet == other.m_sheet; }
    // Takes the contents of another book (cells, names, headings and calculated values) as a clone
    // shares them: a book put back to what an earlier clone of it kept needs no recalculation.
    void takeContentsOf(const Workbook &other) { m_sheet = other.m_sheet; }

    const WorkbookLocale &locale() const { return m_locale; }

    // Cells by row and column. An entry is the text a user types: "=" starts a formula (with
    // the locale's separators), a number with the locale's decimal separator is a number,
    // TRUE and FALSE are logical values, "'" starts a text taken as it is, anything else is a
    // text, and an empty entry empties the cell. Reading it back gives the text that, entered
    // again, makes the same content.
    QString EntryAt(int row, int col) const;
    void SetEntryAt(int row, int col, const QString &entry);
    // A formula without its "=", written in the neutral form ("." and ",") whatever the locale.
    void SetFormulaAt(int row, int col, const QString &formula);
    // The cell's formula in the neutral form without "="; empty when it holds none.
    QString FormulaAt(int row, int col) const;
    // The cell's value as a number: a logical value is 1 or 0; empty cells, texts and error
    // values read 0.
    double NumberAt(int row, int col) const;
    // The cell's value as true or false: a non-zero number is true; texts other than "TRUE",
    // empty cells and error values are false.
    bool LogicalAt(int row, int col) const;
    // The value as the cell shows it ("1,5" in a comma locale, "TRUE", "#DIV/0!").
    QString TextAt(int row, int col) const;
    // Puts a text into the cell as it is, never read as a number or a formula.
    void SetTextAt(int row, int col, const QString &text);
    WorkbookValue value(int row, int col) const;

    // Defined names: DefineName("MFR", "$B$12"); a reference may also be a range.
    void DefineName(const QString &name, const QString &reference);
    std::optional<CellArea> nameArea(const QString &name) const;

    // The active cell (A1 at first). SelectCell takes a defined name or a cell reference and
    // makes that cell (a range's first cell) active; SelectColumn moves along the active row.
    void SelectCell(const QString &nameOrReference);
    // As SelectCell, but a name or reference the book does not know answers false, the active
    // cell left where it was, instead of being refused: for callers to whom an unknown name is
    // an ordinary answer, told without the cost of a refusal.
    bool TrySelectCell(const QString &nameOrReference);
    void SelectColumn(int col);
    int activeRow() const { return m_activeRow; }
    int activeCol() const { return m_activeCol; }
    double CellNumber() const;
    bool CellValue() const;
    QString CellEntry() const;
    void SetCellEntry(const QString &entry);
    // A number entered as a user would type it (at most 15 significant digits).
    void SetCellEntry(double number);

    void Recalc();

    // Copies the contents (not the values) of the source rectangle rows row3-row4, columns
    // col3-col4 of the book `source` (this book or another) onto rows row1-row2, columns
    // col1-col2 of this book; empty source cells empty their targets. Relative references of
    // copied formulas move by the distance copied. Row bounds -1, -1 (on both sides) mean
    // every row. Both rectangles must have the same size.
    WorkbookHandle BookHandle() const { return this; }
    void CopyRange(int row1, int col1, int row2, int col2, WorkbookHandle source, int row3,
                   int col3, int row4, int col4);
    // Empties the rectangle; -1, -1 as row or column bounds mean every row or column.
    void ClearRange(int row1, int col1, int row2, int col2);
    void clearAll();

    // The last row and column that hold anything; 0 in an empty book.
    int maxRow() const;
    int maxCol() const;

    // Row heading texts of the grid form.
    QString RowHeading(int row) const;
    void SetRowHeading(int row, const QString &text);

private:
    Workbook(const Workbook &) = default;

    struct CellKey
    {
        int col;
        int row;
        auto operator<=>(const CellKey &other) const = default;
    };
    struct Cell
    {
        WorkbookValue constant;
        std::shared_ptr<const Formula> formula;
        mutable WorkbookValue result; // a formula's value after the last recalculation
        mutable int order = -1;       // scratch index of the recalculation

        const WorkbookValue &value() const { return formula ? result : constant; }
    };
    // A defined name in capitals. Names are short and looked up for every value a parameter
    // set reads or writes: a plain hash of their characters costs a fraction of the library's
    // keyed string hash, which dominated those look-ups.
    struct NameKey
    {
        QString text;
        friend bool operator==(const NameKey &a, const NameKey &b) { return a.text == b.text; }
        friend size_t qHash(const NameKey &key, size_t seed) noexcept
        {
            size_t hash = 1469598103934665603ULL ^ seed;
            for (const QChar c : key.text)
                hash = (hash ^ c.unicode()) * 1099511628211ULL;
            return hash;
        }
    };
    // What a book shares with its clones until one of them is written. The recalculation
    // state is the same for every sharer, since it follows from the contents alone.
    // What the last full recalculation learnt of the formulas, so that a change of constants
    // alone re-evaluates only the formulas that read them, directly or through other formulas.
    struct RecalcPlan;
    struct Sheet
    {
        SortedCells<CellKey, Cell> cells;
        QHash<NameKey, CellArea> names;
        std::map<int, QString> rowHeadings;
        mutable bool stale = false;
        // Since the last recalculation: whether a formula or a name changed, or cells went in
        // bulk (then every formula is evaluated again); otherwise the cells whose constants did.
        mutable bool reshaped = true;
        mutable std::vector<CellKey> changedConstants;
        mutable std::shared_ptr<const RecalcPlan> plan;
    };
    class Context;
    friend class Context;

    // The contents for a write: a private copy first when a clone still shares them. Every
    // change goes through here, after its checks, so a refused change copies nothing.
    Sheet &writable();

    static void checkCell(int row, int col);
    const Cell *find(int row, int col) const;
    void put(int row, int col, Cell cell);
    Cell parseEntry(const QString &entry) const;
    QString entryOf(const Cell &cell) const;
    bool looksTyped(const QString &text) const;
    void ensureCalculated() const;
    void recalculate() const;
    void recalculateAll() const;
    void recalculateChanged() const;
    static void reshape(Sheet &sheet);
    std::optional<CellArea> resolve(const FormulaReference &ref) const;
    void clearArea(const CellArea &area);

    WorkbookLocale m_locale;
    std::shared_ptr<Sheet> m_sheet;
    // The active cell is the book's own: selecting never copies the contents.
    int m_activeRow = 1;
    int m_activeCol = 1;
};

} // namespace velumo
