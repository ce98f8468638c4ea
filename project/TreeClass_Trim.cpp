// Removing a node with the object behind it, and numbering the PLCs again afterwards.
#include "project/TreeClass.h"

#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"
#include "project/CurrentProgram.h"
#include "project/KeyedTree.h"
#include "project/ProjectWindows.h"
#include "project/TreeNodeKeys.h"
#include "scripts/clsScript.h"

namespace velumo {

using namespace TreeNodeKeys;

namespace {

// Surrounding blanks are ignored, so " 3 " matches 3. Empty or non-numeric text matches no id, not
// even 0.
bool numberIs(const QString &text, int id)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value == id;
}

// Lets the current program go when it belongs to what is being removed. The local pointer keeps it
// alive while its window closes, and the current program is cleared only after that.
void releaseCurrentProgramIf(bool belongs, bool close)
{
    const auto program = obCurrentProgram();
    if (!program || !belongs)
        return;
    if (close)
        ProjectWindows::closeProgram(*program);
    setObCurrentProgram(nullptr);
}

void warnNotDeleted()
{
    msgBox(LoadResString(918), MsgButtons::Ok, MsgIcon::Exclamation);
}

} // namespace

// Picks the removal by the node's image, and by the key where units and jobs share an image.
// TreeChanged starts false and turns true only once a node has been removed, so the caller can
// tell a refusal from a removal.
void TreeClass::TrimTree(KeyedTree &Tree1, const QString &DelNode, bool fCloseForms)
{
    TreeChanged = false;
    FillPLCNodeExpandedArray(Tree1);
    const TreeNode *node = Tree1.node(DelNode);
    if (!node)
        return;
    // Copied now because the node itself is gone once one of the methods below has removed it.
    const int image = node->image;
    const bool ofJob = isJobBranchKey(DelNode);
    // The order matters for ImgPositions: a unit's positions are caught by the third test, so the
    // later one sees only those of a job.
    if (isPLCImage(image))
        trimPLC(Tree1, DelNode, fCloseForms);
    else if (isUnitImage(image))
        trimUnit(Tree1, DelNode, fCloseForms);
    else if (image == ImgParams || (image == ImgPositions && !ofJob))
        trimUnitDocument(Tree1, DelNode, fCloseForms, image);
    else if (image == ImgProgram)
        ofJob ? trimJobProgram(Tree1, DelNode, fCloseForms)
              : trimUnitProgram(Tree1, DelNode, fCloseForms);
    else if (image == ImgPositions)
        trimJobPositions(Tree1, DelNode, fCloseForms);
    else if (isScriptImage(image))
        trimScript(Tree1, DelNode, fCloseForms);
    else if (image == ImgJobs && keyContains(DelNode, codeJob()))
        trimJob(Tree1, DelNode, fCloseForms);
    // The root, the interval and the jobs folder are never removed.
}

// The PLC removed is the node's own, whatever is current: after an application that stopped
// early the current PLC can be another one, and removing that would lose the wrong PLC.
void TreeClass::trimPLC(KeyedTree &Tree1, const QString &key, bool close)
{
    std::shared_ptr<clsPLC> plc;
    if (!fExtractObjectType(plc, key))
        return;
    shell().processEvents();
    // The collection is keyed by PLCid as text, so the id has to match the key here. The local
    // pointer keeps the PLC alive for the window closing below. Its row in PLCCorvane and the ids
    // of the other PLCs stay until ReOrganisePLCCollection runs.
    m_colPLCs.Remove(QString::number(plc->PLCid));
    if (const auto program = obCurrentProgram())
        releaseCurrentProgramIf(numberIs(program->MyPLCNumber, plc->PLCid), close);
    // The current unit is matched by its PLC number, so any unit of the removed PLC is let go, not
    // one particular unit.
    const auto unit = obCurrentMC();
    if (numberIs(unit->MCsPLCnumber, plc->PLCid)) {
        if (close)
            unit->CLoseObjectsForms();
        clearObCurrentMC();
    }
    if (close)
        plc->CLoseObjectsForms();
    Tree1.Remove(key);
    TreeChanged = true;
}

