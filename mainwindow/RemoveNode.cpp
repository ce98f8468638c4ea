// Edit > Remove and its kin: one node of the project tree and the object behind it go.
#include "mainwindow/frmMDI.h"

#include "comms/CommsProject.h"
#include "comms/CorvaneInterface.h"
#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "model/clsPLC.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "project/KeyedTree.h"
#include "project/TreeClass.h"
#include "project/TreeNodeKeys.h"
#include "project/ui/TreeController.h"

#include <QApplication>
#include <QTabBar>

#include "mainwindow/ProjectPanel.h"

namespace {

// The node's kind is read from its tree image: these two values mark a PLC, and a node with
// another image is removed without touching the middleware.
constexpr int kImagePLC = 2;
constexpr int kImageTargetPLC = 13;

} // namespace

void frmMDI::RemoveNode(const QString &nodeKey)
{
    const std::shared_ptr<velumo::TreeClass> project = velumo::currentProject();
    velumo::KeyedTree &tree = *m_tree;
    const QString selected = tree.SelectedKey();
    // Without a project, or with the selection at index 0 or 1 of the tree, nothing is removed.
    // The kind and tag below come from the selected node, while TrimTree gets nodeKey, so both
    // have to name the same node.
    if (!project || tree.Index(selected) < 2)
        return;
    const velumo::TreeNode *node = tree.node(selected);
    const int kind = node ? node->image : 0;
    const bool plcNode = kind == kImagePLC || kind == kImageTargetPLC;
    QString neighbour;
    if (plcNode) {
        // The PLC of the node is made current first, so the protection and the middleware's
        // delete act on the PLC that is removed, never on another.
        std::shared_ptr<velumo::clsPLC> current = velumo::obCurrentPLC();
        // The current PLC goes back to the project before the node's own PLC is taken out by its
        // tag. If either step fails, the removal ends with the tree untouched.
        if (!velumo::TreeNodeKeys::fIsSameObject(current->PLCNodeKey, node->tag)) {
            std::shared_ptr<velumo::clsPLC> handedBack = current;
            if (!project->fReturnObjectToCollection(handedBack))
                return;
            std::shared_ptr<velumo::clsPLC> named;
            if (!project->fExtractObjectType(named, node->tag.value_or(QString())) || !named)
                return;
            velumo::setObCurrentPLC(named);
            current = named;
        }
        // Protection counts only while the program is linked to the suite. A refusal here leaves
        // the node's PLC as the current one.
        if (current->PLCProtect && Trnx::projectFlags().g_bLinkedToSuite)
            return;
        const int row = current->PLCid;
        // An empty column 1 means there is no middleware entry to delete. Otherwise
        // CorvaneDeletePLC, which takes no argument, finds the name in the shared EntryName, so
        // that is set first. If the delete fails, the node stays; if it succeeds, column 1 is
        // emptied.
        if (!project->PLCCorvane.cell(row, 1).isEmpty()) {
            CorvaneInterface::data().EntryName = project->PLCCorvane.cell(row, 4).toLatin1();
            if (!CorvaneInterface::CorvaneDeletePLC()) {
                velumo::msgBox(velumo::LoadResString(1999), velumo::MsgButtons::Ok,
                               velumo::MsgIcon::Exclamation);
                return;
            }
            project->UpdateCorvaneArray(1, row, QString());
        }
    } else {
        // The next selection has to be worked out while the node is still in the tree. Of siblings
        // A, B and C, removing B selects A, and removing A selects the parent.
        const QString parent = tree.parentOf(nodeKey);
        const QStringList siblings = tree.children(parent);
        const qsizetype at = siblings.indexOf(nodeKey);
        neighbour = at > 0 ? siblings.at(at - 1) : parent;
    }
    project->TrimTree(tree, nodeKey, true);
    // The flag is only ever raised here, so a project that already had changes stays changed.
    if (!Trnx::values().bProjectChanged)
        Trnx::values().bProjectChanged = project->TreeChanged;
    ClearMDILbls();
    if (project->TreeChanged) {
        if (plcNode) {
            project->ReOrganisePLCCollection();
            // The removed PLC must not remain the current one while the tree is rebuilt.
            velumo::setObCurrentPLC(nullptr);
        }
        project->SetTree(tree, 1);
        m_treeController->SetTreeCaptions(m_panel->vaTabBottom()->currentIndex());
        project->SetPLCExpandedNodes(tree);
        // For a PLC no neighbour was chosen, so the selection falls to the tree's first node.
        const QString select = neighbour.isEmpty() ? tree.firstKey() : neighbour;
        if (tree.contains(select)) {
            // The selection is repeated around event processing so that it holds once the
            // rebuilt view has settled.
            QApplication::processEvents();
            tree.setSelectedKey(select);
            tree.setSelectedKey(select);
            QApplication::processEvents();
            for (int i = 0; i < 3; ++i)
                tree.setSelectedKey(select);
        }
        m_treeController->ApplySelectedNode();
    }
    SetModeLbls(0);
    TreeView1()->setFocus();
    Trnx::projectFlags().g_nTreeFocusReturn = 1;
}
