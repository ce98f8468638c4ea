#pragma once

#include "platform/middleware/LinkFrame.h"

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <variant>

namespace velumo::sim {

// Who sent a request: the access right belongs to one client at a time.
struct Peer
{
    QHostAddress address;
    quint16 port = 0;

    bool operator==(const Peer &other) const
    {
        return address == other.address && port == other.port;
    }
    QString text() const { return address.toString() + u':' + QString::number(port); }
};

// One command as the unit receives it: the header words and the data bytes the count announces.
struct Request
{
    link::BlockHeader header;
    QByteArray data;
    Peer peer;

    quint16 code() const { return header.code; }
    quint16 destination() const { return header.destination; }
    // Reads a command buffer. A block whose length word or data count disagrees with the bytes
    // it carries gives the end code to answer with instead.
    static std::variant<Request, quint16> fromBlock(QByteArrayView block, const Peer &peer);
};

// The unit's answer: the end code and the reply data (at most the 1985 bytes a reply block holds).
struct Reply
{
    quint16 endCode = 0;
    QByteArray data;

    static Reply withCode(quint16 code) { return Reply{code, {}}; }
};

// The reply block for a request: the request's code and destination echoed, the end code in
// word 6, the data count and the data.
QByteArray encodeReplyBlock(const link::BlockHeader &request, const Reply &reply);

// Big-endian fields inside command data.
quint16 readBe16(QByteArrayView bytes, int index);
void appendBe16(QByteArray &bytes, quint16 value);
void writeBe16(QByteArray &bytes, int index, quint16 value);

} // namespace velumo::sim
