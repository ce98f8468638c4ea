#pragma once

#include "comms/CommandBuffer.h"
#include "platform/Wait.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <chrono>
#include <vector>

// The communications layer's module: one command in flight at a time through the shared command
// buffer, the reply callback that checks every reply, and the module data that the command
// wrappers, the access right, the project and connection calls and the link helpers share.
namespace CorvaneInterface {

// The module data. Every on-line window and the download script read and write these fields
// directly, as the layer is one shared state on the UI thread.
struct ModuleData
{
    // The command exchange.
    CommandBufferRecord CommandBuffer;
    QString CommandCode;  // code text of the command in flight ("0501")
    QString CommandTag;   // special end-code handling ("0201c2", "PDEL"); empty after a reply
    QString ReplyCommand; // code echoed by the last reply
    QString EndCode;      // end code of the last reply, "****" while none was handled
    std::array<quint8, CommandBufferRecord::DataSize> ReplyBuffer{};
    QByteArray ReplyText; // the reply data, one character per byte
    bool ReplyDone = true;
    bool ReplyArrived = false;
    qint32 ReplyTransaction = 0;
    qint32 TransactionNumber = 0;
    double SendTime = 0;
    double ReplyDelay = 0;
    qint16 WaitCount = 0;
    qint32 PLCHandle = 0;
    qint32 ScriptPLCHandle = 0;
    double ResponseTimeout = 0;       // seconds
    double ScriptResponseTimeout = 0; // seconds
    bool ScriptMode = false;
    bool bShowCommsErrors = true;
    bool bMonitorOpen = false;
    bool bHoldCommsErrors = false;
    // The exchange's error messages (a refused command, an error reply, a missing or foreign
    // reply) go to the event log only, as in a script, whatever bShowCommsErrors says: set by
    // CommsErrorsLoggedOnly for steps whose failure would tell the user nothing new.
    bool bCommsErrorsLoggedOnly = false;
    bool bNoResponse = false;
    bool bScriptRunning = false;
    bool bTransferCancelled = false;
    bool bHoldLampOff = false;
    // Commands that write into the unit's memory and that it may have carried out: confirmed,
    // or sent without a readable answer. A transfer compares it before and after a document to
    // know whether the unit holds any of it; a refusal by the unit does not count.
    quint32 WritesMaybeTaken = 0;

    // Projects and PLC entries.
    bool bMiddlewareInitialised = false;
    qint32 ProjectHandle = 0;
    QString ProjectFileName;
    QString ProjectFileList;
    QByteArray EntryName;
    QByteArray EntryDeviceString;
    QByteArray EntryKey;
    qint32 ScriptProjectHandle = 0;
    QString ScriptProjectFileName;
    QByteArray ScriptEntryName;
    QByteArray ScriptEntryDeviceString;
    QByteArray ScriptEntryKey;

    // The access right.
    bool bAccessRightHeld = false;
    bool bAbortWritten = false;

    // Display tables of the monitored values (filled by InitDisplayUnits).
    std::array<QString, 5> DisplayUnitNames;
    std::array<double, 8> DecimalFactors{};
    QString MonitorFormats;

    // Bookkeeping of the mended exchange: whether the reply to the command in flight has
    // arrived, and whether a reply of another transaction came since the send.
    bool ownReplyArrived = false;
    bool otherReplySeen = false;
    // The device types are registered and the header preset once the first open succeeded.
    bool onceOnlySetUpDone = false;
    // The waits for a reply in progress, innermost last: the callback wakes each of them.
    std::vector<velumo::Wait *> replyWaits;
};

ModuleData &data();

// Sends the command placed in CommandBuffer, CommandCode and CommandTag and waits for its reply.
// True when the middleware accepted the command, whether or not a reply came.
bool CorvanePLCCommand();

// The reply callback handed to the middleware with every command.
qint16 CorvaneCallBack(qint32 a1, qint32 a2, const quint8 *reply, qint32 a4, qint32 transaction);

// The late-reply check made at the end of every send.
void ReportCommsTimeout();

// Whether the current unit's model begins "LQ".
bool CurrentModelIsLQ();

// Waits with the program's wait helper until `done` holds or `timeout` has passed; the reply
// callback wakes it as soon as it has handled a reply, so it never sleeps past the answer.
velumo::WakeReason WaitForCallback(const velumo::Wait::Condition &done,
                                   std::chrono::milliseconds timeout);

// Seconds on a monotonic clock since the first call: the layer's timer, which never jumps back
// at midnight or when the system clock is set.
double Clock();

} // namespace CorvaneInterface
