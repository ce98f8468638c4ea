/*
 * Converts between raw command blocks and the Request and Reply structures, and holds the
 * big-endian helpers used on command data. Lengths are checked once, in fromBlock, so later code
 * can trust the data size.
 */
#include "sim/Command.h"

#include "sim/EndCodes.h"

namespace velumo::sim {

std::variant<Request, quint16> Request::fromBlock(QByteArrayView block, const Peer &peer)
{
    const auto header = link::BlockHeader::read(block);
    if (!header)
        return endcode::FormatError;
    // The bytes sent are the length word + 2; they must hold the header and the data count.
    if (qsizetype(header->length) + 2 != block.size()
        || link::HeaderSize + qsizetype(header->count) > block.size())
        return endcode::FormatError;
    Request request;
    request.header = *header;
    // The data is copied, so the request outlives the caller's buffer. Bytes beyond the count are
    // left out.
    request.data = block.sliced(link::HeaderSize, header->count).toByteArray();
    request.peer = peer;
    return request;
}

QByteArray encodeReplyBlock(const link::BlockHeader &request, const Reply &reply)
{
    const QByteArray data = reply.data.left(link::MaxReplyData);
    link::BlockHeader header;
    header.word0 = request.word0;
    // The length excludes two bytes of the block, as fromBlock expects: 6 data bytes give length
    // 20 and word3 16.
    header.length = quint16(14 + data.size());
    header.word2 = request.word2;
    header.word3 = quint16(header.length - 4);
    header.code = request.code;
    header.destination = request.destination;
    header.word6 = reply.endCode;
    header.count = quint16(data.size());
    QByteArray block(link::HeaderSize, '\0');
    header.write(block);
    block.append(data);
    return block;
}

quint16 readBe16(QByteArrayView bytes, int index)
{
    // The casts stop bytes from 0x80 up being sign-extended. Callers must ensure that index + 1 is
    // in range.
    return quint16((quint8(bytes[index]) << 8) | quint8(bytes[index + 1]));
}

void appendBe16(QByteArray &bytes, quint16 value)
{
    bytes.append(char(value >> 8));
    bytes.append(char(value & 0xFF));
}

void writeBe16(QByteArray &bytes, int index, quint16 value)
{
    bytes[index] = char(value >> 8);
    bytes[index + 1] = char(value & 0xFF);
}

} // namespace velumo::sim
