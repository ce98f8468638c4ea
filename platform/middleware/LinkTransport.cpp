/*
 * Turns a PLC entry's device string into a checked endpoint and runs the link it describes.
 * LinkTransport::open builds the transport for the endpoint's kind and hands it out only after its
 * socket or port has opened. Incoming bytes raise readyRead, and readPending decodes them and
 * emits frameReceived or frameRefused. A UDP datagram is decoded on its own as one frame, while
 * serial bytes pass through a decoder that keeps its state between reads. Both kinds need a
 * running event loop to receive.
 */
#include "platform/middleware/LinkTransport.h"

#include "platform/middleware/ConfigString.h"

#include <QNetworkDatagram>
#include <QNetworkProxy>
#include <QSerialPort>
#include <QUdpSocket>

namespace velumo {

namespace {

// The fields go by position. A field left off the end keeps LinkEndpoint's default, but an empty
// number between commas is refused. "COM3,19200,E" gives /dev/ttyS2 at 19200 baud, even parity, 8
// data bits and 1 stop bit.
std::optional<LinkEndpoint> serialFromPort(const QByteArray &portEntry)
{
    const QList<QByteArray> parts = portEntry.trimmed().split(',');
    LinkEndpoint endpoint;
    endpoint.kind = LinkEndpoint::Kind::Serial;
    const QString name = QString::fromLatin1(parts.value(0).trimmed());
    if (name.startsWith(QLatin1String("COM"), Qt::CaseInsensitive)) {
        bool ok = false;
        const int number = name.mid(3).toInt(&ok);
        // COM numbers start at 1 and ttyS numbers at 0, so COM1 becomes /dev/ttyS0 and COM256
        // /dev/ttyS255.
        if (!ok || number < 1 || number > 256)
            return std::nullopt;
        endpoint.device = QStringLiteral("/dev/ttyS%1").arg(number - 1);
    } else if (name.startsWith(QLatin1Char('/'))) {
        endpoint.device = name;
    } else {
        return std::nullopt;
    }
    // Starts true so that an absent field passes. Each check below has to come before the next
    // toInt overwrites the flag.
    bool ok = true;
    if (parts.size() > 1)
        endpoint.baud = parts[1].trimmed().toInt(&ok);
    if (!ok || endpoint.baud <= 0)
        return std::nullopt;
    if (parts.size() > 2) {
        const QByteArray parity = parts[2].trimmed().toUpper();
        // Only the first letter counts, so "even" is taken as 'E'; an empty field means no parity.
        endpoint.parity = parity.isEmpty() ? 'N' : parity[0];
        if (!QByteArray("NEOMS").contains(endpoint.parity))
            return std::nullopt;
    }
    if (parts.size() > 3)
        endpoint.dataBits = parts[3].trimmed().toInt(&ok);
    if (!ok || endpoint.dataBits < 5 || endpoint.dataBits > 8)
        return std::nullopt;
    if (parts.size() > 4)
        endpoint.stopBits = parts[4].trimmed().toInt(&ok);
    if (!ok || endpoint.stopBits < 1 || endpoint.stopBits > 2)
        return std::nullopt;
    return endpoint;
}

QSerialPort::Parity serialParity(char parity)
{
    switch (parity) {
    case 'E':
        return QSerialPort::EvenParity;
    case 'O':
        return QSerialPort::OddParity;
    case 'M':
        return QSerialPort::MarkParity;
    case 'S':
        return QSerialPort::SpaceParity;
    default:
        return QSerialPort::NoParity;
    }
}

} // namespace

std::optional<LinkEndpoint> LinkEndpoint::udp(const QString &hostAndPort)
{
    LinkEndpoint endpoint;
    QString host = hostAndPort.trimmed();
    const qsizetype colon = host.lastIndexOf(QLatin1Char(':'));
    // Only a single colon separates a port: "localhost:5000" splits into host and port 5000. Text
    // with more colons goes to setAddress whole and keeps the default port.
    if (colon >= 0 && host.count(QLatin1Char(':')) == 1) {
        bool ok = false;
        const uint port = host.mid(colon + 1).toUInt(&ok);
        if (!ok || port == 0 || port > 65535)
            return std::nullopt;
        endpoint.port = quint16(port);
        host.truncate(colon);
    }
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        endpoint.host = QHostAddress(QHostAddress::LocalHost);
    else if (!endpoint.host.setAddress(host))
        return std::nullopt;
    return endpoint;
}

std::optional<LinkEndpoint> LinkEndpoint::fromDeviceString(const QByteArray &device)
{
    // HOST wins over PORT, and a HOST that cannot be used ends the search even when a PORT entry
    // is there too.
    if (const auto host = ConfigString::entry(device, "DRVR", "HOST"))
        return udp(QString::fromLatin1(*host));
    if (const auto port = ConfigString::entry(device, "DRVR", "PORT"))
        return serialFromPort(*port);
    return LinkEndpoint{};
}

std::unique_ptr<LinkTransport> LinkTransport::open(const LinkEndpoint &endpoint)
{
    if (endpoint.kind == LinkEndpoint::Kind::Udp) {
        auto transport = std::make_unique<UdpTransport>(endpoint);
        if (!transport->bind())
            return nullptr;
        return transport;
    }
    auto transport = std::make_unique<SerialTransport>(endpoint);
    if (!transport->openPort())
        return nullptr;
    return transport;
}

UdpTransport::UdpTransport(const LinkEndpoint &endpoint)
    : m_endpoint(endpoint)
    , m_socket(std::make_unique<QUdpSocket>())
{
    connect(m_socket.get(), &QUdpSocket::readyRead, this, &UdpTransport::readPending);
}

UdpTransport::~UdpTransport() = default;

bool UdpTransport::bind()
{
    // A loopback peer gets a socket that is itself bound to loopback. Local port 0 lets the system
    // pick a free port, so several links can be open at once.
    const QHostAddress local = m_endpoint.host.isLoopback() ? QHostAddress(QHostAddress::LocalHost)
                                                            : QHostAddress(QHostAddress::AnyIPv4);
    // The rack is spoken to directly: no system proxy is looked up (a query per link opened).
    m_socket->setProxy(QNetworkProxy::NoProxy);
    return m_socket->bind(local, 0);
}

bool UdpTransport::send(const QByteArray &frameBytes)
{
    return m_socket->writeDatagram(frameBytes, m_endpoint.host, m_endpoint.port)
           == frameBytes.size();
}

void UdpTransport::readPending()
{
    // Reads until nothing is pending, because readyRead is not raised again while a datagram waits
    // unread.
    while (m_socket->hasPendingDatagrams()) {
        // The limit is one byte more than envelope and largest block together, so an oversized
        // datagram still arrives too long instead of being cut to a size that could pass.
        const QNetworkDatagram datagram
                = m_socket->receiveDatagram(link::EnvelopeSize + link::MaxBlockSize + 1);
        // Only the PLC entry's own peer may answer.
        if (datagram.senderPort() != m_endpoint.port
            || !datagram.senderAddress().isEqual(m_endpoint.host, QHostAddress::TolerantConversion))
            continue;
        link::FrameProblem problem{};
        if (auto frame = link::decodeFrame(datagram.data(), &problem))
            emit frameReceived(*frame);
        else
            emit frameRefused(problem);
    }
}

SerialTransport::SerialTransport(const LinkEndpoint &endpoint)
    : m_endpoint(endpoint)
    , m_port(std::make_unique<QSerialPort>())
{
    connect(m_port.get(), &QSerialPort::readyRead, this, &SerialTransport::readPending);
}

SerialTransport::~SerialTransport() = default;

bool SerialTransport::openPort()
{
    // Settings made before open are applied by open itself.
    m_port->setPortName(m_endpoint.device);
    m_port->setBaudRate(m_endpoint.baud);
    m_port->setDataBits(QSerialPort::DataBits(m_endpoint.dataBits));
    m_port->setParity(serialParity(m_endpoint.parity));
    m_port->setStopBits(m_endpoint.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    return m_port->open(QIODevice::ReadWrite);
}

bool SerialTransport::send(const QByteArray &frameBytes)
{
    // The write is buffered: true means that all bytes were queued, not that they have left the
    // port.
    return m_port->write(frameBytes) == frameBytes.size();
}

void SerialTransport::readPending()
{
    // A read may end in the middle of a frame or bring several; the decoder keeps the remainder
    // for the next call.
    m_decoder.append(m_port->readAll());
    while (auto frame = m_decoder.next()) {
        // Refusals met on the way to this frame are reported ahead of it, which keeps the signals
        // in the order of the line.
        for (const link::FrameProblem problem : m_decoder.takeRefused())
            emit frameRefused(problem);
        emit frameReceived(*frame);
    }
    // Picks up refusals that no complete frame has followed yet.
    for (const link::FrameProblem problem : m_decoder.takeRefused())
        emit frameRefused(problem);
}

} // namespace velumo
