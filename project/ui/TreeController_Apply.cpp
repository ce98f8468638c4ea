// Applying the selected node: its objects become the program's current ones, the details
// panel and the communications record follow, and the node commands are set for its kind.
#include "project/ui/TreeController.h"

#include "comms/CommsClass.h"
#include "core/ProgramValues.h"
#include "project/CurrentProgram.h"
#include "project/TreeClass.h"
#include "project/TreeNodeKeys.h"

namespace velumo {

using namespace TreeNodeKeys;

namespace {

// How each current reference is read, named and replaced.
struct CurrentPLC
{
    static std::shared_ptr<clsPLC> get() { return obCurrentPLC(); }
    // Reads through the pointer without a check, so makeCurrent needs a current PLC to start from.
    // The unit's accessor below has the same precondition.
    static QString key(const std::shared_ptr<clsPLC> &plc) { return plc->PLCNodeKey; }
    static void set(std::shared_ptr<clsPLC> plc) { setObCurrentPLC(std::move(plc)); }
};
struct CurrentMC
{
    static std::shared_ptr<MCClass> get() { return obCurrentMC(); }
    static QString key(const std::shared_ptr<MCClass> &unit) { return unit->MCNodeKey; }
    static void set(std::shared_ptr<MCClass> unit)
    {
        // makeCurrent passes null between giving the old unit back and finding the new one. That
        // case goes to clearObCurrentMC, so setObCurrentMC receives only real units from here.
        if (unit)
            setObCurrentMC(std::move(unit));
        else
            clearObCurrentMC();
    }
};
struct CurrentProgram
{
    static std::shared_ptr<IGCodeProgram> get() { return obCurrentProgram(); }
    static QString key(const std::shared_ptr<IGCodeProgram> &p)
    {
        // Unlike the PLC and the unit, there may be no current program. An empty key then takes
        // part in makeCurrent's comparison.
        return p ? p->GCodeNodeKey : QString();
    }
    static void set(std::shared_ptr<IGCodeProgram> p) { setObCurrentProgram(std::move(p)); }
};

// Maps an object type to its accessors for makeCurrent. The general template has no body, so using
// makeCurrent with a type that has no specialization fails to compile.
template<typename T>
struct CurrentOf;
template<>
struct CurrentOf<clsPLC> : CurrentPLC
{
};
template<>
struct CurrentOf<MCClass> : CurrentMC
{
};
template<>
struct CurrentOf<IGCodeProgram> : CurrentProgram
{
};

bool anyDocuments(const MCClass &unit)
{
    // One parameter set, one position table or one program is enough. The answer decides whether
    // export is offered for the unit, its PLC and the project root.
    return unit.obMCParameter() || unit.obMCPositionData() || unit.colMCPrograms.Count() > 0;
}

bool anyDocuments(const clsPLC &plc)
{
    for (const auto &unit : plc.colMCunit) {
        if (anyDocuments(*unit))
            return true;
    }
    return false;
}

// The error-log item of the On-line menu: every model but the T310 family keeps a log.
bool hasErrorLog(const MCClass &unit)
{
    return !unit.name().contains(QLatin1String("T310"), Qt::CaseInsensitive);
}

// Only the model part of the PLC's name counts: the rest is its project file's path, which
// may hold any of the letters.
bool takesNewUnits(const clsPLC &plc)
{
    // A model text that merely contains one of the families counts, in either case of letters, so
    // "T310KX" matches through "T310".
    const QString model = plc.modelText();
    for (const char *family : {"T310", "LQ", "RN"}) {
        if (model.contains(QLatin1String(family), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

// Step by step as the old routine: when the owner node already names the current object,
// nothing changes; otherwise the current object goes back to the model and the node's object
// takes its place. False when either step fails (the application then stops).
template<typename T>
bool TreeController::makeCurrent(const QString &ownerKey, const QString &lookupTag)
{
    using Current = CurrentOf<T>;
    TreeClass *open = project();
    if (!open)
        return false;
    std::shared_ptr<T> current = Current::get();
    // The comparison uses the tag of the owner's node, while the lookup further down uses
    // lookupTag. For a document the two differ: makeCurrent<MCClass>(unitKey, key) compares with
    // the unit's node but finds the unit by the document's key.
    if (fIsSameObject(Current::key(current), tagOf(ownerKey)))
        return true;
    if (!open->fReturnObjectToCollection(current))
        return false;
    // Cleared before the lookup, so a failed lookup does not leave a reference to the object that
    // was just handed back.
    Current::set(nullptr);
    std::shared_ptr<T> found;
    if (!open->fExtractObjectType(found, lookupTag))
        return false;
    Current::set(found);
    return true;
}

void TreeController::TreeView1_NodeClick()
{
    // During a script run a click changes neither the highlight nor the current objects.
    if (m_host.scriptRunning())
        return;
    m_tree.setDropHighlight(m_tree.SelectedKey());
    ApplySelectedNode();
}

void TreeController::ApplySelectedNode()
{
    const QString key = m_tree.SelectedKey();
    if (!m_host.treeReady() || bMenuShowing)
        return;
    if (!m_host.scriptRunning())
        m_host.clearScriptStatus();
    // Reset before the kind is known. The unit, parameter, program and position branches set it
    // again only after their objects have become current, so it stays false for the root, PLC,
    // script and job nodes.
    Trnx::values().bMCUnitSelected = false;
    // Remove starts out enabled and the branches switch it off where it does not apply, for
    // example at the root. It therefore has to come before them.
    setTool("MenuEditRemove", true);
    m_host.SetMenus(0);

    const TreeNode *node = m_tree.node(key);
    // With no node selected the image counts as 0 instead of reading through a null pointer.
    const int image = node ? node->image : 0;
    bool applied = true;
    if (image == ImgRoot)
        applyProject();
    else if (isPLCImage(image))
        applied = applyPLC(key);
    else if (isUnitImage(image))
        applied = applyUnit(key);
    else if (image == ImgParams)
        applied = applyParameters(key);
    else if (image == ImgProgram)
        applied = applyProgram(key);
    else if (image == ImgPositions)
        applied = applyPositions(key);
    else if (isScriptImage(image) || image == ImgInterval)
        applyScriptNodes(key, image);
    else if (image == ImgJobs)
        applyJobs(key);
    else {
        setTool("MenuEditNewPLC", false);
        setTool("MenuEditNewMC", false);
        setTool("MenuEditAddFile", false);
    }
    // A failed step ends here, so PLCPtr keeps the number it had before the click.
    if (!applied)
        return;
    // Runs for script and job nodes too, which do not choose a PLC. The number then comes from the
    // PLC that stayed current.
    if (TreeClass *open = project())
        open->PLCPtr = qint16(obCurrentPLC()->PLCid);
}

void TreeController::applyProject()
{
    m_host.ClearMDILbls();
    bool documents = false;
    if (TreeClass *open = project()) {
        // A single unit with a document anywhere in the project enables export at the root, even
        // when every other PLC is empty.
        for (const auto &plc : open->colPLCs())
            documents = documents || anyDocuments(*plc);
    }
    setTool("MenuEditRemove", false);
    setTool("MenuEditNewPLC", true);
    setTool("MenuEditNewMC", false);
    setTool("MenuFileProperties", true);
    // A script file of the older list format, with the programs and positions it names, comes
    // into the project here, at its root.
    setTool("MenuFileImportFromFile", true);
    setTool("MenuFileExportToFile", documents);
    setTool("MenuFileNewProgram", false);
    setTool("MenuFileNewParameters", false);
    setTool("MenuFileNewPositions", false);
    setTool("MenuFileNewScript", true);
    setTool("MenuEditCopyNode", false);
    setTool("MenuEditCutNode", false);
    setTool("MenuEditPasteNode", false);
}

bool TreeController::applyPLC(const QString &key)
{
    m_host.ClearMDILbls();
    // A PLC is its own owner, so the same key serves for the comparison and the lookup.
    if (!makeCurrent<clsPLC>(key, key))
        return false;
    const std::shared_ptr<clsPLC> plc = obCurrentPLC();
    project()->PLCPtr = qint16(plc->PLCid);
    m_host.SetMDILbls();
    setTool("MenuEditRemove", !plc->PLCHalvon);
    setTool("MenuEditNewPLC", false);
    setTool("MenuEditNewMC", takesNewUnits(*plc));
    setTool("MenuFileProperties", true);
    setTool("MenuFileImportFromFile", false);
    setTool("MenuFileExportToFile", anyDocuments(*plc));
    setTool("MenuFileNewProgram", false);
    setTool("MenuFileNewParameters", false);
    setTool("MenuFileNewPositions", false);
    setTool("MenuFileNewScript", false);
    setTool("MenuEditCopyNode", false);
    setTool("MenuEditCutNode", false);
    setTool("MenuEditPasteNode", false);
    // When commandDone() is false the node is still applied in full and only the SetPLC call is
    // left out.
    if (m_host.commandDone())
        m_host.SetPLC(key);
    return true;
}

bool TreeController::applyUnit(const QString &key)
{
    // The PLC comes first, and a failure there stops the line before the current unit is touched.
    if (!makeCurrent<clsPLC>(m_tree.parentOf(key), key) || !makeCurrent<MCClass>(key, key))
        return false;
    const std::shared_ptr<MCClass> unit = obCurrentMC();
    // Only the refusal is written here, because ApplySelectedNode has already enabled the command.
    if (unit->bHalvon)
        setTool("MenuEditRemove", false);
    const int number = unit->MCid;
    project()->MCPtr = qint16(number);
    // A unit that is already shown needs only its on-line menus set. With unit 2 shown, choosing
    // unit 2 calls SetOnlineMenus, while choosing unit 3 loads the details of 3 and refills the
    // communications record.
    if (number == m_host.nShownUnit()) {
        m_host.SetOnlineMenus(true, hasErrorLog(*unit));
    } else {
        m_host.RefreshNodeDetails(number);
        m_host.SetCommsFromSelectedMC();
    }
    setTool("MenuEditNewPLC", false);
    setTool("MenuEditNewMC", false);
    setTool("MenuFileProperties", true);
    setTool("MenuFileImportFromFile", true);
    setTool("MenuFileExportToFile", anyDocuments(*unit));
    setTool("MenuFileNewProgram", true);
    setTool("MenuFileNewParameters", true);
    setTool("MenuFileNewPositions", true);
    setTool("MenuFileNewScript", false);
    setTool("MenuEditCopyNode", false);
    setTool("MenuEditCutNode", false);
    setTool("MenuEditPasteNode", true);
    Trnx::values().bMCUnitSelected = true;
    m_host.SetMDILbls();
    setUnitAddress(true);
    return true;
}

bool TreeController::applyParameters(const QString &key)
{
    // A parameter set lies two levels below its PLC: the parent is the unit, and the unit's parent
    // is the PLC.
    const QString unitKey = m_tree.parentOf(key);
    const QString plcKey = m_tree.parentOf(unitKey);
    if (!makeCurrent<clsPLC>(plcKey, key) || !makeCurrent<MCClass>(unitKey, key))
        return false;
    if (m_host.commandDone())
        m_host.SetPLC(plcKey);
    m_host.RefreshNodeDetails(obCurrentMC()->MCid);
    m_host.SetCommsFromSelectedMC();
    setDocumentTools();
    // setDocumentTools has just enabled copy and cut, so these two lines must follow it. Parameter
    // sets can be neither copied nor cut.
    setTool("MenuEditCopyNode", false);
    setTool("MenuEditCutNode", false);
    Trnx::values().bMCUnitSelected = true;
    m_host.SetMDILbls();
    setUnitAddress(false);
    return true;
}

bool TreeController::applyProgram(const QString &key)
{
    const QString unitKey = m_tree.parentOf(key);
    const QString plcKey = m_tree.parentOf(unitKey);
    const bool job = ofJob(key);
    // A program in a job has no unit or PLC above it. The current ones stay as they are, and the
    // labels are cleared instead of the unit's details being loaded.
    if (job) {
        m_host.ClearMDILbls();
    } else if (!makeCurrent<clsPLC>(plcKey, key) || !makeCurrent<MCClass>(unitKey, key)) {
        return false;
    }
    if (!makeCurrent<IGCodeProgram>(key, key))
        return false;
    if (!job) {
        if (m_host.commandDone())
            m_host.SetPLC(plcKey);
        m_host.RefreshNodeDetails(0);
        m_host.SetOnlineMenus(true, hasErrorLog(*obCurrentMC()));
    }
    setDocumentTools();
    Trnx::values().bMCUnitSelected = true;
    m_host.SetMDILbls();
    // For a program in a job this uses the unit that was current before the click, as no other was
    // chosen.
    setUnitAddress(false);
    return true;
}

bool TreeController::applyPositions(const QString &key)
{
    const QString unitKey = m_tree.parentOf(key);
    const QString plcKey = m_tree.parentOf(unitKey);
    // A position table has no current reference of its own here. Only its owners are made current,
    // and under a job not even those, so the unit labels are emptied.
    if (ofJob(key)) {
        m_host.ClearMDILbls();
        m_host.setUnitLabels({});
    } else {
        if (!makeCurrent<clsPLC>(plcKey, key) || !makeCurrent<MCClass>(unitKey, key))
            return false;
        if (m_host.commandDone())
            m_host.SetPLC(plcKey);
        project()->MCPtr = qint16(obCurrentMC()->MCid);
        m_host.RefreshNodeDetails(0);
        m_host.SetOnlineMenus(true, hasErrorLog(*obCurrentMC()));
    }
    setDocumentTools();
    Trnx::values().bMCUnitSelected = true;
    m_host.SetMDILbls();
    setUnitAddress(false);
    return true;
}

// Parameter sets, programs and position tables: copy and cut stay for the caller to set.
void TreeController::setDocumentTools()
{
    setTool("MenuEditNewPLC", false);
    setTool("MenuEditNewMC", false);
    setTool("MenuFileProperties", false);
    setTool("MenuFileImportFromFile", false);
    setTool("MenuFileExportToFile", true);
    setTool("MenuFileNewProgram", false);
    setTool("MenuFileNewParameters", false);
    setTool("MenuFileNewPositions", false);
    setTool("MenuFileNewScript", false);
    setTool("MenuEditCopyNode", true);
    setTool("MenuEditCutNode", true);
    setTool("MenuEditPasteNode", false);
}

void TreeController::applyScriptNodes(const QString &key, int image)
{
    (void)key;
    // Only the ImgScript picture gets this menu set. The other script pictures and intervals keep
    // the set 0 chosen in ApplySelectedNode.
    if (image == ImgScript)
        m_host.SetMenus(4);
    setTool("MenuEditRemove", image != ImgInterval);
    setTool("MenuEditNewPLC", false);
    setTool("MenuEditNewMC", false);
    setTool("MenuFileImportFromFile", false);
    setTool("MenuFileNewScript", false);
    setTool("MenuEditCopyNode", false);
    setTool("MenuEditCutNode", false);
    setTool("MenuEditPasteNode", false);
    m_host.ClearMDILbls();
}

void TreeController::applyJobs(const QString &key)
{
    const QString grandparent = m_tree.parentOf(m_tree.parentOf(key));
    // Paste is offered only on a node exactly two levels below the scriptKey() node.
    setTool("MenuEditPasteNode", grandparent.compare(scriptKey(), Qt::CaseInsensitive) == 0);
    // The jobsKey() node itself cannot be removed. Other nodes with the same picture keep the
    // command enabled.
    if (key.compare(jobsKey(), Qt::CaseInsensitive) == 0)
        setTool("MenuEditRemove", false);
    setTool("MenuEditNewPLC", false);
    setTool("MenuEditNewMC", false);
    setTool("MenuFileImportFromFile", false);
    setTool("MenuFileNewScript", false);
    setTool("MenuEditCopyNode", false);
    setTool("MenuEditCutNode", false);
    m_host.ClearMDILbls();
}

// The unit address of the communications record: "0" for the T3 models, which answer at the
// PLC's own address; else the unit number (its last two digits for a document's node).
void TreeController::setUnitAddress(bool unitNode)
{
    const std::shared_ptr<MCClass> unit = obCurrentMC();
    CommsClass &comms = commsClass();
    // The T3 test comes first and overrides the unit number for both kinds of node. For other
    // models a stored number such as "McUn05" gives "05" through right(2).
    if (tagValue(unit->MCName).left(2).compare(QLatin1String("T3"), Qt::CaseInsensitive) == 0)
        comms.Unit = QStringLiteral("0");
    else if (unitNode)
        comms.Unit = tagValue(unit->MCUnitNumber);
    else
        comms.Unit = unit->MCUnitNumber.right(2);
}

} // namespace velumo
