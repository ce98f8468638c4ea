// The Edit commands of the position editor, its one-level undo snapshot, and the editor
// windows the set opens on itself.
#include "positions/clsPosData.h"

#include "core/DocumentHost.h"
#include "platform/NumberRules.h"
#include "platform/Prompts.h"
#include "positions/PositionEditors.h"
#include "positions/PositionEntry.h"
#include "positions/PositionGrid.h"

#include <cmath>

namespace velumo {

namespace {
// Columns of the editor grid; its rows start at 1, so the row of an address is the address plus 1.
constexpr int ValueColumn = 1;
constexpr int LabelColumn = 2;

// Halves go away from zero: 1.23456 becomes 12345.6, then 12346, then 1.2346.
double roundedToFourDecimals(double value)
{
    return std::round(value * 10000.0) / 10000.0;
}
} // namespace

// Needs a grid, which the callers check. An empty cell and a cell showing 0 both give the number
// 0; hasValue tells them apart.
std::array<clsPosData::SnapshotEntry, clsPosData::Positions> clsPosData::readGridEntries() const
{
    std::array<SnapshotEntry, Positions> entries;
    for (int row = 1; row <= Positions; ++row) {
        const QString value = m_grid->cellText(row, ValueColumn);
        SnapshotEntry &entry = entries[row - 1];
        entry.hasValue = !value.isEmpty();
        entry.value = PositionValue::cellNumber(value);
        entry.label = m_grid->cellText(row, LabelColumn);
    }
    return entries;
}

// Until a snapshot exists, each address reads as no value and no label, from one constant table
// that all sets share. It is static because the caller gets a reference.
const clsPosData::Snapshot &clsPosData::snapshotTable() const
{
    static const Snapshot untaken{};
    return m_snapshot ? *m_snapshot : untaken;
}

// Replaces the snapshot before it, so there is one level of undo.
void clsPosData::CopyCurrent()
{
    if (m_grid)
        setSnapshot(readGridEntries());
}

void clsPosData::copy()
{
    if (!m_grid)
        return;
    m_grid->setForceTo(m_grid->focusedPane());
    m_grid->copySelection();
    m_grid->setForceTo(m_grid->focusedPane());
}

void clsPosData::paste()
{
    if (!m_grid)
        return;
    // The snapshot must come before the paste, or Undo would bring back the pasted cells.
    CopyCurrent();
    GridRange selection = m_grid->selection();
    // Row 2000 is the last one with an address (1999), so a selection reaching further is cut
    // there before the paste.
    if (selection.endRow > Positions) {
        selection.endRow = Positions;
        m_grid->setSelection(selection);
    }
    m_grid->pasteIntoSelection();
    // Must follow the paste directly: it finds the pasted rows by the selection the paste leaves
    // behind.
    ValidatePastedValues();
    m_grid->setForceTo(m_grid->focusedPane());
    m_grid->setUndoAvailable(true);
    // Set directly, this leaves the project flag alone; QuerySave raises that one when it takes
    // the grid into the set.
    m_dirty = true;
}

void clsPosData::ValidatePastedValues()
{
    const BusyCursor busy;
    // The grid selects the block it pasted, however many rows the clipboard filled: only those
    // rows are checked. The rows below keep their values, which may hold more decimals or digits
    // than a typed entry (an upload, a read file) and would otherwise be cut.
    QList<std::pair<int, int>> rows;
    for (const GridRange &range : m_grid->selectedRanges()) {
        // A block that starts in the label column holds no values and is left as pasted.
        if (range.startColumn == ValueColumn)
            rows.append({range.startRow, std::min(range.endRow, int(Positions))});
    }
    for (const auto &[first, last] : std::as_const(rows)) {
        for (int row = std::max(first, 1); row <= last; ++row) {
            // A text that is no number as the user writes one (another convention's decimal
            // point included) is not read as some other number: the cell is left empty.
            const std::optional<PositionEntry::ReadValue> read
                    = PositionEntry::readValue(m_grid->cellText(row, ValueColumn));
            m_grid->setCellText(row, ValueColumn,
                                read ? PositionEntry::cellTextOfEntry(
                                        PositionEntry::ValidPosition(read->cleaned))
                                     : QString());
        }
    }
}

// Unlike paste, this also takes the grid into the set at once.
void clsPosData::Clear()
{
    if (!m_grid)
        return;
    CopyCurrent();
    const GridRange selection = m_grid->selection();
    // The selection is clipped to rows 1 to 2000 and to the value and label columns, so cells
    // outside the table are not emptied.
    for (int row = std::max(selection.startRow, 1);
         row <= std::min(selection.endRow, int(Positions)); ++row) {
        for (int column = std::max(selection.startColumn, ValueColumn);
             column <= std::min(selection.endColumn, LabelColumn); ++column)
            m_grid->setCellText(row, column, QString());
    }
    m_grid->setUndoAvailable(true);
    UpdateMyPositionClass();
    // Comes after UpdateMyPositionClass, whose successful copy would lower the flag again.
    m_dirty = true;
}

void clsPosData::SelectAll()
{
    if (m_grid)
        m_grid->setSelection({1, ValueColumn, Positions, LabelColumn});
}

void clsPosData::Undo()
{
    if (!m_grid)
        return;
    // Read before the loop overwrites the cells: this becomes the snapshot for the next Undo.
    std::array<SnapshotEntry, Positions> shown = readGridEntries();
    for (int row = 1; row <= Positions; ++row) {
        const SnapshotEntry &entry = snapshotTable()[row - 1];
        // Values return as numbers written anew by CStr, not as the characters once typed;
        // hasValue keeps an empty cell from coming back as 0.
        m_grid->setCellText(row, ValueColumn,
                            entry.hasValue ? NumberRules::CStr(entry.value) : QString());
        m_grid->setCellText(row, LabelColumn, entry.label);
    }
    for (SnapshotEntry &entry : shown)
        entry.value = roundedToFourDecimals(entry.value);
    // Stored only after the loop, which still reads the old snapshot. The set's own texts stay as
    // they are until the grid is next copied.
    setSnapshot(std::move(shown));
    m_dirty = true;
}

bool clsPosData::NewFile()
{
    PositionEditors *editors = positionEditors();
    if (!editors || !editors->createEditor(*this))
        return false;
    QString caption;
    if (const auto node = documentHost().selectedTreeNode()) {
        const auto &[key, text] = *node;
        // Other nodes leave the caption empty. For a node text "A" and a title "B" it reads "A:
        // B".
        if (key.contains(QLatin1String("MC"))
            || (key.contains(QLatin1String("JOB")) && key.contains(QLatin1String("SB"))))
            caption = text.isEmpty() ? sTitle : text + QStringLiteral(": ") + sTitle;
    }
    // Taken once the editor exists and before it shows, so the snapshot holds what the window
    // opens with.
    CopyCurrent();
    editors->showEditor(*this, caption);
    return true;
}

bool clsPosData::ShowForm()
{
    PositionEditors *editors = positionEditors();
    if (!editors || !editors->createEditor(*this))
        return false;
    // Relies on createEditor having linked a grid to the set. hasValue is not consulted, so an
    // address without a value shows as 0, and the labels are emptied.
    for (int row = 1; row <= Positions; ++row) {
        m_grid->setCellText(row, ValueColumn, NumberRules::CStr(snapshotTable()[row - 1].value));
        m_grid->setCellText(row, LabelColumn, QString());
    }
    return true;
}

} // namespace velumo
