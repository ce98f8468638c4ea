/*
 * Runs the simulator's frame exchange over a terminal descriptor, driven by Qt's event loop. Both
 * open methods prepare a raw, non-blocking descriptor and end in startServing(), which attaches a
 * read and a write notifier. Incoming bytes pass through the decoder in readPending(), and the
 * replies go through send() into m_pending, which flush() writes out as far as the line takes
 * them. What is left waits for the write notifier.
 */
#include "sim/SerialServer.h"

#include "sim/FrameServing.h"

#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace velumo::sim {

namespace {

constexpr int ReadChunk = 4096;
// Bytes a client may leave unread before the server stops buffering for it.
constexpr int MaxPending = 1 << 20;

speed_t baudConstant(qint32 baud)
{
    switch (baud) {
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    // A rate not listed above is served at 9600 without an error.
    default:
        return B9600;
    }
}

// Raw bytes both ways: no echo, no line editing, no character translation.
bool makeRaw(int fd, qint32 baud)
{
    termios settings{};
    if (::tcgetattr(fd, &settings) != 0)
        return false;
    ::cfmakeraw(&settings);
    // CLOCAL ignores the modem control lines, so a cable without them works; CREAD turns the
    // receiver on.
    settings.c_cflag |= CLOCAL | CREAD;
    // With both values 0, a read returns at once with whatever has arrived, possibly nothing.
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    ::cfsetispeed(&settings, baudConstant(baud));
    ::cfsetospeed(&settings, baudConstant(baud));
    return ::tcsetattr(fd, TCSANOW, &settings) == 0;
}

// Peer of every serial request: one line, one client.
const Peer SerialPeer{QHostAddress(), 0};

} // namespace

SerialServer::SerialServer(UnitSimulator &simulator, QObject *parent)
    : QObject(parent)
    , m_simulator(simulator)
{}

SerialServer::~SerialServer()
{
    // The notifiers watch m_fd and must be gone before it is closed.
    m_reader.reset();
    m_writer.reset();
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_otherEnd >= 0)
        ::close(m_otherEnd);
}

bool SerialServer::fail(const QString &what)
{
    m_error = what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

bool SerialServer::openDevice(const QString &path, qint32 baud)
{
    // O_NOCTTY keeps the line from becoming the process's controlling terminal. O_NONBLOCK lets
    // the read loop end and keeps a full line from stalling the event loop.
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return fail(QStringLiteral("cannot open \"%1\"").arg(path));
    if (!makeRaw(fd, baud)) {
        // The message is built before close(), which may overwrite the errno that fail() reads.
        const bool result = fail(QStringLiteral("\"%1\" is not a terminal line").arg(path));
        ::close(fd);
        return result;
    }
    m_devicePath = path;
    return startServing(fd);
}

bool SerialServer::openPseudoTerminal()
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master < 0)
        return fail(QStringLiteral("cannot make a pseudo-terminal"));
    // ptsname() is asked after the other end has been granted and unlocked, as it could not be
    // opened otherwise. The name lies in a buffer owned by the C library, so it is copied into
    // m_devicePath below.
    const char *name
            = (::grantpt(master) == 0 && ::unlockpt(master) == 0) ? ::ptsname(master) : nullptr;
    const int other = name ? ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK) : -1;
    // Raw mode matters here too: a terminal with echo on would send the server's own replies back
    // to it as input.
    if (other < 0 || !makeRaw(other, 9600)) {
        const bool result = fail(QStringLiteral("cannot open the pseudo-terminal's other end"));
        if (other >= 0)
            ::close(other);
        ::close(master);
        return result;
    }
    m_devicePath = QString::fromLocal8Bit(name);
    m_otherEnd = other;
    return startServing(master);
}

bool SerialServer::startServing(int fd)
{
    m_fd = fd;
    m_reader = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(m_reader.get(), &QSocketNotifier::activated, this, &SerialServer::readPending);
    m_writer = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
    // A line is writable most of the time, so an enabled write notifier would fire without pause.
    // flush() turns it on just while bytes wait.
    m_writer->setEnabled(false);
    connect(m_writer.get(), &QSocketNotifier::activated, this, &SerialServer::flush);
    return true;
}

void SerialServer::readPending()
{
    char chunk[ReadChunk];
    for (;;) {
        const ssize_t count = ::read(m_fd, chunk, sizeof chunk);
        // Zero means nothing has arrived, and a negative count is mostly EAGAIN; both end the
        // reading, and the bytes gathered so far are decoded.
        if (count <= 0)
            break;
        m_decoder.append(QByteArrayView(chunk, count));
    }
    while (auto frame = m_decoder.next()) {
        m_refused += int(m_decoder.takeRefused().size());
        const auto outgoing = serveFrame(m_simulator, *frame, SerialPeer);
        // Without a result the frame is neither answered nor counted. An empty list of replies
        // still counts as a served request.
        if (!outgoing)
            continue;
        if (frame->kind == link::FrameKind::Request)
            ++m_served;
        for (const Outgoing &out : *outgoing) {
            // Replies without delay go out in list order. A delayed one does not hold up the
            // others, so a reply due in 200 ms can be overtaken by those to later requests.
            if (out.delayMs <= 0) {
                send(out.datagram);
                continue;
            }
            QPointer<SerialServer> self = this;
            // The lambda keeps its own bytes, since the list of replies is gone when the timer
            // fires.
            QTimer::singleShot(out.delayMs, this, [self, bytes = out.datagram] {
                if (self)
                    self->send(bytes);
            });
        }
    }
    // Refused pieces after the last good frame are counted here, because the loop body does not
    // run again for them.
    m_refused += int(m_decoder.takeRefused().size());
}

void SerialServer::send(const QByteArray &bytes)
{
    // A message that would take the buffer past 1,048,576 bytes is dropped whole, so the limit
    // does not cut a frame in two.
    if (m_pending.size() + bytes.size() > MaxPending)
        return;
    m_pending += bytes;
    flush();
}

void SerialServer::flush()
{
    while (!m_pending.isEmpty()) {
        const ssize_t written = ::write(m_fd, m_pending.constData(), size_t(m_pending.size()));
        if (written > 0) {
            // The line may take just a part: of 300 bytes with 100 written, 200 stay at the front
            // and are tried again at once.
            m_pending.remove(0, written);
            continue;
        }
        // A line that is gone takes nothing any more: what waits for it is dropped, as a reply
        // lost on the line would be.
        if (written < 0 && errno != EAGAIN && errno != EINTR)
            m_pending.clear();
        break;
    }
    // Whatever the line would not take now goes when it can.
    m_writer->setEnabled(!m_pending.isEmpty());
}

} // namespace velumo::sim
