/*
 * Carries out one click in the File menu. ProcessFileMenu deals with Exit first, refreshes the
 * active document's windows, offers the tool to the registered commands, and only then tries its
 * own chain of names, with a second refresh at the end. The work is done by a FileCommand made for
 * that click, which reads context, active form and project when it needs them. Commands that
 * replace the project ask about unflashed units, then about unsaved changes, and only then close
 * it. The program-wide bProjectChanged flag ties these commands together: successful saves clear
 * it, and the save check reads it.
 */
#include "mainwindow/FileMenuCommands.h"

#include "core/PrinterSetupModule.h"
#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "mainwindow/ActiveDocument.h"
#include "mainwindow/MainWindowSeams.h"
#include "mainwindow/MenuCommandTable.h"
#include "mainwindow/NewParameterSet.h"
#include "mainwindow/ProjectPanel.h"
#include "mainwindow/PropertiesCommand.h"
#include "mainwindow/ScriptPolling.h"
#include "mainwindow/frmMDI.h"
#include "paramwindows/ParamSetWindows.h"
#include "paramwindows/clsParamsMaster.h"
#include "platform/DocumentWindow.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/menubar/MenuBarModel.h"
#include "project/KeyedTree.h"
#include "project/TreeClass.h"
#include "project/ui/TreeController.h"
#include "scripts/clsScript.h"
#include "scripts/ui/frmScriptProps.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>

