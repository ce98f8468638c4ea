/*
 * Looks after a PLC's units as a group: renumbering them, closing their windows, and carrying
 * their expanded state in the tree across a change. FillMcNodeExpandedArray records that state by
 * position and SetMCExpandedNodes replays it, so the first must run before the second and the unit
 * order must not change between them. The current PLC is kept in a shared slot at the end.
 */
#include "model/clsPLC.h"

#include "model/ProjectTreeNodes.h"

namespace velumo {

clsPLC::~clsPLC()
{
    // Units leave first-first; each unit nothing else holds ends here.
    while (!colMCunit.empty())
        colMCunit.Remove(colMCunit.keyAt(0));
}

void clsPLC::ReOrganiseMCCollection()
{
    if (colMCunit.empty())
        return;
    // Ids and keys restart at 1 in collection order, so units 2, 5 and 7 become 1, 2 and 3. The
    // new collection is filled separately because the old one is still being walked.
    KeyedCollection<MCClass> renumbered;
    int id = 0;
    for (const auto &unit : colMCunit) {
        unit->MCid = ++id;
        renumbered.Add(unit, QString::number(id));
    }
    colMCunit = std::move(renumbered);
}

void clsPLC::CLoseObjectsForms()
{
    for (const auto &unit : colMCunit) {
        if (const auto positions = unit->obMCPositionData();
            positions && positions->IsMyFormShown())
            unit->CloseMyPositionClass();
        for (const auto &program : unit->colMCPrograms) {
            if (program->IsMyFormShown())
                program->CloseMyForm();
        }
    }
}

bool clsPLC::FillMcNodeExpandedArray()
{
    const ProjectTreeNodes &tree = treeNodes();
    // Entries count from 1, so element 0 stays unused.
    size_t i = 1;
    for (const auto &unit : colMCunit) {
        fMCNodeExpanded.resize(i + 1);
        NodeState &entry = fMCNodeExpanded[i];
        if (tree.selectedKey() == unit->MCNodeKey) {
            // The selected unit is marked as the deleted one, and its expanded state is not
            // recorded.
            entry = NodeState{true, false};
        } else {
            const std::optional<bool> expanded = tree.expanded(unit->MCNodeKey);
            if (!expanded)
                return false;
            entry = NodeState{false, *expanded};
        }
        ++i;
    }
    return true;
}

bool clsPLC::SetMCExpandedNodes()
{
    ProjectTreeNodes &tree = treeNodes();
    const size_t n = fMCNodeExpanded.size() - 1;
    size_t i = 1;
    for (const auto &unit : colMCunit) {
        if (i > n) {
            // Units past the recorded entries have no saved state and are opened.
            if (!tree.setExpanded(unit->MCNodeKey, true))
                return false;
            continue;
        }
        // Skips the entry that no longer has a unit: with entries 1, 2 (deleted) and 3, the two
        // remaining units take 1 and 3. One skip is enough, since only the selected node is
        // marked.
        if (fMCNodeExpanded[i].deleted) {
            ++i;
            if (i > n)
                break;
        }
        if (!tree.setExpanded(unit->MCNodeKey, fMCNodeExpanded[i].expanded))
            return false;
        ++i;
    }
    return true;
}

QString clsPLC::modelText() const
{
    // Drops the four-character tag and anything from the first bracket on.
    const QString name = PLCname.mid(4);
    const qsizetype bracket = name.indexOf(QLatin1Char('('));
    return bracket < 0 ? name : name.left(bracket);
}

namespace {
std::shared_ptr<clsPLC> &currentPLCSlot()
{
    static std::shared_ptr<clsPLC> plc;
    return plc;
}
} // namespace

std::shared_ptr<clsPLC> obCurrentPLC()
{
    std::shared_ptr<clsPLC> &slot = currentPLCSlot();
    // Created on first use, and again after the slot was set to null, so callers always get a PLC.
    if (!slot)
        slot = std::make_shared<clsPLC>();
    return slot;
}

void setObCurrentPLC(std::shared_ptr<clsPLC> plc)
{
    currentPLCSlot() = std::move(plc);
}

} // namespace velumo
