#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <optional>
#include <utility>

namespace velumo::link {

// The link frame between the middleware and a unit (or the simulator): an 8-byte envelope,
// "VLM1", the transaction number (16-bit little-endian), the kind and a zero byte, followed by
// the command buffer (request) or the reply block (reply), closed by a 4-byte check (the CRC-32
// of every byte before it, little-endian). Over UDP one datagram carries one frame; over a
// serial line frames follow each other and are delimited by the block's own length word (the
// frame is 8 + L + 2 + 4 bytes, L at envelope bytes 10-11).
inline constexpr char Magic[4] = {'V', 'L', 'M', '1'};
inline constexpr int EnvelopeSize = 8;
inline constexpr int CheckSize = 4;
// The 16-byte header of a command buffer or reply block (eight 16-bit little-endian words).
inline constexpr int HeaderSize = 16;
// A block is the header and at most 2001 data bytes (indexes 0 to 2000).
inline constexpr int MaxDataBytes = 2001;
inline constexpr int MaxBlockSize = HeaderSize + MaxDataBytes;
// The reply block handed to the callback: indexes 0 to 2000, so at most 1985 data bytes.
inline constexpr int ReplyBlockSize = 2001;
inline constexpr int MaxReplyData = ReplyBlockSize - HeaderSize;
// Control text for the simulator is short; anything longer is refused.
inline constexpr int MaxControlText = 1024;
inline constexpr quint16 DefaultPort = 47300;

enum class FrameKind : quint8 {
    Request = 0,
    Reply = 1,
    // A text request to the simulator's control interface and its text answer.
    ControlRequest = 2,
    ControlReply = 3,
};

struct Frame
{
    quint16 transaction = 0;
    FrameKind kind = FrameKind::Request;
    QByteArray block; // the command buffer, the reply block, or the control text
};

enum class FrameProblem;

QByteArray encodeFrame(const Frame &frame);

// Decodes one whole frame (one datagram). Refuses a frame whose check fails, a wrong magic, an
// unknown kind, a non-zero byte 7, a request or reply block whose length words disagree with its
// size or with each other or whose data count exceeds its data (see blockProblem), and a control
// text longer than MaxControlText. `problem`, when given, says why a frame was refused.
std::optional<Frame> decodeFrame(QByteArrayView bytes, FrameProblem *problem = nullptr);

// The 16-bit little-endian words of a block header.
struct BlockHeader
{
    quint16 word0 = 0;
    quint16 length = 0; // L: 14 + data count (the request's bytes to send are L + 2)
    quint16 word2 = 0;
    quint16 word3 = 0;
    quint16 code = 0;        // command code, 0x0501 for "0501"
    quint16 destination = 0; // unit address
    quint16 word6 = 0;       // per-command value in a request; the end code in a reply
    quint16 count = 0;       // data count n

    static std::optional<BlockHeader> read(QByteArrayView block);
    void write(QByteArray &block) const; // block must hold at least HeaderSize bytes
};

quint16 readLe16(QByteArrayView bytes, int index);
void writeLe16(QByteArray &bytes, int index, quint16 value);

// Cuts frames out of a byte stream (serial line). Bytes before a magic are skipped; a frame
// whose header is impossible or that decodeFrame refuses is skipped from its magic on, so the
// decoder always resynchronises.
class StreamDecoder
{
public:
    void append(QByteArrayView bytes);
    // The next complete frame, or nothing until more bytes arrive.
    std::optional<Frame> next();
    int buffered() const { return int(m_buffer.size()); }
    // Why each frame skipped since the last call was refused.
    QList<FrameProblem> takeRefused() { return std::exchange(m_refused, {}); }

private:
    QByteArray m_buffer;
    QList<FrameProblem> m_refused;
};

} // namespace velumo::link
