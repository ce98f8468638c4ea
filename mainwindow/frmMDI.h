#pragma once

#include "core/Settings.h"
#include "mainwindow/CommandDispatch.h"
#include "mainwindow/MainWindowSeams.h"
#include "platform/Shell.h"

#include <QMainWindow>
#include <QStringList>
#include <memory>
#include <optional>

class QLabel;
class QUrl;
class QMdiArea;
class QTimer;
class QWidget;
class MenuCommandHandlers;
class MenuStateHandlers;
class ScriptPoller;
class ProjectPanel;
class StatusBarPanel;

class MainTreeHost;
class MainProjectHost;
class MainDocumentHost;
class ParamWindowsHost;
class MainUnitDialogLinks;
class SuiteLink;
struct SuiteTargetData;

namespace velumo {
class KeyedTree;
class TreeClass;
class clsPLC;
class MCClass;
class TreeController;
class MenuBarModel;
class MenuBarBinding;
class MenuBand;
class MenuTool;
} // namespace velumo

// The main window: the MDI area for editor and monitor windows, the project panel on the left,
// the menus and bars of the menu-bar model and the status bar. It serves the lower levels as
// their shell and settings host. Its work is spread over one file per topic (start-up, command
// line, project lifecycle, status bar, dispatch ...); the menus' command handlers and the menu
// state are collaborators installed through setMenuHandlers and setMenuState.
class frmMDI : public QMainWindow, public velumo::Shell, public Trnx::SettingsHost
{
    Q_OBJECT

public:
    explicit frmMDI(QWidget *parent = nullptr);
    ~frmMDI() override;

    // --- collaborators ---
    // The command handlers of the menus and the menu state; the window owns them. Until the
    // program installs its own, a small set serves the commands the window has.
    void setMenuHandlers(std::unique_ptr<MenuCommandHandlers> handlers);
    void setMenuState(std::unique_ptr<MenuStateHandlers> state);
    MenuCommandHandlers &menuHandlers() const { return *m_handlers; }
    MenuStateHandlers &menuState() const { return *m_state; }
    // The tree widget that the project tree's controller builds, shown in the left panel.
    void setProjectTree(QWidget *tree);
    CommandDispatch &dispatch() { return m_dispatch; }
    // The project tree's nodes and handlers, shown in the left panel.
    velumo::KeyedTree &projectTree() const { return *m_tree; }
    velumo::TreeController &treeController() const { return *m_treeController; }

    // --- start-up and placement ---
    // The rest of the start-up: settings, menus, database check, placement, command line and the
    // default project; the once-only tick finishes it.
    void Load();
    void SetMainCaption();
    Q_INVOKABLE void LoadRes();
    // The command line of this run (arguments after the program's name); set before Load.
    void setCommandLine(const QStringList &arguments) { m_commandLine = arguments; }
    // The command line's switches and files; true when a project file was handed to the open.
    bool ProcessCommandLine();
    // Files dropped on the window, opened one after the other.
    void openDroppedFiles(const QList<QUrl> &urls);
    // Start-up is busy: menu clicks are ignored.
    bool fStartingUp() const { return m_dispatch.fStartingUp(); }

    // --- project lifecycle ---
    // The save check: 1 go on (saved, or the user said No), 2 Cancel, 0 the save failed.
    int ProjSaveCheck();
    bool NewProjStatus() const { return fUnsavedNewProj; }
    void setNewProjStatus(bool value) { fUnsavedNewProj = value; }
    // 1 the project view was closed, 0 nothing done because a save runs.
    int CloseProject();
    void ResetProjectTree();
    // True when the program may end.
    bool ExitCheck();
    // False when the user keeps the open project because a unit of it holds downloaded data
    // not yet written to its flash memory; true at once when no unit does.
    bool mayDropUnflashedUnits();
    // A new default project; without a marker (File > New Project) also its first PLC.
    void MenuNewProj(const std::optional<QString> &marker = std::nullopt);
    void MenuFileOpen();
    // Opens any file; a project replaces the open one after the save check. On return the name
    // is the one passed in (after Cancel in the save check, the open project's).
    bool ActualFileOpen(QString &fileName, bool dontPromptForOverwrite = false,
                        bool silent = false);
    void LoadProjectFile(const std::optional<QString> &mode = std::nullopt);
    void AfterProjectLoad();
    void SetAllPLCs();
    void StartLoadProgressTimer();
    // A project load or save is running: nothing may replace or close the project.
    bool projectBusy() const;

