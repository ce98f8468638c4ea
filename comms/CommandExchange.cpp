// The command exchange: the send routine, the reply callback and the late-reply check.
#include "comms/CorvaneInterface.h"

#include "comms/CommsClass.h"
#include "comms/ReplyRules.h"
#include "comms/UnansweredLink.h"
#include "core/EventLog.h"
#include "core/ProgramValues.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"
#include "platform/middleware/RlxApi.h"

#include <QElapsedTimer>

#include <algorithm>
#include <optional>

using velumo::LoadResString;

namespace CorvaneInterface {

namespace {

constexpr qint32 MaxTransaction = 32767;
constexpr qint32 FixedCommandValue = 420;
constexpr int ReplyBlockEnd = 2000; // the reply block's last index
constexpr double ExtraWaitSeconds = 3;

QString hex4(quint8 high, quint8 low)
{
    return QStringLiteral("%1%2")
            .arg(high, 2, 16, QLatin1Char('0'))
            .arg(low, 2, 16, QLatin1Char('0'))
            .toUpper();
}

// The number in a unit text ("03" is 3); nothing when the text is not a number.
std::optional<quint16> unitNumber(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < 0 || value > 0xFFFF - 128)
        return std::nullopt;
    return quint16(value);
}

void setLamp(int state)
{
    velumo::shell().SetlblColor(state);
}

void showWarning(const QString &text)
{
    velumo::msgBox(text, velumo::MsgButtons::Ok, velumo::MsgIcon::Exclamation);
}

qint16 callbackEntry(qint32 a1, qint32 a2, const quint8 *reply, qint32 a4, qint32 transaction)
{
    return CorvaneCallBack(a1, a2, reply, a4, transaction);
}

// Sets the destination word and the time-out for the command about to go; returns the handle.
qint32 prepareAddressing(ModuleData &d, double &timeout)
{
    const velumo::CommsClass &link = velumo::commsClass();
    if (d.ScriptMode) {
        if (const auto unit = unitNumber(link.Unit_Scr))
            d.CommandBuffer.setDestination(*unit + 128);
        timeout = d.ScriptResponseTimeout;
        return d.ScriptPLCHandle;
    }
    timeout = d.ResponseTimeout;
    if (CurrentModelIsLQ()) {
        if (const auto unit = unitNumber(link.Unit))
            d.CommandBuffer.setDestination(*unit + 128);
    }
    return d.PLCHandle;
}

// A running script serves its units unattended, and a step whose failure is no news is told of
// in the log only: then no box holds things up.
bool errorBoxesWanted(const ModuleData &d)
{
    return !d.ScriptMode && !d.bCommsErrorsLoggedOnly;
}

void reportRefusal(ModuleData &d)
{
    const QString text = LoadResString(554) + QStringLiteral(" (RLXPLCCommand)");
    if (errorBoxesWanted(d) && d.bShowCommsErrors)
        showWarning(text);
    if (d.bMonitorOpen)
        d.bShowCommsErrors = false;
    Trnx::LogEvent(QStringLiteral("CorvanePLCCommand ") + text);
}

// Memory area, parameter area and program writes, and program clears: the commands after which
// the unit may hold something else. The abort write changes nothing the unit holds.
bool writesUnitMemory(const ModuleData &d)
{
    const QString &code = d.CommandCode;
    if (code == u"0202") {
        const CommandBufferRecord &buffer = d.CommandBuffer;
        return !(buffer.Data(0) == 0x70 && buffer.Data(1) == 0 && buffer.Data(2) == 0
                 && buffer.Data(3) == 0);
    }
    return code == u"0102" || code == u"0333" || code == u"0308";
}

// Waits in one-second steps until the reply has been handled or T + 3 seconds have passed; a
// reply wakes the wait at once.
void waitForReply(ModuleData &d, double timeout)
{
    d.SendTime = Clock();
    if (!d.bScriptRunning)
        velumo::shell().processEvents();
    d.WaitCount = 0;
    for (;;) {
        if (d.ReplyDone)
            return;
        WaitForCallback([&d] { return d.ReplyDone; }, std::chrono::seconds(1));
        ++d.WaitCount;
        if (d.ReplyDone)
            return;
        const double t = Clock() + (d.bTransferCancelled ? timeout : 0);
        if (t > d.SendTime + timeout + ExtraWaitSeconds) {
            setLamp(0);
            return;
        }
    }
}

void copyReplyData(ModuleData &d, const quint8 *reply)
{
    const int n = reply[15] * 256 + reply[14];
    // The reply block ends at index 2000, so at most 1985 data bytes can be copied; the count
    // callers read says no more than that, so nobody reads past the reply.
    const int copied = std::min(n, ReplyBlockEnd - CommandBufferRecord::HeaderSize + 1);
    d.CommandBuffer.setCount(quint16(copied));
    d.ReplyText = QByteArray(reinterpret_cast<const char *>(reply + 16), copied);
    std::copy_n(reply + 16, copied, d.ReplyBuffer.begin());
    if (d.bMonitorOpen && !d.bHoldCommsErrors)
        d.bShowCommsErrors = true;
}

void reportReplyError(ModuleData &d, const QString &message)
{
    setLamp(0);
    if (errorBoxesWanted(d) && d.bShowCommsErrors) {
        if (message.contains(LoadResString(553)))
            d.bNoResponse = true;
        showWarning(message);
    }
    if (d.bMonitorOpen)
        d.bShowCommsErrors = false;
    QString logged = message;
    if (d.ReplyCommand == QLatin1String("0C01") || d.ReplyCommand == QLatin1String("0C02"))
        logged = d.ReplyCommand + QStringLiteral(" Failed to Access Unit ")
                 + QString::number(d.CommandBuffer.destination());
    Trnx::LogEvent(QStringLiteral("CorvaneCallBack ") + logged);
}

// A reply that is not the answer to the command in flight: a late answer to an earlier command,
// a repeated answer, or another peer's. It is logged and dropped, never taken as this command's
// answer.
bool isForeignReply(ModuleData &d, qint32 transaction)
{
    if (transaction == d.TransactionNumber && !d.ownReplyArrived)
        return false;
    d.otherReplySeen = true;
    Trnx::LogEvent(QStringLiteral("CorvaneCallBack reply of transaction %1 ignored (command %2)")
                           .arg(transaction)
                           .arg(d.TransactionNumber));
    return true;
}

// Lets every wait in progress test its condition again after the callback has handled a reply.
void wakeReplyWaits(ModuleData &d)
{
    // A wait may end (and leave the list) while another one is told, so work on a copy.
    const std::vector<velumo::Wait *> waits = d.replyWaits;
    for (velumo::Wait *wait : waits)
        wait->notify();
}

// A running script serves its units unattended: what went wrong with its command is logged and
// the job's outcome reaches the script's status line, so no box holds the polling up until
// someone comes; a transfer that has said its last word logs it alike. Otherwise the box says
// it; for a unit that did not answer, also which PLC, at which address, and what to check.
void reportLateReply(const ModuleData &d, const QString &text, bool unanswered)
{
    if (!errorBoxesWanted(d)) {
        Trnx::LogEvent(QStringLiteral("ReportCommsTimeout ") + text);
        return;
    }
    const QString hint = unanswered ? unansweredLinkHint(d.PLCHandle) : QString();
    velumo::msgBox(hint.isEmpty() ? text : text + QStringLiteral("\r\n\r\n") + hint);
}

} // namespace

