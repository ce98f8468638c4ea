/*
 * Polls a unit's alarm words, choosing the command by the series of the unit. Outside the LQ
 * series the first pass has to succeed before any poll, because it learns the status addresses
 * that the area reads use. The replies share one buffer, so a poll decodes its bytes before it
 * sends another command.
 */
#include "online/FalStatusReads.h"

#include "online/UnitAreaReads.h"

#include "comms/CommandWrappers.h"
#include "comms/CommsClass.h"
#include "comms/CommsNew.h"
#include "comms/CorvaneInterface.h"
#include "core/EventLog.h"
#include "core/ProgramValues.h"
#include "platform/Shell.h"

namespace online {

namespace {

using CorvaneInterface::data;

void log(const QString &text)
{
    Trnx::LogEvent(text);
}

// LQ units are done once the access right is held, since their poll sends a fixed request and
// needs no learned addresses.
bool readUnitAddresses()
{
    if (!CommsNew::CheckAccessRight(FalMonitorName))
        return false;
    if (currentUnitIsLQ5())
        return true;
    if (!endedWell(CorvaneInterface::Crv0501())) {
        log(FalMonitorName + QStringLiteral(" Crv0501"));
        return false;
    }
    if (!learnStatusAddresses()) {
        log(FalMonitorName + QStringLiteral(" Crv0220"));
        return false;
    }
    return true;
}

} // namespace

bool currentUnitIsLQ5()
{
    return Trnx::values().currentUnitModel.left(2).compare(QLatin1String("LQ"), Qt::CaseInsensitive)
           == 0;
}

int currentUnitAxes()
{
    return Trnx::values().currentUnitModel.contains(QLatin1String("MV4")) ? 4 : 2;
}

void setDestinationToUnit()
{
    bool ok = false;
    // A unit number that is blank, not decimal or outside 0 to 65535 leaves the destination as it
    // was; without the range check 65536 would be cast to 0.
    const int unit = velumo::commsClass().Unit.trimmed().toInt(&ok);
    if (ok && unit >= 0 && unit <= 0xFFFF)
        data().CommandBuffer.setDestination(quint16(unit));
}

bool falFirstPass()
{
    if (!readUnitAddresses())
        return false;
    if (currentUnitIsLQ5())
        return true;
    return endedWell(
            readPlcArea(QStringLiteral("80"), CommsNew::MonitorAddress1(), QStringLiteral("000E")));
}

std::optional<FalReading> falPoll(bool lq5, const std::function<bool()> &stillRunning)
{
    if (lq5) {
        // The request ends in hex 12, 18 bytes, which with the 6 echoed bytes make the 24 that the
        // decoder asks for.
        const bool sent = CorvaneInterface::Crv0201v(QStringLiteral("500100000012"));
        velumo::shell().processEvents();
        std::optional<FalReading> reading;
        if (endedWell(sent))
            reading = decodeFalReply(data().ReplyBuffer.data(), data().CommandBuffer.count(), true);
        if (!reading)
            log(FalMonitorName + QStringLiteral("-FALTaskLQ5 Crv0201"));
        return reading;
    }
    const bool sent = readPlcArea(QStringLiteral("82"), CommsNew::MonitorAddress2(),
                                  QStringLiteral("000A"));
    std::optional<FalReading> reading;
    if (endedWell(sent))
        reading = decodeFalReply(data().ReplyBuffer.data(), data().CommandBuffer.count(), false);
    if (!reading) {
        log(FalMonitorName + QStringLiteral("-FALTask Crv0101"));
        return reading;
    }
    // The alarm words are already decoded here, so a failure of this second read is logged but
    // does not cost the caller the reading. An empty function counts as not running.
    if (stillRunning && stillRunning()) {
        if (!endedWell(readPlcArea(QStringLiteral("80"), CommsNew::MonitorAddress1(),
                                   QStringLiteral("0006"))))
            log(FalMonitorName + QStringLiteral("-FALTask Crv0101/2"));
        velumo::shell().processEvents();
    }
    return reading;
}

} // namespace online
