// The link envelope: what a peer sends must decode to the same frame, and nothing malformed
// gets through.
#include "platform/middleware/LinkFrame.h"
#include "platform/middleware/FrameCheck.h"

#include <gtest/gtest.h>

using namespace velumo::link;

namespace {

// Builds a block whose words agree with each other: eight 16-bit header words, then the data.
// Tests that need a lying block start from this one and change a single word.
QByteArray block(quint16 code, QByteArray data)
{
    QByteArray bytes(HeaderSize, '\0');
    BlockHeader header;
    header.word0 = 0xFFFF;
    // Six data bytes give a length of 20, and word3 then comes to 16. The length has to be set
    // first because word3 is worked out from it.
    header.length = quint16(14 + data.size());
    header.word2 = 0x01FD;
    header.word3 = header.length - 4;
    header.code = code;
    header.destination = 131;
    header.word6 = 201;
    header.count = quint16(data.size());
    header.write(bytes);
    return bytes + data;
}

} // namespace

TEST(LinkFrame, EnvelopeLayoutIsMagicTransactionKindZero)
{
    // An empty block keeps the size to envelope, header and check, so the offsets below are fixed.
    const QByteArray bytes = encodeFrame({0x1234, FrameKind::Reply, block(0x0501, {})});
    ASSERT_EQ(bytes.size(), EnvelopeSize + HeaderSize + CheckSize);
    EXPECT_EQ(bytes.left(4), QByteArray("VLM1"));
    EXPECT_EQ(quint8(bytes[4]), 0x34); // little-endian
    EXPECT_EQ(quint8(bytes[5]), 0x12);
    // A reply is written as kind 1, followed by a byte that must be zero.
    EXPECT_EQ(bytes[6], 1);
    EXPECT_EQ(bytes[7], 0);
    // The envelope takes 8 bytes and the code is the fifth header word, 8 bytes into the block.
    EXPECT_EQ(quint8(bytes[8 + 8]), 0x01); // code 0501 low byte first
    EXPECT_EQ(quint8(bytes[8 + 9]), 0x05);
    // The check closes the frame: the CRC-32 of every byte before it, low byte first.
    const quint32 check = crc32(bytes.first(bytes.size() - CheckSize));
    for (int k = 0; k < CheckSize; ++k)
        EXPECT_EQ(quint8(bytes[bytes.size() - CheckSize + k]), (check >> (8 * k)) & 0xFF) << k;
}