namespace FileMenuCommands {

namespace {

// Only handles() reads this list. A name added here does not make the command run; that takes a
// branch in ProcessFileMenu as well.
const char *const kHandledHere[]
        = {"MenuFileNewProject",   "MenuFileNewScript",      "MenuFileOpen",
           "MenuFileCloseFile",    "MenuFileImportFromFile", "MenuFileSaveFile",
           "MenuFileSaveFileAs",   "MenuFileSaveProject",    "MenuFileSaveProjectAs",
           "MenuFileCloseProject", "MenuFilePrint",          "MenuFileProperties",
           "MenuFileExit"};

// Case is ignored, as in handles(), so both agree on a name such as "menufileopen".
bool is(const velumo::MenuTool &tool, const char *name)
{
    return tool.name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// One File command on the main window, with what every command reads.
class FileCommand
{
public:
    explicit FileCommand(frmMDI &main)
        : m_main(main)
    {}

    void NewProject();
    void CloseFile();
    void SaveFile();
    void SaveFileAs();
    void SaveProject();
    void SaveProjectAs();
    void CloseProject();
    void Print();
    void Properties();

    void refreshDocument() const
    {
        if (velumo::DocumentWindow *doc = document())
            doc->RefreshAllWindows();
    }

private:
    // These getters look up the state at each call and keep nothing. After a dialog or a save
    // within a command they can therefore answer differently than before it.
    int context() const { return m_main.menuState().currentContext(); }
    velumo::FormEntry *active() const { return m_main.activeForm(); }
    velumo::DocumentWindow *document() const { return ActiveDocument::document(active()); }
    std::shared_ptr<velumo::TreeClass> project() const { return velumo::currentProject(); }
    // The project has no file of its own, or one of the older format: it saves through Save As.
    bool savesThroughSaveAs() const
    {
        return m_main.fUnsavedNewProj || m_main.fOldVersionProjectLoaded
               || Trnx::projectFlags().g_bProjectNeverSaved;
    }
    void setSaveTools(const char *first, const char *second, bool enabled) const;
    bool saveProject();
    void tookNewFileName() const;
    // The save check before the open project goes: false when the command must end.
    bool saveCheck();

    frmMDI &m_main;
};

// Switches a pair of save tools in the File menu, off before a save and on after it, so that the
// same save is not offered again while it runs. A missing band or tool is passed over.
void FileCommand::setSaveTools(const char *first, const char *second, bool enabled) const
{
    velumo::MenuBand *band = m_main.menuBar()->band(QStringLiteral("FileMenu"));
    if (!band)
        return;
    for (const char *name : {first, second}) {
        if (velumo::MenuTool *tool = band->tool(QLatin1String(name)))
            tool->setEnabled(enabled);
    }
}

// After a Save As the project's own ProjFile is the source; the program-wide copy and then the
// caption follow it. Without a project only the caption is set again.
void FileCommand::tookNewFileName() const
{
    if (const auto p = project())
        Trnx::projectFlags().g_sProjFile = p->ProjFile;
    m_main.SetMainCaption();
}

// True only when there is a project and its save reported success. The callers clear
// bProjectChanged on that result; this method leaves the flag alone. The plain save needs no
// tookNewFileName(), since only Save As can give the project another file.
bool FileCommand::saveProject()
{
    const auto p = project();
    if (!p)
        return false;
    bool saved = false;
    if (savesThroughSaveAs()) {
        saved = p->SaveProjectAs();
        if (saved)
            tookNewFileName();
    } else {
        saved = p->SaveProject();
    }
    m_main.StartLoadProgressTimer();
    return saved;
}

// With unsaved changes the answer of ProjSaveCheck() decides: 2 ends the command with the
// project's windows untouched, 0 closes the windows but still ends the command, and any other
// answer closes them and lets the command go on. Without changes nothing is asked and the windows
// close at once.
bool FileCommand::saveCheck()
{
    const auto p = project();
    if (Trnx::values().bProjectChanged) {
        switch (m_main.ProjSaveCheck()) {
        case 2:
            return false;
        case 0:
            if (p)
                p->CloseMyWindowsAndUpdateMe();
            return false;
        default:
            if (p)
                p->CloseMyWindowsAndUpdateMe();
            m_main.StartLoadProgressTimer();
            return true;
        }
    }
    if (p)
        p->CloseMyWindowsAndUpdateMe();
    return true;
}

void FileCommand::NewProject()
{
    // The order matters: a refusal over unflashed units stops here before saveCheck() runs, and
    // saveCheck() may already close the project's windows.
    if (!m_main.mayDropUnflashedUnits() || !saveCheck())
        return;
    if (velumo::MenuTool *check = m_main.menuBar()->tool(QStringLiteral("MenuViewProjectPanel")))
        check->setChecked(true);
    m_main.PicPanel()->show();
    // A project save in progress keeps its project: nothing replaces it under the save.
    if (m_main.CloseProject() != 1)
        return;
    // Cleared only once the old project is really closed. If CloseProject() refuses, the mark
    // stays and the next close still asks.
    Trnx::values().bProjectChanged = false;
    m_main.MenuNewProj();
}

void FileCommand::CloseFile()
{
    velumo::FormEntry *form = active();
    if (!form)
        return;
    if (ActiveDocument::isParameterWindow(form)) {
        // The set's six windows close together, once a set from its own file may go.
        if (clsParamsMaster *coordinator = clsParamsMaster::instance()) {
            ParamSetWindows *windows = coordinator->findWindows(coordinator->currentParameters());
            // This question has to come before DeleteSet(), as a refusal must leave the whole set
            // open. When no windows are found for the current parameters, the set is deleted
            // without asking.
            if (windows && !windows->MayCloseOwnFile())
                return;
            coordinator->DeleteSet();
        }
        // Leaves even when there is no coordinator, so a parameter window is never closed singly
        // by the code below.
        return;
    }
    // The window's own close query runs, as when the user closes it.
    if (QMdiSubWindow *sub = m_main.mdiArea()->activeSubWindow())
        sub->close();
}

void FileCommand::SaveFile()
{
    setSaveTools("MenuFileSaveFile", "MenuFileSaveFileAs", false);
    // In context 0 there is no document to save, so this stays true and the project's result alone
    // counts. In other contexts a missing document counts as not saved: with context 1 and no
    // document the project is still written, but bProjectChanged keeps its value.
    bool documentSaved = true;
    if (context() != 0) {
        velumo::DocumentWindow *doc = document();
        documentSaved = doc && doc->SaveFile();
    }
    setSaveTools("MenuFileSaveProject", "MenuFileSaveProjectAs", false);
    const bool projectSaved = saveProject();
    // Changes stay marked until both the document and the project are on disk: a cancelled
    // or failed save must not let the next close skip its question.
    if (documentSaved && projectSaved)
        Trnx::values().bProjectChanged = false;
    setSaveTools("MenuFileSaveFile", "MenuFileSaveFileAs", true);
    setSaveTools("MenuFileSaveProject", "MenuFileSaveProjectAs", true);
}

// Unlike SaveFile() this writes one thing only, the project in context 0 and the active document
// in the others. It does not touch bProjectChanged.
void FileCommand::SaveFileAs()
{
    setSaveTools("MenuFileSaveFile", "MenuFileSaveFileAs", false);
    if (context() == 0) {
        if (const auto p = project()) {
            p->SaveProjectAs();
            tookNewFileName();
        }
    } else if (velumo::DocumentWindow *doc = document()) {
        doc->SaveFileAs();
    }
    setSaveTools("MenuFileSaveFile", "MenuFileSaveFileAs", true);
}

void FileCommand::SaveProject()
{
    setSaveTools("MenuFileSaveProject", "MenuFileSaveProjectAs", false);
    if (saveProject())
        Trnx::values().bProjectChanged = false;
    setSaveTools("MenuFileSaveProject", "MenuFileSaveProjectAs", true);
}

void FileCommand::SaveProjectAs()
{
    setSaveTools("MenuFileSaveProject", "MenuFileSaveProjectAs", false);
    // Goes straight to Save As whatever savesThroughSaveAs() says. The change mark, the file name
    // and the timer follow only a successful save, while the tools and the tree captions below are
    // set again in either case.
    if (const auto p = project(); p && p->SaveProjectAs()) {
        Trnx::values().bProjectChanged = false;
        tookNewFileName();
        m_main.StartLoadProgressTimer();
    }
    setSaveTools("MenuFileSaveProject", "MenuFileSaveProjectAs", true);
    m_main.treeController().SetTreeCaptions(m_main.projectPanel()->vaTabBottom()->currentIndex());
}

void FileCommand::CloseProject()
{
    velumo::KeyedTree &tree = m_main.projectTree();
    // The selection moves to the first node before any question is asked, so it stays there when
    // the close is called off.
    tree.setSelectedKey(tree.firstKey());
    if (!m_main.mayDropUnflashedUnits() || !saveCheck())
        return;
    // A project save in progress keeps its project.
    if (m_main.CloseProject() != 1)
        return;
    Trnx::values().bProjectChanged = false;
    m_main.ResetProjectTree();
    // The old path is cleared in the flags and in the project object, so neither copy still names
    // the closed file.
    Trnx::projectFlags().g_sProjFile.clear();
    if (const auto p = project())
        p->ProjFile.clear();
    // Sends the next project save through Save As, because savesThroughSaveAs() tests this flag.
    m_main.fUnsavedNewProj = true;
    // The old project's PLCs leave the communications layer before the empty project comes.
    if (const auto p = project())
        p->RemoveProjectPLCs();
    m_main.MenuNewProj(QStringLiteral("As if Launching app"));
    m_main.StartLoadProgressTimer();
}

void FileCommand::Print()
{
    const bool saveFirst = Trnx::values().SaveBeforePrint;
    velumo::DocumentWindow *doc = document();
    switch (context()) {
    case 0:
    case 4: {
        // The script's context prints the project as well. The save is the plain one: the
        // print path never asks for a project file name.
        const auto p = project();
        if (!p)
            break;
        if (saveFirst)
            p->SaveProject();
        // A cancelled printer dialog ends the test early: nothing is printed and no message
        // appears. The message is for a ProjectPrint() that returned false.
        if (PrinterSetupModule::ShowPrinterDialog(&m_main) && !p->ProjectPrint())
            velumo::msgBox(velumo::LoadResString(1090), velumo::MsgButtons::Ok,
                           velumo::MsgIcon::Exclamation);
        break;
    }
    case 3:
        if (!doc)
            break;
        if (saveFirst)
            doc->SaveFile();
        // In this context FilePrint() is called directly, without the printer dialog the other
        // contexts show first.
        doc->FilePrint();
        break;
    case 1:
    case 2:
        if (!doc)
            break;
        // The save comes before the dialog, so a print cancelled there still leaves the document
        // saved.
        if (saveFirst)
            doc->SaveFile();
        if (PrinterSetupModule::ShowPrinterDialog(&m_main)) {
            doc->FilePrint();
            // The orientation is set after printing, and only for context 2.
            if (context() == 2)
                PrinterSetupModule::SetPrinterOrientation();
        }
        break;
    default:
        break;
    }
}

void FileCommand::Properties()
{
    switch (context()) {
    case 0:
        ShowProperties(m_main);
        break;
    case 4:
        // The script is passed by reference, so both the project and its script must exist before
        // the window opens.
        if (const auto p = project(); p && p->obScript())
            velumo::frmScriptProps::Properties(*p->obScript(), &m_main);
        break;
    case 1:
    case 2:
    case 3:
        if (velumo::DocumentWindow *doc = document())
            doc->OpenProperties();
        break;
    default:
        break;
    }
}

} // namespace

bool handles(const char *toolName)
{
    for (const char *name : kHandledHere) {
        if (qstricmp(name, toolName) == 0)
            return true;
    }
    return false;
}

void ProcessFileMenu(frmMDI &main, const MenuCommandTable &registered, velumo::MenuTool &tool)
{
    FileCommand command(main);
    // Exit comes before the refreshes and the table, and returns at once, so no document is
    // touched after the close.
    if (is(tool, "MenuFileExit")) {
        // The close runs the exit check of the window's query-unload.
        main.close();
        return;
    }
    // New Project while the script polls does nothing at all, not even the refresh.
    if (is(tool, "MenuFileNewProject") && scriptPolling())
        return;
    command.refreshDocument();
    // The table goes first: if "MenuFileNewParameters" is registered there, its branch further
    // down is never reached.
    if (registered.run(tool)) {
        command.refreshDocument();
        return;
    }
    // Nothing may replace or close the project under a running save or a polling script.
    const bool projectBusy = main.fIsSavingProject || scriptPolling();
    // No test of projectBusy is needed here. Polling was turned away above, and during a running
    // save CloseProject() does not return 1, which ends NewProject().
    if (is(tool, "MenuFileNewProject"))
        command.NewProject();
    else if (is(tool, "MenuFileNewParameters")) {
        // The tool stays off while the new set is being made and comes back on whether or not one
        // was. The menus change to context 2 only on success.
        tool.setEnabled(false);
        if (MenuNewParameters(main))
            main.SetMenus(2);
        tool.setEnabled(true);
    } else if (is(tool, "MenuFileNewScript")) {
        main.MenuNewScript();
        main.SetMenus(4);
    } else if (is(tool, "MenuFileOpen")) {
        // While the project is busy, Open does nothing and shows no message; Close Project below
        // behaves the same way.
        if (!projectBusy)
            main.MenuFileOpen();
    } else if (is(tool, "MenuFileCloseFile"))
        command.CloseFile();
    else if (is(tool, "MenuFileImportFromFile"))
        main.ImportFileDialog();
    else if (is(tool, "MenuFileSaveFile"))
        command.SaveFile();
    else if (is(tool, "MenuFileSaveFileAs"))
        command.SaveFileAs();
    else if (is(tool, "MenuFileSaveProject"))
        command.SaveProject();
    else if (is(tool, "MenuFileSaveProjectAs"))
        command.SaveProjectAs();
    else if (is(tool, "MenuFileCloseProject")) {
        if (!projectBusy)
            command.CloseProject();
    } else if (is(tool, "MenuFilePrint"))
        command.Print();
    else if (is(tool, "MenuFileProperties"))
        command.Properties();
    // Looks up the active document again, which may be another one than before the command, or
    // none.
    command.refreshDocument();
}

} // namespace FileMenuCommands
