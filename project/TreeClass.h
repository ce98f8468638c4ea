#pragma once

#include "model/KeyedCollection.h"
#include "model/UnitDocuments.h"
#include "model/clsPLC.h"
#include "platform/Result.h"
#include "project/TextTable.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace velumo {

class clsScript;
class clsJobs;
class KeyedTree;
class PrintSurface;

// The open project: its PLCs with their MC units and documents, its download script, the
// project file's path, title and description, the per-PLC link table and the side tables
// that merging older files fills, and the item counts that step the progress display of a
// save or a load. The main window holds one, the current project.
class TreeClass
{
public:
    TreeClass();
    ~TreeClass();
    TreeClass(const TreeClass &) = delete;
    TreeClass &operator=(const TreeClass &) = delete;

    qint16 MaxProgs = 100;   // highest program number of MCProgArray
    qint16 PLCElements = 40; // highest field of PLCArray
    qint16 MCElements = 20;  // highest field of MCArray
    qint16 PLCCount = 0;     // highest PLC row of PLCArray and PLCCorvane
    qint16 MCCount = 0;      // highest unit row of MCArray and MCProgArray
    qint16 PLCPtr = 0;       // id of the current PLC
    qint16 MCPtr = 0;        // id of the current MC unit
    qint16 PLCPtr2 = 0;      // the PLCCorvane column that PLCCrv writes
    qint32 LHandle = 0;
    QString ProjFile; // full path of the project file; empty when it has none
    QString ProjDir;  // folder of an older-format project
    QString ProjTitle;
    QString ProjDesc; // may hold line breaks

    // Side tables, every index from 0. Rows: PLCArray by PLC row, fields 0..PLCElements;
    // PLCCorvane by PLC id, columns 0..4 (1 link key, 2 open connection handle, 3 the link
    // configuration string, 4 the PLC's name in the link project); MCArray by unit row,
    // fields 0..MCElements (row 0 holds the field tags); MCProgArray by unit row, program
    // numbers 0..MaxProgs.
    TextTable PLCArray;
    TextTable PLCCorvane;
    TextTable MCArray;
    TextTable MCProgArray;

    bool TreeChanged = false;
    std::vector<clsPLC::NodeState> fPLCNodeExpanded{clsPLC::NodeState{}};
    // The object last copied in the tree, kept for paste.
    using CopiedObject
            = std::variant<std::monostate, std::shared_ptr<clsPLC>, std::shared_ptr<MCClass>,
                           std::shared_ptr<IGCodeProgram>, std::shared_ptr<IPositionData>,
                           std::shared_ptr<IParameterSet>>;
    CopiedObject obCutOrCopied;

    // Counts that step the progress display of a save or a load.
    qint16 iNumPLCs = 0;
    qint16 iNumPars = 0;
    qint16 iNumPos = 0;
    qint16 iNumProg = 0;
    qint16 iNumItems = 0;

    // The PLCs, keyed by the decimal text of each PLC's id, in project order.
    KeyedCollection<clsPLC> &colPLCs() { return m_colPLCs; }
    const KeyedCollection<clsPLC> &colPLCs() const { return m_colPLCs; }
    void setColPLCs(KeyedCollection<clsPLC> plcs) { m_colPLCs = std::move(plcs); }

    // The download script, or null.
    std::shared_ptr<clsScript> obScript() const { return m_script; }
    void setObScript(std::shared_ptr<clsScript> script) { m_script = std::move(script); }

    // The project holds a unit of the LQ5 series (as fSetScriptIndicator last found).
    bool ScriptIND() const { return m_scriptIndicator; }
    void setScriptIND(bool present) { m_scriptIndicator = present; }
    void fSetScriptIndicator();
    // While the download script runs, its PLCs leave the program's communications project
    // (the script opens them in its own); once it has stopped they are added back. Each acts
    // only in its own state of the script-running flag.
    void RemoveProjectforScript();
    void ReOpenProjectAfterScript();
    // Makes an older-format script file the project's script; false (the script kept) when
    // the name is empty, the file is missing or its reader refuses it.
    bool ImportV1ScriptFile(const QString &sImportFileName);
    // Lets go of every document, unit, PLC and the script; the object is not used again.
    void ReleaseProjectModel();
    void UpDateMe() {}

    // The project printout on the program's printer: false when no job could be started or it
    // could not be sent. The surface form prints on a given surface and ends its document.
    bool ProjectPrint();
    Result<void> ProjectPrint(PrintSurface &surface);
    void PrintProjectHeader(PrintSurface &surface);
    // The label on a line of its own, then the text cut into lines of w - 15 characters, each
    // after 15 blanks; a CR ends a line, an LF is skipped.
    void PrintWrappedText(PrintSurface &surface, int w, const QString &label, const QString &text);
    // Pads a text of fewer than 15 characters with blanks to 15.
    static QString LeftJustify(const QString &text);

