// Every command as it goes out: code text, header words and data bytes, byte for byte; fields a
// wrapper leaves to its caller must keep what the caller placed.
#include "comms/CommandWrappers.h"

#include "CommsFixture.h"

#include <functional>

using namespace CorvaneInterface;

namespace {

// Fills the whole data area before each call, so a byte the wrapper does not write stays visible
// as 0xEE. No row expects 0xEE as a value of its own; where it appears, through P, the byte must
// be left alone.
constexpr quint8 Placed = 0xEE; // a data byte the caller placed before the call
// 0x4321 and, for the count, 0x0123 lie far above the lengths and counts in the table (at most 26
// and 12), so a row marked Keep fails as soon as the wrapper writes the word.
constexpr quint16 CallerLength = 0x4321;
constexpr quint16 CallerCount = 0x0123;
// Negative, so it cannot be mistaken for a real value: header words are unsigned 16-bit.
constexpr int Keep = -1; // a header word the wrapper must not touch

// One row of the table: a call and the state it must leave in the shared command buffer. The call
// is stored as a function because the table is built before a fixture runs; it must execute only
// after the test has put its own values in the buffer.
struct WrapperCase
{
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char *name;
    std::function<void()> encode;
    // Hexadecimal text. The test checks it as text and also parsed to base 16 against the code in
    // the header.
    const char *code;
    // Written out for each row because it does not always follow from the code: "0501" goes with
    // 501, but "2103" with 2102 and "0331" with 1.
    quint16 word6;
    // Where a row fixes both words, the length is the count plus 14, as in 22 and 8; Crv0501, with
    // 16 and 0, is the exception.
    int length; // Keep: the caller's
    int count;
    // May be shorter than the count: Crv0331 counts 2 bytes and Crv0308 counts 11, yet both expect
    // the data area as the caller left it.
    QByteArray data; // expected Data 0.. (bytes beyond keep Placed)
    // An empty string is not the same as nullptr: it demands that the wrapper clears the tag.
    const char *tag; // nullptr: left as it was
};

// Takes ints because values such as 0xC0 would be a narrowing error in a list of char where char
// is signed; the cast keeps the low eight bits.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// The untouched byte as a one-byte array, so that a row can join it with written bytes. Crv0330
// thus expects EE EE 12 34 EE EE EE EE.
const QByteArray P = QByteArray(1, char(Placed));

// The base fixture resets the communications layer before each row, so a row cannot pass on header
// words or data left by the one before it.
class CommandWrappers : public velumo::testing::CommsFixture,
                        public ::testing::WithParamInterface<WrapperCase>
{
};

// Gives every field a recognisable value, runs the row's call, then compares each field with
// either the row's value or the one placed before.
TEST_P(CommandWrappers, PlacesTheCommandByteForByte)
{
    const WrapperCase &c = GetParam();
    // The wrappers are not handed a buffer; they write into this shared module data, so the
    // reference shows their result after the call.
    ModuleData &d = data();
    for (int k = 0; k < CommandBufferRecord::DataSize; ++k)
        d.CommandBuffer.Data(k) = Placed;
    d.CommandBuffer.setLength(CallerLength);
    d.CommandBuffer.setCount(CallerCount);
    d.CommandBuffer.setDestination(7);
    // Neither empty nor one of the tags in the table, so a kept tag, a cleared tag and a newly set
    // tag can be told apart.
    d.CommandTag = QStringLiteral("before");

    c.encode();

    EXPECT_EQ(d.CommandCode, QString::fromLatin1(c.code));
    EXPECT_EQ(d.CommandBuffer.code(), QString::fromLatin1(c.code).toUInt(nullptr, 16));
    EXPECT_EQ(d.CommandBuffer.word6(), c.word6);
    EXPECT_EQ(d.CommandBuffer.length(), c.length == Keep ? CallerLength : quint16(c.length));
    EXPECT_EQ(d.CommandBuffer.count(), c.count == Keep ? CallerCount : quint16(c.count));
    EXPECT_EQ(d.CommandBuffer.destination(), 7) << "the destination is the caller's";
    // Reads four bytes past the expected data to catch a wrapper that writes too far. For Crv0202v
    // with "7000ABCDEF" that is nine bytes: the five written ones and four times EE. With an empty
    // text only the four EE remain.
    const QByteArray sent
            = d.CommandBuffer.head(CommandBufferRecord::HeaderSize + c.data.size() + 4)
                      .mid(CommandBufferRecord::HeaderSize);
    EXPECT_EQ(sent.toHex(' '), (c.data + QByteArray(4, char(Placed))).toHex(' '));
    EXPECT_EQ(d.CommandTag, c.tag ? QString::fromLatin1(c.tag) : QStringLiteral("before"));
}

// Several rows pin edge cases. Crv2102 caps its argument at 20, so 25 is sent as 20. Crv0220 adds
// the unit number, read as decimal, to the second byte: 0x10 becomes 0x15 for "5" and 0x1C for
// "12". Odd text is treated in two ways: Crv0202v drops the last digit, so "12345" gives 12 34,
// while Crv0201v sends it as a byte of its own, so "123" gives 12 03. Crv0201c must leave bytes 2
// and 3 to the caller although its count of 6 includes them.
INSTANTIATE_TEST_SUITE_P(
        EveryWrapper, CommandWrappers,
        ::testing::Values(
                WrapperCase{"Crv0501", [] { Encode::Crv0501(); }, "0501", 501, 16, 0, {}, nullptr},
                WrapperCase{"Crv2102", [] { Encode::Crv2102(3); }, "2102", 2102, 18, 4,
                            bytes({0, 3, 0, 20}), nullptr},
                WrapperCase{"Crv2102Above20", [] { Encode::Crv2102(25); }, "2102", 2102, 18, 4,
                            bytes({0, 20, 0, 20}), nullptr},
                WrapperCase{"Crv2103", [] { Encode::Crv2103(); }, "2103", 2102, 14, 0, {}, nullptr},
                WrapperCase{"Crv0220Unit0",
                            [] { Encode::Crv0220(QStringLiteral("00104D430000000C"), "0"); },
                            "0220", 220, 22, 8, bytes({0x00, 0x10, 0x4D, 0x43, 0, 0, 0, 0x0C}),
                            nullptr},
                WrapperCase{"Crv0220Unit5",
                            [] { Encode::Crv0220(QStringLiteral("00104D430000000C"), "5"); },
                            "0220", 220, 22, 8, bytes({0x00, 0x15, 0x4D, 0x43, 0, 0, 0, 0x0C}),
                            nullptr},
                WrapperCase{"Crv0220Unit12",
                            [] { Encode::Crv0220(QStringLiteral("00104D430000000C"), "12"); },
                            "0220", 220, 22, 8, bytes({0x00, 0x1C, 0x4D, 0x43, 0, 0, 0, 0x0C}),
                            nullptr},
                WrapperCase{"Crv0201", [] { Encode::Crv0201(QStringLiteral("C0000068006C")); },
                            "0201", 201, 20, 6, bytes({0xC0, 0x00, 0x00, 0x68, 0x00, 0x6C}),
                            nullptr},
                WrapperCase{"Crv0125", [] { Encode::Crv0125(QStringLiteral("8011000A0003")); },
                            "0125", 125, 20, 6, bytes({0x80, 0x11, 0x00, 0x0A, 0x00, 0x03}),
                            nullptr},
                WrapperCase{"Crv0101",
                            [] { Encode::Crv0101(QStringLiteral("82"), 0x12, 0x34,
                                                 QStringLiteral("000A")); },
                            "0101", 101, 20, 6, bytes({0x82, 0x12, 0x34, 0x00, 0x00, 0x0A}),
                            nullptr},
                WrapperCase{"Crv0201a",
                            [] { Encode::Crv0201a(QStringLiteral("A1"), 0x12, 0x34,
                                                  QStringLiteral("01F4")); },
                            "0201", 201, 20, 6, bytes({0xA1, 0x00, 0x12, 0x34, 0x01, 0xF4}),
                            nullptr},
                WrapperCase{"Crv0601", [] { Encode::Crv0601(); }, "0601", 601, 14, 0, {}, nullptr},
                WrapperCase{"Crv0330", [] { Encode::Crv0330(0x12, 0x34); }, "0330", 330, 22, 8,
                            P + P + bytes({0x12, 0x34}) + P + P + P + P, nullptr},
                WrapperCase{"Crv0331", [] { Encode::Crv0331(); }, "0331", 1, 16, 2, {}, nullptr},
                WrapperCase{"Crv0332", [] { Encode::Crv0332(0x1234); }, "0332", 1, 22, 8,
                            bytes({0, 0, 0x12, 0x34, 0, 0, 0, 0}), nullptr},
                WrapperCase{"Crv0333", [] { Encode::Crv0333(); }, "0333", 3, Keep, Keep, {},
                            nullptr},
                WrapperCase{"Crv0102", [] { Encode::Crv0102(QStringLiteral("800000100004")); },
                            "0102", 102, Keep, Keep, bytes({0x80, 0, 0, 0x10, 0, 0x04}), nullptr},
                WrapperCase{"Crv0202", [] { Encode::Crv0202(QStringLiteral("C0000218806C")); },
                            "0202", 202, Keep, Keep, bytes({0xC0, 0, 0x02, 0x18, 0x80, 0x6C}),
                            nullptr},
                WrapperCase{"Crv0202Raw", [] { Encode::Crv0202Raw(); }, "0202", 202, Keep, Keep,
                            {}, nullptr},
                WrapperCase{"Crv0202d",
                            [] { Encode::Crv0202d(QStringLiteral("0102030405060708090A0B0C")); },
                            "0202", 202, 26, 12,
                            bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), nullptr},
                WrapperCase{"Crv0202v", [] { Encode::Crv0202v(QStringLiteral("7000ABCDEF")); },
                            "0202", 202, 19, 5, bytes({0x70, 0x00, 0xAB, 0xCD, 0xEF}), nullptr},
                WrapperCase{"Crv0202vOddText", [] { Encode::Crv0202v(QStringLiteral("12345")); },
                            "0202", 202, 16, 2, bytes({0x12, 0x34}), nullptr},
                WrapperCase{"Crv0202vEmptySendsNoStaleByte", [] { Encode::Crv0202v({}); }, "0202",
                            202, 14, 0, {}, nullptr},
                WrapperCase{"Crv0201v", [] { Encode::Crv0201v(QStringLiteral("500100000012")); },
                            "0201", 201, 20, 6, bytes({0x50, 0x01, 0, 0, 0, 0x12}), nullptr},
                WrapperCase{"Crv0201vOddTextRoundsToEven",
                            [] { Encode::Crv0201v(QStringLiteral("123")); }, "0201", 201, 16, 2,
                            bytes({0x12, 0x03}), nullptr},
                WrapperCase{"Crv0201d", [] { Encode::Crv0201d(QStringLiteral("60000000")); },
                            "0201", 201, 18, 4, bytes({0x60, 0, 0, 0}), "0201d"},
                WrapperCase{"Crv0201c2LqDirectory",
                            [] { Encode::Crv0201c2(QStringLiteral("200100000006")); }, "0201",
                            201, 20, 6, bytes({0x20, 0x01, 0, 0, 0, 0x06}), "0201c2"},
                WrapperCase{"Crv0201c2Other", [] { Encode::Crv0201c2(QStringLiteral("3001")); },
                            "0201", 201, 16, 2, bytes({0x30, 0x01}), ""},
                WrapperCase{"Crv0201cLeavesBytes2And3",
                            [] { Encode::Crv0201c(QStringLiteral("300100000010")); }, "0201",
                            201, 20, 6, bytes({0x30, 0x01}) + P + P + bytes({0x00, 0x10}), ""},
                WrapperCase{"Crv0201Raw", [] { Encode::Crv0201Raw(); }, "0201", 201, Keep, Keep,
                            {}, nullptr},
                WrapperCase{"Crv0308", [] { Encode::Crv0308(); }, "0308", 308, 25, 11, {},
                            nullptr},
                WrapperCase{"Acquire0C01", [] { Encode::Crv0C01(); }, "0C01", 1, 14, 0, {},
                            nullptr},
                WrapperCase{"Release0C03", [] { Encode::Crv0C03(); }, "0C03", 3, 14, 0, {},
                            nullptr},
                WrapperCase{"Crv0520", [] { Encode::Crv0520(); }, "0520", 520, 15, 1,
                            bytes({0x05}), nullptr},
                WrapperCase{"CrvAbort", [] { Encode::CrvAbort(); }, "0202", 202, 22, 8,
                            bytes({0x70, 0, 0, 0, 0, 0x02, 0, 0x01}), "ABORT"}),
        [](const ::testing::TestParamInfo<WrapperCase> &info) { return info.param.name; });

// The parser is stricter than Qt's own base-16 conversion, which would accept "ff" and " 1". One
// or two characters are valid; empty text, three digits, lower case and blanks all give -1, which
// no byte can equal.
TEST(HexToByte, DigitsAndUpperCaseLettersOnly)
{
    const struct
    {
        const char *text;
        int value;
    } cases[] = {{"00", 0}, {"7F", 127}, {"FF", 255}, {"A", 10},  {"9", 9},   {"1C", 28},
                 {"", -1},  {"ff", -1},  {"G0", -1},  {" 1", -1}, {"123", -1}};
    for (const auto &c : cases)
        EXPECT_EQ(HexToByte(QString::fromLatin1(c.text)), c.value) << c.text;
}

} // namespace
