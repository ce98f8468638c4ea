// The start-up that the tool suite asks for with its configuration file, and the question to
// the suite when a project is opened by hand.
#include "mainwindow/frmMDI.h"

#include "comms/CommsProject.h"
#include "comms/CorvaneInterface.h"
#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "mainwindow/ProjectPanel.h"
#include "mainwindow/SuiteLink.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/menubar/MenuBarModel.h"
#include "project/KeyedTree.h"
#include "project/TreeClass.h"

namespace {

constexpr char kClientName[] = "Velumo";

void setLinkPlc(const QString &name, const QString &config)
{
    CorvaneInterface::data().EntryName = name.toLatin1();
    CorvaneInterface::data().EntryDeviceString = config.toLatin1();
}

} // namespace

SuiteLink &frmMDI::suiteLink()
{
    if (!m_suite)
        m_suite = std::make_unique<SuiteLink>(Trnx::values().sProgramFolder);
    return *m_suite;
}

bool frmMDI::ReadConfigData()
{
    Trnx::ProjectFlags &flags = Trnx::projectFlags();
    SuiteLink &suite = suiteLink();
    hlv::HVIAction action = hlv::hvi_None;
    std::int32_t linked = 0;
    QString relayName, relayConfig, targetName, targetConfig;
    if (suite.newObject()) {
        hlv::IHLVClientObject &bridge = *suite.object();
        suite.note(
                bridge.ProcessStartup(QLatin1String(kClientName), g_sConfigFile, &action, &linked));
        suite.note(bridge.GetProjectInfo(&suite.ProjectName, &suite.HVKFileName, &suite.BasePath,
                                         &suite.HVKKey, &suite.TargetKey, &suite.ToolBasePath,
                                         &suite.ToolFileName, &suite.FileType));
        suite.note(bridge.GetRelayDeviceInfo(&relayName, &relayConfig));
        suite.note(bridge.GetTargetDeviceInfo(&targetName, &targetConfig));
        suite.note(bridge.GetSIOUDeviceInfo(&suite.TargetKey, &suite.sSIOUName,
                                            &suite.sSIOUModelName, &suite.lSIOUUnitNumber));
        suite.sTargetDeviceName = targetName;
    }
    flags.g_bLinkedToSuite = linked != 0;
    if (!relayConfig.isEmpty())
        setLinkPlc(relayName, relayConfig);
    // The report names the start-up's own failure, not one of the open that follows.
    const QString report = suite.failureReport();
    const auto reportUnlinked = [&] {
        if (!flags.g_bLinkedToSuite)
            velumo::msgBox(report, velumo::MsgButtons::Ok, velumo::MsgIcon::Exclamation,
                           QStringLiteral("Velumo"));
    };
    if (action == hlv::hvi_New) {
        // A new project from the suite's devices, on the default project the load made.
        if (fOpenedBySuite) {
            reportUnlinked();
            flags.g_sProjTitle = suite.ProjectName;
            if (const auto project = velumo::currentProject())
                project->ProjTitle = suite.ProjectName;
        }
        SetMainCaption();
        return false;
    }
    // Any other answer opens the tool file the suite names.
    QString file = suite.toolFile();
    g_bOpenProject = true;
    ActualFileOpen(file, true, false);
    reportUnlinked();
    // A suite that named no project leaves the title of whatever project stands.
    if (!suite.ProjectName.isEmpty()) {
        flags.g_sProjTitle = suite.ProjectName;
        if (const auto project = velumo::currentProject())
            project->ProjTitle = suite.ProjectName;
    }
    SetMainCaption();
    return false;
}

void frmMDI::runSuiteStartUp()
{
    if (!g_bConfigFile)
        return;
    if (CorvaneInterface::CorvaneOpenProject(0) < 0)
        velumo::msgBox(velumo::LoadResString(1993), velumo::MsgButtons::Ok,
                       velumo::MsgIcon::Exclamation, QStringLiteral("Velumo"));
    ReadConfigData();
    if (Trnx::projectFlags().g_sProjFile.isEmpty())
        return;
    SetMenus(0);
    Trnx::values().bProjectChanged = true;
    m_tree->setSelectedKey(m_tree->firstKey());
    if (velumo::MenuTool *remove
        = m_menuModel->tool(QStringLiteral("ToolBar"), QStringLiteral("MenuEditRemove")))
        remove->setEnabled(false);
    if (velumo::MenuTool *panel = m_menuModel->tool(QStringLiteral("MenuViewProjectPanel")))
        panel->setChecked(m_panel->isVisibleTo(this));
    if (suiteLink().FileType.compare(u"New", Qt::CaseInsensitive) == 0)
        fUnsavedNewProj = true;
    TreeView1()->setFocus();
}

void frmMDI::OpenProjectStandAlone(const QString &fileName)
{
    Trnx::ProjectFlags &flags = Trnx::projectFlags();
    if (flags.g_bLinkedToSuite)
        return;
    SuiteLink &suite = suiteLink();
    std::int32_t linked = 0;
    if (suite.newObject()) {
        const hlv::HResult result = suite.note(suite.object()->ProcessStartupStandAlone(
                QLatin1String(kClientName), fileName, &linked));
        if (result == hlv::SuiteOpenedError) {
            // The suite has the tool file open already: this program lets go of it.
            CloseProject();
            return;
        }
        if (hlv::failed(result))
            linked = 0;
    }
    flags.g_bLinkedToSuite = linked != 0;
    SetMainCaption();
    if (!flags.g_bLinkedToSuite) {
        if (const auto project = velumo::currentProject())
            project->ClearHalvonLinks(*m_tree);
        return;
    }
    hlv::IHLVClientObject &bridge = *suite.object();
    suite.note(bridge.GetProjectInfo(&suite.ProjectName, &suite.HVKFileName, &suite.BasePath,
                                     &suite.HVKKey, &suite.TargetKey, &suite.ToolBasePath,
                                     &suite.ToolFileName, &suite.FileType));
    QString targetConfig;
    suite.note(bridge.GetTargetDeviceInfo(&suite.sTargetDeviceName, &targetConfig));
    suite.note(bridge.GetSIOUDeviceInfo(&suite.TargetKey, &suite.sSIOUName, &suite.sSIOUModelName,
                                        &suite.lSIOUUnitNumber));
}
