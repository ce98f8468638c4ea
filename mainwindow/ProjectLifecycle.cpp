// The main window's save check, project close and exit.
#include "mainwindow/frmMDI.h"

#include "comms/CommsProject.h"
#include "core/EventLog.h"
#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "mainwindow/MainWindowSeams.h"
#include "mainwindow/ParamWindowsHost.h"
#include "mainwindow/StatusBarPanel.h"
#include "mainwindow/SuiteLink.h"
#include "paramwindows/ParamEditorWindow.h"
#include "platform/DocumentWindow.h"
#include "platform/Help.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "project/CurrentProgram.h"
#include "project/KeyedTree.h"
#include "project/PendingFlashWrites.h"
#include "project/TreeClass.h"
#include "project/ui/TreeController.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

namespace {

bool namedCueCard(const QWidget *w)
{
    return w && w->objectName().compare(u"frmCueCard", Qt::CaseInsensitive) == 0;
}

// The menu context a child window's kind stands for; -1 for a kind that changes nothing.
int contextOfWindow(const QString &name)
{
    if (name == u"frmGCodeProgram")
        return 1;
    if (name == u"frmPositions")
        return 3;
    if (name == u"FrmDododArida" || name == u"FrmDododArida2")
        return 5;
    if (name.contains(u"Parameters", Qt::CaseInsensitive))
        return 2;
    return -1;
}

} // namespace

int frmMDI::ProjSaveCheck()
{
    Trnx::ProjectFlags &flags = Trnx::projectFlags();
    const bool saveAs = flags.g_bProjectNeverSaved || fOldVersionProjectLoaded;
    const std::shared_ptr<velumo::TreeClass> project = velumo::currentProject();
    QString question = velumo::LoadResString(592);
    if (!saveAs && project)
        question += u' ' + project->ProjFile;
    switch (velumo::msgBox(question, velumo::MsgButtons::YesNoCancel, velumo::MsgIcon::Question)) {
    case velumo::MsgAnswer::Yes: {
        const bool saved = project && (saveAs ? project->SaveProjectAs() : project->SaveProject());
        if (project)
            flags.g_sProjFile = project->ProjFile;
        SetMainCaption();
        if (!saved)
            return 0;
        Trnx::values().bProjectChanged = false;
        return 1;
    }
    case velumo::MsgAnswer::Cancel:
        flags.g_bClosingForExit = false;
        return 2;
    default:
        return 1;
    }
}

int frmMDI::CloseProject()
{
    if (fIsSavingProject)
        return 0;
    Trnx::values().bProjectChanged = false;
    ClearMDILbls();
    if (m_tree->Count() > 0)
        m_tree->Remove(m_tree->firstKey());
    // The current program and unit are the closed project's: none of them outlives it.
    velumo::releaseCurrentObjects();
    menuContextForOpenWindows();
    Trnx::projectFlags().g_bProjectContextReady = true;
    m_status->LblProjD()->clear();
    setWindowTitle(QStringLiteral("Velumo"));
    if (m_suite && m_suite->object())
        m_suite->object()->PrepareToolShutdown();
    Trnx::projectFlags().g_bLinkedToSuite = false;
    return 1;
}

void frmMDI::menuContextForOpenWindows()
{
    const QList<QMdiSubWindow *> loaded = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    if (loaded.isEmpty()) {
        SetMenus(0);
        return;
    }
    setFocus();
    QMdiSubWindow *deciding = m_mdiArea->activeSubWindow();
    if (!deciding)
        deciding = loaded.first();
    const QWidget *window = deciding->widget();
    const int context = window ? contextOfWindow(window->objectName()) : -1;
    if (context >= 0)
        SetMenus(context);
}

void frmMDI::ResetProjectTree()
{
    if (const std::shared_ptr<velumo::TreeClass> project = velumo::currentProject())
        project->SetDefaultTree(*m_tree);
    m_tree->setSelectedKey(m_tree->firstKey());
    ResetMenusToProject();
    m_treeController->GotFocus();
}

