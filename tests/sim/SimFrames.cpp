/*
 * Builds command blocks, takes reply blocks apart and runs a simulator behind a UDP socket on the
 * loopback interface. A request goes from LoopbackUnits through its LoopbackClient as an encoded
 * frame, and the frame that comes back is reduced to a ReplyView or a control text. Waiting for it
 * runs the event loop, which lets the server in the same process answer. The server has to listen
 * before the client is made, because the client needs its port.
 */
#include "SimFrames.h"

#include <QNetworkDatagram>
#include <QTest>

namespace velumo::sim::test {

QByteArray commandBlock(quint16 code, quint16 destination, const QByteArray &data, quint16 word6)
{
    link::BlockHeader header;
    header.word0 = 0xFFFF;
    // The length leaves out the first word of the header: six data bytes give 20 here and 16 in
    // word3.
    header.length = quint16(14 + data.size());
    header.word2 = 0x01FD;
    header.word3 = quint16(header.length - 4);
    header.code = code;
    header.destination = destination;
    header.word6 = word6;
    header.count = quint16(data.size());
    QByteArray block(link::HeaderSize, '\0');
    header.write(block);
    return block + data;
}

QByteArray hex(const char *digits)
{
    return QByteArray::fromHex(digits);
}

quint16 word(const QByteArray &data, int index)
{
    // The casts to quint8 keep a byte such as 0x80 from being sign-extended over the other half of
    // the word; index is a byte offset.
    return quint16((quint8(data[index]) << 8) | quint8(data[index + 1]));
}

QByteArray be16(int value)
{
    return QByteArray(1, char(value >> 8)) + char(value & 0xFF);
}

ReplyView ReplyView::of(const QByteArray &block)
{
    // A block without a readable header yields the fields of a default header instead of an error.
    const auto header = link::BlockHeader::read(block).value_or(link::BlockHeader{});
    return ReplyView{header.code, header.word6, header.length, block.mid(link::HeaderSize)};
}

LoopbackClient::LoopbackClient(quint16 serverPort)
    : m_serverPort(serverPort)
{
    m_socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
}

void LoopbackClient::send(const link::Frame &frame)
{
    sendRaw(link::encodeFrame(frame));
}

void LoopbackClient::sendRaw(const QByteArray &datagram)
{
    m_socket.writeDatagram(datagram, QHostAddress(QHostAddress::LocalHost), m_serverPort);
}

std::optional<link::Frame> LoopbackClient::receive(int timeoutMs)
{
    if (!QTest::qWaitFor([this] { return m_socket.hasPendingDatagrams(); }, timeoutMs))
        return std::nullopt;
    return link::decodeFrame(m_socket.receiveDatagram().data());
}

LoopbackUnits::LoopbackUnits(const QList<std::pair<int, QString>> &units)
{
    for (const auto &[number, model] : units) {
        const auto problem = m_simulator.addUnit(number, model);
        if (problem)
            qFatal("%s", qPrintable(*problem));
    }
    if (!m_server.listen(0))
        qFatal("%s", qPrintable(m_server.errorString()));
    m_client = std::make_unique<LoopbackClient>(m_server.port());
}

ReplyView LoopbackUnits::ask(quint16 code, quint16 destination, const QByteArray &data)
{
    // Numbers run from 1 to 32767 and then start at 1 again, so 0 is not used for a request.
    m_transaction = quint16(m_transaction % 32767 + 1);
    m_client->send(
            {m_transaction, link::FrameKind::Request, commandBlock(code, destination, data)});
    const auto frame = m_client->receive();
    // A frame with another transaction number is not skipped but counts as no reply.
    if (!frame || frame->transaction != m_transaction || frame->kind != link::FrameKind::Reply)
        return ReplyView{0, 0xFFFF, 0, {}};
    return ReplyView::of(frame->block);
}

QString LoopbackUnits::control(const QString &command)
{
    m_transaction = quint16(m_transaction % 32767 + 1);
    m_client->send({m_transaction, link::FrameKind::ControlRequest, command.toUtf8()});
    const auto frame = m_client->receive();
    if (!frame || frame->kind != link::FrameKind::ControlReply)
        return {};
    return QString::fromUtf8(frame->block);
}

} // namespace velumo::sim::test
