/*
 * Packs blocks into checked frames and unpacks them, from whole datagrams or from a byte stream.
 * encodeFrame() builds the envelope, appends the block and closes with the CRC; decodeFrame() lets
 * contentProblem() test all of that before it copies anything out. StreamDecoder buffers bytes
 * from append(), and next() finds a magic, derives the frame's size from the length word and hands
 * that range to decodeFrame().
 */
#include "platform/middleware/LinkFrame.h"

#include "platform/middleware/FrameCheck.h"

namespace velumo::link {

namespace {

QByteArrayView magicView()
{
    // The size is given explicitly because Magic has no closing NUL.
    return QByteArrayView(Magic, sizeof Magic);
}

bool validKind(quint8 kind)
{
    // Relies on the kinds being numbered from 0 without gaps, with ControlReply the highest.
    return kind <= quint8(FrameKind::ControlReply);
}

bool isControl(FrameKind kind)
{
    return kind == FrameKind::ControlRequest || kind == FrameKind::ControlReply;
}

quint32 readLe32(QByteArrayView bytes, qsizetype index)
{
    quint32 value = 0;
    // Starts at the highest byte, which is stored last: 78 56 34 12 reads as 0x12345678.
    for (int k = 3; k >= 0; --k)
        value = (value << 8) | quint8(bytes[index + k]);
    return value;
}

std::optional<FrameProblem> contentProblem(QByteArrayView bytes)
{
    // Must come first: it guarantees that bytes 6 and 7 and the closing check can be read.
    if (bytes.size() < EnvelopeSize + CheckSize)
        return FrameProblem::TooShort;
    const quint8 kind = quint8(bytes[6]);
    if (!bytes.startsWith(magicView()) || !validKind(kind) || bytes[7] != 0)
        return FrameProblem::BadEnvelope;
    const qsizetype checked = bytes.size() - CheckSize;
    if (crc32(bytes.first(checked)) != readLe32(bytes, checked))
        return FrameProblem::BadCheck;
    // Control text has no block header, so only its length is tested; an empty text passes.
    const QByteArrayView block = bytes.sliced(EnvelopeSize, checked - EnvelopeSize);
    if (isControl(FrameKind(kind)))
        return block.size() <= MaxControlText ? std::nullopt : std::optional(FrameProblem::BadSize);
    return blockProblem(block);
}

} // namespace

quint16 readLe16(QByteArrayView bytes, int index)
{
    // The casts to quint8 matter where char is signed: a byte of 0x80 or more would otherwise
    // extend its sign over the high byte.
    return quint16(quint8(bytes[index]) | (quint8(bytes[index + 1]) << 8));
}

void writeLe16(QByteArray &bytes, int index, quint16 value)
{
    bytes[index] = char(value & 0xFF);
    bytes[index + 1] = char(value >> 8);
}

QByteArray encodeFrame(const Frame &frame)
{
    // The zero fill also supplies byte 7, which contentProblem() requires to be zero.
    QByteArray bytes(EnvelopeSize, '\0');
    bytes.replace(qsizetype(0), qsizetype(4), Magic, qsizetype(4));
    writeLe16(bytes, 4, frame.transaction);
    bytes[6] = char(frame.kind);
    bytes.append(frame.block);
    // Taken before the check bytes are appended, so it covers exactly the envelope and the block.
    const quint32 check = crc32(bytes);
    for (int k = 0; k < CheckSize; ++k)
        bytes.append(char((check >> (8 * k)) & 0xFF));
    return bytes;
}

std::optional<Frame> decodeFrame(QByteArrayView bytes, FrameProblem *problem)
{
    if (const auto found = contentProblem(bytes)) {
        if (problem)
            *problem = *found;
        return std::nullopt;
    }
    Frame frame;
    frame.transaction = readLe16(bytes, 4);
    frame.kind = FrameKind(quint8(bytes[6]));
    frame.block = bytes.sliced(EnvelopeSize, bytes.size() - EnvelopeSize - CheckSize).toByteArray();
    return frame;
}

std::optional<BlockHeader> BlockHeader::read(QByteArrayView block)
{
    // Only the size is tested here; whether the words agree is left to blockProblem().
    if (block.size() < HeaderSize)
        return std::nullopt;
    BlockHeader header;
    header.word0 = readLe16(block, 0);
    header.length = readLe16(block, 2);
    header.word2 = readLe16(block, 4);
    header.word3 = readLe16(block, 6);
    header.code = readLe16(block, 8);
    header.destination = readLe16(block, 10);
    header.word6 = readLe16(block, 12);
    header.count = readLe16(block, 14);
    return header;
}

void BlockHeader::write(QByteArray &block) const
{
    // The words overwrite the first 16 bytes in place, so the block must be sized beforehand; data
    // after the header is untouched.
    Q_ASSERT_X(block.size() >= HeaderSize, "BlockHeader::write", "block shorter than a header");
    writeLe16(block, 0, word0);
    writeLe16(block, 2, length);
    writeLe16(block, 4, word2);
    writeLe16(block, 6, word3);
    writeLe16(block, 8, code);
    writeLe16(block, 10, destination);
    writeLe16(block, 12, word6);
    writeLe16(block, 14, count);
}

void StreamDecoder::append(QByteArrayView bytes)
{
    m_buffer.append(bytes.data(), bytes.size());
}

// Returns at most one frame per call and keeps the bytes after it, so call it until it returns
// nothing after each append().
std::optional<Frame> StreamDecoder::next()
{
    for (;;) {
        const qsizetype start = m_buffer.indexOf(magicView());
        if (start < 0) {
            // Keep a possible partial magic at the end.
            m_buffer = m_buffer.right(std::min<qsizetype>(m_buffer.size(), sizeof Magic - 1));
            return std::nullopt;
        }
        m_buffer.remove(0, start);
        // Twelve bytes reach just past the length word at bytes 10 and 11.
        if (m_buffer.size() < EnvelopeSize + 4)
            return std::nullopt;
        const auto kind = FrameKind(quint8(m_buffer[6]));
        qsizetype frameSize = 0;
        // The -1 fails the size test below, so a control frame is refused as BadSize.
        if (isControl(kind)) {
            // Control text is not carried over a serial line.
            frameSize = -1;
        } else {
            // A length word of 18 gives 8 + 18 + 2 + 4 = 32 bytes.
            frameSize = EnvelopeSize + qsizetype(readLe16(m_buffer, EnvelopeSize + 2)) + 2
                        + CheckSize;
        }
        // Accepts 28 to 2029 bytes, which also bounds how long a wrong length word can keep the
        // decoder waiting.
        if (frameSize < EnvelopeSize + HeaderSize + CheckSize
            || frameSize > EnvelopeSize + MaxBlockSize + CheckSize) {
            m_refused.append(FrameProblem::BadSize);
            m_buffer.remove(0, 1); // not a frame after all: look for the next magic
            continue;
        }
        if (m_buffer.size() < frameSize)
            return std::nullopt;
        FrameProblem problem{};
        auto frame = decodeFrame(QByteArrayView(m_buffer).first(frameSize), &problem);
        if (!frame) {
            m_refused.append(problem);
            // Only one byte is dropped, so a real frame that starts inside the refused range can
            // still be found.
            m_buffer.remove(0, 1);
            continue;
        }
        // The frame holds its own copy of the block, so its bytes can leave the buffer now.
        m_buffer.remove(0, frameSize);
        return frame;
    }
}

} // namespace velumo::link
