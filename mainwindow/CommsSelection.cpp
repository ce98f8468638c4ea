// The main window's communications record of the applied PLC and MC unit.
#include "mainwindow/frmMDI.h"

#include "comms/CommsClass.h"
#include "comms/CorvaneInterface.h"
#include "mainwindow/CommsRecord.h"
#include "mainwindow/DetailsPanel.h"
#include "mainwindow/ProjectPanel.h"
#include "mainwindow/StatusBarPanel.h"
#include "model/MCClass.h"
#include "model/clsPLC.h"
#include "project/TreeClass.h"

#include <QLabel>

namespace {

// Column 3 of the current PLC's row of the project's link table.
QString currentPlcConfig()
{
    // Without an open project the result is an empty string; the row is looked up by the id of the
    // PLC that is current at the time of the call.
    const std::shared_ptr<velumo::TreeClass> project = velumo::currentProject();
    return project ? project->PLCCorvane.cell(velumo::obCurrentPLC()->PLCid, 3) : QString();
}

// Cuts a fixed buffer at its first zero byte: "DNA:1;" followed by zeros gives "DNA:1;", and a
// buffer without a zero byte is taken whole.
QString untilNul(const QByteArray &buffer)
{
    const qsizetype nul = buffer.indexOf('\0');
    return QString::fromLatin1(nul < 0 ? buffer : buffer.left(nul));
}

} // namespace

// The argument is ignored: a PLC must be current, whatever index the caller passes.
void frmMDI::SetCommsPLC(int)
{
    CommsRecord::SetCommsPLC(*velumo::obCurrentPLC(), currentPlcConfig(), velumo::commsClass());
}

void frmMDI::SetCommsMCUnit(int)
{
    CommsRecord::SetCommsMCUnit(*velumo::obCurrentMC());
}

void frmMDI::SetCommsFromSelectedMC()
{
    SetCommsMCUnit();
}

QString frmMDI::ReadPLCCommsEntry()
{
    CorvaneInterface::ModuleData &d = CorvaneInterface::data();
    QString config = untilNul(d.EntryDeviceString);
    velumo::CommsClass &record = velumo::commsClass();
    const CommsRecord::EntryReading reading = CommsRecord::ReadPLCCommsEntry(config, record);
    // The call above may have added a time-out entry to its copy, so the text goes back to the
    // middleware's data, without whatever followed the zero byte.
    d.EntryDeviceString = config.toLatin1();
    m_status->LblLink()->setText(record.Link);
    showModelLabel(reading.modelLabel);
    return reading.model;
}

void frmMDI::showModelLabel(const std::optional<QString> &label)
{
    // No value differs from an empty one: the first leaves both labels as they are, the second
    // would blank them.
    if (!label)
        return;
    m_status->lblMCName()->setText(*label);
    m_panel->Frame1()->LblMCtype()->setText(*label);
    m_status->relayout();
}

void frmMDI::CopyCommsToPLC(const QString &model)
{
    CommsRecord::CopyCommsToPLC(velumo::commsClass(), model, *velumo::obCurrentPLC());
}
