#pragma once

#include "platform/Seams.h"
#include "platform/middleware/CommsProjectFile.h"
#include "platform/middleware/LinkTransport.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QHash>
#include <QObject>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace velumo {

// The reply callback: five 32-bit arguments, of which the third is the reply block (2001 bytes,
// indexes 0 to 2000, NUL-padded) and the fifth the reply's transaction number. It runs on the UI
// thread from the event loop, never inside RLXPLCCommand. The first argument is the connection
// handle, the fourth the number of block bytes received; the second is 0.
using RLXCallback
        = std::function<qint16(qint32, qint32, const quint8 *reply, qint32, qint32 transaction)>;

// The middleware calls, for tests that need one to fail.
enum class RlxCall {
    Initialize,
    OpenProject,
    AddPLC,
    ChangePLC,
    DeletePLC,
    OpenPLC,
    ClosePLC,
    PLCCommand,
    Uninitialize,
    Version
};

// The communications middleware: communications projects (one file each in the temporary
// folder), their PLC entries with device configuration strings, connections to PLCs and the
// asynchronous command exchange over UDP or a serial line. Results are 16-bit: negative (for
// RLXDeletePLC and RLXPLCCommand: below 1) means failure. Text arguments are ANSI buffers of
// fixed width padded with NULs, which the calls may write into (name 33, device string 4096,
// key 7, comment 255); a returned buffer keeps at least the width it came with.
//
// A PLC reached through another PLC of the project names that PLC in its device string as
// "[DRVR]GATEWAY:<name>;" instead of a link of its own; its frames travel over the gateway's
// link, and the gateway cannot be deleted while an entry names it.
class Middleware : public QObject
{
    Q_OBJECT
public:
    explicit Middleware(QObject *parent = nullptr);
    ~Middleware() override;

    qint16 RLXInitialize();
    qint16 RLXUninitialize();
    qint16 RLXOpenProject(qint32 windowHandle, qint32 reserved, const QByteArray &fileName,
                          qint32 mode, qint32 &projectHandle);
    qint16 RLXCloseProject(qint32 projectHandle);
    qint16 RLXAddPLC(qint32 projectHandle, QByteArray &name, QByteArray &device,
                     QByteArray &comment, QByteArray &key);
    qint16 RLXChangePLC(qint32 projectHandle, QByteArray &key, QByteArray &name, QByteArray &device,
                        QByteArray &comment);
    // 1 when deleted, 0 when no entry has that name, negative when refused (the entry is the
    // gateway of another entry, or the project file could not be written).
    qint16 RLXDeletePLC(qint32 projectHandle, const QByteArray &name);
    qint16 RLXOpenPLC(qint32 projectHandle, const QByteArray &name, qint32 mode,
                      qint32 &connectionHandle);
    qint16 RLXClosePLC(qint32 connectionHandle);
    // Sends `length` bytes of the command buffer with the transaction number (0 to 65535) and
    // returns 1 when the frame went out; the reply reaches `callback` later. Every sound reply
    // frame from the PLC's peer is delivered, also late ones and ones of another transaction:
    // the caller compares the transaction number. A damaged frame (its check, its length words,
    // a data count beyond its data) and a reply whose code or destination is not its request's
    // are refused and logged, never delivered: the caller sees no reply.
    qint16 RLXPLCCommand(qint32 connectionHandle, qint32 fixed, const quint8 *buffer, qint32 length,
                         RLXCallback callback, qint32 transaction);
    qint16 RLXRegisterDeviceTypes(QByteArray &list);
    // The version as 4 bytes: minor, 0, major, 0.
    qint16 RLXVersion(QByteArray &buffer);
    // Shows the information window (through the hook) and hands the value back.
    qint16 RLXShowInfo(qint32 value);
    // Writes the value of KEY in [SECTION] into `buffer` (of `size` bytes, NUL-padded); a missing
    // entry leaves the buffer as it was and gives -1.
    qint16 RLXGetConfigEntry(const QByteArray &device, const QByteArray &section,
                             const QByteArray &key, QByteArray &buffer, qint32 &size);
    // Sets KEY in [SECTION] of the device string (its text before the first NUL); the buffer
    // keeps its width. A value that would break the string's structure is refused with -1.
    qint16 RLXSetConfigEntry(QByteArray &device, const QByteArray &section, const QByteArray &key,
                             const QByteArray &value);

