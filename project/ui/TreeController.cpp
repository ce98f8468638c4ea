/*
 * Builds the controller of the project tree, ties it to its view and takes it apart again, and
 * holds small helpers that the other handlers share. The constructor registers the controller's
 * own tree through setTreeNodes and routes the view's events here, and the destructor takes both
 * back. Captions flow from the open project through captionTree, whose answer also picks the
 * heading the host shows.
 */
#include "project/ui/TreeController.h"

#include "core/ProgramValues.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"
#include "platform/menubar/MenuBarModel.h"
#include "project/TreeCaptions.h"
#include "project/TreeClass.h"
#include "project/TreeNodeKeys.h"
#include "scripts/clsScript.h"

namespace velumo {

bool TreeHost::SetPLC(const QString &plcNodeKey)
{
    return shell().SetPLC(plcNodeKey);
}

TreeController::TreeController(TreeHost &host, QWidget *parent)
    : QObject(parent)
    , m_host(host)
    , m_view(new ProjectTreeView(m_tree, parent))
    , m_autoscroll(new QTimer(this))
{
    m_view->setEvents(this);
    m_autoscroll->setInterval(200);
    connect(m_autoscroll, &QTimer::timeout, this, &TreeController::tmrTreeviewAutoscroll_Timer);
    setTreeNodes(&m_tree);
}

TreeController::~TreeController()
{
    // Another tree may have been registered since, so the registration is cleared only while it
    // still points at this one.
    if (&treeNodes() == &m_tree)
        setTreeNodes(nullptr);
    // The QPointer reads null once a parent widget has deleted the view. Only a view without a
    // parent is deleted here, which avoids a double delete.
    if (m_view) {
        m_view->setEvents(nullptr);
        if (!m_view->parent())
            delete m_view.data();
    }
}

TreeClass *TreeController::project() const
{
    return currentProject().get();
}

void TreeController::SetTreeCaptions(int view)
{
    CaptionTexts texts;
    if (TreeClass *open = project()) {
        texts.projFile = open->ProjFile;
        texts.projTitle = open->ProjTitle;
        texts.treeTitle = open->ProjTitle;
        if (const auto script = open->obScript())
            texts.scriptTitle = script->Title();
    }
    m_filesView = captionTree(m_tree, view, texts);
    // A language without the heading's text leaves the heading showing what it shows.
    if (const std::optional<QString> heading = FindResString(m_filesView ? 591 : 590))
        m_host.setProjectLabel(*heading);
}

void TreeController::setTool(const char *name, bool enabled)
{
    // One tool per name: its state holds in every band that shows it.
    if (MenuBarModel *menus = m_host.menuBar()) {
        if (MenuTool *tool = menus->tool(QString::fromLatin1(name)))
            tool->setEnabled(enabled);
    }
}

std::optional<QString> TreeController::tagOf(const QString &key) const
{
    // A missing node and a node without a tag give the same empty result.
    const TreeNode *node = m_tree.node(key);
    return node ? node->tag : std::nullopt;
}

bool TreeController::ofJob(const QString &key) const
{
    const TreeNode *parent = m_tree.node(m_tree.parentOf(key));
    return parent && parent->image == TreeNodeKeys::ImgJobs;
}

void TreeController::notAvailable()
{
    msgBox(LoadResString(1895), MsgButtons::Ok, MsgIcon::Information);
}

} // namespace velumo