TEST(LinkFrame, CheckIsTheCommonCrc32)
{
    EXPECT_EQ(crc32(""), 0u);
    // This is the published check value of the common CRC-32. Any change to the polynomial, the
    // bit order or the final inversion would show here.
    EXPECT_EQ(crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
}

// A frame damaged in any field is refused with the reason, whether the line damaged it (the check
// fails) or the peer sent a block whose words lie (under a good check).
TEST(LinkFrame, RefusesDamagedFramesWithTheReason)
{
    const QByteArray good = block(0x0201, "abcdef");
    // The index is a byte offset into the header: 2 is the length, 6 is word3 and 14 is the count.
    // The word is changed before encoding, so the check is computed over the false value and fits;
    // the refusal must then come from comparing the words.
    const auto withWord = [&](int index, quint16 value) {
        QByteArray changed = good;
        writeLe16(changed, index, value);
        return encodeFrame({7, FrameKind::Reply, changed});
    };
    QByteArray flipped = encodeFrame({7, FrameKind::Reply, good});
    // Changed after encoding, so the stored check no longer fits the bytes.
    flipped[EnvelopeSize + HeaderSize + 2] ^= 0x10;
    QByteArray badCheck = encodeFrame({7, FrameKind::Reply, good});
    badCheck[badCheck.size() - 1] ^= 0x80;
    QByteArray transaction = encodeFrame({7, FrameKind::Reply, good});
    // The low byte of the transaction number goes from 7 to 8. The check must cover the envelope
    // as well as the block, or a reply could be matched to the wrong request.
    transaction[4] = 8;
    // With six data bytes the right values are length 20, word3 16 and count 6, so most of the
    // lying cases miss by just one. The block cut short keeps its length of 20 with only five
    // bytes behind the header.
    const struct
    {
        const char *what;
        QByteArray bytes;
        FrameProblem problem;
    } cases[] = {
            {"a data byte flipped", flipped, FrameProblem::BadCheck},
            {"the check itself", badCheck, FrameProblem::BadCheck},
            {"the transaction number", transaction, FrameProblem::BadCheck},
            {"no check", encodeFrame({7, FrameKind::Reply, good}).chopped(CheckSize),
             FrameProblem::BadCheck},
            {"length one more", withWord(2, 21), FrameProblem::LengthMismatch},
            {"length one less", withWord(2, 19), FrameProblem::LengthMismatch},
            {"word 3 not length - 4", withWord(6, 17), FrameProblem::Word3Mismatch},
            {"count beyond the data", withWord(14, 7), FrameProblem::CountBeyondData},
            {"count far beyond", withWord(14, 0x7FFF), FrameProblem::CountBeyondData},
            {"block cut short", encodeFrame({7, FrameKind::Reply, good.chopped(1)}),
             FrameProblem::LengthMismatch},
    };
    for (const auto &c : cases) {
        FrameProblem problem{};
        EXPECT_FALSE(decodeFrame(c.bytes, &problem)) << c.what;
        EXPECT_EQ(problem, c.problem) << c.what;
    }
    // A count below the data is no lie: the 0501 request counts two bytes it sends as data 0.
    EXPECT_TRUE(decodeFrame(withWord(14, 5)));
}

TEST(LinkFrame, AReplyMustAnswerItsRequest)
{
    // The request has transaction 7, code 0201 and destination 3; the replies below are compared
    // with the last two.
    const SentRequest request{7, 0x0201, 3};
    // Sets just the words the comparison is tested on and leaves the rest at their defaults.
    const auto reply = [](quint16 code, quint16 destination, quint16 endCode) {
        BlockHeader header;
        header.code = code;
        header.destination = destination;
        header.word6 = endCode;
        return header;
    };
    EXPECT_EQ(replyMismatch(reply(0x0201, 3, 0x0000), request), std::nullopt);
    // An end code other than zero still belongs to the request. Whether the reply reports an error
    // is a separate question from whose reply it is.
    EXPECT_EQ(replyMismatch(reply(0x0201, 3, 0x2300), request), std::nullopt);
    EXPECT_EQ(replyMismatch(reply(0x0202, 3, 0x0000), request), FrameProblem::OtherCode);
    EXPECT_EQ(replyMismatch(reply(0x0201, 4, 0x0000), request), FrameProblem::OtherDestination);
    EXPECT_EQ(replyMismatch(reply(0x0601, 3, 0x001B), request), std::nullopt)
            << "the network's no response may echo another code";
    // The allowance for 001B covers the code alone; the destination must still agree.
    EXPECT_EQ(replyMismatch(reply(0x0601, 4, 0x001B), request), FrameProblem::OtherDestination);
}

TEST(LinkFrame, RoundTripKeepsEveryField)
{
    // The frames include the highest 16-bit transaction number, a block without data and one with
    // 2001 data bytes. The control request carries plain text shorter than a block header, so the
    // rules for block words must not be applied to it.
    for (const Frame &frame :
         {Frame{1, FrameKind::Request, block(0x0201, "\x80\x11\0\0\0\x03")},
          Frame{32767, FrameKind::Reply, block(0x0C01, {})},
          Frame{0xFFFF, FrameKind::Request, block(0x0202, QByteArray(2001, 'x'))},
          Frame{9, FrameKind::ControlRequest, "status"}}) {
        const auto decoded = decodeFrame(encodeFrame(frame));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->transaction, frame.transaction);
        EXPECT_EQ(decoded->kind, frame.kind);
        EXPECT_EQ(decoded->block, frame.block);
    }
    const auto header = BlockHeader::read(block(0x0201, "abcdef"));
    ASSERT_TRUE(header);
    // 14 plus six data bytes gives 20, and 20 less 4 gives the 16 in word3.
    EXPECT_EQ(header->length, 20);
    EXPECT_EQ(header->word3, 16);
    EXPECT_EQ(header->destination, 131);
    EXPECT_EQ(header->count, 6);
}

