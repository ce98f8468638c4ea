// Copy and paste of a program or a position table between units and jobs.
#include "project/TreeClass.h"

#include "core/ProgramValues.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"
#include "project/IncomingProgram.h"
#include "project/KeyedTree.h"
#include "project/ProjectWindows.h"
#include "project/TreeNodeKeys.h"
#include "scripts/clsScript.h"

namespace velumo {

using namespace TreeNodeKeys;

namespace {

// The end of a node's key tells its kind; case is ignored, so "pos" matches "POS".
bool endsWith(const QString &key, const char *code)
{
    return key.endsWith(QLatin1String(code), Qt::CaseInsensitive);
}

// The document the active window shows, when it is one of that kind.
IGCodeProgram *activeProgram()
{
    // The cast gives null when no window is active or it is of another kind, and callers then keep
    // the object they had.
    auto *form = dynamic_cast<GCodeProgramForm *>(shell().activeForm());
    return form ? form->gcpData() : nullptr;
}

std::shared_ptr<IPositionData> activePositions()
{
    auto *form = dynamic_cast<PositionsForm *>(shell().activeForm());
    return form ? form->pdData() : nullptr;
}

} // namespace

// Fills obCutOrCopied with a copy of the table or program behind the node. Keys of other kinds
// copy nothing.
void TreeClass::CopyMyNode(KeyedTree &Tree1, const QString &nNode)
{
    (void)Tree1;
    // Emptied first, so a copy that fails or is refused leaves nothing to paste, not the previous
    // item.
    obCutOrCopied = std::monostate{};
    if (endsWith(nNode, "POS")) {
        std::shared_ptr<IPositionData> table;
        if (!fExtractObjectType(table, nNode) || !table)
            return;
        if (table->IsMyFormShown()) {
            // The copy is what the window shows, edits not yet saved included.
            int handle = 0;
            std::shared_ptr<clsJobs> job;
            std::shared_ptr<MCClass> unit;
            // The window handle is kept by the table's owner, so the job or unit is looked up from
            // the same key.
            if (isJobBranchKey(nNode) && fExtractObjectType(job, nNode))
                handle = job->MyPositionsFormHandle;
            else if (fExtractObjectType(unit, nNode))
                handle = unit->MyPositionsFormHandle;
            // The window must come to the top first, because activePositions reads whichever
            // window is active.
            ProjectWindows::bringToTop(handle);
            if (auto shown = activePositions())
                table = shown;
            // If the window's contents can't be taken over, the copy is given up and obCutOrCopied
            // stays empty.
            if (!table->UpdateMyPositionClass())
                return;
        }
        if (auto copy = table->CopyMe())
            obCutOrCopied = copy;
    } else if (endsWith(nNode, "GCO")) {
        std::shared_ptr<IGCodeProgram> program;
        if (!fExtractObjectType(program, nNode))
            return;
        // A plain pointer will do: program holds the stored object until the method ends, and the
        // window's program replaces it only if found.
        IGCodeProgram *source = program.get();
        if (program->IsMyFormShown()) {
            ProjectWindows::bringToTop(program->MyGCodesFormHandle());
            if (IGCodeProgram *shown = activeProgram())
                source = shown;
            source->UpdateMyGCodeClass();
        }
        if (auto copy = source->CopyMe())
            obCutOrCopied = copy;
    }
}

// Only a unit or a job takes a paste. Past these checks exactly one of unit and job is set, and
// the choices below rest on that.
void TreeClass::PasteMyNode(KeyedTree &Tree1, const QString &nNode)
{
    std::shared_ptr<MCClass> unit;
    std::shared_ptr<clsJobs> job;
    if (endsWith(nNode, "MC")) {
        if (!fExtractObjectType(unit, nNode))
            return;
    } else if (endsWith(nNode, "JOB")) {
        if (!fExtractObjectType(job, nNode))
            return;
    } else {
        return;
    }

    if (const auto *copied = std::get_if<std::shared_ptr<IGCodeProgram>>(&obCutOrCopied)) {
        // A fresh copy is made for each paste, so the same item can be pasted again elsewhere
        // without two owners sharing it.
        const std::shared_ptr<IGCodeProgram> program = (*copied)->CopyMe();
        if (!program)
            return;
        KeyedCollection<IGCodeProgram> &programs = unit ? unit->colMCPrograms : job->colMCPrograms;
        // The model first: the program's number is read by its model's rules.
        program->setSMCType(unit ? unit->name() : jobProgramModel());
        // Declined ends the paste with the tree untouched. Added needs one new node; any other
        // outcome has the owner's program nodes reset.
        const IncomingProgram::Outcome outcome = IncomingProgram::place(programs, program);
        if (outcome == IncomingProgram::Outcome::Declined)
            return;
        if (outcome == IncomingProgram::Outcome::Added && unit)
            AddGCodeToTree(Tree1, *unit, *program);
        else if (outcome == IncomingProgram::Outcome::Added)
            AddGCodeToTree(Tree1, *job, *program);
        else if (unit)
            resetUnitProgramNodes(Tree1, *unit);
        else
            resetJobProgramNodes(Tree1, *job);
        // Comes last because the program's key is set while its node is drawn.
        Tree1.setSelectedKey(program->GCodeNodeKey);
    } else if (const auto *table = std::get_if<std::shared_ptr<IPositionData>>(&obCutOrCopied)) {
        const std::shared_ptr<IPositionData> present
                = unit ? unit->obMCPositionData() : job->obMCPositionData;
        if (present) {
            // Any answer but Yes keeps the table that is there.
            if (msgBox(LoadResString(1900), MsgButtons::YesNo, MsgIcon::Exclamation)
                != MsgAnswer::Yes)
                return;
            // The old table's window is closed and its node removed while the owner still holds
            // that table; the new one is put in afterwards.
            if (unit)
                unit->CloseMyPositionClass();
            else
                ProjectWindows::closeJobPositions(*job);
            Tree1.Remove(present->PosDataNodeKey);
        }
        const std::shared_ptr<IPositionData> pasted = (*table)->CopyMe();
        if (unit)
            unit->setObMCPositionData(pasted);
        else
            job->obMCPositionData = pasted;
        // The full SetTree removes the root and every open branch with it, so the expanded nodes
        // are noted before and restored after. It also gives the pasted table the key selected
        // below.
        FillPLCNodeExpandedArray(Tree1);
        SetTree(Tree1, 1);
        SetPLCExpandedNodes(Tree1);
        if (pasted)
            Tree1.setSelectedKey(pasted->PosDataNodeKey);
    } else {
        return;
    }
    if (unit)
        fReturnObjectToCollection(unit);
    else
        fReturnObjectToCollection(job);
    // Reached only after a paste went through; a declined one or an empty obCutOrCopied has
    // returned earlier.
    Trnx::values().bProjectChanged = true;
}

} // namespace velumo
