// The main window's new default project, File > Open and the project load.
#include "mainwindow/frmMDI.h"

#include "comms/CommsClass.h"
#include "comms/CommsProject.h"
#include "comms/CorvaneInterface.h"
#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "mainwindow/CommsRecord.h"
#include "mainwindow/DetailsPanel.h"
#include "mainwindow/MainCaption.h"
#include "mainwindow/ProjectFileProbe.h"
#include "mainwindow/ProjectPanel.h"
#include "mainwindow/StatusBarPanel.h"
#include "model/clsPLC.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/menubar/MenuBarModel.h"
#include "project/FileOpening.h"
#include "project/KeyedTree.h"
#include "project/TreeClass.h"
#include "project/TreeNodeKeys.h"
#include "project/ui/TreeController.h"

#include <QDate>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTabBar>
#include <QTimer>

namespace {

// The first Project<n>.mci that does not exist in the folder.
QString firstFreeProjectName(const QString &folder)
{
    // The search has no upper limit and fills gaps: with Project1.mci and Project3.mci present it
    // gives Project2.mci. The folder is joined as it stands, so it must already end with a
    // separator.
    for (int n = 1;; ++n) {
        const QString name = folder + QStringLiteral("Project%1.mci").arg(n);
        if (!QFileInfo::exists(name))
            return name;
    }
}

// The folder of a file, with its closing separator, as the file dialogs take it.
QString folderOfFile(const QString &name)
{
    // Cutting the file name's length from the end keeps the separator: "/a/b.mci" has 8 characters
    // and its name 5, which leaves "/a/". A bare file name gives an empty folder.
    return name.left(name.size() - fileNameOfPath(name).size());
}

} // namespace

// Only the presence of the marker counts here, not its text. Without one this is the user's
// command, which asks for a PLC and ends with the project marked changed. With one it is the
// fallback after a failed load or a failed PLC entry: it asks for nothing, ends marked unchanged,
// and skips the busy test because its callers may already hold m_loadingProject.
void frmMDI::MenuNewProj(const std::optional<QString> &marker)
{
    if (!marker && projectBusy())
        return;
    Trnx::ProjectFlags &flags = Trnx::projectFlags();
    flags.g_sProjTitle.clear();
    flags.g_sProjDesc.clear();
    flags.g_sProjFile.clear();
    flags.g_sProjTitle = velumo::LoadResString(1260)
                         + QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    // LoadProjectFile copies this name into the new project object. The flag is cleared again
    // after the load, so the name then stays only in the project's own ProjFile.
    if (!g_bOpenProject)
        flags.g_sProjFile = firstFreeProjectName(Trnx::WritableProgramFolder());
    // Giving a mode makes LoadProjectFile build an empty project and return before it reads a
    // file.
    LoadProjectFile(QStringLiteral("LoadNew"));
    fNewProject = true;
    SetMainCaption();
    flags.g_sProjFile.clear();
    // Fetched only now, because LoadProjectFile has just replaced the current project with a new
    // object.
    const std::shared_ptr<velumo::TreeClass> project = velumo::currentProject();
    std::shared_ptr<velumo::clsPLC> plc;
    if (!marker) {
        velumo::BusyCursor busy;
        m_loadingProject = true;
        // The guard clears the flag on every way out, the early returns included. The nested call
        // below runs while the flag is still set, which is why it needs a marker to get past the
        // busy test.
        const auto done = qScopeGuard([this] { m_loadingProject = false; });
        CorvaneInterface::ModuleData &d = CorvaneInterface::data();
        if (CorvaneInterface::CorvaneOpenProject(0) < 0) {
            Trnx::values().bProjectChanged = false;
            return;
        }
        // When no PLC can be added, a second default project replaces the one just made, this time
        // without asking for a PLC.
        if (!CorvaneInterface::CorvaneAddPLC(QStringLiteral("N"), QStringLiteral("P"))) {
            Trnx::values().bProjectChanged = false;
            MenuNewProj(QStringLiteral("Launch"));
            flags.g_sProjFile.clear();
            return;
        }
        const QString model = ReadPLCCommsEntry();
        // The device string is cut at its first NUL, so "AB" followed by NULs gives "AB". A result
        // under two characters, or an empty model, ends the command before a PLC object is made.
        const QString config = QString::fromLatin1(d.EntryDeviceString).section(QChar(0), 0, 0);
        if (config.size() < 2 || model.isEmpty())
            return;
        const velumo::CommsClass &record = velumo::commsClass();
        plc = std::make_shared<velumo::clsPLC>();
        velumo::setObCurrentPLC(plc);
        // The count is raised before it becomes the id, so ids start at 1. The id is also the
        // PLC's row in PLCCorvane, where ProjectPlcLinkRow takes 0 to mean that there is no
        // current PLC.
        project->PLCCount = qint16(project->PLCCount + 1);
        plc->PLCid = project->PLCCount;
        // Each text field carries a four-letter tag before its value, and readers must skip it:
        // PropertiesCommand drops the first four characters of PLCname to get the model.
        plc->PLCcol = QStringLiteral("Pcol") + record.Link;
        plc->PLCport = QStringLiteral("Port") + QString::number(record.PortNo);
        // Going through a number normalises the text: " 9600 " becomes "Baud9600", and text that
        // is not a number becomes "Baud0".
        plc->PLCbaud = QStringLiteral("Baud") + QString::number(record.Baud.trimmed().toLongLong());
        plc->PLCdbit = QStringLiteral("DBit") + record.DBits.trimmed();
        plc->PLCprty = QStringLiteral("Prty") + record.Parity.trimmed();
        plc->PLCsbit = QStringLiteral("SBit") + record.SBits.trimmed();
        plc->PLCname = QStringLiteral("PLCn") + model;
        plc->PLCunit
                = QStringLiteral("PLCu") + QString::number(record.PLCunit.trimmed().toLongLong());
        plc->PLCtitle
                = QStringLiteral("PLCt") + QString::fromLatin1(d.EntryName).section(QChar(0), 0, 0);
        project->ReDimArray1();
        // The collection key is the id as text, so the first PLC is stored under "1".
        project->colPLCs().Add(plc, QString::number(plc->PLCid));
    }
    m_panel->show();
    m_tree->expandAll();
    m_tree->setSelectedKey(m_tree->firstKey());
    flags.g_bProjectContextReady = true;
    if (!marker) {
        Trnx::values().bProjectChanged = true;
        // LoadProjectFile set the tree before the PLC existed, so it is set again now that the
        // collection holds it.
        project->SetTree(*m_tree, 2);
        velumo::setObCurrentPLC(plc);
        project->PLCPtr = qint16(plc->PLCid);
        Trnx::SetPLCCommsKeys();
    } else {
        Trnx::values().bProjectChanged = false;
    }
    m_treeController->ApplySelectedNode();
    flags.g_bProjectNeverSaved = true;
}

