// Dragging nodes: programs and position tables onto units and jobs, units onto PLCs, with the
// drag icon and the automatic scrolling near the tree's edges.
#include "project/ui/TreeController.h"

#include "core/ProgramValues.h"
#include "model/UnitNumbers.h"
#include "platform/NumberRules.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "project/CurrentProgram.h"
#include "project/ProjectWindows.h"
#include "project/TreeClass.h"
#include "project/TreeNodeKeys.h"
#include "scripts/clsScript.h"

namespace velumo {

using namespace TreeNodeKeys;

namespace {

// The band at the top and bottom edge (in twips) where a drag scrolls the tree.
constexpr int autoscrollZone = 500;

// Parameter sets are left out on purpose of this test, and ArmNodeDrag relies on it, so they
// cannot be dragged.
bool isDocumentImage(int image)
{
    return image == ImgProgram || image == ImgPositions;
}

// What a unit of the model may be numbered within a PLC of the type: the count of numbers and
// whether the number 9 is refused.
struct NumberRange
{
    // Numbers run from 0 to count - 1, so a count of 16 allows 00 to 15.
    int count;
    bool nineRefused;
};

// The first matching rule wins, and an LQ model is decided before the PLC's type is looked at. An
// LQ model with MV481 in its name may use 0 to 91. Any other model on a T310KS may use 0 to 8, and
// on a T310KX 0 to 14 without 9.
NumberRange rangeFor(const QString &model, const QString &plcType)
{
    auto has = [](const QString &text, const char *part) {
        return text.contains(QLatin1String(part), Qt::CaseInsensitive);
    };
    const bool lq = model.startsWith(QLatin1String("LQ"), Qt::CaseInsensitive);
    // Must stand before the general LQ rule, which would otherwise answer 94 for this model too.
    if (lq && has(model, "MV481"))
        return {92, false};
    if (lq)
        return {94, false};
    if (has(plcType, "T310K-") || has(plcType, "T310KS"))
        return {9, false};
    for (const char *type : {"T310KX", "T310KC", "T310KE", "T310KG", "LQ5"}) {
        if (has(plcType, type))
            return {15, true};
    }
    return {16, false};
}

bool compatible(const QString &model, const QString &plcType)
{
    // Equal first two letters are enough, so T3 goes with T3 and LQ with LQ. Beyond that a T3 unit
    // may go onto an LQ PLC, but an LQ unit may not go onto a T3 PLC.
    if (model.left(2).compare(plcType.left(2), Qt::CaseInsensitive) == 0)
        return true;
    return model.startsWith(QLatin1String("T3"), Qt::CaseInsensitive)
           && plcType.startsWith(QLatin1String("LQ"), Qt::CaseInsensitive);
}

// Asks for another unit number; nothing when the user cancels or enters nothing.
std::optional<QString> askNumber(const QString &prompt)
{
    const std::optional<QString> answer = prompts().input(prompt, QStringLiteral("Velumo"), {});
    if (!answer || answer->isEmpty())
        return std::nullopt;
    return answer;
}

} // namespace

void TreeController::ArmNodeDrag(int x, int y)
{
    // Only remembers what may be dragged; the drag itself starts in BeginNodeDrag. nDragState goes
    // from 0 (none) to 1 (armed) and 2 (running).
    const QString key = m_view ? m_view->HitTest(x, y) : QString();
    const TreeNode *node = m_tree.node(key);
    if (!node || !(isDocumentImage(node->image) || isUnitImage(node->image)))
        return;
    const QString parent = m_tree.parentOf(key);
    // The moves compare the drop target with the parent, so a node without one is not armed.
    if (parent.isEmpty())
        return;
    m_dragNode = key;
    m_dragParent = parent;
    nDragState = 1;
}

void TreeController::BeginNodeDrag()
{
    // Only an armed drag may start. A repeated call while the drag is running finds state 2 and
    // does not begin it again.
    if (nDragState != 1)
        return;
    nDragState = 2;
    if (m_view)
        m_view->Drag(1);
}

void TreeController::EndNodeDrag()
{
    // The remembered keys are left as they are; nDragState alone tells whether a node drag is
    // under way.
    if (m_view)
        m_view->Drag(2);
    nDragState = 0;
}

void TreeController::DragOver(int x, int y)
{
    if (!m_view)
        return;
    const QString target = m_view->HitTest(x, y);
    // Over empty space nothing changes: a scroll that is running goes on and the icon stays.
    if (target.isEmpty())
        return;
    const int height = m_view->heightTwips();
    // In a tree 6000 twips high, y = 300 scrolls up, y = 5700 scrolls down and y = 3000 stops the
    // timer. In a tree lower than 1000 twips the two bands overlap, and the upper one wins because
    // it is tested first.
    if (y > 0 && y < autoscrollZone) {
        m_autoscrollDirection = -1;
    } else if (y > height - autoscrollZone && y < height) {
        m_autoscrollDirection = 1;
    } else {
        m_autoscroll->stop();
    }
    if ((y > 0 && y < autoscrollZone) || (y > height - autoscrollZone && y < height)) {
        // Starting an active QTimer begins its interval anew. Pointer moves that come faster than
        // every 200 ms would then keep it from ever firing.
        if (!m_autoscroll->isActive())
            m_autoscroll->start();
    }
    // The scrolling above does not depend on the drag state, but the icon below is meaningful only
    // for a node drag.
    if (nDragState == 0)
        return;
    const int dragged = m_tree.node(m_dragNode) ? m_tree.node(m_dragNode)->image : 0;
    const int over = m_tree.node(target)->image;
    bool allowed = false;
    // Units may go onto PLCs, and programs and position tables onto units or jobs. For a job the
    // picture alone is not enough; its key must contain codeJob() as well.
    if (isUnitImage(dragged))
        allowed = isPLCImage(over);
    else if (isDocumentImage(dragged))
        allowed = isUnitImage(over) || (over == ImgJobs && keyContains(target, codeJob()));
    m_view->setDragIcon(allowed ? ImgDropAllowed : ImgDropRefused);
}

void TreeController::DragLeftTree()
{
    // Outside the tree no further DragOver arrives that could stop the timer, so it would go on
    // scrolling.
    m_autoscroll->stop();
}

void TreeController::tmrTreeviewAutoscroll_Timer()
{
    // Each tick moves one line, which at 200 ms makes about five lines a second, in the direction
    // DragOver chose last.
    if (m_view)
        m_view->scrollOneLine(m_autoscrollDirection);
}

void TreeController::DragDrop(int x, int y)
{
    m_autoscroll->stop();
    // The drag ends before any check or move. The moves can open message boxes and prompts, which
    // must not appear while the tree still holds the pointer.
    if (m_view)
        m_view->Drag(2);
    nDragState = 0;
    const QString target = m_view ? m_view->HitTest(x, y) : QString();
    const TreeNode *over = m_tree.node(target);
    const TreeNode *dragged = m_tree.node(m_dragNode);
    if (!over || !dragged || !project())
        return;
    if (!isUnitImage(over->image) && !isPLCImage(over->image) && over->image != ImgJobs)
        return;
    // Nodes in the job branch have no owning PLC or unit to make current. For the others this step
    // is a precondition: moveUnit takes the dragged unit from obCurrentMC().
    if (!isJobBranchKey(m_dragNode) && !makeDraggedOwnersCurrent())
        return;
    if (isUnitImage(dragged->image))
        moveUnit(target);
    else if (dragged->image == ImgPositions)
        movePositions(target);
    else if (dragged->image == ImgProgram)
        moveProgram(target);
}

// Makes the PLC and then the unit that the dragged node belongs to the current ones. Each is
// exchanged only if it differs: the old object goes back to the model first, then the new one is
// looked up by the dragged key. It stops at the first step that fails, so the PLC may already be
// exchanged when the unit's step returns false.
bool TreeController::makeDraggedOwnersCurrent()
{
    TreeClass *open = project();
    std::shared_ptr<clsPLC> plc = obCurrentPLC();
    if (!fIsSameObject(plc->PLCNodeKey, m_dragNode)) {
        if (!open->fReturnObjectToCollection(plc))
            return false;
        std::shared_ptr<clsPLC> found;
        if (!open->fExtractObjectType(found, m_dragNode))
            return false;
        setObCurrentPLC(found);
    }
    std::shared_ptr<MCClass> unit = obCurrentMC();
    if (!fIsSameObject(unit->MCNodeKey, m_dragNode)) {
        if (!open->fReturnObjectToCollection(unit))
            return false;
        std::shared_ptr<MCClass> found;
        if (!open->fExtractObjectType(found, m_dragNode))
            return false;
        setObCurrentMC(found);
    }
    return true;
}

void TreeController::refreshAfterMove(const QString &selectKey)
{
    TreeClass *open = project();
    // The order matters. The expanded state is taken before SetTree and put back after it,
    // captions are written onto the nodes that then exist, and the selection is set before
    // ApplySelectedNode, which reads it.
    open->FillPLCNodeExpandedArray(m_tree);
    open->SetTree(m_tree, 1);
    open->SetPLCExpandedNodes(m_tree);
    Trnx::values().bProjectChanged = true;
    SetTreeCaptions(m_host.bottomTab());
    m_tree.setSelectedKey(selectKey);
    ApplySelectedNode();
}

void TreeController::movePositions(const QString &target)
{
    TreeClass *open = project();
    const TreeNode *over = m_tree.node(target);
    // Dropping a table on the owner it already has is ignored.
    if (!(isUnitImage(over->image) || over->image == ImgJobs) || target == m_dragParent)
        return;
    // After the checks below exactly one source and one target pointer is set, either the job or
    // the unit. The rest of the method tests the job pointer and otherwise uses the unit without a
    // check.
    std::shared_ptr<clsJobs> sourceJob, targetJob;
    std::shared_ptr<MCClass> sourceUnit, targetUnit;
    if (keyContains(m_dragParent, codeJob())) {
        if (!open->fExtractObjectType(sourceJob, m_dragNode))
            return;
    } else if (!keyContains(m_dragParent, codeMC())
               || !open->fExtractObjectType(sourceUnit, m_dragNode)) {
        return;
    }
    if (keyContains(target, codeJob())) {
        if (!open->fExtractObjectType(targetJob, target))
            return;
    } else if (!keyContains(target, codeMC()) || !open->fExtractObjectType(targetUnit, target)) {
        return;
    }
    const std::shared_ptr<IPositionData> present
            = targetJob ? targetJob->obMCPositionData : targetUnit->obMCPositionData();
    // An owner holds one position table, so the one already there is replaced, but only after a
    // Yes. Until then nothing has changed.
    if (present) {
        if (msgBox(LoadResString(1900), MsgButtons::YesNo, MsgIcon::Exclamation) != MsgAnswer::Yes)
            return;
        if (targetUnit)
            targetUnit->CloseMyPositionClass();
        else
            ProjectWindows::closeJobPositions(*targetJob);
        m_tree.Remove(present->PosDataNodeKey);
    }
    // Table and window handle are read before either owner is changed, since the assignments below
    // overwrite the target's and empty the source's.
    const std::shared_ptr<IPositionData> moving
            = sourceJob ? sourceJob->obMCPositionData : sourceUnit->obMCPositionData();
    const int handle
            = sourceJob ? sourceJob->MyPositionsFormHandle : sourceUnit->MyPositionsFormHandle;
    if (moving)
        m_tree.Remove(moving->PosDataNodeKey);
    // An open window follows its table.
    if (targetJob) {
        targetJob->obMCPositionData = moving;
        targetJob->MyPositionsFormHandle = handle;
        targetJob->UpdateMyPositionsForm();
    } else {
        targetUnit->setObMCPositionData(moving);
        targetUnit->MyPositionsFormHandle = handle;
        targetUnit->UpdateMyPositionsForm();
    }
    // The target already shares the table at this point, so letting go of it here does not destroy
    // it.
    if (sourceJob)
        sourceJob->obMCPositionData.reset();
    else
        sourceUnit->setObMCPositionData(nullptr);
    // Both owners go back to the model, the target first, before refreshAfterMove sets up the tree
    // again.
    if (targetJob ? !open->fReturnObjectToCollection(targetJob)
                  : !open->fReturnObjectToCollection(targetUnit))
        return;
    if (sourceJob ? !open->fReturnObjectToCollection(sourceJob)
                  : !open->fReturnObjectToCollection(sourceUnit))
        return;
    refreshAfterMove(target);
}

void TreeController::moveProgram(const QString &target)
{
    TreeClass *open = project();
    const TreeNode *over = m_tree.node(target);
    // A key with JBS in it is refused even when the node has the ImgJobs picture.
    if (!(isUnitImage(over->image) || over->image == ImgJobs) || target == m_dragParent
        || keyContains(target, QStringLiteral("JBS")))
        return;
    std::shared_ptr<IGCodeProgram> current = obCurrentProgram();
    // The current program may be the very one being dragged, so it goes back to the model before
    // the dragged one is looked up.
    if (!open->fReturnObjectToCollection(current))
        return;
    setObCurrentProgram(nullptr);
    // The program object itself moves, so an open editor window keeps editing it.
    std::shared_ptr<IGCodeProgram> program;
    if (!open->fExtractObjectType(program, m_dragNode))
        return;

    // This points into a collection that belongs to sourceJob or sourceUnit. Both are declared at
    // this level so that the owner outlives the pointer's use.
    KeyedCollection<IGCodeProgram> *source = nullptr;
    std::shared_ptr<clsJobs> sourceJob;
    std::shared_ptr<MCClass> sourceUnit;
    if (keyContains(m_dragParent, codeJob())) {
        if (!open->fExtractObjectType(sourceJob, m_dragParent))
            return;
        source = &sourceJob->colMCPrograms;
    } else {
        if (!open->fExtractObjectType(sourceUnit, m_dragParent))
            return;
        source = &sourceUnit->colMCPrograms;
    }
    // The collection is keyed by the program's id as text, so the removal has to come before
    // setGCodeProgramId gives the program a new id.
    source->Remove(QString::number(program->GCodeProgramId()));
    if (sourceJob) {
        sourceJob->ReOrganiseGCodeCollection();
        if (!open->fReturnObjectToCollection(sourceJob))
            return;
    } else {
        sourceUnit->ReOrganiseGCodeCollection();
        if (!open->fReturnObjectToCollection(sourceUnit))
            return;
    }

    std::shared_ptr<clsJobs> targetJob;
    std::shared_ptr<MCClass> targetUnit;
    if (keyContains(target, codeJob())) {
        if (!open->fExtractObjectType(targetJob, target))
            return;
    } else if (!keyContains(target, codeMC()) || !open->fExtractObjectType(targetUnit, target)) {
        return;
    }
    KeyedCollection<IGCodeProgram> &programs
            = targetJob ? targetJob->colMCPrograms : targetUnit->colMCPrograms;
    // The program goes to the end: in a unit with three programs it gets id 4 and the key "4".
    // This relies on the ids running from 1 to Count() without gaps.
    program->setGCodeProgramId(programs.Count() + 1);
    // Only a unit has a model to pass on; in a job the program keeps the type it had.
    if (targetUnit)
        program->setSMCType(tagValue(targetUnit->MCName));
    programs.Add(program, QString::number(program->GCodeProgramId()));

    open->FillPLCNodeExpandedArray(m_tree);
    open->SetTree(m_tree, 1);
    open->SetPLCExpandedNodes(m_tree);
    // Read after the tree is set up again and kept in a string of its own, because it is needed
    // after the program has been handed back.
    const QString movedKey = program->GCodeNodeKey;
    program->ResetCaptions();
    if (!open->fReturnObjectToCollection(program))
        return;
    if (targetJob ? !open->fReturnObjectToCollection(targetJob)
                  : !open->fReturnObjectToCollection(targetUnit))
        return;
    Trnx::values().bProjectChanged = true;
    SetTreeCaptions(m_host.bottomTab());
    m_tree.setSelectedKey(movedKey);
    std::shared_ptr<IGCodeProgram> moved;
    // Makes the moved program current before the node is applied. If the lookup fails,
    // applyProgram tries again through makeCurrent.
    if (open->fExtractObjectType(moved, movedKey))
        setObCurrentProgram(moved);
    ApplySelectedNode();
}

void TreeController::moveUnit(const QString &target)
{
    TreeClass *open = project();
    if (!isPLCImage(m_tree.node(target)->image) || target == m_dragParent)
        return;
    // Noted now because the node is taken out of the tree further down; it is put back on the new
    // node at the end.
    const bool wasExpanded = m_tree.node(m_dragNode)->expanded;
    const std::shared_ptr<MCClass> unit = obCurrentMC();
    std::shared_ptr<clsPLC> targetPLC;
    if (!open->fExtractObjectType(targetPLC, tagOf(target).value_or(target)))
        return;

    const QString model = unit->name();
    const QString plcType = tagValue(targetPLC->PLCname);
    if (!compatible(model, plcType)) {
        msgBox(LoadResString(1944), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    const NumberRange range = rangeFor(model, plcType);
    const QString sourceType = tagValue(obCurrentPLC()->PLCname);
    const bool spanChecked = sourceType.startsWith(QLatin1String("LQ5"), Qt::CaseInsensitive)
                             || sourceType.startsWith(QLatin1String("T3"), Qt::CaseInsensitive);
    // The text names the highest number allowed: a count of 16 shows 15, and a count of 9 shows
    // 08.
    const QString outOfRange = model + QLatin1Char(' ') + LoadResString(1758)
                               + NumberRules::Format(range.count - 1, QStringLiteral("00"))
                               + QStringLiteral(". ") + LoadResString(1926);
    QString entered = tagValue(unit->MCUnitNumber);
    // Starts with the number the unit already has, so the user is asked only if it does not fit
    // the new PLC. Every answer goes through all the checks again, and the loop ends with an
    // accepted number or a cancel.
    while (true) {
        const std::optional<double> value
                = NumberRules::IsNumeric(entered) ? NumberRules::ToDouble(entered) : std::nullopt;
        std::optional<QString> again;
        // The range is tested on the value before it is made a whole number. With a count of 16,
        // "16" is refused because it is above 15, and text that is not a number is refused too.
        if (!value || *value > range.count - 1 || *value < 0) {
            again = askNumber(outOfRange);
        } else {
            const int number = NumberRules::CLng(*value).value_or(-1);
            const QString twoDigits = NumberRules::Format(number, QStringLiteral("00"));
            const int newId = targetPLC->colMCunit.Count() + 1;
            if (number == 9 && range.nineRefused) {
                again = askNumber(LoadResString(1926));
            } else if (!fCheckUniqueMCUnitNumber(twoDigits, newId, *targetPLC)) {
                again = askNumber(LoadResString(1945));
            } else if (spanChecked
                       && !bUnitNumbersFree(*targetPLC, *unit, number, range.count, true)) {
                again = askNumber(LoadResString(1926));
            } else {
                // The first change to the unit. A number such as 5 is stored as "McUn05".
                unit->MCUnitNumber = QStringLiteral("McUn") + twoDigits;
                break;
            }
        }
        if (!again)
            return; // cancelled: nothing has changed
        entered = *again;
    }

    m_tree.setSelectedKey(m_dragNode);
    open->TrimTree(m_tree, m_dragNode, false);
    // A unit the removal kept (the suite's target) must not be added a second time.
    if (!open->TreeChanged)
        return;
    open->SetTree(m_tree, 1);
    open->SetPLCExpandedNodes(m_tree);
    // Numbered after the units already there: on a PLC with two units it becomes 3 and is stored
    // under "3". SetTree ran before this, so AddMCToTree adds the unit's node on its own.
    unit->MCid = targetPLC->colMCunit.Count() + 1;
    targetPLC->colMCunit.Add(unit, QString::number(unit->MCid));
    open->AddMCToTree(m_tree, *unit, *targetPLC);
    unit->UpdateObjectsForms();
    if (!open->fReturnObjectToCollection(targetPLC))
        return;
    m_tree.setExpanded(unit->MCNodeKey, wasExpanded);
    // A copy is handed over, which lets unit itself stay const.
    std::shared_ptr<MCClass> back = unit;
    if (!open->fReturnObjectToCollection(back))
        return;
    Trnx::values().bProjectChanged = true;
    SetTreeCaptions(m_host.bottomTab());
    // The target PLC is selected, not the moved unit, so ApplySelectedNode ends up in applyPLC.
    m_tree.setSelectedKey(target);
    ApplySelectedNode();
}

} // namespace velumo
