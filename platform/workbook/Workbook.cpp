/*
 * Stores a sheet of cells, names and row headings behind a pointer shared between clones, and
 * keeps formula results up to date lazily. A write checks its arguments first, then gets a private
 * copy of the contents through writable(), changes it and records what became outdated. Reading a
 * value goes through ensureCalculated(), which either rebuilds the evaluation order of all
 * formulas or reuses the last plan to evaluate just those that depend on changed constants.
 * Formulas see the book through Context, which reads stored values directly and relies on that
 * order. Entries and formula texts come from the cell contents, so reading them triggers no
 * calculation.
 */
#include "platform/workbook/Workbook.h"

#include "platform/workbook/FormulaEvaluator.h"

#include <algorithm>
#include <deque>

namespace velumo {

namespace {

const QString kTrue = QStringLiteral("TRUE");
const QString kFalse = QStringLiteral("FALSE");

// Reads TRUE or FALSE in any letter case and with spaces around it, so " true " counts as a
// logical value; any other text gives no answer rather than false.
std::optional<bool> logicalWord(const QString &text)
{
    const QString word = text.trimmed();
    if (word.compare(kTrue, Qt::CaseInsensitive) == 0)
        return true;
    if (word.compare(kFalse, Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

// A name starts with a letter or "_", goes on with letters, digits and "_", and is neither a
// cell reference nor a logical value, so that formulas read it as a name.
bool isValidName(const QString &name)
{
    if (name.isEmpty() || !(name.front().isLetter() || name.front() == u'_'))
        return false;
    for (QChar c : name) {
        if (!c.isLetterOrNumber() && c != u'_')
            return false;
    }
    // A name such as B12 or true would be ambiguous inside a formula, so both shapes are turned
    // down here.
    return !parseCellRef(name) && !logicalWord(name);
}

[[noreturn]] void refuse(WorkbookError::Kind kind, const QString &why)
{
    throw WorkbookError(kind, why);
}

} // namespace

// Lets formulas read this book's cells and names.
class Workbook::Context : public FormulaContext
{
public:
    explicit Context(const Workbook &book)
        : m_book(book)
    {}

    const WorkbookLocale &locale() const override { return m_book.m_locale; }

    WorkbookValue valueAt(int row, int col) const override
    {
        // Reads the stored value without asking for a calculation: this runs during a
        // recalculation, whose order has already evaluated the formula cells that the current
        // formula reads.
        const Cell *cell = m_book.find(row, col);
        return cell ? cell->value() : WorkbookValue();
    }

    std::optional<CellArea> nameArea(const QString &name) const override
    {
        return m_book.nameArea(name);
    }

    // Cells are sorted by column and then row, so each column of the area is one unbroken run. For
    // B2:C4 the walk starts at the first key not below column 2, row 2, stops after row 4, then
    // starts again at column 3, row 2. Positions without a stored cell cost nothing.
    void forEachValue(const CellArea &area,
                      const std::function<bool(const WorkbookValue &)> &visit) const override
    {
        const auto &cells = m_book.m_sheet->cells;
        for (int col = area.col1; col <= area.col2; ++col) {
            auto it = cells.lower_bound({col, area.row1});
            for (; it != cells.end() && it->first.col == col && it->first.row <= area.row2; ++it) {
                if (!visit(it->second.value()))
                    return;
            }
        }
    }

private:
    const Workbook &m_book;
};

Workbook::Workbook(WorkbookLocale locale)
    : m_locale(locale)
    , m_sheet(std::make_shared<Sheet>())
{}

std::unique_ptr<Workbook> Workbook::clone() const
{
    // The copy constructor is private, so std::make_unique could not call it. Copying the members
    // copies the pointer to the sheet, not the cells.
    return std::unique_ptr<Workbook>(new Workbook(*this));
}

// Call this before taking iterators or references into the cells for a change, because it may
// replace m_sheet with a copy. The copy carries the calculated results, the pending changes and
// the plan along, so a write after cloning does not by itself force a full recalculation.
Workbook::Sheet &Workbook::writable()
{
    // A book and its clones live on one thread, so the count cannot change under us.
    if (m_sheet.use_count() > 1)
        m_sheet = std::make_shared<Sheet>(*m_sheet);
    return *m_sheet;
}

void Workbook::checkCell(int row, int col)
{
    if (!isOnSheet(row, col))
        refuse(WorkbookError::Kind::BadReference,
               QStringLiteral("no cell at row %1, column %2").arg(row).arg(col));
}

// Gives null for a cell that holds nothing. The key puts the column first, the reverse of the
// parameter order. The pointer goes into the cell array, so adding or erasing cells can invalidate
// it.
const Workbook::Cell *Workbook::find(int row, int col) const
{
    const auto &cells = m_sheet->cells;
    const auto it = cells.find({col, row});
    return it == cells.end() ? nullptr : &it->second;
}

// Stores the cell's new content and notes how much must be calculated again. Callers have already
// checked the position and parsed the content, so a parse that throws leaves the book untouched.
void Workbook::put(int row, int col, Cell cell)
{
    Sheet &sheet = writable();
    const auto before = sheet.cells.find({col, row});
    // Worked out before the write, which overwrites or erases the old cell. Replacing a formula
    // with a constant counts too, since the plan still lists that cell as a formula.
    const bool formulaChanged
            = cell.formula || (before != sheet.cells.end() && before->second.formula);
    // Empty cells are erased rather than stored, which lets maxRow(), maxCol() and forEachValue()
    // treat each stored cell as holding something.
    if (!cell.formula && cell.constant.isEmpty())
        sheet.cells.erase({col, row});
    else
        sheet.cells[{col, row}] = std::move(cell);
    // A long run of writes without a read is cheaper to follow by evaluating everything.
    constexpr std::size_t kMostChangesFollowed = 64;
    // With 64 changes already noted, the next one discards the list and asks for a full
    // evaluation. The same cell may be listed twice; recalculateChanged() marks a formula once, so
    // that does no harm.
    if (formulaChanged || sheet.changedConstants.size() >= kMostChangesFollowed)
        reshape(sheet);
    else
        sheet.changedConstants.push_back({col, row});
    sheet.stale = true;
}

// Marks the contents for a full evaluation with a new plan. Use it after any change to formulas or
// names, since the old plan's order and areas may no longer hold. The list of single changes is
// dropped because a full evaluation covers them.
void Workbook::reshape(Sheet &sheet)
{
    sheet.reshaped = true;
    sheet.changedConstants.clear();
    sheet.stale = true;
}

// Tests run from the most explicit form to the least, so a leading "=" or "'" wins over what
// follows it: "'12" gives the text 12, while "12" gives a number. A lone "'" leaves the cell
// empty, as an empty entry does.
Workbook::Cell Workbook::parseEntry(const QString &entry) const
{
    Cell cell;
    if (entry.startsWith(u'=')) {
        cell.formula
                = std::make_shared<Formula>(Formula::parse(QStringView(entry).sliced(1), m_locale));
    } else if (entry.startsWith(u'\'')) {
        if (entry.size() > 1)
            cell.constant = WorkbookValue::fromText(entry.mid(1));
    } else if (const auto number = parseTypedNumber(entry, m_locale)) {
        cell.constant = WorkbookValue::fromNumber(*number);
    } else if (const auto logical = logicalWord(entry)) {
        cell.constant = WorkbookValue::fromBoolean(*logical);
    } else if (!entry.isEmpty()) {
        cell.constant = WorkbookValue::fromText(entry);
    }
    return cell;
}

// Tells whether parseEntry() would read this text as something other than the same plain text. The
// two must stay in step: a new entry form there needs a test here, or a text of that form would
// change its kind when read back and entered again.
bool Workbook::looksTyped(const QString &text) const
{
    return text.startsWith(u'=') || text.startsWith(u'\'') || parseTypedNumber(text, m_locale)
           || logicalWord(text);
}

QString Workbook::entryOf(const Cell &cell) const
{
    if (cell.formula)
        return u'=' + cell.formula->text(m_locale);
    const WorkbookValue &v = cell.constant;
    switch (v.kind()) {
    case WorkbookValue::Kind::Number:
        return formatNumber(v.number(), m_locale);
    case WorkbookValue::Kind::Boolean:
        return v.boolean() ? kTrue : kFalse;
    case WorkbookValue::Kind::Text:
        // The text 12 is returned as "'12", and a text that itself starts with "'" gets a second
        // one, since parseEntry() strips exactly one.
        return looksTyped(v.text()) ? u'\'' + v.text() : v.text();
    default:
        return QString();
    }
}

QString Workbook::EntryAt(int row, int col) const
{
    checkCell(row, col);
    const Cell *cell = find(row, col);
    return cell ? entryOf(*cell) : QString();
}

void Workbook::SetEntryAt(int row, int col, const QString &entry)
{
    checkCell(row, col);
    put(row, col, parseEntry(entry));
}

void Workbook::SetFormulaAt(int row, int col, const QString &formula)
{
    checkCell(row, col);
    Cell cell;
    cell.formula = std::make_shared<Formula>(Formula::parse(formula, WorkbookLocale::neutral()));
    put(row, col, std::move(cell));
}

QString Workbook::FormulaAt(int row, int col) const
{
    checkCell(row, col);
    const Cell *cell = find(row, col);
    return cell && cell->formula ? cell->formula->text() : QString();
}

WorkbookValue Workbook::value(int row, int col) const
{
    checkCell(row, col);
    ensureCalculated();
    const Cell *cell = find(row, col);
    return cell ? cell->value() : WorkbookValue();
}

double Workbook::NumberAt(int row, int col) const
{
    const WorkbookValue v = value(row, col);
    if (v.isBoolean())
        return v.boolean() ? 1.0 : 0.0;
    return v.number();
}

bool Workbook::LogicalAt(int row, int col) const
{
    const WorkbookValue v = value(row, col);
    if (v.isNumber())
        return v.number() != 0.0;
    if (v.isText())
        return logicalWord(v.text()).value_or(false);
    return v.boolean();
}

QString Workbook::TextAt(int row, int col) const
{
    const WorkbookValue v = value(row, col);
    switch (v.kind()) {
    case WorkbookValue::Kind::Number:
        return formatNumber(v.number(), m_locale);
    case WorkbookValue::Kind::Boolean:
        return v.boolean() ? kTrue : kFalse;
    case WorkbookValue::Kind::Text:
        return v.text();
    case WorkbookValue::Kind::Error:
        return formulaErrorText(v.error());
    case WorkbookValue::Kind::Empty:
        break;
    }
    return QString();
}

void Workbook::SetTextAt(int row, int col, const QString &text)
{
    checkCell(row, col);
    Cell cell;
    if (!text.isEmpty())
        cell.constant = WorkbookValue::fromText(text);
    put(row, col, std::move(cell));
}

// Checks both arguments before touching the contents. Defining a name again replaces its area, and
// formulas using the name may then read other cells, hence the full evaluation.
void Workbook::DefineName(const QString &name, const QString &reference)
{
    const QString trimmed = name.trimmed();
    if (!isValidName(trimmed))
        refuse(WorkbookError::Kind::BadName, QStringLiteral("not a valid name: %1").arg(name));
    const auto area = parseAreaRef(reference);
    if (!area)
        refuse(WorkbookError::Kind::BadReference,
               QStringLiteral("not a cell reference: %1").arg(reference));
    Sheet &sheet = writable();
    sheet.names.insert(NameKey{trimmed.toUpper()}, *area);
    reshape(sheet);
}

namespace {
// Names are kept in upper case; a name already so needs no upper-case copy to be looked up.
bool isUpperKey(const QString &name)
{
    if (name.isEmpty() || name.front().isSpace() || name.back().isSpace())
        return false;
    for (QChar c : name) {
        if (c.unicode() >= 0x80 || (c >= u'a' && c <= u'z'))
            return false;
    }
    return true;
}
} // namespace

std::optional<CellArea> Workbook::nameArea(const QString &name) const
{
    const auto &names = m_sheet->names;
    const auto it = names.constFind(NameKey{isUpperKey(name) ? name : name.trimmed().toUpper()});
    if (it == names.cend())
        return std::nullopt;
    return *it;
}

void Workbook::SelectCell(const QString &nameOrReference)
{
    if (!TrySelectCell(nameOrReference))
        refuse(WorkbookError::Kind::UndefinedName,
               QStringLiteral("no such name or cell: %1").arg(nameOrReference));
}

// Defined names are looked up before cell references. The active cell is set once an area is
// found, so a failed look-up leaves it alone.
bool Workbook::TrySelectCell(const QString &nameOrReference)
{
    auto area = nameArea(nameOrReference);
    if (!area)
        area = parseAreaRef(nameOrReference);
    if (!area)
        return false;
    m_activeRow = area->row1;
    m_activeCol = area->col1;
    return true;
}

void Workbook::SelectColumn(int col)
{
    checkCell(m_activeRow, col);
    m_activeCol = col;
}

double Workbook::CellNumber() const
{
    return NumberAt(m_activeRow, m_activeCol);
}

bool Workbook::CellValue() const
{
    return LogicalAt(m_activeRow, m_activeCol);
}

QString Workbook::CellEntry() const
{
    return EntryAt(m_activeRow, m_activeCol);
}

void Workbook::SetCellEntry(const QString &entry)
{
    SetEntryAt(m_activeRow, m_activeCol, entry);
}

// Goes through the text form in the book's own locale, because SetEntryAt() parses with that same
// locale. Infinities and NaN have no typed form and are refused first.
void Workbook::SetCellEntry(double number)
{
    if (!std::isfinite(number))
        refuse(WorkbookError::Kind::BadValue, QStringLiteral("not a number"));
    SetEntryAt(m_activeRow, m_activeCol, formatNumber(number, m_locale));
}

// Does no more than is outstanding: with a plan in place and nothing changed since, no formula is
// evaluated.
void Workbook::Recalc()
{
    recalculate();
}

void Workbook::ensureCalculated() const
{
    if (m_sheet->stale)
        recalculate();
}

// An undefined name gives no area, so the formula gets no dependency through it. Defining the name
// later calls reshape(), and the next full evaluation picks the dependency up.
std::optional<CellArea> Workbook::resolve(const FormulaReference &ref) const
{
    if (ref.kind == FormulaReference::Kind::Name)
        return nameArea(ref.name);
    return ref.area;
}

// The ints in these lists are indexes into formulas. The plan holds keys and areas but no cell
// pointers or values, so copies of a sheet can share it; it stays usable until a formula or a name
// changes.
struct Workbook::RecalcPlan
{
    std::vector<CellKey> formulas;            // every formula cell, by its index
    std::vector<std::vector<int>> dependents; // the formulas that read each formula
    std::vector<int> sequence; // the order of evaluation; formulas on a cycle are not in it
    std::vector<std::pair<CellArea, int>> reads; // every area a formula reads, with the formula
};

// Results and bookkeeping are mutable parts of the shared sheet, so a calculation made through one
// book also serves the clones that still share its contents.
void Workbook::recalculate() const
{
    const Sheet &sheet = *m_sheet;
    sheet.stale = false;
    if (sheet.reshaped || !sheet.plan)
        recalculateAll();
    else
        recalculateChanged();
    sheet.reshaped = false;
    sheet.changedConstants.clear();
}

// Orders the formula cells so that each comes after every formula cell it reads (Kahn's
// method), then evaluates them once in that order. Cells left over sit on a cycle or read one.
void Workbook::recalculateAll() const
{
    const Sheet &sheet = *m_sheet;
    auto plan = std::make_shared<RecalcPlan>();
    std::vector<const Cell *> formulas;
    // All cells get their index before any reference is followed, because the next pass uses it to
    // tell formulas from constants (-1). The pointers gathered here stay valid, as a calculation
    // adds and removes no cells.
    for (const auto &[key, cell] : sheet.cells) {
        cell.order = -1;
        if (!cell.formula)
            continue;
        cell.order = int(formulas.size());
        // Each formula starts out as a cycle error, and evaluation overwrites it. Those whose
        // count never reaches zero simply keep it.
        cell.result = WorkbookValue::fromError(FormulaError::Cycle);
        formulas.push_back(&cell);
        plan->formulas.push_back(key);
    }
    std::vector<std::vector<int>> &dependents = plan->dependents;
    dependents.resize(formulas.size());
    std::vector<int> pending(formulas.size(), 0);
    for (size_t i = 0; i < formulas.size(); ++i) {
        for (const FormulaReference &ref : formulas[i]->formula->references()) {
            const auto area = resolve(ref);
            if (!area)
                continue;
            // The whole area is noted, including its empty cells, so that a constant entered there
            // later still finds this formula.
            plan->reads.emplace_back(*area, int(i));
            for (int col = area->col1; col <= area->col2; ++col) {
                auto it = sheet.cells.lower_bound({col, area->row1});
                for (;
                     it != sheet.cells.end() && it->first.col == col && it->first.row <= area->row2;
                     ++it) {
                    if (it->second.order < 0)
                        continue;
                    // A formula that reads the same cell twice is listed twice and counted twice,
                    // so the countdown below still ends at zero. One that reads itself waits for
                    // itself and is never queued.
                    dependents[size_t(it->second.order)].push_back(int(i));
                    ++pending[i];
                }
            }
        }
    }
    std::deque<int> ready;
    for (size_t i = 0; i < formulas.size(); ++i) {
        if (pending[i] == 0)
            ready.push_back(int(i));
    }
    const Context context(*this);
    while (!ready.empty()) {
        const int i = ready.front();
        ready.pop_front();
        const Cell &cell = *formulas[size_t(i)];
        cell.result = evaluateFormula(*cell.formula, context);
        plan->sequence.push_back(i);
        for (int dependent : dependents[size_t(i)]) {
            if (--pending[size_t(dependent)] == 0)
                ready.push_back(dependent);
        }
    }
    sheet.plan = std::move(plan);
}

// Only constants changed since the last recalculation, so the formulas, the names and so the
// order are as the plan has them: the formulas that read a changed cell, and the formulas that
// read those, are evaluated again in the plan's order. A formula on a cycle stays #CYCLE!.
void Workbook::recalculateChanged() const
{
    const Sheet &sheet = *m_sheet;
    const RecalcPlan &plan = *sheet.plan;
    std::vector<char> affected(plan.formulas.size(), 0);
    std::vector<int> todo;
    // Finds the direct readers of the changed cells; the loop after it adds the formulas that read
    // those, until no new ones turn up. With B1 "=A1", C1 "=B1" and D1 "=A9", a change of A1 marks
    // B1 and then C1, and D1 keeps its result.
    for (const CellKey &key : sheet.changedConstants) {
        for (const auto &[area, i] : plan.reads) {
            if (!affected[size_t(i)] && area.contains(key.row, key.col)) {
                affected[size_t(i)] = 1;
                todo.push_back(i);
            }
        }
    }
    while (!todo.empty()) {
        const int i = todo.back();
        todo.pop_back();
        for (int dependent : plan.dependents[size_t(i)]) {
            if (!affected[size_t(dependent)]) {
                affected[size_t(dependent)] = 1;
                todo.push_back(dependent);
            }
        }
    }
    const Context context(*this);
    // The marking above found the formulas in no useful order, so the plan's sequence is walked to
    // evaluate a formula after those it reads.
    for (int i : plan.sequence) {
        if (!affected[size_t(i)])
            continue;
        // The cell is looked up by key because entering or emptying a constant can shift the cells
        // in their array after the plan was made.
        const CellKey &key = plan.formulas[size_t(i)];
        const Cell *cell = find(key.row, key.col);
        if (cell && cell->formula)
            cell->result = evaluateFormula(*cell->formula, context);
    }
}

void Workbook::CopyRange(int row1, int col1, int row2, int col2, WorkbookHandle source, int row3,
                         int col3, int row4, int col4)
{
    if (!source)
        refuse(WorkbookError::Kind::BadRange, QStringLiteral("no source book"));
    // All four row bounds must be -1 to mean every row; a mix fails the range check below.
    const bool everyRow = row1 == -1 && row2 == -1 && row3 == -1 && row4 == -1;
    if (everyRow) {
        row1 = row3 = 1;
        row2 = row4 = kWorkbookMaxRows;
    }
    const bool valid = isOnSheet(row1, col1) && isOnSheet(row2, col2) && isOnSheet(row3, col3)
                       && isOnSheet(row4, col4) && row1 <= row2 && col1 <= col2 && row3 <= row4
                       && col3 <= col4 && row2 - row1 == row4 - row3 && col2 - col1 == col4 - col3;
    if (!valid)
        refuse(WorkbookError::Kind::BadRange, QStringLiteral("the two ranges do not match"));

    // The offsets run from source to target: copying rows 2-4 onto rows 10-12 gives 8, so a cell
    // in row 3 lands in row 11 and its formula's references are shifted by the same 8 rows.
    const int rowOffset = row1 - row3;
    const int colOffset = col1 - col3;
    std::vector<std::pair<CellKey, Cell>> copied;
    for (int col = col3; col <= col4; ++col) {
        const auto &cells = source->m_sheet->cells;
        auto it = cells.lower_bound({col, row3});
        for (; it != cells.end() && it->first.col == col && it->first.row <= row4; ++it) {
            Cell cell;
            cell.constant = it->second.constant;
            if (it->second.formula)
                cell.formula = std::make_shared<Formula>(
                        it->second.formula->shifted(rowOffset, colOffset));
            copied.emplace_back(CellKey{col + colOffset, it->first.row + rowOffset},
                                std::move(cell));
        }
    }
    // The source's cells are all copied out before this book is written, so a source that
    // is this book, or shares its contents, reads what was there before.
    clearArea({row1, col1, row2, col2});
    Sheet &sheet = writable();
    for (auto &[key, cell] : copied)
        sheet.cells[key] = std::move(cell);
    reshape(sheet);
}

// The sheet is made writable before the bounds are searched, so the iterators point into the array
// being changed. Each column is erased as one run.
void Workbook::clearArea(const CellArea &area)
{
    Sheet &sheet = writable();
    for (int col = area.col1; col <= area.col2; ++col) {
        sheet.cells.erase(sheet.cells.lower_bound({col, area.row1}),
                          sheet.cells.upper_bound({col, area.row2}));
    }
    reshape(sheet);
}

void Workbook::ClearRange(int row1, int col1, int row2, int col2)
{
    // Rows and columns are widened separately, and each needs both of its bounds at -1.
    if (row1 == -1 && row2 == -1) {
        row1 = 1;
        row2 = kWorkbookMaxRows;
    }
    if (col1 == -1 && col2 == -1) {
        col1 = 1;
        col2 = kWorkbookMaxCols;
    }
    if (!isOnSheet(row1, col1) || !isOnSheet(row2, col2) || row1 > row2 || col1 > col2)
        refuse(WorkbookError::Kind::BadRange, QStringLiteral("not a range of the sheet"));
    clearArea({row1, col1, row2, col2});
}

// Names and row headings stay; names keep pointing at the cells they designate, which are now
// empty.
void Workbook::clearAll()
{
    Sheet &sheet = writable();
    sheet.cells.clear();
    reshape(sheet);
}

// Needs a full scan because the cells are sorted by column first: with A9 and C2 filled, the last
// cell is C2, which gives the last column but not the last row, 9.
int Workbook::maxRow() const
{
    int row = 0;
    for (const auto &[key, cell] : m_sheet->cells)
        row = std::max(row, key.row);
    return row;
}

int Workbook::maxCol() const
{
    const auto &cells = m_sheet->cells;
    return cells.empty() ? 0 : cells.back().first.col;
}

QString Workbook::RowHeading(int row) const
{
    checkCell(row, 1);
    const auto &headings = m_sheet->rowHeadings;
    const auto it = headings.find(row);
    return it == headings.end() ? QString() : it->second;
}

// Formulas cannot read headings through FormulaContext, so a change here marks nothing for
// recalculation. An empty text removes the heading.
void Workbook::SetRowHeading(int row, const QString &text)
{
    checkCell(row, 1);
    if (text.isEmpty()) {
        // Removing a heading that is not there changes nothing, so it copies nothing either.
        if (m_sheet->rowHeadings.count(row) != 0)
            writable().rowHeadings.erase(row);
    } else {
        writable().rowHeadings[row] = text;
    }
}

} // namespace velumo