void frmMDI::MenuFileOpen()
{
    if (projectBusy())
        return;
    velumo::FileRequest request;
    // The dialog starts in the folder last used, which a successful project load also updates.
    request.folder = Trnx::values().LastUsedPath;
    request.filter = velumo::LoadResString(1950) + QStringLiteral("(*.mci)|*.mci|")
                     + velumo::LoadResString(1949) + QStringLiteral("(*.mcx)|*.mcx|");
    request.title = velumo::LoadResString(1953);
    const velumo::FileAnswer answer = velumo::prompts().openFile(request);
    if (answer.fileName.isEmpty())
        return;
    QString name = answer.fileName;
    // Remembered before the file is checked, so a refused name still moves the folder where the
    // next dialog starts.
    Trnx::values().LastUsedPath = folderOfFile(name);
    // A name typed that is there but is no plain file (a FIFO, a device) is never read; the
    // user is told why nothing opened.
    if (!QFileInfo(name).isFile()) {
        velumo::msgBox(velumo::LoadResString(1820).arg(name), velumo::MsgButtons::Ok,
                       velumo::MsgIcon::Exclamation);
        return;
    }
    ActualFileOpen(name);
}

// The result tells whether the request was dealt with, not whether a project was opened: true also
// covers a cancelled save question, an unreadable header and a document that did not open. False
// means busy, no such file, a reported probe error or a save check of 0. The file name comes back
// as it was passed, except after a cancel, when it is the open project's file.
bool frmMDI::ActualFileOpen(QString &fileName, bool dontPromptForOverwrite, bool silent)
{
    (void)dontPromptForOverwrite;
    const QString passedIn = fileName;
    // A project load or save in progress is never replaced under its feet.
    if (projectBusy())
        return false;
    velumo::BusyCursor busy;
    Trnx::ProjectFlags &flags = Trnx::projectFlags();
    bool result = false;
    bool headerRead = false;
    if (!fileName.isEmpty() && QFileInfo(fileName).isFile()) {
        // Type 7 is the current project format and 1 the older one; a negative type is a run-time
        // error number with its sign turned. With silent set, a negative type goes on to the
        // single-document branch instead of the message here.
        const int type = ProjectFileProbe::GetMCFileType(fileName);
        if (type < 0 && !silent) {
            velumo::msgBox(ProjectFileProbe::runTimeErrorText(-type), velumo::MsgButtons::Ok,
                           velumo::MsgIcon::Information, QStringLiteral("Velumo"));
            return false;
        }
        if (type == 7 || type == 1) {
            // No to the flash question keeps the open project, as Cancel to the save question.
            const int check = !mayDropUnflashedUnits()         ? 2
                              : Trnx::values().bProjectChanged ? ProjSaveCheck()
                                                               : 1;
            if (check == 2) {
                if (const auto open = velumo::currentProject())
                    fileName = open->ProjFile;
                return true;
            }
            if (check == 0)
                return false;
            // This must run while the old project is still the current one, since LoadProjectFile
            // replaces it.
            if (const auto open = velumo::currentProject())
                open->CloseMyWindowsAndUpdateMe();
            m_dispatch.beginCommand();
            // This flag and the dispatcher's command are ended by hand after the load, so a return
            // added in between would leave projectBusy() true and refuse later opens.
            m_loadingProject = true;
            const std::optional<ProjectFileProbe::ProjectHeader> header
                    = ProjectFileProbe::readProjectHeader(fileName);
            if (header) {
                // The old project goes only now that the new one's header has been read, so a
                // file that cannot be read leaves the old project's changes marked unsaved.
                if (type == 1) {
                    Trnx::values().bProjectChanged = false;
                    fOldVersionProjectLoaded = true;
                } else {
                    Trnx::values().bProjectChanged = false;
                    flags.g_bProjectNeverSaved = false;
                }
                headerRead = true;
                // These three must be set before LoadProjectFile, which takes the new project's
                // file, title and description from the flags.
                flags.g_sProjFile = fileName;
                flags.g_sProjTitle = header->title;
                flags.g_sProjDesc = header->description;
                CorvaneInterface::CorvaneOpenProject(0);
                LoadProjectFile();
                StartLoadProgressTimer();
                SetMenus(0);
                m_tree->expandAll();
                m_tree->setSelectedKey(m_tree->firstKey());
                fUnsavedNewProj = false;
                m_treeController->ApplySelectedNode();
                // The menu tick follows the panel's own state; isVisibleTo gives that state even
                // while the main window itself is not shown.
                if (velumo::MenuTool *check
                    = m_menuModel->tool(QStringLiteral("MenuViewProjectPanel")))
                    check->setChecked(m_panel->isVisibleTo(this));
                TreeView1()->setFocus();
            } else {
                velumo::msgBox(velumo::LoadResString(1661), velumo::MsgButtons::Ok,
                               velumo::MsgIcon::Exclamation);
            }
            m_loadingProject = false;
            m_dispatch.endCommand();
        } else {
            // A single document opens in its own window; the opener tells the user about a
            // file it does not know or cannot read. Only a file that opened is a recent file.
            QString document = fileName;
            if (FileHandling::OpenFileShown(document))
                Trnx::AddToMRUList(fileName);
        }
        result = true;
    }
    flags.g_bChildJustLoaded = false;
    OpenProjectStandAlone(fileName);
    // The name is handed out by reference above, so the caller's text is put back from the copy
    // made on entry.
    fileName = passedIn;
    // The project read carries the name of the file chosen; a default project that stands in
    // for a file that could not be read keeps its own, so a save never overwrites that file.
    if (headerRead && !m_loadFellBack) {
        if (const auto open = velumo::currentProject())
            open->ProjFile = passedIn;
        Trnx::AddToMRUList(passedIn);
        // The project's folder is where its user's documents are: the file dialogs start there.
        Trnx::values().LastUsedPath = folderOfFile(passedIn);
    }
    return result;
}