ModuleData &data()
{
    static ModuleData instance;
    return instance;
}

velumo::WakeReason WaitForCallback(const velumo::Wait::Condition &done,
                                   std::chrono::milliseconds timeout)
{
    ModuleData &d = data();
    velumo::Wait wait(done);
    d.replyWaits.push_back(&wait);
    const velumo::WakeReason reason = wait.run(timeout);
    d.replyWaits.erase(std::find(d.replyWaits.begin(), d.replyWaits.end(), &wait));
    return reason;
}

double Clock()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return double(clock.nsecsElapsed()) / 1e9;
}

bool CurrentModelIsLQ()
{
    return Trnx::values().currentUnitModel.left(2) == QLatin1String("LQ");
}

bool CorvanePLCCommand()
{
    ModuleData &d = data();
    d.bNoResponse = false;
    const int length = d.CommandBuffer.length();
    d.CommandBuffer.setWord(3, quint16(length - 4));
    const int bytesToSend = length + 2;
    d.ReplyDelay = 0;
    d.SendTime = Clock();
    d.EndCode = QStringLiteral("****");
    d.ReplyText.clear();
    d.ReplyDone = false;
    double timeout = 0;
    const qint32 handle = prepareAddressing(d, timeout);
    d.ReplyArrived = false;
    d.ReplyTransaction = 0;
    d.ownReplyArrived = false;
    d.otherReplySeen = false;
    d.TransactionNumber = d.TransactionNumber >= MaxTransaction ? 1 : d.TransactionNumber + 1;

    // A length word beyond the buffer is refused here, before anything reads past its end.
    const qint16 result
            = bytesToSend > CommandBufferRecord::Size
                      ? qint16(-1)
                      : velumo::RLXPLCCommand(handle, FixedCommandValue, d.CommandBuffer.bytes(),
                                              bytesToSend, callbackEntry, d.TransactionNumber);
    const bool accepted = result >= 1;
    const bool writes = writesUnitMemory(d);
    if (accepted)
        waitForReply(d, timeout);
    else
        reportRefusal(d);
    if (accepted && writes && (!d.ownReplyArrived || d.EndCode == u"0000"))
        ++d.WritesMaybeTaken;
    ReportCommsTimeout();
    return accepted;
}

