/*
 * Keeps a monitor window polling its unit without overlapping passes, and takes it down in one
 * place. The first showEvent runs load, which opens the link and starts a single-shot timer; tick
 * then chooses between a waiting lookup, the first pass and a poll, and arms the timer for the
 * next round. bPolling marks a pass in progress, and closeEvent and serveLookup consult it to
 * postpone their work, while m_inTick keeps a nested event loop from starting a second tick.
 * Closing and destruction both end in unload, which acts once.
 */
#include "online/ui/MonitorWindow.h"

#include "online/ui/FrmMCecode.h"

#include "comms/AccessRight.h"
#include "comms/CommsNew.h"
#include "comms/CorvaneInterface.h"
#include "core/ProgramValues.h"
#include "core/Waiting.h"
#include "core/ui/Menus.h"
#include "online/FalStatusReads.h"
#include "platform/Help.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

namespace velumo::online {

namespace {
// The timer is armed again only after a tick has finished, so this is the pause between passes,
// not their period.
constexpr int TickMs = 1;
}

MonitorWindow::MonitorWindow(const QString &name, int captionId, int helpContextId, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(LoadResString(captionId));
    setProperty(HelpContextIdProperty, helpContextId);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    ButtonOk = new QPushButton(LoadResString(4), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setDefault(true);
    ButtonHelp = new QPushButton(LoadResString(3), this);
    ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
    ButtonHelp->setAutoDefault(false);
    MonitorTimer = new QTimer(this);
    MonitorTimer->setObjectName(QStringLiteral("MonitorTimer"));
    MonitorTimer->setSingleShot(true);
    connect(ButtonOk, &QPushButton::clicked, this, &QWidget::close);
    connect(ButtonHelp, &QPushButton::clicked, this, [this] { Menus::ShowFormHelp(this); });
    connect(MonitorTimer, &QTimer::timeout, this, &MonitorWindow::tick);
}

MonitorWindow::~MonitorWindow()
{
    // A window destroyed without having been closed still gives the link back.
    unload();
}

void MonitorWindow::showEvent(QShowEvent *event)
{
    // A window shown again after hiding must not open the link a second time.
    if (!m_loaded)
        load();
    QDialog::showEvent(event);
}

void MonitorWindow::load()
{
    m_loaded = true;
    Trnx::values().bDialogOpen = true;
    CorvaneInterface::data().bMonitorOpen = true;
    if (!m_linkAtLoad)
        return;
    bRunning = true;
    // When the link fails to open no timer runs and ButtonOk stays enabled, so the window can be
    // closed at once.
    if (!openLink())
        return;
    bFirstPassDone = false;
    bLookupPending = false;
    ButtonOk->setEnabled(false);
    MonitorTimer->start(TickMs);
}

bool MonitorWindow::openLink()
{
    ::online::setDestinationToUnit();
    m_linked = CommsNew::OpenUnitLink(objectName());
    return m_linked;
}

void MonitorWindow::tick()
{
    MonitorTimer->stop();
    // A timer armed while a tick waits for a reply fires after that tick, which re-arms it.
    if (m_inTick)
        return;
    if (!bRunning) {
        if (stoppedTickKeepsOpen())
            return;
        // closeEvent refuses while bPolling is set, so it is cleared before the close.
        bPolling = false;
        close();
        return;
    }
    m_inTick = true;
    if (bLookupPending) {
        serveLookup();
    } else if (!bFirstPassDone) {
        // A window that links on request polls only once its start has succeeded.
        if (!m_linkAtLoad) {
            m_inTick = false;
            return;
        }
        bPolling = true;
        // A false result leaves bFirstPassDone unset, and the next tick tries the first pass
        // again.
        bFirstPassDone = firstPass();
        ButtonOk->setEnabled(true);
        prompts().setBusy(false);
        bPolling = false;
    } else {
        bPolling = true;
        poll();
        bPolling = false;
    }
    m_inTick = false;
    // After stopTicking one more tick is still needed if a close was refused during this pass:
    // bRunning is then false and that tick closes the window.
    if (!m_unloaded && (m_ticking || !bRunning))
        MonitorTimer->start(TickMs);
}

void MonitorWindow::requestLookup(const QString &code)
{
    sLookupCode = code;
    serveLookup();
}

void MonitorWindow::serveLookup()
{
    bLookupPending = true;
    // The request stays pending, and the next tick serves it once the pass is over.
    if (bPolling)
        return;
    bLookupPending = false;
    // No poll runs while the dialog is open; polling resumes when it has closed.
    const bool armed = MonitorTimer->isActive();
    MonitorTimer->stop();
    showLookupDialog();
    lookupServed();
    // Called from tick, the timer was already stopped, so armed is false and tick does the
    // re-arming itself.
    if (armed && !m_unloaded)
        MonitorTimer->start(TickMs);
}

void MonitorWindow::showLookupDialog()
{
    FrmMCecode dialog(this);
    dialog.txtCode->setText(sLookupCode);
    dialog.exec();
}

void MonitorWindow::closeEvent(QCloseEvent *event)
{
    ButtonOk->setEnabled(false);
    bRunning = false;
    if (bPolling) {
        // The pass in progress re-arms the timer; its next tick closes the window.
        event->ignore();
        return;
    }
    unload();
    event->accept();
    // The base done ends a modal exec; reject would call close and come back to this handler.
    QDialog::done(QDialog::Rejected);
}

void MonitorWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void MonitorWindow::reject()
{
    // Every way out goes through the close query.
    close();
}

void MonitorWindow::unload()
{
    // A window that was never shown has set no flags and must not clear those of another.
    // m_unloaded is not reset, so one object serves one opening.
    if (m_unloaded || !m_loaded)
        return;
    m_unloaded = true;
    MonitorTimer->stop();
    bRunning = false;
    CorvaneInterface::CorvaneRelAndClose();
    shell().SetlblColor(0);
    CorvaneInterface::data().bMonitorOpen = false;
    Trnx::SetOnlineWindowOpen(false);
    Trnx::values().bDialogOpen = false;
}

} // namespace velumo::online
