/*
 * Polls a unit's I/O points and hands the decoded states to a callback, with one command sequence
 * for LQ units and another for the rest. The first pass comes before the polls, since it sets the
 * destination, gets the access right and, outside the LQ series, learns the addresses of the areas
 * read. Replies land in one shared buffer, so each is decoded before the next command goes out.
 * The result of a poll tells the caller whether to go on.
 */
#include "online/IoStatusReads.h"

#include "online/FalStatusReads.h"
#include "online/UnitAreaReads.h"

#include "comms/CommandWrappers.h"
#include "comms/CommsNew.h"
#include "comms/CorvaneInterface.h"
#include "core/EventLog.h"
#include "platform/Shell.h"

namespace online {

namespace {

using CorvaneInterface::data;

const QString LqPollName = QStringLiteral("FrmIOStatus-IOTaskLQ5 ");

const quint8 *reply()
{
    return data().ReplyBuffer.data();
}

// The byte count of the reply is kept with the command buffer. The decoders compare it with the
// length they need.
int replyBytes()
{
    return data().CommandBuffer.count();
}

bool pollOthers(const QString &modelName, const std::function<bool()> &stillRunning,
                const std::function<void(const IoStates &)> &show)
{
    const bool sent = readPlcArea(QStringLiteral("80"), CommsNew::MonitorAddress1(),
                                  QStringLiteral("000E"));
    // A failed command and a reply too short to decode both give no states and take the same way
    // out.
    const auto states
            = endedWell(sent) ? decodeIoArea80(reply(), replyBytes(), modelName) : std::nullopt;
    if (!states) {
        Trnx::LogEvent(IoMonitorName + QStringLiteral(" Crv0101"));
        return false;
    }
    // Asked before anything is shown, because the window may have stopped while the read was under
    // way.
    if (!stillRunning())
        return false;
    show(*states);
    // The unit's area 82 words are read as well, though nothing of them is shown.
    if (!endedWell(readPlcArea(QStringLiteral("82"), CommsNew::MonitorAddress2(),
                               QStringLiteral("000A")))) {
        Trnx::LogEvent(IoMonitorName + QStringLiteral(" Crv0101/2"));
        return false;
    }
    return stillRunning();
}

bool pollLq(int axes, const std::function<bool()> &stillRunning,
            const std::function<void(const IoStates &)> &show)
{
    // The request asks for 8 bytes; with the 6 of echo the reply has the 14 that the decoder
    // needs.
    bool sent = CorvaneInterface::Crv0201v(QStringLiteral("500300000008"));
    velumo::shell().processEvents();
    auto states = endedWell(sent) ? decodeIoArea5003(reply(), replyBytes(), axes) : std::nullopt;
    if (!states) {
        Trnx::LogEvent(LqPollName + QStringLiteral("Crv0201"));
        return false;
    }
    show(*states);
    sent = CorvaneInterface::Crv0601();
    velumo::shell().processEvents();
    // This set holds task rows only; its unset points leave the general and axis indicators as the
    // first call of the callback put them. The axis count serves as the task count, since a unit
    // has as many tasks as axes.
    states = endedWell(sent) ? decodeIoTasksLQ5(reply(), replyBytes(), axes) : std::nullopt;
    if (!states) {
        Trnx::LogEvent(LqPollName + QStringLiteral("Crv0601"));
        return false;
    }
    show(*states);
    return stillRunning();
}

} // namespace

bool ioFirstPass(IoFamily family)
{
    setDestinationToUnit();
    const bool acquired = CommsNew::CheckAccessRight(IoMonitorName);
    velumo::shell().processEvents();
    if (!acquired)
        return false;
    if (family != IoFamily::LQ5) {
        if (!learnStatusAddresses()) {
            Trnx::LogEvent(IoMonitorName + QStringLiteral(" TimerStart Crv0220"));
            return false;
        }
        if (!endedWell(readPlcArea(QStringLiteral("80"), CommsNew::MonitorAddress1(),
                                   QStringLiteral("000E")))) {
            Trnx::LogEvent(IoMonitorName + QStringLiteral(" TimerStart Crv0101"));
            return false;
        }
    }
    velumo::shell().SetlblColor(1);
    return true;
}

bool ioPoll(IoFamily family, const QString &modelName, int axes,
            const std::function<bool()> &stillRunning,
            const std::function<void(const IoStates &)> &show)
{
    if (family == IoFamily::LQ5)
        return pollLq(axes, stillRunning, show);
    return pollOthers(modelName, stillRunning, show);
}

} // namespace online
