#include "mainwindow/MainProjectHost.h"

#include "core/ProjectFlags.h"
#include "mainwindow/StatusBarPanel.h"
#include "mainwindow/frmMDI.h"
#include "project/KeyedTree.h"

#include <QApplication>
#include <QProgressBar>

void MainProjectHost::setProgressVisible(bool visible)
{
    m_main.statusBarPanel()->prgbarLoadProj()->setVisible(visible);
}

double MainProjectHost::progressMax() const
{
    return m_main.statusBarPanel()->prgbarLoadProj()->maximum();
}

double MainProjectHost::progressValue() const
{
    return m_main.statusBarPanel()->prgbarLoadProj()->value();
}

void MainProjectHost::setProgressValue(double value)
{
    m_main.statusBarPanel()->prgbarLoadProj()->setValue(qRound(value));
}

void MainProjectHost::setSavingProject(bool saving)
{
    m_main.fIsSavingProject = saving;
}

void MainProjectHost::setNewProjStatus(bool isNew)
{
    m_main.setNewProjStatus(isNew);
}

bool MainProjectHost::projectNeedsSaveAs() const
{
    return m_main.fOldVersionProjectLoaded || Trnx::projectFlags().g_bProjectNeverSaved;
}

void MainProjectHost::setProjectNeedsSaveAs(bool needed)
{
    m_main.fOldVersionProjectLoaded = needed;
}

void MainProjectHost::selectProjectRoot()
{
    velumo::KeyedTree &tree = m_main.projectTree();
    tree.setSelectedKey(tree.firstKey());
}

void MainProjectHost::processEvents()
{
    QApplication::processEvents();
}
