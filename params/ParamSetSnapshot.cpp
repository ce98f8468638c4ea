#include "params/ParamSetSnapshot.h"

#include "params/clsMachineParameters.h"
#include "params/clsParameters.h"
#include "platform/workbook/Workbook.h"

namespace {

// The column a user's entry lives in: the value column of the unit book, the entry column of
// an axis book (its value column is a formula over it).
constexpr int kUnitValueColumn = 2;
constexpr int kAxisEntryColumn = 9;

std::unique_ptr<velumo::Workbook> copyColumn(const velumo::Workbook *book, int col)
{
    if (!book)
        return nullptr;
    auto copy = std::make_unique<velumo::Workbook>(book->locale());
    if (book->maxRow() > 0)
        copy->CopyRange(1, col, book->maxRow(), col, book->BookHandle(), 1, col, book->maxRow(),
                        col);
    return copy;
}

void putColumnBack(velumo::Workbook *book, const velumo::Workbook *copy, int col)
{
    if (!book || !copy || book->maxRow() <= 0)
        return;
    book->CopyRange(1, col, book->maxRow(), col, copy->BookHandle(), 1, col, book->maxRow(), col);
}

} // namespace

ParamSetSnapshot::ParamSetSnapshot(clsParameters &set)
    : m_set(set)
    , m_title(set.Title())
    , m_caption(set.Caption())
    , m_description(set.Description())
    , m_currentAxis(set.CurrentAxis())
    , m_dirty(set.Dirty())
{
    m_unit = copyColumn(set.UnitBook(), kUnitValueColumn);
    for (int a = 0; a < clsParameters::kAxes; ++a) {
        m_axes[a] = copyColumn(set.AxisBook(a), kAxisEntryColumn);
        if (const clsMachineParameters *machine = set.MachineGroup(a))
            m_kept[a] = {machine->ABSEncValue(), machine->AbsSoftReset()};
    }
}

ParamSetSnapshot::~ParamSetSnapshot() = default;

void ParamSetSnapshot::restore()
{
    putColumnBack(m_set.UnitBook(), m_unit.get(), kUnitValueColumn);
    for (int a = 0; a < clsParameters::kAxes; ++a) {
        putColumnBack(m_set.AxisBook(a), m_axes[a].get(), kAxisEntryColumn);
        if (clsMachineParameters *machine = m_set.MachineGroup(a))
            machine->restoreAbsValues(m_kept[a].first, m_kept[a].second);
    }
    m_set.DefaultName(m_title);
    m_set.setCaption(m_caption);
    m_set.setDescription(m_description);
    m_set.setCurrentAxis(m_currentAxis);
    m_set.SetUpMSU_DU();
    m_set.setDirty(false);
    if (m_dirty)
        m_set.setDirty(true);
}
