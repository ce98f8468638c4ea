/*
 * Sends single reads to the PLC by pointing the shared command buffer at it and handing the buffer
 * back to the unit afterwards. learnStatusAddresses stores addresses of the kind readPlcArea
 * takes.
 */
#include "online/UnitAreaReads.h"

#include "comms/CommandWrappers.h"
#include "comms/CommsClass.h"
#include "comms/CorvaneInterface.h"
#include "online/FalStatusReads.h"
#include "platform/Shell.h"

namespace online {

namespace {

using CorvaneInterface::data;

// The PLC CPU answers the status-address read and the memory-area reads.
constexpr quint16 PlcDestination = 16;
// The status-address reply carries the area 82 address in data bytes 22 and 23.
constexpr int AddressReplyBytes = 24;

} // namespace

bool endedWell(bool sent)
{
    return sent && data().EndCode == QLatin1String("0000");
}

bool replyHolds(int bytes)
{
    return data().CommandBuffer.count() >= bytes;
}

bool learnStatusAddresses()
{
    data().CommandBuffer.setDestination(PlcDestination);
    const bool sent = CorvaneInterface::Crv0220(QStringLiteral("00104D430000000C"),
                                                velumo::commsClass().Unit);
    velumo::shell().processEvents();
    setDestinationToUnit();
    // Both tests come before the first store, so a failed or short reply leaves the earlier
    // addresses untouched.
    if (!endedWell(sent) || !replyHolds(AddressReplyBytes))
        return false;
    const auto &reply = data().ReplyBuffer;
    CommsNew::MonitorAddress1() = {reply[18], reply[19]};
    CommsNew::MonitorAddress2() = {reply[22], reply[23]};
    return true;
}

bool readPlcArea(const QString &area, const CommsNew::MonitorAddress &address, const QString &words)
{
    data().CommandBuffer.setDestination(PlcDestination);
    const bool sent = CorvaneInterface::Crv0101(area, address.high, address.low, words);
    setDestinationToUnit();
    velumo::shell().processEvents();
    // Tells only whether the command was accepted; the caller checks the end code with endedWell
    // and the length with replyHolds.
    return sent;
}

} // namespace online
