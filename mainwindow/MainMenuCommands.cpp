#include "mainwindow/MainMenuCommands.h"

#include "core/GeneralCode.h"
#include "mainwindow/ControlKeyFilter.h"
#include "mainwindow/ControlKeys.h"
#include "mainwindow/EditMenuCommands.h"
#include "mainwindow/FileMenuCommands.h"
#include "mainwindow/HelpMenuCommands.h"
#include "mainwindow/ImportFile.h"
#include "mainwindow/MainMenuState.h"
#include "mainwindow/MainWindowParts.h"
#include "mainwindow/MenuCommandTopics.h"
#include "mainwindow/OnlineMenuCommands.h"
#include "mainwindow/PendingCommands.h"
#include "mainwindow/PendingEdits.h"
#include "mainwindow/RecentFiles.h"
#include "mainwindow/StatusBarPanel.h"
#include "mainwindow/ToolsMenuCommands.h"
#include "mainwindow/ViewMenuCommands.h"
#include "mainwindow/WindowMenuCommands.h"
#include "mainwindow/frmMDI.h"
#include "paramwindows/clsParamsMaster.h"
#include "platform/menubar/MenuBarModel.h"

#include <QApplication>
#include <QStatusBar>

MainMenuCommands::MainMenuCommands(frmMDI &main, MenuState &state)
    : m_main(main)
    , m_state(state)
    , m_keys(std::make_unique<ControlKeys>(
              *main.menuBar(), [&main](velumo::MenuTool *tool) { main.DispatchToolClick(tool); }))
{
    PendingCommands::markUnavailable(*main.menuBar());
    addTopicMenuCommands(main, m_table);
    // The program editor carries out Renumber and Compile; the Tools menu switches the editor's
    // commands off around them.
    for (const char *name : {"MenuToolsRenumber", "MenuToolsCompile"})
        m_table.add(QLatin1String(name), [this](velumo::MenuTool &tool) {
            ToolsMenuCommands::ProcessToolMenu(parts(), tool);
        });
    // A command some topic carries out is offered again.
    for (const QString &name : m_table.names()) {
        if (velumo::MenuTool *tool = main.menuBar()->tool(name))
            tool->setAvailable(true);
    }
}

MainMenuCommands::~MainMenuCommands()
{
    // The filter reads the shortcut table, which goes with this object.
    delete m_keyFilter;
}

MainWindowParts MainMenuCommands::parts() const
{
    MainWindowParts p;
    p.window = &m_main;
    p.picPanel = m_main.PicPanel();
    p.tree = m_main.TreeView1();
    p.statusBar = m_main.statusBarPanel();
    p.mdiArea = m_main.mdiArea();
    p.menus = m_main.menuBar();
    p.menuState = &m_state;
    p.CloseAll = [this] { m_main.CloseAll(); };
    return p;
}

void MainMenuCommands::ProcessFileMenu(velumo::MenuTool &tool)
{
    FileMenuCommands::ProcessFileMenu(m_main, m_table, tool);
}

void MainMenuCommands::ProcessEditMenu(velumo::MenuTool &tool)
{
    if (runRegistered(tool))
        return;
    EditMenuCommands::ProcessEditMenu(m_main, tool);
}

void MainMenuCommands::ProcessOnlineMenu(velumo::MenuTool &tool)
{
    // The frame around a unit command is the same whoever carries the command out.
    OnlineMenuCommands::ProcessOnlineMenu(m_main, m_state, m_table, tool);
}

bool MainMenuCommands::StopScriptPoll()
{
    return OnlineMenuCommands::StopScriptPoll(m_main, m_table);
}

void MainMenuCommands::forceupdates()
{
    PendingEdits::commit(m_main);
}

bool MainMenuCommands::bImportFile(const QString &fileName)
{
    return ImportFile::bImportFile(m_main, fileName);
}

void MainMenuCommands::ProcessViewMenu(velumo::MenuTool &tool)
{
    if (runRegistered(tool))
        return;
    ViewMenuCommands::ProcessViewMenu(parts(), tool);
}

void MainMenuCommands::ProcessToolMenu(velumo::MenuTool &tool)
{
    if (runRegistered(tool))
        return;
    ToolsMenuCommands::ProcessToolMenu(parts(), tool);
}

void MainMenuCommands::ProcessWindowMenu(velumo::MenuTool &tool)
{
    if (runRegistered(tool))
        return;
    WindowMenuCommands::ProcessWindowMenu(parts(), tool);
}

void MainMenuCommands::ProcessHelpMenu(velumo::MenuTool &tool)
{
    if (runRegistered(tool))
        return;
    HelpMenuCommands::ProcessHelpMenu(parts(), tool);
}

void MainMenuCommands::ProcessOtherTool(velumo::MenuTool &tool)
{
    if (runRegistered(tool))
        return;
    if (tool.name().compare(u"cboParameterSets", Qt::CaseInsensitive) == 0)
        return;
    // A window-list entry carries the tag of its window: that window comes to the front, and
    // the parameter navigator follows it.
    clsParamsMaster *coordinator = clsParamsMaster::instance();
    if (tool.tag() != 0) {
        for (velumo::FormEntry *form : m_main.forms()) {
            if (GeneralCode::tagValue(form->tag()) == tool.tag()) {
                form->activate();
                if (coordinator)
                    coordinator->UpdateDisplay();
                return;
            }
        }
    }
    // The entry of a parameter window that is not open opens it.
    if (coordinator && coordinator->ReloadWindow(tool.id()))
        return;
    if (RecentFiles::isEntry(tool))
        RecentFiles::open(m_main, tool.name());
}

void MainMenuCommands::InitControlKeys()
{
    m_keys->InitControlKeys();
    if (m_keyFilter)
        return;
    m_keyFilter = new ControlKeyFilter(*m_keys, &m_main);
    qApp->installEventFilter(m_keyFilter);
}

int MainMenuCommands::ProcessControlKey(int keyCode, int shift)
{
    // Only the Ctrl bit counts; Shift and Alt may be held as well.
    if (!(shift & 2))
        return 0;
    return m_keys->ProcessControlKey(keyCode);
}

void installMainMenus(frmMDI &main)
{
    auto state = std::make_unique<MainMenuState>(main);
    auto commands = std::make_unique<MainMenuCommands>(main, state->state());
    main.setMenuState(std::move(state));
    main.setMenuHandlers(std::move(commands));
}
