/*
 * Answers the project tree's handlers by forwarding each request to the main window, its panels or
 * the program-wide state, and turns raw key codes into Qt shortcuts for the menu bar. A key press
 * goes through shortcutOf() and then to the menu bar, while control keys have a separate route
 * through the menu handlers. The flag queries read shared state at the time of the call, so an
 * answer may change between two calls.
 */
#include "mainwindow/MainTreeHost.h"

#include "comms/CorvaneInterface.h"
#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "core/modMemory.h"
#include "mainwindow/DetailsPanel.h"
#include "mainwindow/MainWindowSeams.h"
#include "mainwindow/ProjectPanel.h"
#include "mainwindow/StatusBarPanel.h"
#include "mainwindow/frmMDI.h"
#include "paramwindows/clsParamsMaster.h"
#include "platform/menubar/MenuBarModel.h"
#include "project/KeyedTree.h"

#include <QKeySequence>
#include <QLabel>
#include <QTabBar>

// Code 83 with shift 2 falls in the letter range and gains the Ctrl modifier, giving Ctrl+S; code
// 116 becomes Key_F1 + 4, which is F5.
QKeySequence shortcutOf(int keyCode, int shift)
{
    int key = 0;
    // Qt's key values for capital letters and digits equal their character codes, so these pass
    // through unchanged.
    if ((keyCode >= 'A' && keyCode <= 'Z') || (keyCode >= '0' && keyCode <= '9'))
        key = keyCode;
    else if (keyCode >= 112 && keyCode <= 123) // F1 to F12
        key = Qt::Key_F1 + (keyCode - 112);
    else if (keyCode == 46)
        key = Qt::Key_Delete;
    else if (keyCode == 45)
        key = Qt::Key_Insert;
    // Leaving before the modifiers are added keeps an unmapped key from becoming a sequence made
    // of modifiers alone.
    if (key == 0)
        return {};
    // The shift bits are tested independently, so they combine: 3 gives Shift and Ctrl together.
    int modifiers = 0;
    if (shift & 1)
        modifiers |= Qt::SHIFT;
    if (shift & 2)
        modifiers |= Qt::CTRL;
    if (shift & 4)
        modifiers |= Qt::ALT;
    return QKeySequence(key | modifiers);
}

void MainTreeHost::SetMenus(int context)
{
    m_main.SetMenus(context);
}

int MainTreeHost::menuContext() const
{
    return m_main.menuState().currentContext();
}

velumo::MenuBarModel *MainTreeHost::menuBar() const
{
    return m_main.menuBar();
}

bool MainTreeHost::ProcessControlKey(int keyCode)
{
    // Only a result of exactly 1 counts as handled; any other value is reported as false.
    return m_main.menuHandlers().ProcessControlKey(keyCode, 2) == 1;
}

bool MainTreeHost::menuKeyDown(int keyCode, int shift)
{
    const QKeySequence keys = shortcutOf(keyCode, shift);
    // The empty test comes first, so a key without a mapping never reaches the menu bar and is
    // reported as not handled.
    return !keys.isEmpty() && m_main.menuBar()->processShortcut(keys);
}

void MainTreeHost::SetOnlineMenus(bool enable, bool errorLog)
{
    m_main.SetOnlineMenus(enable, errorLog);
}

void MainTreeHost::ClearMDILbls()
{
    m_main.ClearMDILbls();
}

void MainTreeHost::SetMDILbls()
{
    const velumo::KeyedTree &tree = m_main.projectTree();
    const velumo::TreeNode *node = tree.node(tree.SelectedKey());
    // A selection with no node, or a node without a tag, passes an empty string, so the labels are
    // still updated.
    m_main.SetMDILbls(node && node->tag ? *node->tag : QString());
}

void MainTreeHost::RefreshNodeDetails(int unitNumber)
{
    m_main.RefreshNodeDetails(unitNumber, m_main.projectTree().SelectedKey());
}

int MainTreeHost::nShownUnit() const
{
    return m_main.nShownMCid();
}

void MainTreeHost::SetCommsPLC()
{
    m_main.SetCommsPLC();
}

void MainTreeHost::SetCommsFromSelectedMC()
{
    m_main.SetCommsFromSelectedMC();
}

bool MainTreeHost::SetPLC(const QString &plcNodeKey)
{
    return m_main.SetPLC(plcNodeKey);
}

void MainTreeHost::clearScriptStatus()
{
    m_main.statusBarPanel()->lblScriptStatus()->clear();
}

void MainTreeHost::setUnitLabels(const QString &text)
{
    m_main.statusBarPanel()->lblMCName()->setText(text);
    // The text must be set before the relayout, so that the status bar is arranged around the new
    // name.
    m_main.statusBarPanel()->relayout();
    m_main.projectPanel()->Frame1()->LblMCtype()->setText(text);
}

void MainTreeHost::setProjectLabel(const QString &text)
{
    m_main.projectPanel()->Lblprojects()->setText(text);
    // The label takes its size from its current text, so this has to follow setText().
    m_main.projectPanel()->Lblprojects()->adjustSize();
}

int MainTreeHost::bottomTab() const
{
    return m_main.projectPanel()->vaTabBottom()->currentIndex();
}

void MainTreeHost::RemoveNode(const QString &key)
{
    m_main.RemoveNode(key);
}

bool MainTreeHost::treeReady() const
{
    return Trnx::projectFlags().g_bProjectContextReady;
}

bool MainTreeHost::scriptRunning() const
{
    return Trnx::values().fScriptPolling;
}

bool MainTreeHost::commandDone() const
{
    return CorvaneInterface::data().ReplyDone;
}

bool MainTreeHost::suiteLinked() const
{
    return m_main.suiteLinked();
}

bool MainTreeHost::paramWindowsBusy() const
{
    const clsParamsMaster *master = clsParamsMaster::instance();
    // Before a parameter coordinator exists there are no windows for it to be busy with, so the
    // answer is false.
    return master && master->fSetWindowsBusy;
}

bool MainTreeHost::childJustLoaded() const
{
    return Trnx::projectFlags().g_bChildJustLoaded;
}

void MainTreeHost::setChildJustLoaded(bool loaded)
{
    Trnx::projectFlags().g_bChildJustLoaded = loaded;
}

bool MainTreeHost::enoughMemoryForNewWindow()
{
    return modMemory::bCheckEnoughMemoryForNewWindow();
}
