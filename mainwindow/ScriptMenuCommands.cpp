/*
 * Connects the download script's polling to the main window and adds its commands to the menu
 * table. The poller owns a view, through which the polling reaches the status bar, timer, menus
 * and project tree, and the polling built on that view. The window takes over the poller, whose
 * hasScript, setInFlight and MCDialogue serve the poll timer. The Start and Stop commands keep a
 * plain pointer to the same polling, so the poller has to live as long as they can be called.
 * Parameter sets also get their document maker here.
 */
#include "mainwindow/ScriptMenuCommands.h"

#include "core/ProgramValues.h"
#include "mainwindow/MainWindowSeams.h"
#include "mainwindow/MenuCommandTable.h"
#include "mainwindow/MenuSettings.h"
#include "mainwindow/StatusBarPanel.h"
#include "mainwindow/frmMDI.h"
#include "params/clsParameters.h"
#include "paramwindows/ParameterSetDocument.h"
#include "platform/Seams.h"
#include "project/KeyedTree.h"
#include "project/ScriptPollView.h"
#include "project/ScriptPolling.h"
#include "project/TreeClass.h"
#include "scripts/DocumentBlocks.h"
#include "scripts/clsScript.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

using namespace MenuSettings;

namespace {

// The polling's view of the main window.
class MainScriptPollView final : public velumo::ScriptPollView
{
public:
    explicit MainScriptPollView(frmMDI &main)
        : m_main(main)
    {}
    // Qt stacks override cursors for the whole application, so a view that goes while busy has to
    // take its wait cursor back.
    ~MainScriptPollView() override { setBusy(false); }

    void setScriptStatus(const QString &text) override
    {
        m_main.statusBarPanel()->setScriptStatus(text);
    }
    QString scriptStatus() const override
    {
        // The status is read from the label itself, so it includes texts that others have put
        // there, such as those of the poll timer.
        return m_main.statusBarPanel()->lblScriptStatus()->text();
    }
    void setNetLabel(const QString &text) override
    {
        m_main.statusBarPanel()->lblNet()->setText(text);
    }
    void setMCNameLabel(const QString &text) override
    {
        m_main.statusBarPanel()->lblMCName()->setText(text);
    }
    void setLinkLabel(const QString &text) override
    {
        m_main.statusBarPanel()->LblLink()->setText(text);
    }
    void setPortLabel(const QString &text) override
    {
        m_main.statusBarPanel()->lblPort()->setText(text);
    }
    void SetlblColor(int state) override { m_main.SetlblColor(state); }
    void setPollInterval(int milliseconds) override
    {
        // The interval has to be set before the timer is enabled, because enabling it at interval
        // 0 stops it instead.
        m_main.tmrInterval()->setInterval(milliseconds);
    }
    void setPollTimerEnabled(bool enabled) override
    {
        // A timer of interval 0 would fire without a pause: it only runs with a real interval.
        if (enabled && m_main.tmrInterval()->interval() > 0)
            m_main.tmrInterval()->start();
        else
            m_main.tmrInterval()->stop();
    }
    void setScriptTools(bool running) override
    {
        velumo::MenuBarModel *menus = m_main.menuBar();
        if (running) {
            // The menu context is switched before the single tools are set below, as the switch
            // could otherwise undo them.
            m_main.menuState().resetContext();
            m_main.menuState().SetMenus(4);
        }
        if (!menus)
            return;
        // The running settings repeat those of MenuState::SetScriptRunMenus and add the Edit
        // menu's Add Job and Remove. A tool locked during polling belongs in both lists, or a menu
        // switch in mid-poll can offer it again.
        if (running)
            apply(*menus,
                  {disable("EditMenu", "MenuEditAddJob"), disable("EditMenu", "MenuEditRemove"),
                   disable("ToolBar", "MenuEditAddJob"), disable("ToolBar", "MenuEditRemove"),
                   disable("AutoDownLoadMenu", "MenuOnLineAutoDownloadStart"),
                   enable("AutoDownLoadMenu", "MenuOnLineAutoDownloadStop"),
                   disable("Menu", "MenuFile"), disable("Menu", "MenuEdit"),
                   disable("ToolBar", "MenuFileNew")});
        else
            apply(*menus,
                  {enable("EditMenu", "MenuEditAddJob"), enable("EditMenu", "MenuEditRemove"),
                   enable("AutoDownLoadMenu", "MenuOnLineAutoDownloadStart"),
                   disable("AutoDownLoadMenu", "MenuOnLineAutoDownloadStop"),
                   enable("Menu", "MenuFile"), enable("Menu", "MenuEdit"),
                   enable("ToolBar", "MenuFileNew")});
    }
    void showScriptNode(int image, const QString &text) override
    {
        velumo::KeyedTree &tree = m_main.projectTree();
        const QString key = QStringLiteral("S#SCR");
        tree.setImage(key, image);
        tree.setText(key, text);
    }
    void setBusy(bool busy) override
    {
        // Only a real change touches the cursor stack. Without this test, two calls with true and
        // one with false would leave the wait cursor on.
        if (busy == m_busy)
            return;
        m_busy = busy;
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    }
    void processEvents() override { QApplication::processEvents(); }
    void closeScriptWindows() override { m_main.CloseAll(); }

private:
    frmMDI &m_main;
    // True while this view has a wait cursor on the stack.
    bool m_busy = false;
};

// The polling as the main window's poll timer runs it.
class MainScriptPoller final : public ScriptPoller
{
public:
    explicit MainScriptPoller(frmMDI &main)
        : m_view(main)
        , m_polling(m_view)
    {}