void TreeClass::trimUnit(KeyedTree &Tree1, const QString &key, bool close)
{
    std::shared_ptr<clsPLC> plc;
    std::shared_ptr<MCClass> unit;
    if (!fExtractObjectType(plc, key) || !fExtractObjectType(unit, key))
        return;
    // The target unit cannot be deleted while the suite is linked. The refusal is silent, and
    // TreeChanged stays false.
    if (unit->bHalvon && shell().suiteLinked())
        return;
    shell().processEvents();
    if (close)
        unit->CLoseObjectsForms();
    // Removed under its old MCid before the remaining units are reorganised; afterwards that key
    // could belong to another unit.
    plc->colMCunit.Remove(QString::number(unit->MCid));
    Tree1.Remove(key);
    TreeChanged = true;
    plc->ReOrganiseMCCollection();
    if (const auto program = obCurrentProgram())
        releaseCurrentProgramIf(numberIs(program->MyMCNumber, unit->MCid), close);
    if (isCurrentMC(unit.get()))
        clearObCurrentMC();
}

// Removes a unit's parameters or positions but keeps the unit. Closing comes before the document
// is released, since the unit closes the window through the document it still holds.
void TreeClass::trimUnitDocument(KeyedTree &Tree1, const QString &key, bool close, int image)
{
    std::shared_ptr<MCClass> unit;
    if (!fExtractObjectType(unit, key))
        return;
    shell().processEvents();
    if (image == ImgParams && unit->obMCParameter()) {
        if (close)
            unit->CloseMyParameterClass();
        unit->setObMCParameter(nullptr);
    } else if (image == ImgPositions && unit->obMCPositionData()) {
        if (close)
            unit->CloseMyPositionClass();
        unit->setObMCPositionData(nullptr);
    }
    // The unit goes back to its place; as the current unit it is then let go.
    std::shared_ptr<MCClass> back = unit;
    // Handed over through a copy, so that unit still names the object for the check below whatever
    // the call does with its argument.
    if (!fReturnObjectToCollection(back))
        warnNotDeleted();
    else if (isCurrentMC(unit.get()))
        clearObCurrentMC();
    Tree1.Remove(key);
    TreeChanged = true;
}

// The unit and the program are both read from the same key, and nothing is changed unless both are
// found.
void TreeClass::trimUnitProgram(KeyedTree &Tree1, const QString &key, bool close)
{
    std::shared_ptr<MCClass> unit;
    std::shared_ptr<IGCodeProgram> program;
    if (!fExtractObjectType(unit, key) || !fExtractObjectType(program, key))
        return;
    shell().processEvents();
    if (close)
        ProjectWindows::closeProgram(*program);
    unit->colMCPrograms.Remove(QString::number(program->GCodeProgramId()));
    Tree1.Remove(key);
    TreeChanged = true;
    if (obCurrentProgram() == program)
        setObCurrentProgram(nullptr);
    // Comes last because the removal above finds the program by the id it had before.
    unit->ReOrganiseGCodeCollection();
}

// Like trimUnitProgram, but for a program below a job; the job's remaining program nodes are then
// built again to match the reorganised collection.
void TreeClass::trimJobProgram(KeyedTree &Tree1, const QString &key, bool close)
{
    shell().processEvents();
    std::shared_ptr<clsJobs> job;
    std::shared_ptr<IGCodeProgram> program;
    if (!fExtractObjectType(job, key) || !fExtractObjectType(program, key))
        return;
    if (close)
        ProjectWindows::closeProgram(*program);
    if (obCurrentProgram() == program)
        setObCurrentProgram(nullptr);
    job->colMCPrograms.Remove(QString::number(program->GCodeProgramId()));
    Tree1.Remove(key);
    TreeChanged = true;
    job->ReOrganiseGCodeCollection();
    resetJobProgramNodes(Tree1, *job);
}

