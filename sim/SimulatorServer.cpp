/*
 * Connects a UDP socket to the frame handling of the simulator. Each datagram is decoded and
 * served, and what results goes back to its sender at once or after a delay.
 */
#include "sim/SimulatorServer.h"

#include "sim/FrameServing.h"

#include <QNetworkDatagram>
#include <QPointer>
#include <QTimer>
#include <QUdpSocket>

namespace velumo::sim {

SimulatorServer::SimulatorServer(UnitSimulator &simulator, QObject *parent)
    : QObject(parent)
    , m_simulator(simulator)
    , m_socket(std::make_unique<QUdpSocket>())
{
    connect(m_socket.get(), &QUdpSocket::readyRead, this, &SimulatorServer::readPending);
}

SimulatorServer::~SimulatorServer() = default;

bool SimulatorServer::listen(quint16 port, const QHostAddress &address)
{
    return m_socket->bind(address, port);
}

quint16 SimulatorServer::port() const
{
    return m_socket->localPort();
}

QString SimulatorServer::errorString() const
{
    return m_socket->errorString();
}

void SimulatorServer::readPending()
{
    while (m_socket->hasPendingDatagrams()) {
        // The limit is one byte above the largest frame, so an oversized datagram still arrives
        // too long instead of being cut to a valid length.
        const QNetworkDatagram datagram
                = m_socket->receiveDatagram(link::EnvelopeSize + link::MaxBlockSize + 1);
        serve(datagram.data(), datagram.senderAddress(), quint16(datagram.senderPort()));
    }
}

void SimulatorServer::serve(const QByteArray &datagram, const QHostAddress &from, quint16 fromPort)
{
    const auto frame = link::decodeFrame(datagram);
    const auto outgoing
            = frame ? serveFrame(m_simulator, *frame, Peer{from, fromPort}) : std::nullopt;
    // Covers both a datagram that does not decode and a frame that yields no result; below this
    // point frame and outgoing can be dereferenced.
    if (!outgoing) {
        ++m_ignored;
        return;
    }
    if (frame->kind == link::FrameKind::Request)
        ++m_served;
    for (const Outgoing &out : *outgoing) {
        if (out.delayMs <= 0) {
            m_socket->writeDatagram(out.datagram, from, fromPort);
            continue;
        }
        // The lambda keeps its own copy of the datagram, as outgoing is gone when the timer fires,
        // and the QPointer turns null if the socket is destroyed.
        QPointer<QUdpSocket> socket = m_socket.get();
        QTimer::singleShot(out.delayMs, this, [socket, out, from, fromPort] {
            if (socket)
                socket->writeDatagram(out.datagram, from, fromPort);
        });
    }
}

} // namespace velumo::sim
