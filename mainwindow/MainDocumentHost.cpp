/*
 * Answers the documents' requests by passing them to the main window, the project tree, the open
 * project and the status bar. It keeps no state beyond the window reference, so each answer
 * reflects the moment of the call. Missing nodes, projects and progress bars are tolerated.
 */
#include "mainwindow/MainDocumentHost.h"

#include "core/Settings.h"
#include "mainwindow/StatusBarPanel.h"
#include "mainwindow/frmMDI.h"
#include "project/KeyedTree.h"
#include "project/TreeClass.h"

#include <QProgressBar>

QString MainDocumentHost::sNextName(const QString &base)
{
    return m_main.sNextName(base);
}

std::optional<QString> MainDocumentHost::parentNodeText(const QString &nodeKey)
{
    const velumo::KeyedTree &tree = m_main.projectTree();
    if (!tree.node(nodeKey))
        return std::nullopt;
    // A node without a parent ends in the nullopt below, which callers can tell from a parent
    // whose text is empty.
    const velumo::TreeNode *parent = tree.node(tree.parentOf(nodeKey));
    if (!parent)
        return std::nullopt;
    return parent->text;
}

void MainDocumentHost::setNodeText(const QString &nodeKey, const QString &text)
{
    // A key no longer in the tree is ignored.
    if (m_main.projectTree().node(nodeKey))
        m_main.projectTree().setText(nodeKey, text);
}

QString MainDocumentHost::projectTitle()
{
    const std::shared_ptr<velumo::TreeClass> project = velumo::currentProject();
    return project ? project->ProjTitle : QString();
}

std::optional<std::pair<QString, QString>> MainDocumentHost::selectedTreeNode()
{
    const velumo::KeyedTree &tree = m_main.projectTree();
    const velumo::TreeNode *selected = tree.node(tree.SelectedKey());
    if (!selected)
        return std::nullopt;
    return std::make_pair(tree.SelectedKey(), selected->text);
}

void MainDocumentHost::setProjectProgressVisible(bool visible)
{
    if (QProgressBar *bar = m_main.statusBarPanel()->prgbarLoadProj())
        bar->setVisible(visible);
}

void MainDocumentHost::setProjectProgress(int percent)
{
    // Values outside the range are clamped: 130 shows as 100 and -5 as 0.
    if (QProgressBar *bar = m_main.statusBarPanel()->prgbarLoadProj())
        bar->setValue(qBound(0, percent, 100));
}

void MainDocumentHost::addToMRUList(const QString &path)
{
    Trnx::AddToMRUList(path);
}
