#include "mainwindow/OnlineMenuCommands.h"

#include "comms/CorvaneInterface.h"
#include "core/ProjectFlags.h"
#include "core/Waiting.h"
#include "mainwindow/MenuCommandTable.h"
#include "mainwindow/MenuState.h"
#include "mainwindow/frmMDI.h"
#include "model/MCClass.h"
#include "model/UnitDocuments.h"
#include "paramwindows/ParamEditorWindow.h"
#include "paramwindows/ParamSetWindows.h"
#include "paramwindows/clsParamsMaster.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"
#include "platform/menubar/MenuBarModel.h"
#include "project/TreeClass.h"

#include <QCoreApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace OnlineMenuCommands {

namespace {

// The commands that run as one window of a unit, in the menu's order.
const char *const kUnitCommands[] = {"MenuOnLineDownload",       "MenuOnLineUpload",
                                     "MenuOnLineVerify",         "MenuOnLineMonitorPositionData",
                                     "MenuOnLineMonitorProgram", "MenuOnLineMonitorIO",
                                     "MenuOnLineMonitorFAL",     "MenuOnLineErrorLog",
                                     "MenuOnLineDododArida",     "MenuOnLineEEPROM",
                                     "MenuOnLineDeleteProgram"};

bool is(const velumo::MenuTool &tool, const char *name)
{
    return tool.name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

bool isUnitCommand(const velumo::MenuTool &tool)
{
    for (const char *name : kUnitCommands) {
        if (is(tool, name))
            return true;
    }
    return false;
}

void runRegistered(const MenuCommandTable &registered, velumo::MenuTool &tool)
{
    // A command whose window the program lacks says so rather than doing nothing.
    if (!registered.run(tool))
        velumo::msgBox(velumo::LoadResString(1332), velumo::MsgButtons::Ok,
                       velumo::MsgIcon::Information);
}

// The unit commands are off and the communications failures shown while the window is open;
// afterwards the menu follows the selection again and the error log is as it was.
void runUnitCommand(frmMDI &main, const MenuCommandTable &registered, velumo::MenuTool &tool,
                    bool errorLogWasEnabled)
{
    main.SetOnlineMenus(false, false);
    bool &showErrors = CorvaneInterface::data().bShowCommsErrors;
    const bool savedShowErrors = showErrors;
    showErrors = true;
    if (is(tool, "MenuOnLineUpload")) {
        // The set the upload will replace is brought forward first.
        if (const auto unit = velumo::obCurrentMC(); unit && unit->obMCParameter())
            unit->obMCParameter()->ShowMyForm();
    } else if (is(tool, "MenuOnLineDododArida")) {
        Trnx::projectFlags().g_bDododAridaOpen = true;
    }
    runRegistered(registered, tool);
    main.SetOnlineMenus(true, errorLogWasEnabled);
    showErrors = savedShowErrors;
    if (is(tool, "MenuOnLineUpload"))
        main.TreeView1()->setFocus();
}

// Closes a window as the user closes it; false when it stayed open. A parameter set's windows
// close together once the set may go, so a Cancel to its question leaves every one of them open.
bool closeWindow(QMdiSubWindow &sub)
{
    auto *parameters = qobject_cast<ParamEditorWindow *>(sub.widget());
    clsParamsMaster *coordinator = clsParamsMaster::instance();
    ParamSetWindows *windows = parameters && parameters->pdData && coordinator
                                       ? coordinator->findWindows(parameters->pdData)
                                       : nullptr;
    if (!windows)
        return sub.close();
    if (!windows->MayCloseOwnFile())
        return false;
    coordinator->DeleteSet(parameters->pdData);
    return true;
}

// Closes every document window: the project's, then any other through its own close, which
// asks about the changes of a document opened from its own file. The first window that stayed
// open, or null when none did.
QMdiSubWindow *closeDocumentWindows(frmMDI &main)
{
    if (const auto project = velumo::currentProject())
        project->CloseMyWindowsAndUpdateMe();
    QCoreApplication::processEvents();
    for (const QPointer<QMdiSubWindow> sub : main.mdiArea()->subWindowList()) {
        // A set's windows go with its first one.
        if (sub && sub->isVisible() && !closeWindow(*sub))
            return sub;
    }
    QCoreApplication::processEvents();
    for (QMdiSubWindow *sub : main.mdiArea()->subWindowList()) {
        if (sub->isVisible())
            return sub;
    }
    return nullptr;
}

// A window as the user can tell it from the others: its caption, and the file of its document
// when it has one, since several documents of a project may share a caption ("Program1").
QString windowName(const QMdiSubWindow &sub)
{
    const QWidget *window = sub.widget();
    const QString caption = window ? window->windowTitle() : sub.windowTitle();
    const auto *form = dynamic_cast<const velumo::FormEntry *>(window);
    const QString file = form ? form->documentFileName() : QString();
    return file.isEmpty() ? caption
                          : caption + QStringLiteral(" (") + QDir::toNativeSeparators(file)
                                    + QLatin1Char(')');
}

void startScript(frmMDI &main, MenuState &state, const MenuCommandTable &registered,
                 velumo::MenuTool &tool)
{
    static bool starting = false;
    if (starting)
        return;
    starting = true;
    // The script never polls beside an open editor: a window that keeps itself open (its own
    // question answered Cancel, or its save failed) stops the start, and the user is told which.
    if (QMdiSubWindow *open = closeDocumentWindows(main)) {
        velumo::msgBox(velumo::LoadResString(1804).arg(windowName(*open)), velumo::MsgButtons::Ok,
                       velumo::MsgIcon::Exclamation);
    } else {
        const auto project = velumo::currentProject();
        // Without a script nothing starts, and the communications messages stay as they are.
        if (project && project->obScript()) {
            runRegistered(registered, tool);
            state.SetScriptRunMenus();
        }
    }
    starting = false;
}

} // namespace

int HowManyChildren(const frmMDI &main)
{
    int count = 0;
    for (QMdiSubWindow *sub : main.mdiArea()->subWindowList()) {
        const QWidget *window = sub->widget();
        if (window && window->objectName().compare(u"frmMDI", Qt::CaseInsensitive) != 0)
            ++count;
    }
    return count;
}

bool StopScriptPoll(frmMDI &main, const MenuCommandTable &registered)
{
    const auto project = velumo::currentProject();
    if (!project || !project->obScript())
        return false;
    if (velumo::MenuTool *stop = main.menuBar()->tool(QStringLiteral("MenuOnLineAutoDownloadStop")))
        registered.run(*stop);
    return true;
}

void ProcessOnlineMenu(frmMDI &main, MenuState &state, const MenuCommandTable &registered,
                       velumo::MenuTool &tool)
{
    QPointer<QMdiSubWindow> entryWindow = main.mdiArea()->activeSubWindow();
    const bool hadEntryWindow = entryWindow;
    {
        velumo::BusyCursor busy;
        Trnx::SetOnlineWindowOpen(true);
    }
    const velumo::MenuTool *errorLog = main.menuBar()->tool(QStringLiteral("OnLineMenu"),
                                                            QStringLiteral("MenuOnLineErrorLog"));
    const bool errorLogWasEnabled = errorLog && errorLog->enabled();

    if (isUnitCommand(tool)) {
        runUnitCommand(main, registered, tool, errorLogWasEnabled);
    } else if (is(tool, "MenuOnLineAutoDownloadStart")) {
        startScript(main, state, registered, tool);
    } else if (is(tool, "MenuOnLineAutoDownloadStop")) {
        const bool hadScript = StopScriptPoll(main, registered);
        CorvaneInterface::data().bShowCommsErrors = true;
        if (!hadScript)
            return;
    }

    // The focus goes back to the window that had it; when that window is gone (an upload
    // closed it) or no child window is left, to the project tree.
    if (HowManyChildren(main) == 0 || (hadEntryWindow && !entryWindow)) {
        main.TreeView1()->setFocus();
    } else if (entryWindow) {
        main.mdiArea()->setActiveSubWindow(entryWindow);
        if (QWidget *w = entryWindow->widget())
            w->setFocus();
    }
}

} // namespace OnlineMenuCommands
