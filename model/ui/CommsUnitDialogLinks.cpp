/*
 * Passes the unit dialog's reads and writes straight through to the communications layer's module
 * data, so a change in the dialog is at once the value the layer holds. The time-out and access
 * flag go out as references to the live variables. The current PLC's entry is stored field by
 * field first and handed over afterwards by the change call. Table columns without a row in the
 * link helpers fall back to the held base class.
 */
#include "model/ui/CommsUnitDialogLinks.h"

#include "comms/CommsProject.h"
#include "comms/CorvaneInterface.h"
#include "comms/PlcLinkRow.h"
#include "core/ProgramValues.h"

namespace velumo {

namespace {

// A field as the middleware hands it back: up to its first NUL.
QString untilNul(const QByteArray &field)
{
    // A field that fills its whole width has no NUL and is taken entire; "AB\0\0" gives "AB".
    const qsizetype end = field.indexOf('\0');
    return QString::fromLatin1(end < 0 ? field : field.left(end));
}

} // namespace

CommsClass &CommsUnitDialogLinks::CommsClass()
{
    return commsClass();
}

qint16 CommsUnitDialogLinks::nCurrentUnit() const
{
    return qint16(CorvaneInterface::data().CommandBuffer.destination());
}

void CommsUnitDialogLinks::setNCurrentUnit(qint16 unit)
{
    CorvaneInterface::data().CommandBuffer.setDestination(quint16(unit));
}

double &CommsUnitDialogLinks::nResponseTime()
{
    return CorvaneInterface::data().ResponseTimeout;
}

bool &CommsUnitDialogLinks::fAccessHeld()
{
    return CorvaneInterface::data().bAccessRightHeld;
}

// The layer names the entry's fields after the middleware's arguments: its 7-wide key is the
// PLC's short name, its 33-wide name the PLC's key in the project.
CurrentPlcEntry CommsUnitDialogLinks::currentPlcEntry() const
{
    const CorvaneInterface::ModuleData &d = CorvaneInterface::data();
    return {untilNul(d.EntryKey), untilNul(d.EntryName), untilNul(d.EntryDeviceString)};
}

void CommsUnitDialogLinks::setCurrentPlcEntry(const CurrentPlcEntry &entry)
{
    CorvaneInterface::ModuleData &d = CorvaneInterface::data();
    // Stored without padding; reading back copes, since untilNul accepts a field without a NUL.
    d.EntryKey = entry.name.toLatin1();
    d.EntryName = entry.key.toLatin1();
    d.EntryDeviceString = entry.device.toLatin1();
}

bool CommsUnitDialogLinks::CorvaneChangePLC(const QString &key)
{
    ++changeCalls;
    return CorvaneInterface::CorvaneChangePLC(key.toLatin1());
}

QString CommsUnitDialogLinks::PLCCorvane(int plcId, int column) const
{
    // For columns 2 and 4 plcId plays no part: the link row is the current PLC's.
    // UpdateCorvaneArray must split the columns the same way, or a value written would not be read
    // back.
    if (column == 2)
        return plcLinkRow().handleText();
    if (column == 4)
        return QString::fromLatin1(plcLinkRow().entryName());
    return HeldUnitDialogLinks::PLCCorvane(plcId, column);
}

void CommsUnitDialogLinks::UpdateCorvaneArray(int column, int plcId, const QString &text)
{
    if (column == 2)
        plcLinkRow().setHandleText(text);
    else if (column == 4)
        plcLinkRow().setEntryName(text.toLatin1());
    else
        HeldUnitDialogLinks::UpdateCorvaneArray(column, plcId, text);
}

bool &CommsUnitDialogLinks::fUnitNodeSelected()
{
    return Trnx::values().bMCUnitSelected;
}

} // namespace velumo
