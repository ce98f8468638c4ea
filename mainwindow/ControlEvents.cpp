// The small event handlers of the main window's own controls: the focus that puts the menus
// back into the project tree's context, the hidden focus strip under the bars, and the click on
// the select-mode indicator.
#include "mainwindow/frmMDI.h"

#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "core/clsKeyboard.h"
#include "mainwindow/DetailsPanel.h"
#include "mainwindow/ProjectPanel.h"
#include "mainwindow/StatusBarPanel.h"

#include <QComboBox>
#include <QEvent>
#include <QPushButton>
#include <QTabBar>

namespace {

// The tree's menus apply once a project is shown and no download script polls.
bool treeContextApplies()
{
    return Trnx::projectFlags().g_bProjectContextReady && !Trnx::values().fScriptPolling;
}

} // namespace

void frmMDI::installControlEvents()
{
    m_picture1->installEventFilter(this);
    for (QObject *control : std::initializer_list<QObject *>{m_panel, m_panel->CmdHide(),
                                                             m_panel->vaTabBottom(), m_status})
        control->installEventFilter(this);
    if (QWidget *programs = m_panel->Frame1()->CboProg())
        programs->installEventFilter(this);
    connect(m_status, &StatusBarPanel::ovrClicked, this, &frmMDI::toggleSelectMode);
}

bool frmMDI::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_picture1)
            picture1GotFocus();
        else if (treeContextApplies())
            SetMenus(0);
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMDI::picture1GotFocus()
{
    Trnx::ProjectFlags &flags = Trnx::projectFlags();
    // The focus a new editor window passes through here leaves its menus alone.
    if (flags.g_bChildJustLoaded) {
        flags.g_bChildJustLoaded = false;
        return;
    }
    if (!m_fSkipFocusMenus && treeContextApplies())
        SetMenus(0);
    m_fSkipFocusMenus = false;
    if (flags.g_nTreeFocusRequest == 1 && m_panel->isVisibleTo(this))
        TreeView1()->setFocus();
}

void frmMDI::toggleSelectMode()
{
    clsKeyboard keyboard;
    const bool select = !keyboard.InsState();
    keyboard.setInsState(select);
    lblOVRtext(select);
}