// Replaces the current project with a new one built from the project flags, which the caller must
// fill first. With a mode the project stays empty; without one the file named in g_sProjFile is
// read, and a failed read ends in a default project with m_loadFellBack set for ActualFileOpen.
void frmMDI::LoadProjectFile(const std::optional<QString> &mode)
{
    velumo::BusyCursor busy;
    Trnx::ProjectFlags &flags = Trnx::projectFlags();
    const std::shared_ptr<velumo::TreeClass> old = velumo::currentProject();
    auto project = std::make_shared<velumo::TreeClass>();
    // The cut or copied object passes to the new project, so it is not lost with the old one.
    if (old)
        project->obCutOrCopied = old->obCutOrCopied;
    project->ProjFile = flags.g_sProjFile;
    project->ProjTitle = flags.g_sProjTitle;
    project->ProjDesc = flags.g_sProjDesc;
    project->SetCompiled(Trnx::values().fTrapErrors);
    // Made current before the file is read, because AfterProjectLoad and MenuNewProj fetch the
    // project through currentProject().
    velumo::setCurrentProject(project);
    m_tree->clear();
    if (mode) {
        project->SetTree(*m_tree, 1);
        m_treeController->SetTreeCaptions(m_panel->vaTabBottom()->currentIndex());
        return;
    }
    fOldVersionProjectLoaded = false;
    m_loadFellBack = false;
    const int type = ProjectFileProbe::GetMCFileType(flags.g_sProjFile);
    if (type != 7 && type != 1)
        return;
    const bool read = type == 7 ? project->SetProjectArrays(QStringLiteral("Project"))
                                : project->SetProjectArraysV1(QStringLiteral("Project"));
    if (!read) {
        Trnx::values().bProjectChanged = false;
        // This comes back into LoadProjectFile with a mode, which returns before any file is read,
        // so the recursion ends there.
        MenuNewProj(QStringLiteral("Loading"));
        m_loadFellBack = true;
        return;
    }
    AfterProjectLoad();
    if (type == 1) {
        // An older project is saved as a new current-format project under a free default
        // name; its own file is never written over.
        fOldVersionProjectLoaded = true;
        fNewProject = true;
        fUnsavedNewProj = true;
        flags.g_sProjFile = firstFreeProjectName(Trnx::WritableProgramFolder());
        project->ProjFile = flags.g_sProjFile;
    }
}

