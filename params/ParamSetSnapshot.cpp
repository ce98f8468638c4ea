/*
 * Keeps a copy of a parameter set's state and puts it back on request. The constructor takes the
 * texts, the current axis, the changed state and clones of the books; restore writes them back in
 * an order where the books come first. It holds the set by reference, so the set must outlive the
 * snapshot.
 */
#include "params/ParamSetSnapshot.h"

#include "params/clsMachineParameters.h"
#include "params/clsParameters.h"
#include "platform/workbook/Workbook.h"

namespace {

// Does nothing when either book is missing, so a set without some of its books can be kept and
// restored.
void putBack(velumo::Workbook *book, const velumo::Workbook *kept)
{
    if (book && kept)
        book->takeContentsOf(*kept);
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
    // Clones share the books' contents until the load writes them, so taking them costs nothing
    // and putting them back needs no recalculation.
    if (const velumo::Workbook *unit = set.UnitBook())
        m_unit = unit->clone();
    // The arrays hold four entries, so kAxes must not exceed four.
    for (int a = 0; a < clsParameters::kAxes; ++a) {
        if (const velumo::Workbook *axis = set.AxisBook(a))
            m_axes[a] = axis->clone();
        if (const clsMachineParameters *machine = set.MachineGroup(a))
            m_kept[a] = {machine->ABSEncValue(), machine->AbsSoftReset()};
    }
}

ParamSetSnapshot::~ParamSetSnapshot() = default;

void ParamSetSnapshot::restore()
{
    putBack(m_set.UnitBook(), m_unit.get());
    for (int a = 0; a < clsParameters::kAxes; ++a) {
        putBack(m_set.AxisBook(a), m_axes[a].get());
        if (clsMachineParameters *machine = m_set.MachineGroup(a))
            machine->restoreAbsValues(m_kept[a].first, m_kept[a].second);
    }
    m_set.DefaultName(m_title);
    m_set.setCaption(m_caption);
    m_set.setDescription(m_description);
    m_set.setCurrentAxis(m_currentAxis);
    // Called once the books and the current axis are back, so that it works on the restored state.
    m_set.SetUpMSU_DU();
    // Comes last, so that nothing the calls above do to the changed state remains.
    m_set.setDirty(false);
    if (m_dirty)
        m_set.setDirty(true);
}
