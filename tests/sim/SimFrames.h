#pragma once

#include "platform/middleware/LinkFrame.h"
#include "sim/SimulatorServer.h"
#include "sim/UnitSimulator.h"

#include <QByteArray>
#include <QHostAddress>
#include <QUdpSocket>
#include <optional>

namespace velumo::sim::test {

// A command buffer as the tool builds it: header words little-endian, L = 14 + n.
QByteArray commandBlock(quint16 code, quint16 destination, const QByteArray &data,
                        quint16 word6 = 0);
// Hex digits to bytes ("C0000000001A").
QByteArray hex(const char *digits);
// The big-endian word at `index` of reply data, and a value as such a word.
quint16 word(const QByteArray &data, int index);
QByteArray be16(int value);

// The parts of a reply block the tool reads.
struct ReplyView
{
    quint16 code = 0;
    quint16 endCode = 0;
    quint16 length = 0;
    QByteArray data;

    static ReplyView of(const QByteArray &block);
};

// A client socket on the loopback interface that waits for answers while the event loop runs,
// so that a server in the same process can answer.
class LoopbackClient
{
public:
    explicit LoopbackClient(quint16 serverPort);
    void send(const link::Frame &frame);
    void sendRaw(const QByteArray &datagram);
    // The next frame to arrive within the time, or nothing.
    std::optional<link::Frame> receive(int timeoutMs = 2000);

private:
    QUdpSocket m_socket;
    quint16 m_serverPort;
};

// A simulator served in-process on a loopback port and a client that talks to it through real
// frames: requests with their transaction numbers, and control texts.
class LoopbackUnits
{
public:
    // units: pairs of unit number and model name.
    explicit LoopbackUnits(const QList<std::pair<int, QString>> &units);
    UnitSimulator &simulator() { return m_simulator; }
    // The reply to one command (an empty view with end code FFFF when none came).
    ReplyView ask(quint16 code, quint16 destination, const QByteArray &data = {});
    // The answer to a control command, "OK ..." or "ERROR ...".
    QString control(const QString &command);

private:
    UnitSimulator m_simulator;
    SimulatorServer m_server{m_simulator};
    std::unique_ptr<LoopbackClient> m_client;
    quint16 m_transaction = 0;
};

} // namespace velumo::sim::test