// Each case breaks one rule of the frame's form, and here only the refusal counts, not its reason.
TEST(LinkFrame, RefusesMalformedFrames)
{
    const QByteArray good = encodeFrame({5, FrameKind::Request, block(0x0501, {})});
    struct Case
    {
        const char *what;
        QByteArray bytes;
    };
    QByteArray badMagic = good;
    badMagic[3] = '2';
    QByteArray badKind = good;
    badKind[6] = 4;
    QByteArray badZero = good;
    badZero[7] = 1;
    // The two oversized cases are one byte beyond their limit, which pins the limit itself. Blocks
    // and control texts each have their own.
    const Case cases[] = {
            {"empty", {}},
            {"envelope only", good.left(EnvelopeSize)},
            {"short header", good.left(EnvelopeSize + HeaderSize - 1)},
            {"wrong magic", badMagic},
            {"unknown kind", badKind},
            {"byte 7 not zero", badZero},
            {"block too long",
             encodeFrame({5, FrameKind::Request, QByteArray(MaxBlockSize + 1, 0)})},
            {"control text too long",
             encodeFrame({5, FrameKind::ControlRequest, QByteArray(MaxControlText + 1, 'a')})},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(decodeFrame(c.bytes)) << c.what;
}

TEST(LinkFrame, StreamDecoderCutsFramesAndResynchronises)
{
    const QByteArray one = encodeFrame({1, FrameKind::Reply, block(0x0501, "RN700")});
    const QByteArray two = encodeFrame({2, FrameKind::Reply, block(0x0C01, {})});
    StreamDecoder decoder;
    QByteArray damaged = encodeFrame({3, FrameKind::Reply, block(0x0201, "abc")});
    // Only a data byte changes, so the frame still has a believable length and falls to the check
    // alone.
    damaged[EnvelopeSize + HeaderSize] ^= 0x01;
    // Noise, a false magic with an impossible length, a damaged frame, then two frames split
    // across reads.
    const QByteArray stream
            = QByteArray("garbageVLM1\x01\0\x01\0\xFF\xFF\xFF\xFF", 19) + damaged + one + two;
    // Pieces of seven bytes are shorter than the envelope, so no single read holds even that much
    // of a frame. The last piece may be shorter still, and the minimum keeps the slice inside the
    // stream.
    for (qsizetype i = 0; i < stream.size(); i += 7)
        decoder.append(QByteArrayView(stream).sliced(i, std::min<qsizetype>(7, stream.size() - i)));
    // Each call gives out one frame. To reach this one the decoder must pass the noise, must not
    // wait for the 65535 bytes the false magic announces, and must drop the damaged frame.
    auto first = decoder.next();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->transaction, 1);
    EXPECT_EQ(first->block.mid(HeaderSize), QByteArray("RN700"));
    auto second = decoder.next();
    ASSERT_TRUE(second);
    // Transaction 3 stood before both in the stream, yet only 1 and 2 come out, in the order they
    // were sent.
    EXPECT_EQ(second->transaction, 2);
    // With the input used up there is no further frame.
    EXPECT_FALSE(decoder.next());
    EXPECT_TRUE(decoder.takeRefused().contains(FrameProblem::BadCheck))
            << "the damaged frame is refused, never delivered";
}
