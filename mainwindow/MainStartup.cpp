// The main window's start-up, placement, caption and the small events of its own controls.
#include "mainwindow/MainDocumentHost.h"
#include "mainwindow/frmMDI.h"

#include "comms/CommsProject.h"
#include "comms/CorvaneInterface.h"
#include "core/EventLog.h"
#include "core/GeneralCode.h"
#include "core/Menus.h"
#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "core/Startup.h"
#include "core/ui/FrmTutorial.h"
#include "mainwindow/MainCaption.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/MainProjectHost.h"
#include "mainwindow/MainWindowSeams.h"
#include "mainwindow/ProjectPanel.h"
#include "mainwindow/StatusBarPanel.h"
#include "mainwindow/SuiteLink.h"
#include "model/MCClass.h"
#include "model/clsPLC.h"
#include "platform/Database.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"
#include "platform/menubar/MenuBarModel.h"
#include "project/UnitLanguage.h"
#include "project/ui/TreeController.h"
#include "scripts/ProjectHost.h"

#include <QTabBar>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QResizeEvent>
#include <QTimer>

namespace {

constexpr int kPanelWidth = 3500;

void checkTool(velumo::MenuBarModel &menus, const char *name, bool checked)
{
    if (velumo::MenuTool *tool = menus.tool(QLatin1String(name)))
        tool->setChecked(checked);
}

} // namespace

void frmMDI::Load()
{
    velumo::setShell(this);
    Trnx::setSettingsHost(this);
    velumo::setProjectHost(m_projectHost.get());
    velumo::setDocumentHost(m_documentHost.get());
    velumo::installUnitLanguageFollower();
    Trnx::ProjectFlags &flags = Trnx::projectFlags();
    g_bConfigFile = false;
    g_bOpenProject = false;
    flags.g_bLinkedToSuite = false;
    // A start begins with a communications layer of its own: a project that an earlier main
    // window of this process left open (it ended without the exit) is closed, not carried over.
    CorvaneInterface::ModuleData &comms = CorvaneInterface::data();
    if (comms.ProjectHandle > 0 || comms.ScriptProjectHandle > 0) {
        comms.ReplyDone = true;
        CorvaneInterface::CorvaneCloseProject();
    }
    comms.ProjectFileList.clear();
    m_dispatch.setStartingUp(true);
    m_handlers->InitControlKeys();
    Trnx::ClearLogUsed();
    Trnx::LoadSettings();
    // A missing or unreadable tool-bar layout leaves the bars as built.
    m_menuModel->loadLayout(Trnx::values().sProgramFolder + QStringLiteral("vlm.tb"));
    if (!CheckDatabase()) {
        velumo::msgBox(velumo::LoadResString(1977), velumo::MsgButtons::Ok);
        close();
        // The program ends: nothing else of the start-up runs.
        QCoreApplication::quit();
        return;
    }
    setWindowTitle(QStringLiteral("Velumo"));
    LoadRes();
    Trnx::values().fScriptPolling = false;
    SetMenus(6);
    // Relative names (a new program's placeholder file) resolve where the program may write.
    QDir::setCurrent(Trnx::WritableProgramFolder());
    RestoreWindowPlacement();
    m_panel->InitPanelLayout();
    SetlblColor(0);
    setLblAutoLine(velumo::LoadResString(Trnx::values().AutoLineFlag ? 382 : 383));
    show();
    applyPanelsFromSettings();
    // Default names on the program-wide objects, until a tree selection replaces them.
    velumo::obCurrentMC()->setName(QStringLiteral("RN700-MV481"));
    velumo::obCurrentPLC()->PLCname = QStringLiteral("Default");
    Trnx::values().bProjectChanged = false;
    Trnx::ClearLogUsed();
    flags.g_bProjectContextReady = false;
    flags.g_bProjectNeverSaved = false;
    CorvaneInterface::data().bMiddlewareInitialised = false;
    CorvaneInterface::data().ReplyDone = true;
    GeneralCode::InitMDIObjects();
    // What this start connects ends with this window, unless a later main window took over.
    m_mdiObjectsMade = GeneralCode::MDIObjectsMade();
    connect(this, &QObject::destroyed, [made = m_mdiObjectsMade] {
        // After the child windows, which still ask the coordinator as they go.
        GeneralCode::ReleaseMDIObjects(made);
    });
    // Communication error boxes stay off while a project named on the command line opens.
    CorvaneInterface::data().bShowCommsErrors = false;
    const bool opened = ProcessCommandLine();
    CorvaneInterface::data().bShowCommsErrors = true;
    // From here on a damaged or older document file tells the user what was wrong with it.
    Trnx::values().bShowMessages = true;
    CorvaneInterface::data().bMonitorOpen = false;
    m_onceOnly->start(5);
    m_dispatch.clearForLoad();
    flags.g_bClosingForExit = false;
    fNewProject = false;
    Trnx::values().fModalDialogShown = false;
    if (!opened)
        MenuNewProj(QStringLiteral("Loading"));
    fUnsavedNewProj = !opened;
    fIsSavingProject = false;
    runSuiteStartUp();
    TreeView1()->setFocus();
}

