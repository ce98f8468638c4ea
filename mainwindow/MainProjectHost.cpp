/*
 * Passes what project save and load ask of the main window on to where each piece of state lives:
 * the status bar's progress bar, members of frmMDI, or the program-wide project flags. The class
 * holds only a reference to the window and caches nothing, so a getter returns the value as it
 * stands at that moment, whoever set it last.
 */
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
    // The bar counts in whole steps, so 49.5 shows as 50; QProgressBar ignores a value outside its
    // range.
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

bool MainProjectHost::newProjStatus() const
{
    return m_main.NewProjStatus();
}

bool MainProjectHost::oldVersionProjectLoaded() const
{
    return m_main.fOldVersionProjectLoaded;
}

void MainProjectHost::setOldVersionProjectLoaded(bool loaded)
{
    m_main.fOldVersionProjectLoaded = loaded;
}

bool MainProjectHost::linkedToSuite() const
{
    return Trnx::projectFlags().g_bLinkedToSuite;
}

void MainProjectHost::startLoadProgressTimer()
{
    m_main.StartLoadProgressTimer();
}

void MainProjectHost::selectProjectRoot()
{
    velumo::KeyedTree &tree = m_main.projectTree();
    tree.setSelectedKey(tree.firstKey());
}

void MainProjectHost::processEvents()
{
    // Pending events run before this returns, user input included, so handlers can re-enter the
    // program in the middle of the caller's work.
    QApplication::processEvents();
}

bool MainProjectHost::projectNeedsSaveAs() const
{
    return Trnx::projectFlags().g_bProjectNeverSaved;
}

void MainProjectHost::setProjectNeedsSaveAs(bool needed)
{
    Trnx::projectFlags().g_bProjectNeverSaved = needed;
}
