// Drawing the project into a tree: the whole build and the branch adds.
#include "project/TreeClass.h"

#include "comms/CommsClass.h"
#include "core/EventLog.h"
#include "gcode/clsGCodeProgram.h"
#include "platform/NumberRules.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"
#include "positions/clsPosData.h"
#include "project/KeyedTree.h"
#include "project/TreeNodeKeys.h"
#include "scripts/clsScript.h"

#include <QDate>
#include <QLocale>

namespace velumo {

using namespace TreeNodeKeys;

namespace {

// Jobs above the highest job number get no node and leave the script. The rest are numbered
// again at once: the lookups find a job by its place, so a gap would let them name the wrong one.
void dropJobsOutOfRange(clsScript &script)
{
    // Keys are gathered first and removed in a second loop, so colJobs isn't changed while it is
    // being walked.
    QStringList out;
    for (const auto &job : script.colJobs) {
        // The limit itself is kept: job 10000 stays, job 10001 goes. The number decides, but the
        // entry is removed by its JobID.
        if (job->JobNumber > 10000)
            out.append(QString::number(job->JobID));
    }
    // With nothing to drop, the jobs keep the numbers they have.
    if (out.isEmpty())
        return;
    for (const QString &key : out) {
        script.colJobs.Remove(key);
        Trnx::LogEvent(QStringLiteral("TreeClass SetTree job %1 above 10000 dropped").arg(key));
    }
    script.ReOrganiseJobsCollection();
}

// The file name of a path, after its last separator of either kind.
QString fileNameOf(const QString &path)
{
    // lastIndexOf gives -1 for a separator that isn't there, so a bare name has cut -1 and comes
    // back whole. For "C:\a/b.prj" the places are 4 and 2, and the text from 5 on is "b.prj".
    const qsizetype cut
            = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

// Overwrites the record commsClass() hands out. SetTree calls this for each PLC in turn, so the
// last one walked leaves its settings there.
void loadCommsRecord(const clsPLC &plc)
{
    CommsClass &comms = commsClass();
    comms.Title = tagValue(plc.PLCtitle);
    comms.PLCunit = tagValue(plc.PLCunit);
    comms.Link = tagValue(plc.PLCcol);
    // Port text without a numeric value counts as 0. A number CInt can't convert leaves PortNo as
    // it was.
    const double port = NumberRules::Val(tagValue(plc.PLCport)).value_or(0);
    comms.PortNo = NumberRules::CInt(port).value_or(comms.PortNo);
    comms.Baud = tagValue(plc.PLCbaud);
    comms.DBits = tagValue(plc.PLCdbit);
    comms.Parity = tagValue(plc.PLCprty);
    comms.SBits = tagValue(plc.PLCsbit);
}

// Numbers the new PLC node's text after every other PLC node that already shows it. Each other
// node is looked at once, in the order of adding, so "Press1", "Press" then a new "Press"
// shows "Press1" again, as the old tree did.
QString numberedText(const KeyedTree &tree, const QString &key, const QString &text)
{
    // The node must already be in the tree and carry its tag: the tag, not the key, is what tells
    // it from the others below.
    const std::optional<QString> ownTag = tree.node(key)->tag;
    int n = 0;
    QString suffix;
    for (int i = 1; i <= tree.Count(); ++i) {
        const TreeNode &other = *tree.nodeAt(i);
        if (!isPLCImage(other.image) || other.tag == ownTag)
            continue;
        // The suffix restarts from the count reached so far. With "Press" and "Press1" in the
        // tree, a new "Press" meets the first and n becomes 1, then meets "Press1" and n becomes
        // 2, giving "Press2".
        suffix = n == 0 ? QString() : num(n);
        while (other.text == text + suffix)
            suffix = num(++n);
    }
    return text + suffix;
}

// The length test is on the stored title, before tagValue works on it; four characters or fewer
// give "MC".
QString unitText(const MCClass &unit)
{
    return unit.MCTitle.size() > 4 ? tagValue(unit.MCTitle) : QStringLiteral("MC");
}

// Same length test as for a unit, but a short title falls back to the PLC's name part.
QString plcText(const clsPLC &plc)
{
    return plc.PLCtitle.size() > 4 ? tagValue(plc.PLCtitle) : plcNamePart(plc.PLCname, plc.PLCid);
}

// Hangs a position table under its owner's node. The table itself names its export file after
// that node, so it learns the key as well as the side the tree works with.
void addPositionsNode(KeyedTree &tree, IPositionData &table, const QString &ownerKey,
                      const QString &idPart)
{
    // The name is set first because both the node's text and its tag are read back from the table.
    table.setPosDataNodeName(table.sTitle());
    table.PosDataNodeKey = join(idPart, codePositions());
    if (clsPosData *document = table.document())
        document->PosDataNodeKey = table.PosDataNodeKey;
    // The tag is written only when Add reports a new node. It joins the id part to the name, while
    // the key joins the same id part to a code.
    if (tree.Add(ownerKey, table.PosDataNodeKey, table.PosDataNodeName(), ImgPositions))
        tree.setTag(table.PosDataNodeKey, join(idPart, table.PosDataNodeName()));
}

// The program names its export file after its owner's node, as a position table does (above).
void programKnowsItsNode(IGCodeProgram &program)
{
    // Call this once key and name are set on the program, since it copies both. A program without
    // a document is left alone.
    if (clsGCodeProgram *document = program.document()) {
        document->GCodeNodeKey = program.GCodeNodeKey;
        document->GCodeNodeName = program.GCodeNodeName;
    }
}

} // namespace

// StartPLC 1 throws the tree away and draws it anew; any other value keeps the root and adds to
// what is there. Both ways walk every PLC, and both refresh the node keys and names held by the
// project's objects.
void TreeClass::SetTree(KeyedTree &Tree1, int StartPLC, bool vIgnorePLSSetUp)
{
    TreeChanged = false;
    const bool full = StartPLC == 1;
    QString root;
    if (full) {
        // All branches hang under the first node, so the old root goes before a new one is added.
        if (Tree1.Count() > 0)
            Tree1.Remove(Tree1.firstKey());
        root = rootKey(ProjFile);
        const QString text = ProjTitle.isEmpty() ? fileNameOf(ProjFile) : ProjTitle;
        if (Tree1.Add({}, root, text, ImgRoot)) {
            TreeChanged = true;
            Tree1.setTag(root, QStringLiteral("1#") + text);
        }
    } else {
        root = Tree1.firstKey();
        Tree1.setSelectedKey(root);
    }

    for (const auto &plc : colPLCs()) {
        const QString key = join(plcIdPart(plc->PLCid), codePLC());
        // Key and name are set even if the node turns out to exist, because addUnitBranch uses
        // PLCNodeKey as the parent for the units.
        plc->PLCNodeKey = key;
        plc->PLCNodeName = plcText(*plc);
        if (Tree1.Add(root, key, plc->PLCNodeName, plc->PLCImage())) {
            TreeChanged = true;
            Tree1.setTag(key, join(plcIdPart(plc->PLCid), plcNamePart(plc->PLCname, plc->PLCid)));
            if (full) {
                // Runs after setTag, which numberedText relies on. Only the shown text gets the
                // number; PLCNodeName keeps the plain one.
                Tree1.setText(key, numberedText(Tree1, key, plc->PLCNodeName));
                if (!vIgnorePLSSetUp)
                    shell().SetPLC(key);
            }
        }
        loadCommsRecord(*plc);
        for (const auto &unit : plc->colMCunit)
            addUnitBranch(Tree1, *unit, *plc);
    }

    // The script comes after the PLCs and is left unexpanded in a build.
    if (m_script)
        addScriptBranch(Tree1, false);
}

// Leaves a tree of one root node, labelled with today's date in the system's short format.
// TreeChanged ends false, as this isn't a change to a project.
void TreeClass::SetDefaultTree(KeyedTree &Tree1)
{
    TreeChanged = false;
    if (Tree1.Count() > 0)
        Tree1.Remove(Tree1.firstKey());
    const QString date = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    Tree1.Add({}, QStringLiteral("1#"), LoadResString(1260) + date, ImgRoot);
}

// Adds the PLC's own node only, without its units and without numbering a repeated text. The tree
// needs its root first, and the PLCNodeKey set here is what AddMCToTree hangs units on.
void TreeClass::AddPLCToTree(KeyedTree &Tree1, clsPLC &obPLC)
{
    const QString key = join(plcIdPart(obPLC.PLCid), codePLC());
    obPLC.PLCNodeKey = key;
    obPLC.PLCNodeName = plcText(obPLC);
    // Image 13 whatever the PLC: the old tree added every PLC this way.
    Tree1.Add(Tree1.firstKey(), key, obPLC.PLCNodeName, ImgSuitePLC);
    TreeChanged = true;
    Tree1.setTag(key, join(plcIdPart(obPLC.PLCid), plcNamePart(obPLC.PLCname, obPLC.PLCid)));
}

// The PLC must have its PLCNodeKey and node by now. TreeChanged is set even when the unit's node
// was already there.
void TreeClass::AddMCToTree(KeyedTree &Tree1, MCClass &obMCunit, const clsPLC &obPLC)
{
    obMCunit.MCsPLCnumber = num(obPLC.PLCid);
    addUnitBranch(Tree1, obMCunit, obPLC);
    TreeChanged = true;
}

// Draws a unit with its parameters, position table and programs. The unit's key and PLC number are
// filled in first, since the three adds below build their keys and find their parent from them.
void TreeClass::addUnitBranch(KeyedTree &Tree1, MCClass &unit, const clsPLC &plc)
{
    const QString idPart = unitIdPart(num(plc.PLCid), unit.MCid);
    unit.MCNodeKey = join(idPart, codeMC());
    unit.MCNodeName = unitText(unit);
    unit.MCsPLCnumber = num(plc.PLCid);
    if (Tree1.Add(plc.PLCNodeKey, unit.MCNodeKey, unit.MCNodeName, unit.MCImage())) {
        TreeChanged = true;
        Tree1.setTag(unit.MCNodeKey, join(idPart, unit.MCNodeName));
    }
    if (unit.obMCParameter())
        AddParameterToTree(Tree1, unit);
    if (unit.obMCPositionData())
        AddPositionToTree(Tree1, unit);
    for (const auto &program : unit.colMCPrograms)
        AddGCodeToTree(Tree1, unit, *program);
}

// A unit without a parameter set changes nothing, TreeChanged included. Otherwise the set also
// learns its PLC, unit and parent key, whether or not a node was added.
void TreeClass::AddParameterToTree(KeyedTree &Tree1, MCClass &obMCunit)
{
    const std::shared_ptr<IParameterSet> set = obMCunit.obMCParameter();
    if (!set)
        return;
    const QString idPart = unitIdPart(obMCunit.MCsPLCnumber, obMCunit.MCid);
    set->ParametersNodename = set->Title();
    set->ParametersNodeKey = join(idPart, codeParams());
    if (Tree1.Add(obMCunit.MCNodeKey, set->ParametersNodeKey, set->ParametersNodename, ImgParams))
        Tree1.setTag(set->ParametersNodeKey, join(idPart, set->ParametersNodename));
    TreeChanged = true;
    set->MyPLCNumber = obMCunit.MCsPLCnumber;
    set->MyMCNumber = num(obMCunit.MCid);
    set->sMyMCsNodeKey = obMCunit.MCNodeKey;
}

void TreeClass::AddPositionToTree(KeyedTree &Tree1, MCClass &obMC)
{
    const std::shared_ptr<IPositionData> table = obMC.obMCPositionData();
    if (!table)
        return;
    // MCsPLCnumber and MCNodeKey must be current here: they make up the table's key and choose its
    // parent.
    addPositionsNode(Tree1, *table, obMC.MCNodeKey, unitIdPart(obMC.MCsPLCnumber, obMC.MCid));
    TreeChanged = true;
    table->MyPLCNumber = obMC.MCsPLCnumber;
    table->MyMCNumber = num(obMC.MCid);
    table->sMyParentsNodeKey = obMC.MCNodeKey;
}

void TreeClass::AddGCodeToTree(KeyedTree &Tree1, MCClass &obParent, IGCodeProgram &obGcode)
{
    // The program's id is part of the key, so programs of one unit get separate nodes.
    const QString idPart
            = unitProgramIdPart(obParent.MCsPLCnumber, obParent.MCid, obGcode.GCodeProgramId());
    obGcode.GCodeNodeName = obGcode.sTitle();
    obGcode.GCodeNodeKey = join(idPart, codeProgram());
    // Must follow the two assignments above, or the document would be given the previous name and
    // key.
    programKnowsItsNode(obGcode);
    if (Tree1.Add(obParent.MCNodeKey, obGcode.GCodeNodeKey, obGcode.GCodeNodeName, ImgProgram))
        Tree1.setTag(obGcode.GCodeNodeKey, join(idPart, obGcode.GCodeNodeName));
    TreeChanged = true;
    obGcode.MyPLCNumber = obParent.MCsPLCnumber;
    obGcode.MyMCNumber = num(obParent.MCid);
    obGcode.sMyParentsNodeKey = obParent.MCNodeKey;
}

// For a single program added to a job. Unlike the build, which calls addJobProgram directly, it
// also sets the job model on the program.
void TreeClass::AddGCodeToTree(KeyedTree &Tree1, clsJobs &obParent, IGCodeProgram &obGcode)
{
    addJobProgram(Tree1, obParent, obGcode);
    obGcode.setSMCType(jobProgramModel());
}

QString TreeClass::jobProgramModel()
{
    return QStringLiteral("LQ5W-MV481");
}

// Needs job.jobnode, which addScriptBranch sets before it draws a job's programs.
void TreeClass::addJobProgram(KeyedTree &Tree1, clsJobs &job, IGCodeProgram &program)
{
    const QString idPart = jobProgramIdPart(job.JobID, program.GCodeProgramId());
    program.GCodeNodeName = program.sTitle();
    program.GCodeNodeKey = join(idPart, codeProgram());
    programKnowsItsNode(program);
    if (Tree1.Add(job.jobnode, program.GCodeNodeKey, program.GCodeNodeName, ImgProgram))
        Tree1.setTag(program.GCodeNodeKey, join(idPart, program.GCodeNodeName));
    TreeChanged = true;
    program.MyJobNumber = num(job.JobID);
    program.sMyParentsNodeKey = job.JobsNodeKey();
}

void TreeClass::AddScriptToTree(KeyedTree &Tree1)
{
    if (m_script)
        addScriptBranch(Tree1, true);
}

// Draws script, interval and jobs from the top down, storing each key before it serves as a
// parent. With expand the branch is opened and TreeChanged is set; a build passes false.
void TreeClass::addScriptBranch(KeyedTree &Tree1, bool expand)
{
    clsScript &script = *m_script;
    const QString root = Tree1.firstKey();
    // A branch added to a built tree names the script by its title; a build says "Script".
    const QString title
            = expand && !script.Title().isEmpty() ? script.Title() : LoadResString(1316);
    script.ScriptNode = scriptKey();
    Tree1.Add(root, script.ScriptNode, title, ImgScript);
    script.IntervalNode = intervalKey();
    Tree1.Add(script.ScriptNode, script.IntervalNode, LoadResString(1291) + num(script.Interval),
              ImgInterval);
    script.JobSNode = jobsKey();
    Tree1.Add(script.ScriptNode, script.JobSNode, LoadResString(1302), ImgJobs);
    if (expand) {
        Tree1.setExpanded(script.ScriptNode, true);
        Tree1.setExpanded(script.JobSNode, true);
        TreeChanged = true;
    }

    // Done before any job node is drawn, so the nodes show the numbers left after renumbering.
    dropJobsOutOfRange(script);
    for (const auto &job : script.colJobs) {
        // The key is built from JobID and the text from JobNumber, padded to five digits: job 7
        // shows "00007", and the highest, 10000, just fills the width.
        job->jobnode = join(jobIdPart(job->JobID), codeJob());
        Tree1.Add(script.JobSNode, job->jobnode, NumberRules::Format(job->JobNumber, "00000"),
                  ImgJobs);
        if (expand)
            Tree1.setExpanded(job->jobnode, true);
        // The job's own node has to exist by now, as the table and programs hang under it.
        if (const auto &table = job->obMCPositionData) {
            addPositionsNode(Tree1, *table, job->jobnode, jobIdPart(job->JobID));
            table->sMyParentsNodeKey = job->JobsNodeKey();
            TreeChanged = true;
        }
        for (const auto &program : job->colMCPrograms)
            addJobProgram(Tree1, *job, *program);
    }
    if (expand)
        TreeChanged = true;
}

} // namespace velumo
