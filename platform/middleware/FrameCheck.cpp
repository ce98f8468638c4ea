/*
 * Computes the frame checksum and judges blocks and replies by their header words. blockProblem()
 * tests a block on its own, while replyMismatch() compares a header already read with the request
 * it answers. Both return the first problem found, or nothing when all tests pass, and describe()
 * turns a problem into text.
 */
#include "platform/middleware/FrameCheck.h"

#include <array>

namespace velumo::link {

namespace {

constexpr quint16 NoResponseEndCode = 0x001B;

// Each entry is the CRC step for one byte value, lowest bit first. For n = 128, seven plain shifts
// leave 1 and the eighth step gives 0xEDB88320.
constexpr std::array<quint32, 256> crcTable()
{
    std::array<quint32, 256> table{};
    for (quint32 n = 0; n < 256; ++n) {
        quint32 c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<quint32, 256> CrcTable = crcTable();

} // namespace

quint32 crc32(QByteArrayView bytes)
{
    // Starting from all ones makes leading zero bytes affect the result. Empty input gives 0.
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes)
        crc = CrcTable[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

QString describe(FrameProblem problem)
{
    switch (problem) {
    case FrameProblem::TooShort:
        return QStringLiteral("frame too short");
    case FrameProblem::BadCheck:
        return QStringLiteral("frame check failed");
    case FrameProblem::BadEnvelope:
        return QStringLiteral("bad envelope");
    case FrameProblem::BadSize:
        return QStringLiteral("impossible block size");
    case FrameProblem::LengthMismatch:
        return QStringLiteral("length word disagrees with the block size");
    case FrameProblem::Word3Mismatch:
        return QStringLiteral("length words disagree");
    case FrameProblem::CountBeyondData:
        return QStringLiteral("data count exceeds the data received");
    case FrameProblem::OtherCode:
        return QStringLiteral("command code differs from the request");
    case FrameProblem::OtherDestination:
        return QStringLiteral("destination differs from the request");
    }
    return {};
}

std::optional<FrameProblem> blockProblem(QByteArrayView block)
{
    const auto header = BlockHeader::read(block);
    if (!header || block.size() > MaxBlockSize)
        return FrameProblem::BadSize;
    // With 4 data bytes the block has 20 bytes, so length must be 18 and word3 14.
    if (qsizetype(header->length) + 2 != block.size())
        return FrameProblem::LengthMismatch;
    // The tests above leave length at 14 or more, so the subtraction cannot wrap.
    if (header->word3 != quint16(header->length - 4))
        return FrameProblem::Word3Mismatch;
    // Only an excess is refused; a count below the bytes carried passes.
    if (qsizetype(header->count) > block.size() - HeaderSize)
        return FrameProblem::CountBeyondData;
    return std::nullopt;
}

std::optional<FrameProblem> replyMismatch(const BlockHeader &reply, const SentRequest &request)
{
    // This end code excuses only a differing command code; the destination must still match.
    if (reply.code != request.code && reply.word6 != NoResponseEndCode)
        return FrameProblem::OtherCode;
    if (reply.destination != request.destination)
        return FrameProblem::OtherDestination;
    return std::nullopt;
}

} // namespace velumo::link