// Takes all nodes out before adding any, so that a new node cannot meet an old one whose key it
// takes over. If program 2 of 3 is deleted and the third moves up to 2, its node would otherwise
// run into such a leftover. The nodes end up in collection order.
void TreeClass::resetJobProgramNodes(KeyedTree &Tree1, clsJobs &job)
{
    for (const auto &program : job.colMCPrograms)
        Tree1.Remove(program->GCodeNodeKey);
    for (const auto &program : job.colMCPrograms)
        addJobProgram(Tree1, job, *program);
}

// Does the same in two passes for the programs of a unit.
void TreeClass::resetUnitProgramNodes(KeyedTree &Tree1, MCClass &unit)
{
    for (const auto &program : unit.colMCPrograms)
        Tree1.Remove(program->GCodeNodeKey);
    for (const auto &program : unit.colMCPrograms)
        AddGCodeToTree(Tree1, unit, *program);
}

void TreeClass::trimJobPositions(KeyedTree &Tree1, const QString &key, bool close)
{
    shell().processEvents();
    std::shared_ptr<clsJobs> job;
    // A job that is not found or has no positions skips this block, and only the node is removed.
    if (fExtractObjectType(job, key) && job->obMCPositionData) {
        if (close)
            ProjectWindows::closeJobPositions(*job);
        job->obMCPositionData.reset();
        std::shared_ptr<clsJobs> back = job;
        if (!fReturnObjectToCollection(back))
            return; // the node stays
    }
    Tree1.Remove(key);
    TreeChanged = true;
}

// Removes the whole script with its jobs. The current program goes too if its key lies in a job
// branch; a unit's program stays current.
void TreeClass::trimScript(KeyedTree &Tree1, const QString &key, bool close)
{
    shell().processEvents();
    if (close && m_script)
        ProjectWindows::closeScriptWindows(*m_script);
    if (const auto program = obCurrentProgram())
        releaseCurrentProgramIf(isJobBranchKey(program->GCodeNodeKey), false);
    Tree1.Remove(key);
    TreeChanged = true;
    // Last, since the window closing above still needs the script.
    m_script.reset();
}

void TreeClass::trimJob(KeyedTree &Tree1, const QString &key, bool close)
{
    std::shared_ptr<clsJobs> job;
    if (!fExtractObjectType(job, key))
        return;
    if (close)
        ProjectWindows::closeJobWindows(*job);
    Tree1.Remove(key);
    // Removed by JobID before the rest is reorganised, as that step can pass the id on to another
    // job.
    m_script->colJobs.Remove(QString::number(job->JobID));
    m_script->ReOrganiseJobsCollection();
    if (const auto program = obCurrentProgram())
        releaseCurrentProgramIf(numberIs(program->MyJobNumber, job->JobID), false);
    TreeChanged = true;
}

// Closes the gaps in the PLC ids after a removal and moves the table rows along. Ids 1, 3 and 4
// become 1, 2 and 3: row 3 is copied to 2, row 4 to 3, and the table is cut to three rows. This
// needs the collection to be in ascending id order. An empty collection leaves the table alone and
// only sets PLCCount to 0.
void TreeClass::ReOrganisePLCCollection()
{
    if (!m_colPLCs.empty()) {
        // Rows move down only (a new id is never above the old one), so a row is read before
        // anything overwrites it.
        KeyedCollection<clsPLC> renumbered;
        int id = 0;
        for (const auto &plc : m_colPLCs) {
            ++id;
            // Has to come before PLCid changes, because the old id is what finds the source row.
            for (int column = 1; column <= 4; ++column)
                PLCCorvane.setCell(id, column, PLCCorvane.cell(plc->PLCid, column));
            plc->PLCid = qint16(id);
            renumbered.Add(plc, QString::number(id));
        }
        m_colPLCs = std::move(renumbered);
        PLCCorvane.resizeRows(id);
    }
    PLCCount = qint16(m_colPLCs.Count());
}

} // namespace velumo
