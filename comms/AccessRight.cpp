/*
 * Takes and gives back the exclusive access right of the current unit, keeping its state in two
 * flags of the shared module data. Acquiring sends 0C01, preceded on a "T" link by 0520 to address
 * 16, while an LQ unit gets one abort write instead. Releasing sends 0C03 only while the right is
 * held; otherwise it clears the abort flag, so that the next acquire on an LQ unit writes the
 * abort again.
 */
#include "comms/AccessRight.h"

#include "comms/CommandWrappers.h"
#include "comms/CommsClass.h"
#include "comms/CommsNew.h"
#include "comms/CorvaneInterface.h"
#include "core/EventLog.h"
#include "platform/Shell.h"

namespace CorvaneInterface {

namespace {

constexpr quint16 PlcAddress = 16;

bool succeeded()
{
    return data().EndCode == QLatin1String("0000");
}

void restoreUnitAddress()
{
    bool ok = false;
    const int unit = velumo::commsClass().Unit.trimmed().toInt(&ok);
    if (ok && unit >= 0 && unit <= 0xFFFF)
        data().CommandBuffer.setDestination(quint16(unit));
}

bool abortInsteadOfAcquire()
{
    ModuleData &d = data();
    if (d.bAbortWritten) {
        d.EndCode = QStringLiteral("0000");
        return true;
    }
    bool result = CrvAbort();
    if (!succeeded())
        result = false;
    d.bAbortWritten = result;
    return result;
}

} // namespace

bool CrvAccessAcq()
{
    ModuleData &d = data();
    if (d.bAccessRightHeld) {
        d.EndCode = QStringLiteral("0000");
        return true;
    }
    if (CurrentModelIsLQ())
        return abortInsteadOfAcquire();
    if (velumo::commsClass().Link == QLatin1String("T")) {
        d.CommandBuffer.setDestination(PlcAddress);
        const bool accepted = Crv0520();
        // The destination word outlasts the command, so outside script mode 0C01 would also go to
        // address 16 without this step.
        restoreUnitAddress();
        if (!accepted)
            return false;
    }
    Encode::Crv0C01();
    const bool accepted = CorvanePLCCommand();
    velumo::shell().processEvents();
    if (!d.ReplyDone || !accepted)
        Trnx::LogEvent(QStringLiteral("CrvAccessAcq (Failed to Access Unit %1)")
                               .arg(d.CommandBuffer.destination()));
    // The encoder puts 1 in word 6 and the callback sets it to 0 only for end code "0000", so an
    // unanswered command leaves the right not held.
    d.bAccessRightHeld = d.ReplyDone && d.CommandBuffer.word6() == 0;
    return d.bAccessRightHeld;
}

bool Crv0C03()
{
    ModuleData &d = data();
    if (d.bAccessRightHeld) {
        Encode::Crv0C03();
        const bool accepted = CorvanePLCCommand();
        d.bAccessRightHeld = !accepted;
        return accepted;
    }
    d.bAbortWritten = false;
    d.ReplyDone = true;
    d.EndCode = QStringLiteral("0000");
    return true;
}

bool Crv0520()
{
    Encode::Crv0520();
    return CorvanePLCCommand();
}

bool CrvAbort()
{
    Encode::CrvAbort();
    return CorvanePLCCommand();
}

bool CorvaneRelAndClose()
{
    bool released = Crv0C03();
    velumo::shell().processEvents();
    // An accepted 0C03 was merely sent; without end code "0000" the flag goes back to held, and
    // the link is closed all the same.
    if (!succeeded())
        released = false;
    data().bAccessRightHeld = !released;
    return CommsNew::CloseUnitLink(QStringLiteral("CorvaneRelAndClose"));
}

} // namespace CorvaneInterface
