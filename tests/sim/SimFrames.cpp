#include "SimFrames.h"

#include <QNetworkDatagram>
#include <QTest>

namespace velumo::sim::test {

QByteArray commandBlock(quint16 code, quint16 destination, const QByteArray &data, quint16 word6)
{
    link::BlockHeader header;
    header.word0 = 0xFFFF;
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

ReplyView ReplyView::of(const QByteArray &block)
{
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

} // namespace velumo::sim::test