    // The error-trap switch: when on, a side-table store outside the table is skipped;
    // when off, it is reported to the caller (false).
    void SetCompiled(bool Compd) { m_errorTrap = Compd; }
    bool compiled() const { return m_errorTrap; }

    // The name of the file being read (a project without its folder, an imported script's
    // path), read by the merge and the title lookup of older data files.
    QString workingFileName() const { return m_workingFileName; }
    void setWorkingFileName(const QString &name) { m_workingFileName = name; }

    // Side-table members. The stores take a field (column) and a row; false when outside.
    bool UpdatePLCArray(int n1, int n2, const QString &sNodeData);
    bool UpdateMCArray(int n1, int n2, const QString &sNodeData);
    bool UpdateCorvaneArray(int n1, int n2, const QString &sNodeData);
    // Stores in column PLCPtr2 of the current PLC's row of PLCCorvane.
    bool setPLCCrv(const QString &skey);
    // Stores the connection handle (column 2) of the current PLC's row and clears LHandle.
    bool setPLCCrv2(const QString &skey);
    // PLCCorvane rows 0..the number of PLCs of the current project.
    void ReDimArrayScriptPLCs();
    // PLCCorvane rows 0..PLCCount.
    void ReDimArray1();
    int NoOfProgs() const { return MCProgArray.lastColumn(); }
    int NoOfMCs() const { return MCProgArray.lastRow(); }
    // The program file of a unit row without its "FilP" tag; empty for an empty cell.
    QString ProgramFile(int MC, int progno) const;
    // The model of a unit row without its "McNa" tag.
    QString MCType(int MC) const;
    // Grows the side tables to PLCCount and MCCount, keeping their contents.
    void growTables();

    // Writes the whole project to ProjFile in the current format. The file is replaced only
    // when every part was written; a backup of the old file is kept in the temporary folder.
    // False (after one message) when anything failed; the old file then stays as it was.
    bool SaveProject(bool SaveIt = true);
    // Fills this new, empty project from its current-format file ProjFile. False after a
    // message when the file cannot be read; true also when a memory check stopped the load.
    bool SetProjectArrays(const QString &sInd = QStringLiteral("Project"));
    // Fills this new, empty project from an older-format project file ProjFile: the PLCs and
    // units from the file, each unit's documents from the older data files it names (resolved
    // beside the project file). False after a message when the file cannot be read.
    bool SetProjectArraysV1(const QString &sInd = QStringLiteral("Project"));
    // Loads an older data file into a unit by the file's own type, asking the user to find a
    // missing one. The documents' own file readers do it unless another loader is set; an empty
    // one puts them back.
    using OlderDataFileLoader = std::function<bool(MCClass &, const QString &)>;
    static void setOlderDataFileLoader(OlderDataFileLoader loader);

    // Asks for a new file and a format and saves the project there: the current format through
    // SaveProject, the older one through the older-format writer. True when the file was
    // written; the file name and the flags change only then.
    bool SaveProjectAs();
    // Writes the project in the older format: its PLCs and units only. When any unit holds a
    // document the user is asked first, and the project stays marked as changed after the
    // write. True when the file was written; on failure the old file stays and the user was
    // told. A test may install another exporter in its place.
    using OlderFormatExporter = std::function<bool(TreeClass &, const QString &)>;
    static void setOlderFormatExporter(OlderFormatExporter exporter);
    bool ExportProjectToV1File(const QString &fileName);
    // Some unit holds a parameter set, a position table or a program.
    bool hasDocuments() const;
    // The name of the last backup SaveProject made; empty when it made none.
    QString lastBackupName() const { return m_lastBackup; }

    // ---- Merging a file into the open project ----
    // The file AddToTree merges, taken as it is.
    void SetAddFile(const QString &FileIn);
    // True: a merged document's node shows the file name as given instead of its title.
    void setDirVisible(bool Dirs);
    // Merges the file by its type into the side tables: an older project's PLCs and units as
    // new rows, or a parameter, position or program file into the row of the unit the selected
    // node names, with a node of its own under that unit (the last node added is selected).
    // Every refusal is told to the user; a file of another kind is passed over.
    void AddToTree(KeyedTree &Tree1);
    // The link configuration of a merged PLC whose row already serves a PLC of the open
    // project (that PLC's entry is kept); empty for other rows.
    QString mergedCorvaneInfo(int plcRow) const;