bool frmMDI::CheckDatabase()
{
    using velumo::Database;
    velumo::Result<Database> db
            = Database::open(Trnx::values().currentUnitDatabase, Database::Access::ReadOnly);
    if (!db)
        return false;
    velumo::Result<velumo::RecordSet> axes
            = db->openRecordset(QStringLiteral("Table - Q5/481 Axes"));
    const bool filled = axes && axes->recordCount() > 0;
    db->close();
    return filled;
}

void frmMDI::RestoreWindowPlacement()
{
    Trnx::ProgramValues &v = Trnx::values();
    if (v.TheHeight < 1 && v.TheWidth < 1) {
        v.TheTop = 1000;
        v.TheLeft = 1000;
        v.TheHeight = 10000;
        v.TheWidth = 12000;
    }
    setGeometry(velumo::Twips::toPixels(QRect(v.TheLeft, v.TheTop, v.TheWidth, v.TheHeight)));
    // A window closed minimised comes back in the normal state.
    if (v.MDIState == 2)
        setWindowState(Qt::WindowMaximized);
    else if (v.MDIState == 0)
        setWindowState(Qt::WindowNoState);
    if (v.TheHeight > 5000)
        m_panel->setTreeHeight(v.TheHeight - 5000);
    m_panel->setPanelWidth(kPanelWidth);
}

void frmMDI::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    const QSize twips = velumo::Twips::fromPixels(event->size());
    if (twips.height() > 5000)
        m_panel->setTreeHeight(twips.height() - 2640);
    m_status->setWindowWidth(twips.width());
}

void frmMDI::applyPanelsFromSettings()
{
    const Trnx::ProgramValues &v = Trnx::values();
    m_panel->setVisible(v.PicPanelVisible);
    checkTool(*m_menuModel, "MenuViewProjectPanel", v.PicPanelVisible);
    if (velumo::MenuBand *bar = m_menuModel->band(QStringLiteral("ToolBar")))
        bar->setVisible(v.ToolBarVisible);
    checkTool(*m_menuModel, "MenuViewToolBar", v.ToolBarVisible);
    m_menuModel->RecalcLayout();
    m_status->setVisible(v.StatusBarVisible);
    checkTool(*m_menuModel, "MenuViewStatusBar", v.StatusBarVisible);
}

void frmMDI::OnceOnlyTimer_Timer()
{
    m_onceOnly->stop();
    LoadRes();
    if (Trnx::values().TutorialFlag) {
        FrmTutorial welcome(this);
        welcome.exec();
    }
    m_dispatch.setStartingUp(false);
}

void frmMDI::SetMainCaption()
{
    const Trnx::ProjectFlags &flags = Trnx::projectFlags();
    CaptionInputs in;
    in.linkedToSuite = flags.g_bLinkedToSuite;
    in.projectTitle = flags.g_sProjTitle;
    in.currentPlcName
            = QString::fromLatin1(CorvaneInterface::data().EntryName).section(QChar(0), 0, 0);
    in.projectFile = flags.g_sProjFile;
    if (m_suite) {
        in.targetPlcName = m_suite->sTargetDeviceName;
        in.targetUnitName = m_suite->sSIOUName;
    }
    setWindowTitle(mainCaption(in));
}

void frmMDI::LoadRes()
{
    // A language without a text for an id leaves what was there before.
    m_sOnLineText = velumo::FindResString(620).value_or(m_sOnLineText);
    m_sOffLineText = velumo::FindResString(570).value_or(m_sOffLineText);
    // The address in the status bar follows at once, not at the next selection.
    m_status->retranslateNetAddress();
    MainMenus::LoadRes(*m_menuModel);
    m_panel->LoadRes();
    m_treeController->SetTreeCaptions(m_panel->vaTabBottom()->currentIndex());
    if (const auto autoLine = velumo::FindResString(Trnx::values().AutoLineFlag ? 382 : 383))
        setLblAutoLine(*autoLine);
}

void frmMDI::hidePanel()
{
    m_panel->hide();
    checkTool(*m_menuModel, "MenuViewProjectPanel", m_panel->isVisibleTo(this));
}

void frmMDI::toggleAutoLine()
{
    Trnx::ProgramValues &v = Trnx::values();
    v.AutoLineFlag = !v.AutoLineFlag;
    setLblAutoLine(velumo::LoadResString(v.AutoLineFlag ? 382 : 383));
    Menus::ToggleAutoLineNumbers();
}
