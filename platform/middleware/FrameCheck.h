#pragma once

#include "platform/middleware/LinkFrame.h"

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace velumo::link {

// The CRC-32 that closes every frame (the IEEE polynomial, reflected, as zlib's crc32 computes it).
quint32 crc32(QByteArrayView bytes);

// Why a frame, or a reply, was refused.
enum class FrameProblem {
    TooShort,        // shorter than an envelope and its check
    BadCheck,        // the CRC does not match the bytes
    BadEnvelope,     // wrong magic, unknown kind, byte 7 not zero
    BadSize,         // a block shorter than its header or longer than a block can be
    LengthMismatch,  // the length word disagrees with the block's size
    Word3Mismatch,   // word 3 is not the length word - 4
    CountBeyondData, // the data count claims more bytes than arrived
    OtherCode,       // a reply that echoes another command code than its request's
    OtherDestination // a reply from another destination than its request's
};

QString describe(FrameProblem problem);

// The length words of a request or reply block against the bytes it carries: the block is the
// length word + 2 bytes, word 3 is the length - 4, and the data count fits in what arrived.
std::optional<FrameProblem> blockProblem(QByteArrayView block);

// What the sender remembers of a request, to judge the replies that come back.
struct SentRequest
{
    quint16 transaction = 0;
    quint16 code = 0;
    quint16 destination = 0;
};

// A reply block against the request of its transaction: the same code and destination. A reply
// with the end code "no response" (001B) may echo another code: the network answers it for a
// unit that did not, and the caller reports it as no response.
std::optional<FrameProblem> replyMismatch(const BlockHeader &reply, const SentRequest &request);

} // namespace velumo::link
