// The start-up that the tool suite asks for with its configuration file, and the question to
// the suite when a project is opened by hand.
#include "mainwindow/frmMDI.h"

#include "comms/CommsProject.h"
#include "comms/CorvaneInterface.h"
#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "mainwindow/ProjectPanel.h"
#include "mainwindow/SuiteLink.h"
#include "mainwindow/frmSelHalvon.h"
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

// The link is made on first use, with the program folder as it is then, and lives as long as the
// window holds it. suiteTarget() is const and does not make one.
SuiteLink &frmMDI::suiteLink()
{
    if (!m_suite)
        m_suite = std::make_unique<SuiteLink>(Trnx::values().sProgramFolder);
    return *m_suite;
}

// Puts the start-up questions to the bridge, then either adds the suite's devices to the default
// project (hvi_New) or opens the suite's tool file and checks it against those devices. The result
// is false on both paths; runSuiteStartUp() goes by the project file name instead.
bool frmMDI::ReadConfigData()
{
    Trnx::ProjectFlags &flags = Trnx::projectFlags();
    SuiteLink &suite = suiteLink();
    hlv::HVIAction action = hlv::hvi_None;
    std::int32_t linked = 0;
    QString relayName, relayConfig, targetName, targetConfig;
    // Without a bridge object the action stays hvi_None and linked stays 0, so control still goes
    // on to the open below, and the report tells of the failed load or creation.
    if (suite.newObject()) {
        hlv::IHLVClientObject &bridge = *suite.object();
        // Results are noted but stop nothing: a failing call does not keep the next from being
        // made, and the report carries the last failure of the run.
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
    // The shared link data holds one PLC name and configuration at a time. The relay's goes in
    // first and its PLC is added before the target's overwrites it in the new-project branch.
    if (!relayConfig.isEmpty())
        setLinkPlc(relayName, relayConfig);
    // The report names the start-up's own failure, not one of the open that follows.
    const QString report = suite.failureReport();
    // The text is fixed here, but the linked flag is read when the lambda runs. An open that links
    // the project in the meantime therefore keeps the message away.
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
        if (!relayConfig.isEmpty())
            AddPLCFromPylonetConfigFile(false);
        // A device counts as given when its configuration is not empty; the name is not looked at.
        // The argument tells the target PLC (true) from the relay PLC (false).
        if (!targetConfig.isEmpty()) {
            setLinkPlc(targetName, targetConfig);
            AddPLCFromPylonetConfigFile(true);
        }
        // The unit goes by its model name instead, and its number is passed as text: 5 becomes
        // "05".
        if (!suite.sSIOUModelName.isEmpty())
            AddMCUnitFromPylonetConfigFile(suite.sSIOUName, suite.sSIOUModelName,
                                           suiteUnitNumberText(suite.lSIOUUnitNumber));
        return false;
    }
    // Any other answer opens the tool file the suite names.
    QString file = suite.toolFile();
    g_bOpenProject = true;
    // The open asks the suite about the file as any open by hand does; the answer must not
    // replace the target devices this start-up was given.
    const SuiteTargetData given = suite.targetData(false);
    ActualFileOpen(file, true, false);
    suite.sTargetDeviceName = given.plcName;
    suite.sSIOUName = given.unitName;
    suite.sSIOUModelName = given.modelName;
    suite.lSIOUUnitNumber = given.unitNumber;
    // An imported project has its target nodes chosen by the user before the check below compares
    // them with the suite's devices.
    if (action == hlv::hvi_Imported)
        ImportHLVFile(targetName, suite.sSIOUName, true);
    reportUnlinked();
    // A suite that named no project leaves the title of whatever project stands.
    if (!suite.ProjectName.isEmpty()) {
        flags.g_sProjTitle = suite.ProjectName;
        if (const auto project = velumo::currentProject())
            project->ProjTitle = suite.ProjectName;
    }
    SetMainCaption();
    CheckOpenProjectSettings(targetName, targetConfig, suite.sSIOUName, suite.sSIOUModelName,
                             suite.lSIOUUnitNumber, relayName, relayConfig);
    return false;
}