    // ---- The separate data files of an older project ----
    // The title line ("Titl" & title, "Titl****" when none) of the file workingFileName()
    // names; a missing file may be looked for, a located parameter file is brought to the
    // model of unit row UnitRow, and a located program the unit already names is refused.
    QString ReadDataFileTitle(const QString &Ext, int UnitRow);
    // The open dialog for one kind of data file (".mcq", ".mca", ".mcp"; any other: all files
    // only); a chosen file becomes workingFileName(), which is returned.
    QString LocateDataFile(const QString &Ext);

    // ---- Tree members (project/TreeClass_*.cpp) ----
    // The tree view is handed in: the main window's tree, or another one (the suite's device
    // dialog builds its own).

    // Building: the whole tree (StartPLC 1) or the PLC and script branches under the root that
    // is there; every object learns its node. Each PLC is handed to the shell's SetPLC unless
    // vIgnorePLSSetUp. The default tree of a new empty project is its root alone.
    void SetTree(KeyedTree &Tree1, int StartPLC, bool vIgnorePLSSetUp = false);
    void SetDefaultTree(KeyedTree &Tree1);

    // Adding one object's branch to a tree already built; the caller has put the object into
    // its collection. AddGCodeToTree takes a unit or a job as the parent.
    void AddPLCToTree(KeyedTree &Tree1, clsPLC &obPLC);
    void AddMCToTree(KeyedTree &Tree1, MCClass &obMCunit, const clsPLC &obPLC);
    void AddParameterToTree(KeyedTree &Tree1, MCClass &obMCunit);
    void AddPositionToTree(KeyedTree &Tree1, MCClass &obMC);
    void AddGCodeToTree(KeyedTree &Tree1, MCClass &obParent, IGCodeProgram &obGcode);
    void AddGCodeToTree(KeyedTree &Tree1, clsJobs &obParent, IGCodeProgram &obGcode);
    // The model of every job's program: jobs serve the units of the download script, which are
    // all of this model.
    static QString jobProgramModel();
    void AddScriptToTree(KeyedTree &Tree1);
    // Edit > Add Job: a job with the next free number at the end of the script, its node
    // selected under the expanded jobs node. Nothing is added when every number is taken.
    void AddJob(KeyedTree &Tree1);

    // The id of one level ("clsPLC", "MCClass", "clsGCodeProgram", "clsJobs") in a key or tag.
    static bool fExtractObjectID(const QString &sObjectType, QString &sTag);
    // The model's object behind a node key or tag; false (and `ob` unchanged) when none.
    bool fExtractObjectType(std::shared_ptr<clsPLC> &ob, const QString &sTag) const;
    bool fExtractObjectType(std::shared_ptr<MCClass> &ob, const QString &sTag) const;
    bool fExtractObjectType(std::shared_ptr<IParameterSet> &ob, const QString &sTag) const;
    bool fExtractObjectType(std::shared_ptr<IPositionData> &ob, const QString &sTag) const;
    bool fExtractObjectType(std::shared_ptr<IGCodeProgram> &ob, const QString &sTag) const;
    bool fExtractObjectType(std::shared_ptr<clsJobs> &ob, const QString &sTag) const;
    // Puts an object back into the place its own ids name and empties `ob`; true also when
    // there was nothing to do. False, and `ob` kept, when no place is found.
    bool fReturnObjectToCollection(std::shared_ptr<clsPLC> &ob);
    bool fReturnObjectToCollection(std::shared_ptr<MCClass> &ob);
    bool fReturnObjectToCollection(std::shared_ptr<IParameterSet> &ob);
    bool fReturnObjectToCollection(std::shared_ptr<IPositionData> &ob);
    bool fReturnObjectToCollection(std::shared_ptr<IGCodeProgram> &ob);
    bool fReturnObjectToCollection(std::shared_ptr<clsJobs> &ob);

    // Removes the node and the object behind it (TreeChanged tells whether anything went),
    // closing the object's windows first when fCloseForms. The PLCs are renumbered apart.
    void TrimTree(KeyedTree &Tree1, const QString &DelNode, bool fCloseForms);
    void ReOrganisePLCCollection();

    // Which PLC, unit, script and job nodes are expanded, kept across a rebuild; the selected
    // node is taken to be the one about to go.
    void FillPLCNodeExpandedArray(const KeyedTree &Tree1);
    void SetPLCExpandedNodes(KeyedTree &Tree1);

    // Copy and paste of a program or position table between units and jobs.
    void CopyMyNode(KeyedTree &Tree1, const QString &nNode);
    void PasteMyNode(KeyedTree &Tree1, const QString &nNode);

