#include "mainwindow/MainMenuState.h"

#include "core/GeneralCode.h"
#include "core/ProgramValues.h"
#include "mainwindow/MainMenuStateHost.h"
#include "mainwindow/MenuState.h"
#include "mainwindow/StatusBarPanel.h"
#include "mainwindow/frmMDI.h"
#include "paramwindows/clsParamsMaster.h"
#include "project/KeyedTree.h"
#include "project/ui/TreeController.h"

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
    // A switch back to the tree's context shows the selected node again.
    m_host->applySelectedNodeHook = [&main] { main.treeController().ApplySelectedNode(); };
    // View > Parameters Navigator is offered while a set's windows are open.
    m_host->openParameterSetsHook = [] {
        const clsParamsMaster *master = clsParamsMaster::instance();
        return master ? int(master->SetCount()) : 0;
    };
    // A parameter window coming to the front takes the Insert toggle as its fields' mode.
    m_host->paramsInsertHook = [](bool insert) {
        if (GeneralCode::ParamsMasterLink *master = GeneralCode::obParamsMaster())
            master->setFInsert(insert);
    };
    m_host->lblOVRtextHook = [&main](bool insert) { main.lblOVRtext(insert); };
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
