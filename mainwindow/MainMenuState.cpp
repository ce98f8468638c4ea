#include "mainwindow/MainMenuState.h"

#include "core/ProgramValues.h"
#include "mainwindow/MainMenuStateHost.h"
#include "mainwindow/MenuState.h"
#include "mainwindow/StatusBarPanel.h"
#include "mainwindow/frmMDI.h"
#include "project/KeyedTree.h"

MainMenuState::MainMenuState(frmMDI &main)
    : m_host(std::make_unique<MainMenuStateHost>(&main, main.PicPanel(), main.LblAutoLine()))
    , m_state(std::make_unique<MenuState>(*main.menuBar(), *m_host))
{
    m_host->lblOVR = main.statusBarPanel()->lblOVR();
    // The commands that act on a document (Verify) follow the node selected in the tree.
    m_host->selectedNodeImageHook = [&main] {
        const velumo::KeyedTree &tree = main.projectTree();
        const velumo::TreeNode *node = tree.node(tree.SelectedKey());
        return node ? node->image : 0;
    };
}

MainMenuState::~MainMenuState() = default;

void MainMenuState::SetMenus(int context)
{
    m_state->SetMenus(context);
}

void MainMenuState::resetContext()
{
    // No context has this number, so the next request of any context switches in full.
    Trnx::values().nMenuContext = -1;
}

int MainMenuState::currentContext() const
{
    return m_state->nMenuContext();
}

void MainMenuState::SetOnlineMenus(bool unitShown, bool hasErrorLog)
{
    m_state->SetOnlineMenus(unitShown, hasErrorLog);
}

void MainMenuState::SetModeLbls(int context)
{
    m_state->SetModeLbls(context);
}

void MainMenuState::EnableFileMenu(bool enabled)
{
    m_state->EnableFileMenu(enabled);
}