    // --- the tool suite (SuiteStartup.cpp) ---
    // The suite's start-up file named on the command line: its tool file is opened or its new
    // project begun. Always false.
    bool ReadConfigData();
    // After a project was opened by hand: asks the suite whether the file is one of its tool
    // files and clears the project's suite marks when it is not.
    void OpenProjectStandAlone(const QString &fileName);
    SuiteLink &suiteLink();
    // The suite's target device as the transfers check it.
    SuiteTargetData suiteTarget() const;
    // The user names the project's MC unit that stands for the suite's target (false when
    // cancelled); with bSave the project is then offered a Save As.
    bool ImportHLVFile(const QString &sTargetName, const QString &sSIOUName, bool bSave);
    // Checks the opened project's target PLC, target unit and relay PLC against the suite's.
    void CheckOpenProjectSettings(const QString &sTargetName, const QString &sTargetConfig,
                                  const QString &sSIOUName, const QString &sModelName,
                                  qint32 lUnitNumber, const QString &sRelayName,
                                  const QString &sRelayConfig);
    // The new suite project's PLC from the link layer's current name and configuration, and
    // its target unit under the current PLC (SuiteDevices.cpp).
    void AddPLCFromPylonetConfigFile(bool isTarget);
    void AddMCUnitFromPylonetConfigFile(const QString &sName, const QString &sModelName,
                                        const QString &sUnitNumber);

    // --- communications record, PLC change, status bar and details ---
    void SetCommsPLC(int unused = 0);
    void SetCommsMCUnit(int unused = 0);
    void SetCommsFromSelectedMC();
    // Fills the record and the model labels from the middleware's entry just added or changed;
    // returns the PLC's model text.
    QString ReadPLCCommsEntry();
    void CopyCommsToPLC(const QString &model);
    bool SetPLC(const QString &plcNodeKey) override;
    void ChangePLC();
    void SetMDILbls(const QString &tag);
    void RefreshNodeDetails(int mcId, const QString &unitNodeKey);
    void ClearMDILbls();
    void ShowMCDetails(int unused = 0);
    // The select-mode indicator and the parameter windows' insert mode.
    void lblOVRtext(bool select);
    int nShownMCid() const { return m_nShownMCid; }

    // --- project item commands ---
    // The base name and one more than the highest number after it in a loaded window's caption.
    // The windows of the `replaced` document do not count: they close before the new one is
    // named.
    QString sNextName(const QString &base, const void *replaced = nullptr) const;
    void MenuNewScript();
    // Edit > New MC: a unit described in the unit settings dialog joins the current PLC.
    void MenuNewMC();
    // File > New Program: a new program at the end of the current unit's, opened in its editor.
    void MenuNewProgram();
    // File > New Positions: a new position table for the current unit, opened in its editor.
    void MenuNewPositions();
    // File > Import: the files for the selected project root (scripts) or MC unit (documents).
    void ImportFileDialog();
    // The download script's poll timer and one tick of it.
    QTimer *tmrInterval() const { return m_tmrInterval; }
    void tmrInterval_Timer();
    void setScriptPoller(std::unique_ptr<ScriptPoller> poller) { m_poller = std::move(poller); }
    // Takes the node and the object behind it out of the project (the callers ask first).
    void RemoveNode(const QString &nodeKey);

    // --- menus ---
    void DispatchToolClick(velumo::MenuTool *tool) { m_dispatch.DispatchToolClick(tool); }
    void ResetMenusToProject() { m_dispatch.ResetMenusToProject(); }
    void CloseAll() { CommandDispatch::CloseAll(); }
    void EnableFileMenu(bool enabled);
    void SetOnlineMenus(bool unitShown, bool hasErrorLog);
    void SetModeLbls(int context);

    // --- controls ---
    QMdiArea *mdiArea() const { return m_mdiArea; }
    QWidget *PicPanel() const;
    ProjectPanel *projectPanel() const { return m_panel; }
    StatusBarPanel *statusBarPanel() const { return m_status; }
    QWidget *TreeView1() const;
    QLabel *LblAutoLine() const;

