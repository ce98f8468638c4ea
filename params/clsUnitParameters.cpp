/*
 * Keeps the unit-wide parameters as rows of a workbook and moves them between that book, the
 * sections of a parameter file and the hex text of an uploaded image. GetDefaults fills the rows
 * and gives each a name, and the accessors later find a row through that name. Output runs from
 * ParamValue through number and writeWord to encode and encodeM; input from a file or an image
 * runs through storeLine to setParamValue. Lookups move the book's active cell, so even const
 * methods change state that the other methods share.
 */
#include "params/clsUnitParameters.h"

#include "params/ParamCellStore.h"
#include "params/ParamFileText.h"
#include "params/ParamNumbers.h"
#include "params/clsParameters.h"
#include "platform/Database.h"
#include "platform/StringTable.h"
#include "platform/workbook/Workbook.h"

namespace {

// Column E of the book. GetDefaults also spells it as $E$ in the summary formula and in
// m_validCell, so the number and the letter have to change together.
constexpr int kValidColumn = 5;

// The book keeps its names in capitals: a name spelled so is looked up without a copy, and the
// sections are read for every set a project holds.
const QString kUnitSection[]
        = {QStringLiteral("NUMAXIS"), QStringLiteral("NUMTASKS"), QStringLiteral("TASK1"),
           QStringLiteral("TASK2"),   QStringLiteral("TASK3"),    QStringLiteral("TASK4"),
           QStringLiteral("OUT"),     QStringLiteral("MPGENC"),   QStringLiteral("PAMODE"),
           QStringLiteral("TBTU")};
// The order is part of the format: encodeM and decodeM walk it line by line, and Up_Unit reads
// entry k at character 41 + 4 * k. Reordering it would exchange values.
const QString kMemorySection[]
        = {QStringLiteral("T1MS"), QStringLiteral("T1ME"), QStringLiteral("T2MS"),
           QStringLiteral("T2ME"), QStringLiteral("T3MS"), QStringLiteral("T3ME"),
           QStringLiteral("T4MS"), QStringLiteral("T4ME")};

// The whole line is compared, so FEOQ with other characters around it does not count.
bool isFeoq(QStringView line)
{
    return line.compare(QLatin1String("FEOQ"), Qt::CaseInsensitive) == 0;
}

} // namespace

void clsUnitParameters::GetDefaults(velumo::RecordSet &rs)
{
    // The count is taken with the cursor on the last record, so the loop needs the second
    // moveFirst to begin at the first one.
    rs.moveFirst();
    rs.moveLast();
    const int n = rs.recordCount();
    rs.moveFirst();
    for (int k = 0; k < n; ++k, rs.moveNext()) {
        const auto rowField = rs.integer(QStringLiteral("Row"));
        const auto nameField = rs.text(QStringLiteral("Name"));
        if (!rowField || !nameField || *rowField < 1 || *rowField > 32767)
            continue;
        const int r = int(*rowField);
        const QString name = *nameField;
        try {
            bvParams->SetEntryAt(r, 1, name);
            // The name points at column 2, so selecting a parameter by name lands on its entered
            // value and the other columns are reached along that row. Row 7 gives $B$7.
            bvParams->DefineName(name, QStringLiteral("$B$%1").arg(r));
        } catch (const velumo::WorkbookError &) {
        }
        AddParameter(name);
        // Each step is skipped when the book refuses it, as the old error trap did.
        const auto step = [](auto &&body) {
            try {
                body();
            } catch (const velumo::WorkbookError &) {
            }
        };
        const char *const kEntries[] = {"Value", "Min", "Max"};
        for (int c = 0; c < 3; ++c) {
            // c of 0, 1 and 2 goes to columns 2, 3 and 4. A field without text leaves its cell
            // alone.
            if (const auto field = rs.text(QLatin1String(kEntries[c])))
                step([&] { bvParams->SetEntryAt(r, c + 2, *field); });
        }
        if (const auto valid = rs.text(QStringLiteral("Valid")))
            step([&] { bvParams->SetFormulaAt(r, kValidColumn, *valid); });
        // Has to follow the loop above: it copies the value from column 2 as the book holds it,
        // which makes it the default in column 7.
        step([&] { bvParams->SetEntryAt(r, 7, bvParams->EntryAt(r, 2)); });
        if (const auto position = rs.text(QStringLiteral("QOMSPosition")))
            step([&] { bvParams->SetEntryAt(r, 6, *position); });
    }
    // Takes the parameter rows to be 2 to n + 1, with the summary in the row after them. For 22
    // records the formula covers $E$2:$E$23 and stands in $E$24.
    bvParams->SetEntryAt(n + 2, kValidColumn, QStringLiteral("=AND($E$2:$E$%1)").arg(n + 1));
    m_validCell = QStringLiteral("$E$%1").arg(n + 2);
}

