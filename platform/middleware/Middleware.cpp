/*
 * Carries out the RLX calls on two maps, open projects and open connections, whose handles come
 * from one shared counter. The calls build on each other: initialize, open a project, add an
 * entry, open a connection to it, send commands. Each change to the entries is made in memory,
 * written to the project file and undone in memory if the write fails. A reply travels from the
 * transport's signal through onFrame, which judges it against the remembered requests, to deliver,
 * which runs from a later event and calls the callback. Those steps carry the handle and look the
 * connection up again, since it may have been closed in between.
 */
#include "platform/middleware/Middleware.h"

#include "platform/middleware/ConfigString.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QTimer>

namespace velumo {

namespace {

constexpr int NameWidth = 33;
constexpr int DeviceWidth = 4096;
// Room for 'K', five digits and the closing NUL.
constexpr int KeyWidth = 7;
constexpr int CommentWidth = 255;
constexpr qint16 Ok = 0;
constexpr qint16 Failed = -1;
constexpr qint16 BadHandle = -2;
constexpr qint16 BadArgument = -3;
constexpr qint16 NameInUse = -4;
constexpr qint16 LinkFailed = -5;
constexpr qint16 InUseAsGateway = -6;
// Requests remembered per connection: far more than can be in flight, late or repeated.
constexpr size_t RememberedRequests = 64;

// A text from a caller's buffer: before the first NUL, without surrounding blanks.
QByteArray bufferText(const QByteArray &buffer)
{
    return ConfigString::cutAtNul(buffer).trimmed();
}

bool hasLineBreak(const QByteArray &text)
{
    return text.contains('\n') || text.contains('\r');
}

// The width is a minimum: "PLC1" put into an empty name buffer gives 33 bytes, 4 of text and 29
// NULs, while a buffer that came with 50 bytes keeps 50.
void giveBack(QByteArray &buffer, const QByteArray &text, int width)
{
    buffer = padNul(text, std::max<int>(width, int(buffer.size())));
}

// Read once, when the middleware is constructed. An unset, empty or unusable value all mean no
// redirect, so serial entries then use their own line.
std::optional<LinkEndpoint> redirectFromEnvironment()
{
    const QByteArray value = qgetenv("VELUMO_SERIAL_UDP");
    if (value.isEmpty())
        return std::nullopt;
    return LinkEndpoint::udp(QString::fromLatin1(value));
}

// The PLC an entry is reached through, when it names one.
std::optional<QByteArray> gatewayOf(const PlcEntry &entry)
{
    // Blanks around the name are dropped, as bufferText drops them from the names callers pass, so
    // that the two compare equal.
    auto gateway = ConfigString::entry(entry.device, "DRVR", "GATEWAY");
    if (gateway)
        *gateway = gateway->trimmed();
    return gateway;
}

} // namespace

QByteArray padNul(const QByteArray &text, int width)
{
    QByteArray padded = text;
    if (padded.size() < width)
        padded.append(QByteArray(width - padded.size(), '\0'));
    return padded;
}

bool allNul(const QByteArray &buffer)
{
    return std::all_of(buffer.begin(), buffer.end(), [](char c) { return c == '\0'; });
}

Middleware::Middleware(QObject *parent)
    : QObject(parent)
    , m_serialRedirect(redirectFromEnvironment())
{}

Middleware::~Middleware() = default;

// An injected failure is used up by the call that meets it, and the next call of that kind runs
// normally. Callers ask here before they change any project or connection.
std::optional<qint16> Middleware::injectedFailure(RlxCall call)
{
    const auto it = m_failures.find(call);
    if (it == m_failures.end())
        return std::nullopt;
    const qint16 result = it->second;
    m_failures.erase(it);
    return result;
}

// The pointer leads into m_projects. It stays valid while other projects are opened or closed, but
// not once its own is closed.
Middleware::Project *Middleware::project(qint32 handle)
{
    const auto it = m_projects.find(handle);
    return it == m_projects.end() ? nullptr : &it->second;
}

std::optional<qint16> Middleware::enterProject(RlxCall call, qint32 projectHandle, Project *&target)
{
    if (auto failure = injectedFailure(call))
        return failure;
    target = project(projectHandle);
    if (!target)
        return BadHandle;
    return std::nullopt;
}

// Names are compared byte for byte, so case matters. The pointer leads into the entry list and
// must not be used after the list is changed.
PlcEntry *Middleware::findByName(Project &project, const QByteArray &name)
{
    for (PlcEntry &entry : project.entries) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

// The exception is recognized by its address, not its name, so an entry being changed can keep its
// own name. With null, every entry is checked.
bool Middleware::nameTaken(const Project &project, const QByteArray &name,
                           const PlcEntry *except) const
{
    return std::any_of(project.entries.begin(), project.entries.end(),
                       [&](const PlcEntry &e) { return &e != except && e.name == name; });
}

// An entry that names itself as gateway does not count, so it does not block its own deletion.
bool Middleware::servesAsGateway(const Project &project, const QByteArray &name)
{
    return std::any_of(project.entries.begin(), project.entries.end(),
                       [&](const PlcEntry &e) { return e.name != name && gatewayOf(e) == name; });
}

// If PLC1 names PLC2 as gateway and PLC2 has a HOST, the result is PLC2. A link of its own wins
// over a GATEWAY in the same string. An entry with neither also ends the chain, and
// fromDeviceString then gives it the default UDP endpoint.
const PlcEntry *Middleware::linkEntry(Project &project, const PlcEntry &entry)
{
    const PlcEntry *current = &entry;
    // Each step goes to another entry; more steps than entries means a loop.
    for (qsizetype steps = 0; steps <= project.entries.size(); ++steps) {
        const bool ownLink = ConfigString::entry(current->device, "DRVR", "HOST")
                             || ConfigString::entry(current->device, "DRVR", "PORT");
        const auto gateway = gatewayOf(*current);
        if (ownLink || !gateway)
            return current;
        current = findByName(project, *gateway);
        if (!current)
            return nullptr;
    }
    return nullptr;
}

std::optional<Middleware::ConnectionLink> Middleware::connectionLink(qint32 connectionHandle) const
{
    const auto it = m_connections.find(connectionHandle);
    if (it == m_connections.end())
        return std::nullopt;
    return ConnectionLink{it->second.entryName, it->second.endpoint};
}

QString Middleware::projectFileName(qint32 projectHandle) const
{
    const auto it = m_projects.find(projectHandle);
    return it == m_projects.end() ? QString() : it->second.fileName;
}

// Gives a copy, so later changes to the project do not show in it. An unknown handle looks the
// same as a project without entries.
QList<PlcEntry> Middleware::entries(qint32 projectHandle) const
{
    const auto it = m_projects.find(projectHandle);
    return it == m_projects.end() ? QList<PlcEntry>() : it->second.entries;
}

QByteArray Middleware::defaultDevice(const QByteArray &deviceType)
{
    // Neither an empty type nor "ALL" names one particular device, so RN700 is used for both.
    const QByteArray type = deviceType.isEmpty() || deviceType == "ALL" ? "RN700" : deviceType;
    return "[DEV]DEV:" + type
           + ";CPU:CPU01;[NET]NET:TREKOS;TMO:2000;FRAME:542;[DRVR]HOST:127.0.0.1:"
           + QByteArray::number(link::DefaultPort) + ';';
}

qint16 Middleware::RLXInitialize()
{
    if (auto failure = injectedFailure(RlxCall::Initialize))
        return *failure;
    // A repeated call succeeds and leaves open projects and connections as they are.
    m_initialized = true;
    return Ok;
}

qint16 Middleware::RLXUninitialize()
{
    if (auto failure = injectedFailure(RlxCall::Uninitialize))
        return *failure;
    if (!m_initialized)
        return Failed;
    // The handle counter and the device types are kept. Handles given out before this call are
    // therefore not issued again and stay unknown after a new RLXInitialize.
    m_connections.clear();
    m_projects.clear();
    m_initialized = false;
    return Ok;
}

qint16 Middleware::RLXOpenProject(qint32 windowHandle, qint32 reserved, const QByteArray &fileName,
                                  qint32 mode, qint32 &projectHandle)
{
    Q_UNUSED(windowHandle)
    Q_UNUSED(reserved)
    Q_UNUSED(mode)
    if (auto failure = injectedFailure(RlxCall::OpenProject))
        return *failure;
    if (!m_initialized)
        return Failed;
    const QString name = QString::fromLocal8Bit(ConfigString::cutAtNul(fileName));
    if (name.isEmpty())
        return BadArgument;
    // A project open always starts a fresh project; the file mirrors it from now on.
    if (!CommsProjectFile::write(name, {}))
        return LinkFailed;
    // The handle is drawn only after the file has been written, so a failed open leaves the
    // caller's variable alone.
    projectHandle = nextHandle();
    m_projects[projectHandle].fileName = name;
    return Ok;
}

qint16 Middleware::RLXCloseProject(qint32 projectHandle)
{
    if (!project(projectHandle))
        return BadHandle;
    // Erasing a connection destroys its transport. A reply still queued for it then finds no
    // connection in deliver and is dropped.
    for (auto it = m_connections.begin(); it != m_connections.end();) {
        if (it->second.project == projectHandle)
            it = m_connections.erase(it);
        else
            ++it;
    }
    m_projects.erase(projectHandle);
    return Ok;
}

QByteArrayList Middleware::namesInUse(const Project &project, const PlcEntry *except)
{
    QByteArrayList names;
    for (const PlcEntry &e : project.entries) {
        if (&e != except)
            names << e.name;
    }
    return names;
}

// Fills in what the caller left empty, then lets the editor, if there is one, change it. False
// means that the user cancelled or that the name or device ended up empty.
bool Middleware::defineNewEntry(Project &project, PlcEntry &entry)
{
    if (entry.name.isEmpty()) {
        // Takes the lowest free number: with PLC1 and PLC3 in use the new entry becomes PLC2.
        int number = 1;
        while (nameTaken(project, "PLC" + QByteArray::number(number), nullptr))
            ++number;
        entry.name = "PLC" + QByteArray::number(number);
    }
    // The first registered type is the default; with none registered, value(0) is empty and
    // defaultDevice falls back to RN700.
    if (entry.device.isEmpty())
        entry.device = defaultDevice(m_deviceTypes.value(0));
    if (m_entryEditor && !m_entryEditor(entry, true, m_deviceTypes, namesInUse(project, nullptr)))
        return false;
    return !entry.name.isEmpty() && !entry.device.isEmpty();
}

qint16 Middleware::RLXAddPLC(qint32 projectHandle, QByteArray &name, QByteArray &device,
                             QByteArray &comment, QByteArray &key)
{
    Project *target = nullptr;
    if (const auto early = enterProject(RlxCall::AddPLC, projectHandle, target))
        return *early;
    PlcEntry entry{{}, bufferText(name), bufferText(device), bufferText(comment)};
    const bool needsDefinition = entry.name.isEmpty() || entry.device.isEmpty();
    // An entry that is not defined comes back with NUL buffers (the caller's "no PLC").
    if (needsDefinition && !defineNewEntry(*target, entry))
        return Failed;
    // Comes after the editor, so texts entered there are checked like those passed by the caller.
    if (hasLineBreak(entry.name) || hasLineBreak(entry.device) || hasLineBreak(entry.comment))
        return BadArgument;
    if (nameTaken(*target, entry.name, nullptr))
        return NameInUse;
    // Numbers only count up: the first entry gets K00001, the twelfth K00012. Deleting an entry or
    // failing the write below does not free its number, so no key is given twice while the project
    // is open.
    entry.key = 'K' + QByteArray::number(target->nextKey++).rightJustified(5, '0');
    target->entries.append(entry);
    // The file is written from the whole list, which is why the entry is appended first and taken
    // off again on failure.
    if (!CommsProjectFile::write(target->fileName, target->entries)) {
        target->entries.removeLast();
        return LinkFailed;
    }
    // The caller's buffers are written only from here on, so each earlier return leaves them as
    // they came.
    giveBack(name, entry.name, NameWidth);
    giveBack(device, entry.device, DeviceWidth);
    giveBack(comment, entry.comment, CommentWidth);
    giveBack(key, entry.key, KeyWidth);
    return Ok;
}

qint16 Middleware::RLXChangePLC(qint32 projectHandle, QByteArray &key, QByteArray &name,
                                QByteArray &device, QByteArray &comment)
{
    Project *target = nullptr;
    if (const auto early = enterProject(RlxCall::ChangePLC, projectHandle, target))
        return *early;
    const QByteArray wanted = bufferText(key);
    auto it = std::find_if(target->entries.begin(), target->entries.end(),
                           [&](const PlcEntry &e) { return e.key == wanted; });
    if (wanted.isEmpty() || it == target->entries.end())
        return BadHandle;
    // Edits go to a copy, so a cancelled or refused change leaves the stored entry untouched.
    PlcEntry changed = *it;
    const QByteArray newName = bufferText(name);
    const QByteArray newDevice = bufferText(device);
    if (newName.isEmpty() && newDevice.isEmpty()) {
        // Nothing given: the user edits the entry as stored.
        if (m_entryEditor
            && !m_entryEditor(changed, false, m_deviceTypes, namesInUse(*target, &*it)))
            return Failed;
    } else {
        // A name or a device alone is enough: the one left empty keeps its stored value, and the
        // editor is not opened.
        if (!newName.isEmpty())
            changed.name = newName;
        if (!newDevice.isEmpty())
            changed.device = newDevice;
    }
    if (hasLineBreak(changed.name) || hasLineBreak(changed.device) || changed.name.isEmpty())
        return BadArgument;
    // Passing the entry itself as the exception lets a change of device alone keep the name.
    if (nameTaken(*target, changed.name, &*it))
        return NameInUse;
    const PlcEntry previous = *it;
    *it = changed;
    if (!CommsProjectFile::write(target->fileName, target->entries)) {
        *it = previous;
        return LinkFailed;
    }
    giveBack(key, changed.key, KeyWidth);
    giveBack(name, changed.name, NameWidth);
    giveBack(device, changed.device, DeviceWidth);
    giveBack(comment, changed.comment, CommentWidth);
    return Ok;
}

// Both project and name have to match, since two projects may each have an entry of the same name.
void Middleware::closeConnectionsOf(qint32 projectHandle, const QByteArray &entryName)
{
    for (auto it = m_connections.begin(); it != m_connections.end();) {
        if (it->second.project == projectHandle && it->second.entryName == entryName)
            it = m_connections.erase(it);
        else
            ++it;
    }
}

qint16 Middleware::RLXDeletePLC(qint32 projectHandle, const QByteArray &name)
{
    Project *target = nullptr;
    if (const auto early = enterProject(RlxCall::DeletePLC, projectHandle, target))
        return *early;
    const QByteArray wanted = bufferText(name);
    const PlcEntry *entry = findByName(*target, wanted);
    if (!entry)
        return 0;
    if (servesAsGateway(*target, wanted))
        return InUseAsGateway;
    // The position is worked out before the removal, because takeAt leaves the entry pointer
    // invalid. It also lets a failed write put the entry back in its old place.
    const auto index = entry - target->entries.constData();
    const PlcEntry removed = target->entries.takeAt(index);
    if (!CommsProjectFile::write(target->fileName, target->entries)) {
        target->entries.insert(index, removed);
        return LinkFailed;
    }
    // Done only after the file is written, so a deletion that fails leaves the connections open.
    closeConnectionsOf(projectHandle, wanted);
    return 1;
}

// Opens a link for the named entry, over its own endpoint or its gateway's. The handle is set to
// -1 first and keeps that value on every failure; real handles start at 1, so the two cannot be
// confused.
qint16 Middleware::RLXOpenPLC(qint32 projectHandle, const QByteArray &name, qint32 mode,
                              qint32 &connectionHandle)
{
    Q_UNUSED(mode)
    connectionHandle = -1;
    Project *target = nullptr;
    if (const auto early = enterProject(RlxCall::OpenPLC, projectHandle, target))
        return *early;
    const QByteArray wanted = bufferText(name);
    const PlcEntry *entry = findByName(*target, wanted);
    if (!entry)
        return BadArgument;
    const PlcEntry *carrier = linkEntry(*target, *entry);
    if (!carrier)
        return BadArgument;
    // Comes from the carrier's device string, which for an entry behind a gateway is not the
    // string of the entry asked for.
    std::optional<LinkEndpoint> endpoint = LinkEndpoint::fromDeviceString(carrier->device);
    if (!endpoint)
        return BadArgument;
    // Only serial endpoints are redirected. The replacement is also what the connection stores, so
    // connectionLink reports the link really in use.
    if (endpoint->kind == LinkEndpoint::Kind::Serial && m_serialRedirect)
        endpoint = m_serialRedirect;
    std::unique_ptr<LinkTransport> transport = LinkTransport::open(*endpoint);
    if (!transport)
        return LinkFailed;
    // The signal handler captures the handle rather than a reference to the connection, so a frame
    // that comes after closing finds nothing instead of a destroyed object.
    const qint32 handle = nextHandle();
    connect(transport.get(), &LinkTransport::frameReceived, this,
            [this, handle](const link::Frame &frame) { onFrame(handle, frame); });
    // The transport refuses a frame before it is decoded, so there is no transaction number to
    // log.
    connect(transport.get(), &LinkTransport::frameRefused, this,
            [this](link::FrameProblem problem) { refuse(problem, std::nullopt); });
    m_connections[handle]
            = Connection{projectHandle, wanted, *endpoint, std::move(transport), {}, {}};
    connectionHandle = handle;
    return Ok;
}

qint16 Middleware::RLXClosePLC(qint32 connectionHandle)
{
    if (auto failure = injectedFailure(RlxCall::ClosePLC))
        return *failure;
    // Closing destroys the transport, so requests still unanswered get no callback.
    return m_connections.erase(connectionHandle) ? Ok : BadHandle;
}

qint16 Middleware::RLXPLCCommand(qint32 connectionHandle, qint32 fixed, const quint8 *buffer,
                                 qint32 length, RLXCallback callback, qint32 transaction)
{
    Q_UNUSED(fixed)
    if (auto failure = injectedFailure(RlxCall::PLCCommand))
        return *failure;
    const auto it = m_connections.find(connectionHandle);
    if (it == m_connections.end())
        return BadHandle;
    // The lower limit on the length makes sure that a whole header is there to read below. The
    // transaction number has to fit the frame's 16-bit field.
    if (!buffer || length < link::HeaderSize || length > link::MaxBlockSize || !callback
        || transaction < 0 || transaction > 0xFFFF)
        return BadArgument;
    link::Frame frame;
    frame.transaction = quint16(transaction);
    frame.kind = link::FrameKind::Request;
    frame.block = QByteArray(reinterpret_cast<const char *>(buffer), length);
    const link::BlockHeader header = *link::BlockHeader::read(frame.block);
    std::deque<link::SentRequest> &sent = it->second.sent;
    // What is remembered here is what replyProblem later compares the reply with.
    sent.push_back({frame.transaction, header.code, header.destination});
    // The 65th request pushes out the first. A very late reply to that one then counts as a
    // transaction not sent here and is delivered without comparison.
    if (sent.size() > RememberedRequests)
        sent.pop_front();
    // A connection holds one callback, the latest. A late reply to an earlier request therefore
    // goes to the callback of the newest command, which has to compare transaction numbers.
    it->second.callback = std::move(callback);
    if (!it->second.transport->send(link::encodeFrame(frame)))
        return LinkFailed;
    return 1;
}

std::optional<link::FrameProblem> Middleware::replyProblem(const Connection &connection,
                                                           const link::Frame &reply) const
{
    // Searches from the newest request back, because a transaction number may be used again: if 7
    // was sent twice, the reply is judged by the second request.
    const auto request = std::find_if(
            connection.sent.rbegin(), connection.sent.rend(),
            [&](const link::SentRequest &sent) { return sent.transaction == reply.transaction; });
    // A reply of a transaction not sent here goes to the caller, who ignores it as not its own.
    if (request == connection.sent.rend())
        return std::nullopt;
    return link::replyMismatch(*link::BlockHeader::read(reply.block), *request);
}

// Reached in two ways: from the transport for frames it could not decode, without a number, and
// from onFrame for replies that do not fit their request, with the number added to the text.
void Middleware::refuse(link::FrameProblem problem, std::optional<quint16> transaction)
{
    QString text = QStringLiteral("reply refused: ") + link::describe(problem);
    if (transaction)
        text += QStringLiteral(" (transaction %1)").arg(*transaction);
    if (m_refusalLog)
        m_refusalLog(text);
    else
        qWarning("Velumo middleware: %s", qPrintable(text));
}

void Middleware::onFrame(qint32 connectionHandle, const link::Frame &frame)
{
    // Frames of another kind are dropped without a log entry.
    if (frame.kind != link::FrameKind::Reply)
        return;
    const auto it = m_connections.find(connectionHandle);
    if (it == m_connections.end())
        return;
    if (const auto problem = replyProblem(it->second, frame)) {
        refuse(*problem, frame.transaction);
        return;
    }
    // Each reply is its own event, so a callback that opens a modal window (a nested event loop)
    // still lets the next reply through, nested, as the callers expect.
    QPointer<Middleware> self(this);
    // Block and transaction are captured by value, because the frame is only a reference that may
    // be gone when the timer fires.
    QTimer::singleShot(
            0, this,
            [self, connectionHandle, block = frame.block, transaction = frame.transaction] {
                if (self)
                    self->deliver(connectionHandle, block, transaction);
            });
}

void Middleware::deliver(qint32 connectionHandle, const QByteArray &block, quint16 transaction)
{
    // The connection may have been closed since the reply was queued, so it is looked up again.
    // The callback used is the one set at this moment.
    const auto it = m_connections.find(connectionHandle);
    if (it == m_connections.end() || !it->second.callback)
        return;
    // The callback gets a buffer of fixed size whatever arrived: after a block of 10 bytes, the
    // rest from index 10 on is NUL.
    QByteArray reply(link::ReplyBlockSize, '\0');
    const int received = int(std::min<qsizetype>(block.size(), link::ReplyBlockSize));
    // The frame decoder has refused any data count beyond the data that arrived.
    std::copy_n(block.constData(), received, reply.data());
    const RLXCallback callback = it->second.callback; // the callback may close the connection
    // The reply pointer is valid only during this call; a callback that needs the data later has
    // to copy it.
    callback(connectionHandle, 0, reinterpret_cast<const quint8 *>(reply.constData()),
             qint32(block.size()), qint32(transaction));
}

qint16 Middleware::RLXRegisterDeviceTypes(QByteArray &list)
{
    // The new list replaces the old one. Empty items are skipped, so "ALL, RN700,," registers two
    // types.
    m_deviceTypes.clear();
    for (const QByteArray &type : ConfigString::cutAtNul(list).split(',')) {
        if (!type.trimmed().isEmpty())
            m_deviceTypes.append(type.trimmed());
    }
    return Ok;
}

qint16 Middleware::RLXVersion(QByteArray &buffer)
{
    if (auto failure = injectedFailure(RlxCall::Version))
        return *failure;
    // Clears the whole buffer and makes it at least 4 bytes long, so the four indexes below exist
    // even when the caller passed an empty one.
    buffer = padNul(QByteArray(), std::max<int>(4, int(buffer.size())));
    buffer[0] = 0; // minor
    buffer[1] = 0;
    buffer[2] = 1; // major
    buffer[3] = 0;
    return Ok;
}

qint16 Middleware::RLXShowInfo(qint32 value)
{
    if (m_infoWindow)
        m_infoWindow();
    // Only the low 16 bits come back: values from -32768 to 32767 return unchanged.
    return qint16(value);
}

qint16 Middleware::RLXGetConfigEntry(const QByteArray &device, const QByteArray &section,
                                     const QByteArray &key, QByteArray &buffer, qint32 &size)
{
    const auto value
            = ConfigString::entry(ConfigString::cutAtNul(device), ConfigString::cutAtNul(section),
                                  ConfigString::cutAtNul(key));
    if (!value)
        return Failed;
    // A negative size counts as 0 and gives an empty buffer.
    const int width = std::max(0, size);
    // One byte is reserved for the closing NUL: with size 5 the value "12345678" comes back as
    // "1234" and a NUL. The call still reports success for a value cut short.
    buffer = padNul(value->left(std::max(0, width - 1)), width);
    return Ok;
}

qint16 Middleware::RLXSetConfigEntry(QByteArray &device, const QByteArray &section,
                                     const QByteArray &key, const QByteArray &value)
{
    // Works on a copy, so a refused value leaves the caller's buffer unchanged.
    QByteArray text = ConfigString::cutAtNul(device);
    if (!ConfigString::setEntry(text, ConfigString::cutAtNul(section), ConfigString::cutAtNul(key),
                                ConfigString::cutAtNul(value)))
        return Failed;
    // Width 0 sets no minimum: the buffer keeps its own size and grows only when the new text is
    // longer.
    giveBack(device, text, 0);
    return Ok;
}

Middleware &middleware()
{
    // The pointer turns null when the application object deletes the instance, so a later call
    // makes a new one instead of using a deleted object. For that ownership the application object
    // must exist before the first call.
    static QPointer<Middleware> instance;
    if (!instance)
        instance = new Middleware(QCoreApplication::instance());
    return *instance;
}

} // namespace velumo
