#pragma once

#include "sim/UnitSimulator.h"

#include <QHostAddress>
#include <QObject>
#include <memory>

class QUdpSocket;

namespace velumo::sim {

// Serves a UnitSimulator over UDP on the loopback interface: one datagram per frame, a request
// answered by one reply with its transaction number (unless a fault says otherwise), control
// texts answered with their result. Datagrams that do not decode are ignored.
class SimulatorServer : public QObject
{
    Q_OBJECT
public:
    explicit SimulatorServer(UnitSimulator &simulator, QObject *parent = nullptr);
    ~SimulatorServer() override;

    // Port 0 picks a free port; port() tells which.
    bool listen(quint16 port, const QHostAddress &address = QHostAddress::LocalHost);
    quint16 port() const;
    QString errorString() const;

    int requestsServed() const { return m_served; }
    int datagramsIgnored() const { return m_ignored; }

private:
    void readPending();
    void serve(const QByteArray &datagram, const QHostAddress &from, quint16 fromPort);

    UnitSimulator &m_simulator;
    std::unique_ptr<QUdpSocket> m_socket;
    int m_served = 0;
    int m_ignored = 0;
};

} // namespace velumo::sim
