// The link envelope: what a peer sends must decode to the same frame, and nothing malformed
// gets through.
#include "platform/middleware/LinkFrame.h"

#include <gtest/gtest.h>

using namespace velumo::link;

namespace {

QByteArray block(quint16 code, QByteArray data)
{
    QByteArray bytes(HeaderSize, '\0');
    BlockHeader header;
    header.word0 = 0xFFFF;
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
    const QByteArray bytes = encodeFrame({0x1234, FrameKind::Reply, block(0x0501, {})});
    EXPECT_EQ(bytes.left(4), QByteArray("VLM1"));
    EXPECT_EQ(quint8(bytes[4]), 0x34); // little-endian
    EXPECT_EQ(quint8(bytes[5]), 0x12);
    EXPECT_EQ(bytes[6], 1);
    EXPECT_EQ(bytes[7], 0);
    EXPECT_EQ(quint8(bytes[8 + 8]), 0x01); // code 0501 low byte first
    EXPECT_EQ(quint8(bytes[8 + 9]), 0x05);
}

TEST(LinkFrame, RoundTripKeepsEveryField)
{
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
    EXPECT_EQ(header->length, 20);
    EXPECT_EQ(header->word3, 16);
    EXPECT_EQ(header->destination, 131);
    EXPECT_EQ(header->count, 6);
}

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
    // Noise, a false magic with an impossible length, then two frames split across reads.
    const QByteArray stream = QByteArray("garbageVLM1\x01\0\x01\0\xFF\xFF\xFF\xFF", 19) + one + two;
    for (qsizetype i = 0; i < stream.size(); i += 7)
        decoder.append(QByteArrayView(stream).sliced(i, std::min<qsizetype>(7, stream.size() - i)));
    auto first = decoder.next();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->transaction, 1);
    EXPECT_EQ(first->block.mid(HeaderSize), QByteArray("RN700"));
    auto second = decoder.next();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->transaction, 2);
    EXPECT_FALSE(decoder.next());
}
