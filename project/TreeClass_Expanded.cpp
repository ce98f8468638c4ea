// Which nodes are expanded, kept across a rebuild of the tree.
#include "project/TreeClass.h"

#include "project/KeyedTree.h"
#include "scripts/clsScript.h"

namespace velumo {

namespace {

using NodeState = clsPLC::NodeState;

clsScript::NodeState stateOf(const KeyedTree &tree, const QString &key)
{
    // A key for which the tree has no state counts as collapsed.
    return {false, tree.expanded(key).value_or(false)};
}

// Entry 0 is the script node, entry 1 the node above the jobs, and the jobs follow from entry 2 in
// their order. restoreScriptRecord relies on this layout.
void fillScriptRecord(clsScript &script, const KeyedTree &tree)
{
    script.fJobNodeExpanded.clear();
    script.fJobNodeExpanded.push_back(stateOf(tree, script.ScriptNode));
    script.fJobNodeExpanded.push_back(stateOf(tree, script.JobSNode));
    for (const auto &job : script.colJobs) {
        // The selected job is recorded as deleted, without its state, so that the entries behind
        // it still find their jobs once it has gone.
        if (tree.SelectedKey() == job->jobnode)
            script.fJobNodeExpanded.push_back({true, false});
        else
            script.fJobNodeExpanded.push_back(stateOf(tree, job->jobnode));
    }
}

void restoreScriptRecord(clsScript &script, KeyedTree &tree)
{
    const auto &record = script.fJobNodeExpanded;
    if (record.size() > 0)
        tree.setExpanded(script.ScriptNode, record[0].expanded);
    if (record.size() > 1)
        tree.setExpanded(script.JobSNode, record[1].expanded);
    size_t k = 2;
    for (const auto &job : script.colJobs) {
        // A job beyond the end of the record has no known state and is shown expanded.
        if (k >= record.size()) {
            tree.setExpanded(job->jobnode, true);
            ++k;
            continue;
        }
        // With jobs A, B, C and B selected, entry 3 is the marker. After B has gone, A takes entry
        // 2, and C meets the marker and takes entry 4.
        if (record[k].deleted) {
            ++k;
            if (k >= record.size()) {
                tree.setExpanded(job->jobnode, true);
                break;
            }
        }
        tree.setExpanded(job->jobnode, record[k].expanded);
        ++k;
    }
    script.fJobNodeExpanded.clear();
}

} // namespace

void TreeClass::FillPLCNodeExpandedArray(const KeyedTree &Tree1)
{
    const QString selected = Tree1.SelectedKey();
    // Index 0 is a filler, so the PLC entries count from 1.
    fPLCNodeExpanded.assign(1, NodeState{});
    for (const auto &plc : m_colPLCs) {
        if (plc->PLCNodeKey.isEmpty())
            continue;
        // A marked PLC keeps its place in the record but its units are not recorded anew.
        if (selected.isEmpty() || selected == plc->PLCNodeKey) {
            fPLCNodeExpanded.push_back({true, false});
            continue;
        }
        fPLCNodeExpanded.push_back({false, Tree1.expanded(plc->PLCNodeKey).value_or(false)});
        plc->fMCNodeExpanded.assign(1, NodeState{});
        plc->FillMcNodeExpandedArray();
    }
    if (m_script)
        fillScriptRecord(*m_script, Tree1);
}

void TreeClass::SetPLCExpandedNodes(KeyedTree &Tree1)
{
    Tree1.setExpanded(Tree1.firstKey(), true);
    // The filler must be present: on an empty record this unsigned subtraction would wrap round to
    // a huge number.
    const size_t n = fPLCNodeExpanded.size() - 1;
    size_t k = 1;
    for (const auto &plc : m_colPLCs) {
        if (k > n) {
            Tree1.setExpanded(plc->PLCNodeKey, true);
        } else {
            // The marker belongs to a PLC no longer in the list, so the PLC at hand takes the next
            // entry. If the marker was the last entry, the loop ends.
            if (fPLCNodeExpanded[k].deleted) {
                ++k;
                if (k > n)
                    break;
            }
            Tree1.setExpanded(plc->PLCNodeKey, fPLCNodeExpanded[k].expanded);
        }
        plc->SetMCExpandedNodes();
        ++k;
    }
    if (m_script)
        restoreScriptRecord(*m_script, Tree1);
    // Only the filler stays, so the states are used once; another call without a new fill expands
    // every PLC.
    fPLCNodeExpanded.assign(1, NodeState{});
}

} // namespace velumo