    // ---- The tool suite's target PLC and MC unit (project/TreeClass_SuiteLinks.cpp) ----
    // Marks the PLC or unit of that node key as the suite's target under the suite's name; a
    // key that matches nothing changes nothing.
    void SetProjectTarget(KeyedTree &Tree1, const QString &nodeKey, const QString &name);
    // The first target PLC's (or the PLC shown as "RelayPLC"'s) link name and configuration,
    // the first target unit's shown name and tagged model; left as passed when none matches.
    void GetProjectTargetPLC(QString &name, QString &config) const;
    void GetProjectRelayPLC(QString &name, QString &config) const;
    void GetProjectTargetMC(QString &name, QString &model) const;
    // Checks the first target PLC (unit) against the suite's device: it takes the suite's
    // names, is protected when the device types (models and unit number) agree, and is shown
    // as the target. False, with nothing changed, when the project has no target.
    bool CheckTargetProjectPLC(KeyedTree &Tree1, const QString &name, const QString &config);
    bool CheckTargetSIOUProject(KeyedTree &Tree1, const QString &name, const QString &model,
                                qint32 unitNumber);
    // The PLC whose link name is the relay's is registered again with the relay's
    // configuration.
    void UpdateRelayPLC(const QString &relayName, const QString &relayConfig);
    // Every PLC of the project leaves the middleware project; the project keeps them.
    void RemoveProjectPLCs();
    // Clears the tool suite's target marks of the PLCs and units; their nodes show the plain
    // images again. Names, titles and protection stay.
    void ClearHalvonLinks(KeyedTree &Tree1);

    // Closes every editor window of the project, taking open programs' texts back, and lets
    // go of the current PLC, unit and program.
    void CloseMyWindowsAndUpdateMe();
    // The open set that carried coordinator number iClassMasterSetCount now carries
    // iClassMasterCurrentSet.
    void UpdateOpenParamObClassMasterID(int iClassMasterCurrentSet, int iClassMasterSetCount);

private:
    void addUnitBranch(KeyedTree &Tree1, MCClass &unit, const clsPLC &plc);
    void addJobProgram(KeyedTree &Tree1, clsJobs &job, IGCodeProgram &program);
    void addScriptBranch(KeyedTree &Tree1, bool expand);
    std::shared_ptr<clsPLC> plcOfNumber(const QString &plcNumber) const;
    std::shared_ptr<MCClass> unitOfNumbers(const QString &plcNumber, const QString &mcNumber) const;
    std::shared_ptr<clsJobs> jobOfNumber(const QString &jobNumber) const;
    QString corvaneCell(int plcId, int column) const;
    std::shared_ptr<clsPLC> firstTargetPLC() const;
    std::shared_ptr<MCClass> firstTargetMC() const;
    void trimPLC(KeyedTree &Tree1, const QString &key, bool close);
    void trimUnit(KeyedTree &Tree1, const QString &key, bool close);
    void trimUnitDocument(KeyedTree &Tree1, const QString &key, bool close, int image);
    void trimUnitProgram(KeyedTree &Tree1, const QString &key, bool close);
    void trimJobProgram(KeyedTree &Tree1, const QString &key, bool close);
    void trimJobPositions(KeyedTree &Tree1, const QString &key, bool close);
    void trimScript(KeyedTree &Tree1, const QString &key, bool close);
    void trimJob(KeyedTree &Tree1, const QString &key, bool close);
    // The program nodes of a job or a unit built again in the order of its programs.
    void resetJobProgramNodes(KeyedTree &Tree1, clsJobs &job);
    void resetUnitProgramNodes(KeyedTree &Tree1, MCClass &unit);
    bool writeOlderProjectFile(const QString &fileName);
    bool addMergedNode(KeyedTree &Tree1, const QString &unitKey, int row, const QString &title,
                       int image);
    // The merges return 0, or the number of the failure that ended them.
    int mergeOlderProject(KeyedTree &Tree1, const QStringList &lines, int afterTitle);
    int mergeParameterFile(KeyedTree &Tree1, const QString &target, int hint, const QString &title);
    int mergeNewUnit(KeyedTree &Tree1, const QString &plcNode, int p, const QString &title);
    int mergeUnitDocument(KeyedTree &Tree1, const QString &target, const QString &title,
                          bool program);

    KeyedCollection<clsPLC> m_colPLCs;
    std::shared_ptr<clsScript> m_script;
    bool m_errorTrap = false;
    bool m_scriptIndicator = false;
    QString m_workingFileName;
    QString m_lastBackup;
    QString m_addFile;
    bool m_dirsVisible = false;
    QHash<int, QString> m_mergedCorvaneInfo;
};

// The open project, held by the main window; null before one is made.
std::shared_ptr<TreeClass> currentProject();
void setCurrentProject(std::shared_ptr<TreeClass> project);

} // namespace velumo