// Reads the entry first, because SelectColumn then moves along the row to the validity column. For
// an unknown name or a book error the text is empty and fvalid keeps what the caller put in it, so
// callers should set it beforehand.
QString clsUnitParameters::ParamValue(bool &fvalid, const QString &sName) const
{
    try {
        if (!bvParams->TrySelectCell(sName))
            return {};
        const QString entry = bvParams->CellEntry();
        bvParams->SelectColumn(kValidColumn);
        fvalid = bvParams->CellValue();
        return entry;
    } catch (const velumo::WorkbookError &) {
        return {};
    }
}

void clsUnitParameters::setParamValue(bool &fvalid, const QString &sName, double vNewValue)
{
    // The unit rows hold entered text: a current entry that is no number is not overwritten.
    ParamCellStore::Store(*bvParams, vNewValue, kValidColumn, fvalid, m_dirty, [&] {
        // Leaves the parameter's cell selected; the CellEntry call below reads from that
        // selection.
        if (!ParamCellStore::SelectNamed(*bvParams, sName, fvalid))
            return false;
        const auto current = velumo::parseTypedNumber(bvParams->CellEntry(), bvParams->locale());
        if (!current) {
            fvalid = false;
            return false;
        }
        // Compared as numbers, so an entry that merely spells the same number differently counts
        // as no change.
        return *current != vNewValue;
    });
}

// Both limits are read before either is assigned, so a book error leaves the two outputs as they
// were. A limit that is not a whole 32-bit number leaves just its own output untouched. Callers
// therefore need to preset both.
bool clsUnitParameters::MinMax(const QString &sName, qint32 &nMin, qint32 &nMax) const
{
    try {
        if (!bvParams->TrySelectCell(sName))
            return true;
        const int row = bvParams->activeRow();
        const auto low = ParamNumbers::WholeIn(bvParams->NumberAt(row, 3), INT32_MIN, INT32_MAX);
        const auto high = ParamNumbers::WholeIn(bvParams->NumberAt(row, 4), INT32_MIN, INT32_MAX);
        if (low)
            nMin = qint32(*low);
        if (high)
            nMax = qint32(*high);
    } catch (const velumo::WorkbookError &) {
    }
    return true;
}

// An unknown name and a cell without a whole 16-bit number both give 0, which a caller cannot tell
// from a real offset of 0.
qint16 clsUnitParameters::QomsOffset(const QString &sName) const
{
    try {
        bvParams->SelectCell(sName);
        const auto whole = ParamNumbers::WholeIn(bvParams->NumberAt(bvParams->activeRow(), 6),
                                                 -32768, 32767);
        return whole ? qint16(*whole) : 0;
    } catch (const velumo::WorkbookError &) {
        return 0;
    }
}

// The summary cell decides; the named rows are searched only to tell the user where the trouble
// is. With Task2 and T3MS both invalid, Task2 is reported because it comes first. If the summary
// cell cannot be read, the search still runs and the result is false.
bool clsUnitParameters::Valid(QString &sTempName) const
{
    sTempName.clear();
    try {
        bvParams->SelectCell(m_validCell);
        if (bvParams->CellValue())
            return true;
    } catch (const velumo::WorkbookError &) {
    }
    const char *const kNamed[]
            = {"Task1", "Task2", "Task3", "Task4", "T3MS", "T3ME", "T4MS", "T4ME"};
    for (const char *name : kNamed) {
        try {
            bvParams->SelectCell(QLatin1String(name));
            bvParams->SelectColumn(kValidColumn);
            if (!bvParams->CellValue()) {
                sTempName = QLatin1String(name);
                return false;
            }
        } catch (const velumo::WorkbookError &) {
        }
    }
    return false;
}

// Takes just column 2, the entered values, into column 1 of the other book; limits, formulas and
// defaults stay behind.
void clsUnitParameters::copy(velumo::Workbook &bv) const
{
    bv.CopyRange(-1, 1, -1, 1, bvParams->BookHandle(), -1, 2, -1, 2);
}

// The reverse of copy. It writes the cells directly and not through setParamValue, so m_dirty is
// not set here.
void clsUnitParameters::paste(const velumo::Workbook &bv)
{
    bvParams->CopyRange(-1, 2, -1, 2, bv.BookHandle(), -1, 1, -1, 1);
}

void clsUnitParameters::AddParameter(const QString &sParameter)
{
    m_names.append(sParameter);
}