    // --- program-wide flags the main window owns ---
    bool g_bConfigFile = false;  // a suite configuration file was named on the command line
    bool g_bOpenProject = false; // a project file was named at start-up
    QString g_sConfigFile;
    bool fIsSavingProject = false;
    bool fUnsavedNewProj = false;
    bool fOldVersionProjectLoaded = false;
    bool fNewProject = false;

    // --- Shell ---
    void SetMenus(int context) override;
    void SetlblColor(int state) override;
    void ProcessControlKey(int keyCode, int shift) override;
    void forceupdates() override;
    void setStatusText(int panel, const QString &text) override;
    std::vector<velumo::FormEntry *> forms() const override;
    velumo::FormEntry *activeForm() const override;
    velumo::MenuBarModel *menuBar() const override;
    bool projectShown() const override;
    QString focusedControlName() const override;
    void setLblAutoLine(const QString &text) override;
    int lblColorState() const override { return m_lampState; }
    QString projectLabelFontName() const override;

    // --- SettingsHost ---
    bool statusBarVisible() const override;
    bool picPanelVisible() const override;
    int windowState() const override;
    Trnx::WindowPlacement windowPlacement() const override;
    void openCueCard(const QString &model) override;
    bool suiteLinked() const override;
    std::optional<Trnx::CueCardPlacement> cueCardPlacement() const override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Start-up steps (MainStartup.cpp).
    bool CheckDatabase();
    void RestoreWindowPlacement();
    void OnceOnlyTimer_Timer();
    void tmrLoadProj_Timer();
    void applyPanelsFromSettings();
    // The suite start-up at the end of Load when a start-up file was named.
    void runSuiteStartUp();
    void hidePanel();
    void toggleAutoLine();
    // The focus and click handlers of the window's own controls (ControlEvents.cpp).
    void installControlEvents();
    // Gives a new unit its default parameter set and positions, adds it at the end of the PLC and
    // shows it expanded under its PLC (NewUnit.cpp).
    void addUnitWithDefaultDocuments(velumo::TreeClass &project,
                                     const std::shared_ptr<velumo::clsPLC> &plc,
                                     const std::shared_ptr<velumo::MCClass> &unit);
    void picture1GotFocus();
    void toggleSelectMode();
    void returnFocusToTree();
    void showModelLabel(const std::optional<QString> &label);
    // Exit and close (ProjectLifecycle.cpp).
    void unloadForExit();
    void menuContextForOpenWindows();

    QMdiArea *m_mdiArea = nullptr;
    ProjectPanel *m_panel = nullptr;
    StatusBarPanel *m_status = nullptr;
    QWidget *m_picture1 = nullptr;
    std::unique_ptr<MainTreeHost> m_treeHost;
    std::unique_ptr<MainProjectHost> m_projectHost;
    std::unique_ptr<MainDocumentHost> m_documentHost;
    std::unique_ptr<ParamWindowsHost> m_paramHost;
    std::unique_ptr<MainUnitDialogLinks> m_unitLinks;
    std::unique_ptr<SuiteLink> m_suite;
    std::unique_ptr<velumo::TreeController> m_treeController;
    velumo::KeyedTree *m_tree = nullptr;
    bool m_fSkipFocusMenus = false;
    int m_nShownMCid = 0;
    QTimer *m_loadProgress = nullptr;
    int m_loadTicks = 0;
    bool m_loadingProject = false;
    // Which GeneralCode::InitMDIObjects this window's Load made (0: not loaded).
    quint64 m_mdiObjectsMade = 0;
    bool m_loadFellBack = false; // the last project load failed and a default project stands
    bool fOpenedBySuite = false;
    QString m_suiteUnitModel; // the unit model the suite's devices gave last
    int m_importFilterIndex = 1;
    QTimer *m_tmrInterval = nullptr;
    std::unique_ptr<ScriptPoller> m_poller;
    QTimer *m_onceOnly = nullptr;
    int m_lampState = 0;
    // The lamp's texts in the current language.
    QString m_sOnLineText;
    QString m_sOffLineText;
    QStringList m_commandLine;
    std::unique_ptr<velumo::MenuBarModel> m_menuModel;
    velumo::MenuBarBinding *m_menuBinding = nullptr;
    CommandDispatch m_dispatch;
    std::unique_ptr<MenuCommandHandlers> m_handlers;
    std::unique_ptr<MenuStateHandlers> m_state;
};