// Lets the user pick the unit and PLC nodes that stand for the suite's devices and gives them the
// suite's names. False means that there was no project or that the choice was cancelled. With
// bSave the project also counts as new and unsaved, and the user is asked whether to save it.
bool frmMDI::ImportHLVFile(const QString &sTargetName, const QString &sSIOUName, bool bSave)
{
    const std::shared_ptr<velumo::TreeClass> project = velumo::currentProject();
    if (!project)
        return false;
    project->ClearHalvonLinks(*m_tree);
    QString unitKey, plcKey;
    {
        // The keys are copied out inside this block, so the dialog is gone before the tree changes
        // and the next question appears.
        frmSelHalvon picker(*project, this);
        if (picker.exec() != QDialog::Accepted)
            return false;
        unitKey = picker.MCNodeKey;
        plcKey = picker.PLCNodeKey;
    }
    project->SetProjectTarget(*m_tree, unitKey, sSIOUName);
    project->SetProjectTarget(*m_tree, plcKey, sTargetName);
    if (bSave) {
        // The marks are set before the question, so answering No leaves the project known as never
        // saved.
        fUnsavedNewProj = true;
        fNewProject = true;
        Trnx::projectFlags().g_bProjectNeverSaved = true;
        QString text;
        // The wording of the question comes from the suite itself, through the bridge object of
        // the last start-up question.
        if (SuiteLink &suite = suiteLink(); suite.object())
            suite.note(suite.object()->VGetFormattedString(hlv::HLV_COMPLETE_IMPORT,
                                                           hlv::Variant::null(), &text));
        if (velumo::msgBox(text, velumo::MsgButtons::YesNo, velumo::MsgIcon::Question,
                           QStringLiteral("Velumo"))
            == velumo::MsgAnswer::Yes)
            project->SaveProjectAs();
    }
    // Read after the save question, so that a save made there is taken into account before the
    // caption is set.
    Trnx::projectFlags().g_sProjFile = project->ProjFile;
    SetMainCaption();
    return true;
}

// Compares the open project with the suite's devices, PLC first and then unit. An empty name only
// brings a message; a mismatch opens the choice of ImportHLVFile(), which sets both targets at
// once. The unit is checked after that, so a choice made for the PLC can already have settled it.
void frmMDI::CheckOpenProjectSettings(const QString &sTargetName, const QString &sTargetConfig,
                                      const QString &sSIOUName, const QString &sModelName,
                                      qint32 lUnitNumber, const QString &sRelayName,
                                      const QString &sRelayConfig)
{
    const std::shared_ptr<velumo::TreeClass> project = velumo::currentProject();
    if (!project)
        return;
    // A user who cancelled the choice of the target is not asked again for the unit.
    bool cancelled = false;
    if (sTargetName.isEmpty()) {
        velumo::msgBox(velumo::LoadResString(761), velumo::MsgButtons::Ok,
                       velumo::MsgIcon::Exclamation, QStringLiteral("Velumo"));
    } else if (!project->CheckTargetProjectPLC(*m_tree, sTargetName, sTargetConfig)) {
        cancelled = !ImportHLVFile(sTargetName, sSIOUName, false);
    }
    if (sSIOUName.isEmpty()) {
        velumo::msgBox(velumo::LoadResString(762), velumo::MsgButtons::Ok,
                       velumo::MsgIcon::Exclamation, QStringLiteral("Velumo"));
    } else if (!project->CheckTargetSIOUProject(*m_tree, sSIOUName, sModelName, lUnitNumber)
               && !cancelled) {
        ImportHLVFile(sTargetName, sSIOUName, false);
    }
    // The relay PLC is brought up to date without a question, whatever came of the two checks.
    if (!sRelayName.isEmpty())
        project->UpdateRelayPLC(sRelayName, sRelayConfig);
    Trnx::values().bProjectChanged = true;
}

