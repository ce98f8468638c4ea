// The main window's poll timer of the download script.
#include "mainwindow/frmMDI.h"

#include "core/ProgramValues.h"
#include "mainwindow/MainWindowSeams.h"
#include "mainwindow/StatusBarPanel.h"
#include "platform/StringTable.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

void frmMDI::tmrInterval_Timer()
{
    // Waiting events run first, so a flag they change already counts in this tick.
    QApplication::processEvents();
    Trnx::ProgramValues &v = Trnx::values();
    // An open on-line window suspends the script, so with a script present the suspended branch
    // below stops the timer before any dialogue.
    if (v.fOnlineWindowOpen) {
        v.fScriptSuspended = true;
        m_status->setScriptStatus(velumo::LoadResString(1721));
    }
    if (!m_poller || !m_poller->hasScript()) {
        m_tmrInterval->stop();
        return;
    }
    if (v.fScriptSuspended) {
        m_status->setScriptStatus(velumo::LoadResString(1319));
        m_tmrInterval->stop();
        return;
    }
    // The in-flight mark spans the whole dialogue and is cleared afterwards.
    m_poller->setInFlight(true);
    SetlblColor(1);
    m_poller->MCDialogue();
    m_poller->setInFlight(false);
    m_status->lblNet()->clear();
    SetlblColor(0);
}