    // The PLC-entry dialog (name, device type, link, address), registered by the windowed
    // program. It edits `entry` and answers false when the user cancelled; the names of the
    // project's other entries are taken, so it refuses them as the entry's name. Without one, a
    // new entry gets a default definition and a change keeps the entry as stored.
    using EntryEditor
            = std::function<bool(PlcEntry &entry, bool isNew, const QByteArrayList &deviceTypes,
                                 const QByteArrayList &namesInUse)>;
    void setEntryEditor(EntryEditor editor) { m_entryEditor = std::move(editor); }
    // The information window; without one RLXShowInfo shows nothing.
    void setInfoWindow(std::function<void()> show) { m_infoWindow = std::move(show); }
    // Sends the frames of serial entries over UDP to this endpoint instead (a machine without the
    // serial line, or the simulator). Also set from VELUMO_SERIAL_UDP="address:port".
    void setSerialRedirect(std::optional<LinkEndpoint> endpoint) { m_serialRedirect = endpoint; }
    // Where refused replies are logged (the program's event log); without it, a warning.
    void setRefusalLog(std::function<void(const QString &)> log) { m_refusalLog = std::move(log); }
    // Makes the next call of that kind fail with `result` (tests of the callers' failure paths).
    void failNext(RlxCall call, qint16 result) { m_failures[call] = result; }

    bool isInitialized() const { return m_initialized; }
    QByteArrayList deviceTypes() const { return m_deviceTypes; }
    QString projectFileName(qint32 projectHandle) const;
    QList<PlcEntry> entries(qint32 projectHandle) const;
    static QByteArray defaultDevice(const QByteArray &deviceType);
    // What an open connection reaches: the PLC entry it was opened for, and the link its frames
    // take (a gateway's, for an entry reached through another PLC). Nothing for a closed handle.
    struct ConnectionLink
    {
        QByteArray entryName;
        LinkEndpoint endpoint;
    };
    std::optional<ConnectionLink> connectionLink(qint32 connectionHandle) const;

private:
    struct Project
    {
        QString fileName;
        QList<PlcEntry> entries;
        int nextKey = 1;
    };
    struct Connection
    {
        qint32 project = 0;
        QByteArray entryName;
        LinkEndpoint endpoint;
        std::unique_ptr<LinkTransport> transport;
        RLXCallback callback;
        // The latest requests sent, to judge the replies of their transactions.
        std::deque<link::SentRequest> sent;
    };

    std::optional<qint16> injectedFailure(RlxCall call);
    Project *project(qint32 handle);
    // The start of every call on a project's PLC entries: sets `target`, or gives the result the
    // call ends with (an injected failure, or an unknown project handle).
    std::optional<qint16> enterProject(RlxCall call, qint32 projectHandle, Project *&target);
    PlcEntry *findByName(Project &project, const QByteArray &name);
    bool nameTaken(const Project &project, const QByteArray &name, const PlcEntry *except) const;
    // The names of the project's entries other than `except`.
    static QByteArrayList namesInUse(const Project &project, const PlcEntry *except);
    static bool servesAsGateway(const Project &project, const QByteArray &name);
    // The entry whose link carries the frames of `entry`: itself, or the gateway it is reached
    // through (followed from gateway to gateway); null for a gateway that is missing or a loop.
    const PlcEntry *linkEntry(Project &project, const PlcEntry &entry);
    void closeConnectionsOf(qint32 projectHandle, const QByteArray &entryName);
    bool defineNewEntry(Project &project, PlcEntry &entry);
    void onFrame(qint32 connectionHandle, const link::Frame &frame);
    std::optional<link::FrameProblem> replyProblem(const Connection &connection,
                                                   const link::Frame &reply) const;
    void refuse(link::FrameProblem problem, std::optional<quint16> transaction);
    void deliver(qint32 connectionHandle, const QByteArray &block, quint16 transaction);
    qint32 nextHandle() { return m_nextHandle++; }

    bool m_initialized = false;
    qint32 m_nextHandle = 1;
    std::map<qint32, Project> m_projects;
    std::map<qint32, Connection> m_connections;
    QByteArrayList m_deviceTypes;
    // Both come from the windowed program's start.
    Hook<bool(PlcEntry &, bool, const QByteArrayList &, const QByteArrayList &)> m_entryEditor{
            "Middleware::entryEditor"};
    Hook<void()> m_infoWindow{"Middleware::infoWindow"};
    std::optional<LinkEndpoint> m_serialRedirect;
    Hook<void(const QString &)> m_refusalLog{"Middleware::refusalLog"};
    std::map<RlxCall, qint16> m_failures;
};

// The middleware of this run (created on first use, owned by the application object).
Middleware &middleware();

// Pads a text to `width` with NULs (a longer text is kept whole, never cut).
QByteArray padNul(const QByteArray &text, int width);
// True when the buffer is empty or holds only NULs.
bool allNul(const QByteArray &buffer);

} // namespace velumo
