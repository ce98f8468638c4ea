/*
 * Runs the text helpers over tables of inputs and expected results: cutting at control characters,
 * padding, ON/OFF words, turning hex digits or raw bytes into text, and measuring text in bytes of
 * a code page. The two decoding paths are tied together, as raw bytes must give the same text as
 * their hex form. Expected texts with control or Japanese characters are built from their codes,
 * so nothing depends on the encoding of the source.
 */
#include "core/TextHelpers.h"

#include <gtest/gtest.h>

using namespace Trnx;
using velumo::CodePage;

namespace {

// Takes UTF-16 codes with an explicit count, so a NUL can stand inside the text; a plain char
// pointer would end there.
QString chars(std::initializer_list<char16_t> codes)
{
    QString s;
    for (const char16_t c : codes)
        s += QChar(c);
    return s;
}

constexpr char16_t CR = 13;
constexpr char16_t NUL = 0;

} // namespace

// CutAtCR keeps the first CR and drops what follows it. CutAtNull cuts at the first NUL, but only
// if the last character is a NUL too: A B NUL C D NUL NUL becomes "AB", while A B NUL C D stays
// whole.
TEST(TextHelpers, CuttingAtCarriageReturnAndNul)
{
    struct Case
    {
        QString text;
        QString atCR;
        QString atNull;
    };
    const Case cases[] = {
            {chars({'A', 'B', CR, 'C', 'D'}), chars({'A', 'B', CR}),
             chars({'A', 'B', CR, 'C', 'D'})},
            {QStringLiteral("ABCD"), QStringLiteral("ABCD"), QStringLiteral("ABCD")},
            {chars({'A', 'B', NUL, 'C', 'D', NUL, NUL}), chars({'A', 'B', NUL, 'C', 'D', NUL, NUL}),
             QStringLiteral("AB")},
            {chars({'A', 'B', NUL, 'C', 'D'}), chars({'A', 'B', NUL, 'C', 'D'}),
             chars({'A', 'B', NUL, 'C', 'D'})}, // no NUL at the very end: unchanged
            {chars({NUL}), chars({NUL}), QString()},
            {chars({CR, CR}), chars({CR}), chars({CR, CR})},
            {QString(), QString(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toUtf8().toHex().toStdString());
        // CutAtCR edits its argument, so it gets a copy; CutAtNull below still needs the uncut
        // text.
        QString cut = c.text;
        CutAtCR(cut);
        EXPECT_EQ(cut, c.atCR);
        EXPECT_EQ(CutAtNull(c.text), c.atNull);
    }
}

// The same state means different words in the two numberings: 1 is ON when counting from 0 and OFF
// when counting from 1. States outside the pair give an empty text.
TEST(TextHelpers, OnOffWordsByState)
{
    struct Case
    {
        qint16 state;
        bool zeroBased;
        const char *expected;
    };
    const Case cases[] = {
            {0, true, "OFF"}, {1, true, "ON"},   {2, true, ""},    {-1, true, ""},
            {0, false, ""},   {1, false, "OFF"}, {2, false, "ON"}, {3, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " " << c.zeroBased);
        EXPECT_EQ(OnOffText(c.state, c.zeroBased), QString::fromLatin1(c.expected));
    }
}

// The result equals the last characters of pattern plus text, as many as the pattern has: "0000"
// and "1F" give "001F", and "12345" loses its first digit. An empty pattern therefore gives an
// empty text.
TEST(TextHelpers, PadLeftKeepsThePatternsWidth)
{
    struct Case
    {
        const char *text;
        const char *pattern;
        const char *expected;
    };
    const Case cases[] = {
            {"1F", "0000", "001F"}, {"12345", "0000", "2345"}, {"7", "00", "07"},
            {"123", "00", "23"},    {"", "00", "00"},          {"ABC", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PadLeft(QString::fromLatin1(c.text), QString::fromLatin1(c.pattern)),
                  QString::fromLatin1(c.expected));
    }
}

TEST(TextHelpers, HexPairsToText)
{
    struct Case
    {
        const char *hex;
        // Counts hex digits, not bytes: 6 digits make three single-byte characters.
        qint32 count;
        CodePage page;
        QString expected;
    };
    const Case cases[] = {
            {"414200", 6, CodePage::Windows1252, chars({'A', 'B', NUL})},
            {"41", 4, CodePage::Windows1252, chars({'A', NUL})}, // past the end reads 0
            {"414243", 4, CodePage::Windows1252, QStringLiteral("AB")},
            {"4G42", 4, CodePage::Windows1252, chars({4, 'B'})}, // digits up to the first other
            {"ZZ", 2, CodePage::Windows1252, chars({NUL})},
            {"80E9", 4, CodePage::Windows1252, chars({0x20AC, 0xE9})},
            {"8182A0", 6, CodePage::Windows1252, chars({0x81, 0x201A, 0xA0})},
            {"82A0", 4, CodePage::ShiftJis, chars({0x3042})}, // one double-byte character
            {"4182A043", 8, CodePage::ShiftJis, chars({'A', 0x3042, 'C'})},
            {"4182A0", 4, CodePage::ShiftJis, QStringLiteral("A")}, // lead in the last pair
            {"82A0", 3, CodePage::ShiftJis, chars({0x3042})},       // room is judged at the lead
            {"B1", 2, CodePage::ShiftJis, chars({0xFF71})},         // a single-byte katakana
            {"", 0, CodePage::Windows1252, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(HexToText(QString::fromLatin1(c.hex), c.count, c.page), c.expected);
    }
}

TEST(TextHelpers, BytesDecodeAsTheirHexPairsDo)
{
    struct Case
    {
        QByteArray bytes;
        CodePage page;
        QString expected;
    };
    // The first entry passes its length because the literal holds a NUL. The third writes C as
    // \x43, since a plain C after \xA0 would be read as one more hex digit of that escape.
    const Case cases[] = {
            {QByteArray("AB\0C", 4), CodePage::Windows1252, chars({'A', 'B', NUL, 'C'})},
            {"\x80\xE9\x81", CodePage::Windows1252, chars({0x20AC, 0xE9, 0x81})},
            {"A\x82\xA0\x43", CodePage::ShiftJis, chars({'A', 0x3042, 'C'})},
            {"A\x82", CodePage::ShiftJis, QStringLiteral("A")}, // a lead without its trail
            {"\xB1\\~", CodePage::ShiftJis, chars({0xFF71, '\\', '~'})},
            {"", CodePage::ShiftJis, QString()},
    };
    // One decoder for every case of a page: what it keeps of one line serves the next.
    Trnx::UnitTextDecoder western(CodePage::Windows1252);
    Trnx::UnitTextDecoder japanese(CodePage::ShiftJis);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        // Two digits stand for each byte, so the size of this text is the digit count HexToText
        // expects.
        const QString hex = QString::fromLatin1(c.bytes.toHex().toUpper());
        auto &decoder = c.page == CodePage::ShiftJis ? japanese : western;
        EXPECT_EQ(decoder.decode(c.bytes), HexToText(hex, qint32(hex.size()), c.page));
        // Decoding the same bytes again shows that nothing is carried over: if the unfinished lead
        // of "A\x82" were kept, it would swallow the A of the second call.
        EXPECT_EQ(decoder.decode(c.bytes), c.expected);
    }
}

// A kana takes two bytes in ShiftJis, so width 5 holds two of them (4 bytes) and the third is
// dropped whole. Under Windows1252 the same characters count one byte each. A width of zero or
// less gives an empty text.
TEST(TextHelpers, WidthsInBytesNeverSplitACharacter)
{
    const QString threeWide = chars({0x3042, 0x3044, 0x3046});
    struct Case
    {
        QString text;
        int width;
        CodePage page;
        qint16 byteWidth;
        QString truncated;
    };
    const Case cases[] = {
            {threeWide, 5, CodePage::ShiftJis, 6, chars({0x3042, 0x3044})},
            {threeWide, 6, CodePage::ShiftJis, 6, threeWide},
            {threeWide, 1, CodePage::ShiftJis, 6, QString()},
            {QStringLiteral("A") + threeWide, 4, CodePage::ShiftJis, 7, chars({'A', 0x3042})},
            {threeWide, 2, CodePage::Windows1252, 3, chars({0x3042, 0x3044})},
            {QStringLiteral("ABC"), 3, CodePage::Windows1252, 3, QStringLiteral("ABC")},
            {QStringLiteral("ABC"), 0, CodePage::Windows1252, 3, QString()},
            {QStringLiteral("ABC"), -1, CodePage::ShiftJis, 3, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " " + std::to_string(c.width));
        EXPECT_EQ(TextByteWidth(c.text, c.page), c.byteWidth);
        EXPECT_EQ(TruncateToBytes(c.text, c.width, c.page), c.truncated);
    }
    // The width is a qint16 and stops at its maximum: 40000 characters report 32767 rather than
    // wrapping to a negative number.
    EXPECT_EQ(TextByteWidth(QString(40000, u'x'), CodePage::Windows1252), 32767);
}

// The kind letter is matched in either case; "P" gives an empty text although the link is filled
// in.
TEST(TextHelpers, ScriptLinkAddress)
{
    const ScriptLinkAddress link{QStringLiteral("001"), QStringLiteral("002"),
                                 QStringLiteral("05")};
    const QString expected = QStringLiteral("Net: 001  Node: 002  Unit: 05");
    EXPECT_EQ(CommsAddressText(QStringLiteral("S"), link), expected);
    EXPECT_EQ(CommsAddressText(QStringLiteral("s"), link), expected);
    EXPECT_EQ(CommsAddressText(QStringLiteral("P"), link), QString());
}