bool clsUnitParameters::isLQ5() const
{
    // Without an owning set the answer is false, and Up_Unit then leaves the LQ5 words unread.
    return clsMother && clsMother->MCType().startsWith(QLatin1String("LQ"));
}

// The validity flag is dropped on purpose of the caller's needs: a number outside its limits is
// still returned, while an unknown name or text that is no number gives no value.
std::optional<double> clsUnitParameters::number(const QString &name) const
{
    bool unused = false;
    return velumo::parseTypedNumber(ParamValue(unused, name), bvParams->locale());
}

// Nothing is written unless the value fits the field, so a failure never leaves a partial line. A
// value of 20 becomes 0014.
bool clsUnitParameters::writeWord(ParamFileWriter &file, const QString &name) const
{
    const auto value = number(name);
    const auto line = value ? ParamNumbers::HexField(*value, 4) : std::nullopt;
    if (!line)
        return false;
    file.WriteLine(*line);
    return true;
}

bool clsUnitParameters::encode(ParamFileWriter &file) const
{
    // decode gives its k-th line to entry k - 1 of the same array, which keeps writing and reading
    // in step.
    for (const QString &name : kUnitSection) {
        if (!writeWord(file, name))
            return false;
    }
    return true;
}

bool clsUnitParameters::encodeM(ParamFileWriter &file) const
{
    for (const QString &name : kMemorySection) {
        if (!writeWord(file, name))
            return false;
    }
    // These closing words belong to no parameter. decodeM stops after its eight names and leaves
    // them in the reader.
    file.WriteLine(QStringLiteral("0000"));
    file.WriteLine(QStringLiteral("0000"));
    return true;
}

// Text that yields no hex value leaves the parameter as it was. The valid flag of the store is not
// passed on, so a caller that cares has to ask ParamValue or Valid afterwards.
void clsUnitParameters::storeLine(const QString &name, QStringView text)
{
    // TBTU alone takes only a wholly hexadecimal word.
    const bool strict = name == QLatin1String("TBTU");
    const auto value = strict ? ParamNumbers::ReadHexStrict(text) : ParamNumbers::ReadHex(text);
    if (!value)
        return;
    bool unused = false;
    setParamValue(unused, name, *value);
}

// An empty line ends the section. Lines after the tenth store nothing but are still read, so a
// FEOQ or a section header among them is noticed. Values stored before a header line stay stored
// when the error is returned.
velumo::Result<void> clsUnitParameters::decode(ParamFileReader &file, bool &fFEOQEncountered)
{
    QStringView line = file.nextLine();
    for (int k = 1;; ++k) {
        if (line.startsWith(u'$'))
            return velumo::Error{kSectionHeaderError, velumo::LoadResString(1662)};
        if (line.isEmpty())
            return {};
        if (isFeoq(line))
            fFEOQEncountered = true;
        if (k <= 10)
            storeLine(kUnitSection[k - 1], line);
        line = file.nextLine();
    }
}

// Unlike in decode, an empty line does not end the section but uses up the turn of its name. When
// the file ends early, the remaining values keep what they had.
void clsUnitParameters::decodeM(ParamFileReader &file, bool &fFEOQEncountered)
{
    for (const QString &name : kMemorySection) {
        if (file.Eof())
            return;
        const QStringView line = file.nextLine();
        if (isFeoq(line))
            fFEOQEncountered = true;
        storeLine(name, line);
    }
}

// Positions count characters from 1, four to a word: NumAxis is 1 to 4 and T4ME, with k = 7, is 69
// to 72. Characters 25 to 40 are skipped on units other than LQ5, but the memory words start at 41
// either way.
void clsUnitParameters::Up_Unit(const QString &charsin)
{
    using ParamNumbers::Mid;
    const std::pair<const char *, int> kAlways[] = {{"NumAxis", 1}, {"NumTasks", 5}, {"Task1", 9},
                                                    {"Task2", 13},  {"Task3", 17},   {"Task4", 21}};
    for (const auto &[name, position] : kAlways)
        storeLine(QLatin1String(name), Mid(charsin, position, 4));
    if (isLQ5()) {
        // TBTU must stay in capitals here, because storeLine compares the name exactly when it
        // chooses the strict reading.
        const std::pair<const char *, int> kLq5[]
                = {{"OUT", 25}, {"MPGEnc", 29}, {"PAMode", 33}, {"TBTU", 37}};
        for (const auto &[name, position] : kLq5)
            storeLine(QLatin1String(name), Mid(charsin, position, 4));
    }
    for (int k = 0; k < 8; ++k)
        storeLine(kMemorySection[k], Mid(charsin, 41 + 4 * k, 4));
}