// Does nothing unless the program was started with a configuration file. Otherwise it opens the
// communications project, runs ReadConfigData() and sets up the menus and the tree for the project
// that resulted.
void frmMDI::runSuiteStartUp()
{
    if (!g_bConfigFile)
        return;
    // A negative result is only reported; the start-up goes on without it.
    if (CorvaneInterface::CorvaneOpenProject(0) < 0)
        velumo::msgBox(velumo::LoadResString(1993), velumo::MsgButtons::Ok,
                       velumo::MsgIcon::Exclamation, QStringLiteral("Velumo"));
    ReadConfigData();
    // With no project file recorded, the menu and tree steps below are passed over.
    if (Trnx::projectFlags().g_sProjFile.isEmpty())
        return;
    SetMenus(0);
    Trnx::values().bProjectChanged = true;
    m_tree->setSelectedKey(m_tree->firstKey());
    if (velumo::MenuTool *remove
        = m_menuModel->tool(QStringLiteral("ToolBar"), QStringLiteral("MenuEditRemove")))
        remove->setEnabled(false);
    // isVisibleTo() tells whether the panel would show once this window does, so the check mark is
    // right even while the main window is still hidden.
    if (velumo::MenuTool *panel = m_menuModel->tool(QStringLiteral("MenuViewProjectPanel")))
        panel->setChecked(m_panel->isVisibleTo(this));
    if (suiteLink().FileType.compare(u"New", Qt::CaseInsensitive) == 0)
        fUnsavedNewProj = true;
    TreeView1()->setFocus();
}

// Asks the suite whether the file opened by hand belongs to one of its projects. There are three
// outcomes: the suite has the file open and the project is closed here, the project is not linked
// and loses its links, or it is linked and is checked against the suite's devices.
void frmMDI::OpenProjectStandAlone(const QString &fileName)
{
    Trnx::ProjectFlags &flags = Trnx::projectFlags();
    // A project already linked is not asked about again and keeps its link.
    if (flags.g_bLinkedToSuite)
        return;
    SuiteLink &suite = suiteLink();
    const std::shared_ptr<velumo::TreeClass> project = velumo::currentProject();
    QString unitName, unitModel, targetName, targetConfig, relayName, relayConfig;
    if (project) {
        project->GetProjectTargetMC(unitName, unitModel);
        project->GetProjectTargetPLC(targetName, targetConfig);
        project->GetProjectRelayPLC(relayName, relayConfig);
    }
    // The project's own names stand in until the bridge answers, and they remain when the suite
    // does not link the project.
    suite.sSIOUName = unitName;
    suite.sTargetDeviceName = targetName;
    std::int32_t linked = 0;
    if (suite.newObject()) {
        const hlv::HResult result = suite.note(suite.object()->ProcessStartupStandAlone(
                QLatin1String(kClientName), fileName, &linked));
        if (result == hlv::SuiteOpenedError) {
            // The suite has the tool file open already: this program lets go of it.
            CloseProject();
            return;
        }
        // After a failed call the out value does not count, and the project is treated as
        // unlinked.
        if (hlv::failed(result))
            linked = 0;
    }
    flags.g_bLinkedToSuite = linked != 0;
    SetMainCaption();
    if (!flags.g_bLinkedToSuite) {
        if (project)
            project->ClearHalvonLinks(*m_tree);
        return;
    }
    // The object exists here: linked can only have become nonzero through a call on it.
    hlv::IHLVClientObject &bridge = *suite.object();
    suite.note(bridge.GetProjectInfo(&suite.ProjectName, &suite.HVKFileName, &suite.BasePath,
                                     &suite.HVKKey, &suite.TargetKey, &suite.ToolBasePath,
                                     &suite.ToolFileName, &suite.FileType));
    // The suite's target configuration replaces the project's own, so the check compares the
    // project with the suite. The relay is not asked for here; the project's stored relay values
    // are passed on.
    suite.note(bridge.GetTargetDeviceInfo(&suite.sTargetDeviceName, &targetConfig));
    suite.note(bridge.GetSIOUDeviceInfo(&suite.TargetKey, &suite.sSIOUName, &suite.sSIOUModelName,
                                        &suite.lSIOUUnitNumber));
    CheckOpenProjectSettings(suite.sTargetDeviceName, targetConfig, suite.sSIOUName,
                             suite.sSIOUModelName, suite.lSIOUUnitNumber, relayName, relayConfig);
}

SuiteTargetData frmMDI::suiteTarget() const
{
    const bool linked = Trnx::projectFlags().g_bLinkedToSuite;
    return m_suite ? m_suite->targetData(linked) : SuiteTargetData{linked, {}, {}, {}, 0};
}
