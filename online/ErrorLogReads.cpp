/*
 * Reads the unit's error log one read at a time and clears it, with exchanges that share one
 * command buffer, reply buffer and end code. Each command is judged by that shared state before
 * another one is sent, so the checks and the decoding come ahead of the release of the access
 * right. The caller repeats the read with a rising count for as long as the result says that more
 * follows.
 */
#include "online/ErrorLogReads.h"

#include "comms/AccessRight.h"
#include "comms/CommandWrappers.h"
#include "comms/CommsNew.h"
#include "comms/CorvaneInterface.h"
#include "core/EventLog.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"

namespace online {

namespace {

using CorvaneInterface::data;

bool endCodeIs(const char *code)
{
    return data().EndCode == QLatin1String(code);
}

void lamp(int state)
{
    velumo::shell().SetlblColor(state);
}

} // namespace

std::optional<ErrorLogRead> readErrorLog(int reads, bool lq5, const QString &shortDateFormat)
{
    if (!CommsNew::CheckAccessRight(ErrorLogWindowName))
        return std::nullopt;
    lamp(1);
    // Reads 0 to 20 start at their own number and later ones stay at 20: read 7 starts at 7, read
    // 25 at 20.
    const int start = std::min(reads, ErrorLogLastStart);
    const bool sent = CorvaneInterface::Crv2102(qint16(start));
    velumo::shell().processEvents();
    // Outside the LQ series end code 1104 is a good reply that also ends the log; on an LQ unit it
    // counts as a failed read.
    const bool endOfLog = !lq5 && endCodeIs("1104");
    if (!sent || !(endCodeIs("0000") || endOfLog))
        return std::nullopt;
    ErrorLogRead read;
    read.entries = decodeErrorLogReply(data().ReplyBuffer.data(), data().CommandBuffer.count(),
                                       shortDateFormat);
    read.more = !lq5 && !endOfLog;
    if (read.more && (read.entries.isEmpty() || start == ErrorLogLastStart)) {
        Trnx::LogEvent(ErrorLogWindowName + QStringLiteral(" Crv2102 no end of log"));
        read.more = false;
    }
    CorvaneInterface::Crv0C03();
    // Off-line once the reading has ended (after the release, whose exchange lights the lamp).
    if (!read.more)
        lamp(0);
    return read;
}

bool ClearErrorLog(bool lq5)
{
    lamp(1);
    if (!CommsNew::CheckAccessRight(ErrorLogWindowName))
        return false;
    bool cleared = CorvaneInterface::Crv2103();
    velumo::shell().processEvents();
    if (lq5 && cleared && endCodeIs("001B")) {
        // The unit cleared without answering: the clear counts when the unit answers again.
        const bool answered = CorvaneInterface::Crv0501() && endCodeIs("0000");
        if (answered) {
            data().EndCode = QStringLiteral("0000");
        } else {
            velumo::MessageRequest request;
            request.text = QStringLiteral("2103(001B) ") + velumo::LoadResString(553);
            velumo::prompts().message(request);
            cleared = false;
        }
    }
    // Judged before the release, which is an exchange of its own and could replace the end code.
    cleared = cleared && endCodeIs("0000");
    if (!cleared)
        Trnx::LogEvent(ErrorLogWindowName + QStringLiteral(" Crv2103"));
    CorvaneInterface::Crv0C03();
    lamp(0);
    return cleared;
}

} // namespace online