    bool hasScript() const override
    {
        // The project is looked up at each call, so closing it or opening one without a script is
        // noticed at the next tick.
        const auto project = velumo::currentProject();
        return project && project->obScript();
    }
    void setInFlight(bool inFlight) override { m_polling.InFlight = inFlight; }
    void MCDialogue() override { m_polling.MCDialogue(); }
    velumo::ScriptPolling &polling() { return m_polling; }

private:
    // The view is declared before the polling because members are built in this order and
    // destroyed in reverse: the polling gets a finished view and goes before it.
    MainScriptPollView m_view;
    velumo::ScriptPolling m_polling;
};

// The main window whose parameter-set maker is installed.
velumo::SeamOwner parameterSetMakerOwner;

} // namespace

void addScriptMenuCommands(frmMDI &main, MenuCommandTable &table)
{
    // Parameter sets read from a project file open their editor windows in this program.
    velumo::DocumentBlocks::setParameterSetMaker([](std::unique_ptr<clsParameters> set) {
        return std::make_shared<ParameterSetDocument>(std::move(set));
    });
    // The clean-up tied to this window replaces the maker with an empty one.
    parameterSetMakerOwner.connectedBy(main,
                                       [] { velumo::DocumentBlocks::setParameterSetMaker({}); });

    auto poller = std::make_unique<MainScriptPoller>(main);
    // The pointer is taken before the move, which empties the local variable. The poller itself
    // stays where it is in memory, so the pointer remains good for the commands below.
    velumo::ScriptPolling *polling = &poller->polling();
    main.setScriptPoller(std::move(poller));
    // The On-line menu closes the windows first and sets the running menus afterwards.
    table.add(QStringLiteral("MenuOnLineAutoDownloadStart"),
              [polling](velumo::MenuTool &) { polling->StartPoll(); });
    table.add(QStringLiteral("MenuOnLineAutoDownloadStop"),
              [polling](velumo::MenuTool &) { polling->StopPoll(); });
    // A polling script's jobs stay as they are.
    table.add(QStringLiteral("MenuEditAddJob"), [&main](velumo::MenuTool &) {
        // The project is fetched when the command runs, not when it is added, so the job goes into
        // the one open at that moment.
        const auto project = velumo::currentProject();
        if (project && !Trnx::values().fScriptPolling)
            project->AddJob(main.projectTree());
    });
}
