#include "online/FalStatusReads.h"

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

// The PLC CPU answers the status-address read and the memory-area reads.
constexpr quint16 PlcDestination = 16;
// The status-address reply carries the area 82 address in data bytes 22 and 23.
constexpr int AddressReplyBytes = 24;

bool endedWell(bool sent)
{
    return sent && data().EndCode == QLatin1String("0000");
}

bool replyHolds(int bytes)
{
    return data().CommandBuffer.count() >= bytes;
}

void log(const QString &text)
{
    Trnx::LogEvent(text);
}

// A memory-area read at the PLC CPU; the destination is the unit's again afterwards.
bool readArea(const QString &area, const CommsNew::MonitorAddress &address, const QString &words)
{
    data().CommandBuffer.setDestination(PlcDestination);
    const bool sent = CorvaneInterface::Crv0101(area, address.high, address.low, words);
    setDestinationToUnit();
    velumo::shell().processEvents();
    return sent;
}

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
    data().CommandBuffer.setDestination(PlcDestination);
    const bool sent = CorvaneInterface::Crv0220(QStringLiteral("00104D430000000C"),
                                                velumo::commsClass().Unit);
    setDestinationToUnit();
    if (!endedWell(sent) || !replyHolds(AddressReplyBytes)) {
        log(FalMonitorName + QStringLiteral(" Crv0220"));
        return false;
    }
    const auto &reply = data().ReplyBuffer;
    CommsNew::MonitorAddress1() = {reply[18], reply[19]};
    CommsNew::MonitorAddress2() = {reply[22], reply[23]};
    return true;
}

} // namespace

bool currentUnitIsLQ5()
{
    return Trnx::values().currentUnitModel.left(2).compare(QLatin1String("LQ"), Qt::CaseInsensitive)
           == 0;
}

void setDestinationToUnit()
{
    bool ok = false;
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
            readArea(QStringLiteral("80"), CommsNew::MonitorAddress1(), QStringLiteral("000E")));
}

std::optional<FalReading> falPoll(bool lq5, const std::function<bool()> &stillRunning)
{
    if (lq5) {
        const bool sent = CorvaneInterface::Crv0201v(QStringLiteral("500100000012"));
        velumo::shell().processEvents();
        std::optional<FalReading> reading;
        if (endedWell(sent))
            reading = decodeFalReply(data().ReplyBuffer.data(), data().CommandBuffer.count(), true);
        if (!reading)
            log(FalMonitorName + QStringLiteral("-FALTaskLQ5 Crv0201"));
        return reading;
    }
    const bool sent
            = readArea(QStringLiteral("82"), CommsNew::MonitorAddress2(), QStringLiteral("000A"));
    std::optional<FalReading> reading;
    if (endedWell(sent))
        reading = decodeFalReply(data().ReplyBuffer.data(), data().CommandBuffer.count(), false);
    if (!reading) {
        log(FalMonitorName + QStringLiteral("-FALTask Crv0101"));
        return reading;
    }
    if (stillRunning && stillRunning()) {
        if (!endedWell(readArea(QStringLiteral("80"), CommsNew::MonitorAddress1(),
                                QStringLiteral("0006"))))
            log(FalMonitorName + QStringLiteral("-FALTask Crv0101/2"));
        velumo::shell().processEvents();
    }
    return reading;
}

} // namespace online
