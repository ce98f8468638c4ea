#pragma once

#include "platform/middleware/FrameCheck.h"
#include "platform/middleware/LinkFrame.h"

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class QSerialPort;
class QUdpSocket;

namespace velumo {

// Where a PLC entry's frames go: UDP to a host and port, or a serial line.
struct LinkEndpoint
{
    enum class Kind { Udp, Serial };
    Kind kind = Kind::Udp;
    QHostAddress host = QHostAddress(QHostAddress::LocalHost);
    quint16 port = link::DefaultPort;
    // Serial line: device path, baud, data bits, parity ('N', 'E', 'O', 'M', 'S'), stop bits.
    QString device;
    qint32 baud = 9600;
    int dataBits = 8;
    char parity = 'N';
    int stopBits = 1;

    // From a device configuration string: [DRVR] HOST:address[:port] selects UDP; else [DRVR]
    // PORT:COMn,baud,parity,data,stop (or a /dev path in place of COMn) selects the serial line;
    // else UDP to 127.0.0.1:47300. Nothing when an entry is present but unusable.
    static std::optional<LinkEndpoint> fromDeviceString(const QByteArray &device);
    // "address[:port]"; only literal addresses and "localhost" (no name look-up).
    static std::optional<LinkEndpoint> udp(const QString &hostAndPort);
};

// One open link to a PLC: sends frames and reports the frames that come back from its peer.
class LinkTransport : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    static std::unique_ptr<LinkTransport> open(const LinkEndpoint &endpoint);
    virtual bool send(const QByteArray &frameBytes) = 0;

signals:
    void frameReceived(const velumo::link::Frame &frame);
    // A frame from the peer that could not be taken (damaged on the way, or not a frame).
    void frameRefused(velumo::link::FrameProblem problem);
};

// UDP: one socket per link; datagrams from any other address or port are ignored.
class UdpTransport : public LinkTransport
{
    Q_OBJECT
public:
    explicit UdpTransport(const LinkEndpoint &endpoint);
    ~UdpTransport() override;
    bool bind();
    bool send(const QByteArray &frameBytes) override;

private:
    void readPending();

    LinkEndpoint m_endpoint;
    std::unique_ptr<QUdpSocket> m_socket;
};

// A serial line carrying the same frames back to back (see LinkFrame.h).
class SerialTransport : public LinkTransport
{
    Q_OBJECT
public:
    explicit SerialTransport(const LinkEndpoint &endpoint);
    ~SerialTransport() override;
    bool openPort();
    bool send(const QByteArray &frameBytes) override;

private:
    void readPending();

    LinkEndpoint m_endpoint;
    std::unique_ptr<QSerialPort> m_port;
    link::StreamDecoder m_decoder;
};

} // namespace velumo