void frmMDI::AfterProjectLoad()
{
    ClearMDILbls();
    m_panel->show();
    const std::shared_ptr<velumo::TreeClass> project = velumo::currentProject();
    project->SetTree(*m_tree, 1);
    if (m_tree->Count() > 0) {
        const QString name = fileNameOfPath(Trnx::projectFlags().g_sProjFile);
        // Drops the four characters of the extension, so "Line1.mci" shows as "Line1". The minimum
        // is needed because chopped() must not be asked for more characters than the name has.
        m_panel->Frame1()->LblProject()->setText(name.chopped(std::min<qsizetype>(4, name.size())));
        SetMainCaption();
    }
    m_treeController->SetTreeCaptions(m_panel->vaTabBottom()->currentIndex());
    if (!fNewProject)
        SetAllPLCs();
}

void frmMDI::SetAllPLCs()
{
    const std::shared_ptr<velumo::TreeClass> project = velumo::currentProject();
    // Tree positions count from 1, and the first node is the root, so the search for PLC nodes
    // starts at 2.
    for (int i = 2; i <= m_tree->Count(); ++i) {
        const velumo::TreeNode *node = m_tree->nodeAt(i);
        if (!node || !velumo::TreeNodeKeys::isPLCImage(node->image))
            continue;
        // The current PLC goes back to its collection before the next node is handled.
        std::shared_ptr<velumo::clsPLC> current = velumo::obCurrentPLC();
        project->fReturnObjectToCollection(current);
        velumo::setObCurrentPLC(current);
        QString id = node->tag.value_or(QString());
        // The call turns the tag in id into the PLC's number, used below as the table row; a node
        // whose tag gives no number is passed over.
        if (!velumo::TreeClass::fExtractObjectID(QStringLiteral("clsPLC"), id))
            continue;
        const QString config = project->PLCCorvane.cell(id.toInt(), 3);
        // Only rows whose third column contains "GATE", in upper or lower case, are set up. The
        // shared device string is filled before SetPLC runs.
        if (config.contains(u"GATE", Qt::CaseInsensitive)) {
            CorvaneInterface::data().EntryDeviceString = config.toLatin1();
            SetPLC(node->key);
        }
    }
}

void frmMDI::StartLoadProgressTimer()
{
    // Starting a running timer again would begin its interval anew, so one already active is left
    // alone.
    if (!m_loadProgress->isActive())
        m_loadProgress->start();
}

void frmMDI::tmrLoadProj_Timer()
{
    // The first three ticks only count; the fourth empties and hides the bar and stops the timer.
    // The count returns to 0 so the next load gets its full four ticks.
    if (++m_loadTicks < 4)
        return;
    m_loadTicks = 0;
    m_status->prgbarLoadProj()->setValue(0);
    m_status->prgbarLoadProj()->hide();
    m_loadProgress->stop();
}

// Both New and Open ask this first, so that neither replaces a project in the middle of a load or
// save.
bool frmMDI::projectBusy() const
{
    return fIsSavingProject || m_loadingProject;
}
