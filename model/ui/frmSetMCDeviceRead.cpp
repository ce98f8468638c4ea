// Device Information of the MC unit settings: tests the link to the unit with the values the
// window shows and reports what the unit answered, how long it took and how many waits it needed.
#include "model/ui/frmSetMC.h"

#include "comms/AccessRight.h"
#include "comms/CommandWrappers.h"
#include "comms/CommsNew.h"
#include "comms/CorvaneInterface.h"
#include "core/EventLog.h"
#include "model/UnitNumbers.h"
#include "model/ui/UnitDialogLinks.h"
#include "platform/Shell.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <cmath>

namespace velumo {

namespace {

// The read's name in the event log and towards the link helpers.
const QString kCaller = QStringLiteral("frmSetMC");

} // namespace

QString retriesCaption(int waitCount, bool succeeded)
{
    if (!succeeded)
        return waitCount > 1 ? QString::number(waitCount - 1) : QString();
    // A reply handled before the first one-second wait needed no retry either.
    return QString::number(std::max(0, waitCount - 1));
}

QString replyTimeCaption(double seconds)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = locale.toString(seconds, 'f', 2);
    const QString point = locale.decimalPoint();
    if (!text.contains(point))
        return text;
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    // A whole number shows without a separator, whatever the user's separator is.
    if (text.endsWith(point))
        text.chop(point.size());
    return text;
}

void frmSetMC::CmdLink_Click()
{
    if (m_reading || !m_mc)
        return;
    MCClass &unit = *m_mc;
    // The link helpers then treat the unit as the selected one (a serial unit's link is made
    // from its COM port and response time).
    m_links.fUnitNodeSelected() = true;

    m_reading = true;
    for (QPushButton *button : {m_link, m_ok, m_cancel})
        button->setEnabled(false);
    m_modelsWereEnabled = m_models->isEnabled();
    m_unitWasEnabled = m_unitNumber->isEnabled();
    m_responseWasEnabled = m_response->isEnabled();
    for (QWidget *box :
         std::initializer_list<QWidget *>{m_models, m_unitNumber, m_response, m_comPort})
        box->setEnabled(false);
    for (QLabel *label : {m_device, m_resp2, m_retries2})
        label->clear();

    // The link is opened with the values in the window.
    unit.COMport = COMport();
    if (const std::optional<double> seconds = localeValue(m_response->text()))
        unit.ResponseTime = int(std::lround(*seconds));
    unit.copyToProgramValues();

    if (readDeviceInformation())
        showDeviceInformation();
    endDeviceRead();
}

bool frmSetMC::readDeviceInformation()
{
    if (!CommsNew::OpenUnitLink(kCaller))
        return false;
    // The read tests the unit the box names, even when the box has not been left since it
    // changed (a read started from the keyboard, or a number the check has not seen yet).
    linkUnitToNumberBox();

    if (!m_links.fAccessHeld()) {
        if (!CorvaneInterface::CrvAccessAcq()) {
            Trnx::LogEvent(kCaller + QStringLiteral(" CrvAccessAcq"));
            return false;
        }
        // The right only proves that the unit can be reached and taken. It is given back over
        // the connection that took it (the unit knows its holder by the connection, which is
        // reopened next), so neither the unit stays locked for other tools nor does a later
        // acquire report success on a right the unit may have dropped meanwhile.
        CorvaneInterface::Crv0C03();
        m_links.fAccessHeld() = false;
    }

    CommsNew::CloseUnitLink(kCaller);
    RefreshPLCEntry(true);
    // Not tested: a failed reopening makes the read below fail.
    CommsNew::OpenUnitLink(kCaller);
    shell().SetlblColor(1);

    const bool accepted = CorvaneInterface::Crv0501();
    shell().processEvents();
    const CorvaneInterface::ModuleData &d = CorvaneInterface::data();
    const bool succeeded = accepted && d.EndCode == QLatin1String("0000") && !d.bNoResponse;
    if (!succeeded) {
        m_retries2->setText(retriesCaption(d.WaitCount, false));
        Trnx::LogEvent(kCaller + QStringLiteral(" Crv0501"));
    }
    return succeeded;
}

void frmSetMC::showDeviceInformation()
{
    const CorvaneInterface::ModuleData &d = CorvaneInterface::data();
    m_retries2->setText(retriesCaption(d.WaitCount, true));
    m_device->setText(QString::fromLatin1(d.ReplyText));
    m_resp2->setText(replyTimeCaption(d.ReplyDelay));
    for (QLabel *label : {m_resp, m_time, m_retries, m_resp2, m_retries2})
        label->show();
}

void frmSetMC::endDeviceRead()
{
    CommsNew::CloseUnitLink(kCaller);
    MCClass &unit = *m_mc;
    for (QPushButton *button : {m_link, m_ok, m_cancel})
        button->setEnabled(true);
    m_name->setEnabled(!(unit.bHalvon && m_links.fSuiteLinked()));
    if (unit.name().startsWith(QLatin1String("T3"), Qt::CaseInsensitive))
        m_comPort->setEnabled(true);
    m_models->setEnabled(m_modelsWereEnabled);
    m_unitNumber->setEnabled(m_unitWasEnabled);
    m_response->setEnabled(m_responseWasEnabled);
    activateWindow();
    setFocus();
    shell().SetlblColor(0);
    m_reading = false;
}

} // namespace velumo