qint16 CorvaneCallBack(qint32, qint32, const quint8 *reply, qint32, qint32 transaction)
{
    ModuleData &d = data();
    d.ReplyArrived = true;
    d.ReplyTransaction = transaction;
    if (!reply || isForeignReply(d, transaction)) {
        wakeReplyWaits(d);
        return 0;
    }
    d.ownReplyArrived = true;
    setLamp(d.bHoldLampOff ? 0 : 1);
    const bool lq = CurrentModelIsLQ();
    const bool lqOrScript = d.ScriptMode || lq;

    d.CommandBuffer.setLength(quint16(reply[3] * 256 + reply[2]));
    d.CommandBuffer.setWord(3, quint16(reply[7] * 256 + reply[6]));
    d.ReplyCommand = hex4(reply[9], reply[8]);
    const QString received = hex4(reply[13], reply[12]);

    const ReplyVerdict verdict = classifyReply(
            {d.ReplyCommand, received, d.CommandCode, d.CommandTag, lqOrScript, lq});
    d.EndCode = verdict.endCode;
    // Word 6 tells success as the end code kept does: a reply to another command is none.
    d.CommandBuffer.setWord6(d.EndCode == QLatin1String("0000") ? 0 : 1);
    switch (verdict.outcome) {
    case ReplyVerdict::Outcome::Data:
        copyReplyData(d, reply);
        break;
    case ReplyVerdict::Outcome::Silent:
        if (verdict.rule == 7 && d.bMonitorOpen)
            d.bShowCommsErrors = true;
        break;
    case ReplyVerdict::Outcome::Error:
        reportReplyError(d, verdict.message);
        break;
    }
    d.ReplyDone = true;
    d.ReplyDelay = Clock() - d.SendTime;
    d.CommandTag.clear();
    wakeReplyWaits(d);
    return 0;
}

void ReportCommsTimeout()
{
    ModuleData &d = data();
    velumo::shell().processEvents();
    if (d.ownReplyArrived)
        return;
    const double responseTime = Trnx::values().currentUnitResponseTime;
    const double w = responseTime >= 10 ? responseTime + 1 : 10;
    const auto woke = WaitForCallback([&d] { return d.ReplyArrived; },
                                      std::chrono::milliseconds(qint64(w * 1000)));
    if (woke == velumo::WakeReason::TimedOut)
        reportLateReply(
                d, QStringLiteral("[Velumo Communications Error]: Timeout waiting for callback"),
                true);
    if (d.ReplyArrived && d.ReplyTransaction != d.TransactionNumber)
        reportLateReply(
                d,
                QStringLiteral("[Velumo Communications Error]: Velumo received unexpected data."),
                false);
}

} // namespace CorvaneInterface