bool frmMDI::mayDropUnflashedUnits()
{
    // The open project's units are the only record of what a download put into a unit that a
    // power-off will lose: each such unit is named, with the areas, before they go.
    const std::shared_ptr<velumo::TreeClass> open = velumo::currentProject();
    const QStringList unflashed = open ? velumo::unitsAwaitingFlashWrite(*open) : QStringList();
    if (unflashed.isEmpty())
        return true;
    const QString question = velumo::LoadResString(381) + QStringLiteral(".\n")
                             + unflashed.join(u'\n') + u'\n' + velumo::LoadResString(337);
    return velumo::msgBox(question, velumo::MsgButtons::YesNo, velumo::MsgIcon::Question)
           != velumo::MsgAnswer::No;
}

bool frmMDI::ExitCheck()
{
    Trnx::ProjectFlags &flags = Trnx::projectFlags();
    if (Trnx::values().fScriptPolling) {
        const QString question = velumo::LoadResString(1955);
        if (!question.isEmpty()
            && velumo::msgBox(question, velumo::MsgButtons::YesNo, velumo::MsgIcon::Question)
                       == velumo::MsgAnswer::No)
            return false;
        m_handlers->StopScriptPoll();
    }
    if (!mayDropUnflashedUnits())
        return false;
    // Every window's own close query, as when the user closes it; the first refusal keeps the
    // program open.
    for (QMdiSubWindow *sub : m_mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        QWidget *window = sub->widget();
        if (!window || namedCueCard(window))
            continue;
        // Only the query, never the close: a window's close lets go of its document, and the
        // exit may still be cancelled with the window open. A parameter window answers Cancel.
        auto *parameters = qobject_cast<ParamEditorWindow *>(window);
        auto *document = dynamic_cast<velumo::DocumentWindow *>(window);
        const bool refused
                = parameters ? parameters->Form_QueryUnload() : document && !document->QueryClose();
        if (refused) {
            // The windows asked before it keep their sets as they were.
            m_paramHost->exitAbandoned();
            return false;
        }
    }
    flags.g_bClosingForExit = true;
    flags.g_bExitUnloading = true;
    m_paramHost->exitStarted();
    if (Trnx::values().bProjectChanged) {
        const int saved = ProjSaveCheck();
        if (saved == 2) {
            m_paramHost->exitAbandoned();
            return false;
        }
        if (saved == 0) {
            // The changes are not on disk: the program stays open with every window, as for
            // Cancel, so nothing the user asked to keep is thrown away.
            flags.g_bClosingForExit = false;
            flags.g_bExitUnloading = false;
            m_paramHost->exitAbandoned();
            return false;
        }
        StartLoadProgressTimer();
        if (const std::shared_ptr<velumo::TreeClass> project = velumo::currentProject())
            project->CloseMyWindowsAndUpdateMe();
    }
    QMdiSubWindow *active = m_mdiArea->activeSubWindow();
    for (QMdiSubWindow *sub : m_mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (sub != active)
            sub->close();
    }
    if (active)
        active->close();
    return true;
}

void frmMDI::closeEvent(QCloseEvent *event)
{
    // No help window outlives the program's main window.
    velumo::help().closeAll();
    if (fIsSavingProject) {
        // The save finishes first; the program does not end under it.
        event->ignore();
        return;
    }
    if (m_dispatch.fCommandRunning()) {
        m_dispatch.deferExit();
        event->ignore();
        return;
    }
    if (!ExitCheck()) {
        event->ignore();
        return;
    }
    // A start-up not finished yet has nothing left to finish: the window is going.
    m_onceOnly->stop();
    QApplication::processEvents();
    const int closed = CloseProject();
    QApplication::processEvents();
    if (closed == 0 || fIsSavingProject) {
        event->ignore();
        return;
    }
    unloadForExit();
    event->accept();
    // The program ends with its main window, whatever other window is still up.
    QCoreApplication::quit();
}

void frmMDI::unloadForExit()
{
    CorvaneInterface::CorvaneCloseProject();
    if (Trnx::bLogUsed())
        Trnx::WriteEventLog();
    Trnx::SaveSettings();
}
