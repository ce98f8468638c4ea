// Unit data words and monitored values: decoding, display texts and the byte helpers.
#include "comms/DataWords.h"

#include "CommsFixture.h"

#include <QLocale>
#include <cmath>

using namespace CorvaneInterface;

namespace {

// Puts four-byte words into the shared reply buffer and checks the number, the plain text and the
// padded display text read back from them, along with the helpers for decimal points, unit names,
// hex and bit masks. The fixture's writer and the decoders meet only through a buffer offset, 10
// unless told otherwise, so each case simply overwrites the last. The tests of display values and
// unit names call InitDisplayUnits first.
class DataWords : public velumo::testing::CommsFixture
{
protected:
    void word(std::initializer_list<int> bytes, int at = 10)
    {
        int k = at;
        for (int b : bytes)
            data().ReplyBuffer[k++] = quint8(b);
    }
};

TEST_F(DataWords, DecodesNumberAndText)
{
    // The first byte's top three bits give the number of decimal places and its 0x10 bit the sign;
    // the other 28 bits are the magnitude. So 0x60003039 has 3 places and magnitude 0x3039 =
    // 12345, which is 12.345, and 0x70 in front makes it negative.
    const struct
    {
        std::initializer_list<int> bytes;
        double number;
        const char *text;
    } cases[] = {
            {{0x60, 0x00, 0x30, 0x39}, 12.345, "12.345"},
            {{0x70, 0x00, 0x30, 0x39}, -12.345, "-12.345"},
            {{0xA0, 0x00, 0x00, 0x05}, 0.00005, "0.00005"},
            {{0x10, 0x00, 0x00, 0x00}, -0.0, "-0"},
            {{0x70, 0x00, 0x00, 0x00}, -0.0, "-0.000"},
            {{0x0F, 0xFF, 0xFF, 0xFF}, 268435455, "268435455"},
            {{0xE0, 0x00, 0x00, 0x7B}, 0.0000123, "0.0000123"},
            {{0xFF, 0xFF, 0xFF, 0xFF}, -26.8435455, "-26.8435455"},
            {{0x20, 0x00, 0x00, 0x0A}, 1.0, "1.0"},
    };
    for (const auto &c : cases) {
        word(c.bytes);
        // Checked with ASSERT because the next lines dereference the optional, which must not be
        // empty.
        ASSERT_TRUE(DecodeDataWord(10).has_value());
        EXPECT_DOUBLE_EQ(*DecodeDataWord(10), c.number) << c.text;
        EXPECT_EQ(*DecodeDataWordText(10), QString::fromLatin1(c.text));
    }
    // EXPECT_DOUBLE_EQ takes -0.0 and 0.0 as equal, so it needs signbit to show that the number
    // keeps its sign.
    word({0x10, 0, 0, 0});
    EXPECT_TRUE(std::signbit(*DecodeDataWord(10)));
}

TEST_F(DataWords, AWordBeyondTheReplyBufferIsAFailure)
{
    // A word takes four bytes: from 1997 it ends at index 2000 and is accepted, while from 1998 it
    // would reach 2001.
    EXPECT_FALSE(DecodeDataWord(1998).has_value());
    EXPECT_FALSE(DecodeDataWordText(-1).has_value());
    EXPECT_TRUE(DecodeDataWord(1997).has_value());
}

TEST(InsertDecimalPoint, Examples)
{
    EXPECT_EQ(InsertDecimalPoint(12345, 3), QStringLiteral("12.345"));
    // Too few digits are filled with zeros until one stands before the point: 5 with 3 places
    // becomes 0005, then 0.005.
    EXPECT_EQ(InsertDecimalPoint(5, 3), QStringLiteral("0.005"));
    EXPECT_EQ(InsertDecimalPoint(123, 3), QStringLiteral("0.123"));
    EXPECT_EQ(InsertDecimalPoint(100, 0), QStringLiteral("100"));
    EXPECT_EQ(InsertDecimalPoint(100, -2), QStringLiteral("100"));
    // Nothing before the point, the largest magnitude, and a value of more than 20 digits.
    EXPECT_EQ(InsertDecimalPoint(0, 2), QStringLiteral("0.00"));
    EXPECT_EQ(InsertDecimalPoint(268435455, 4), QStringLiteral("26843.5455"));
    EXPECT_EQ(InsertDecimalPoint(1e20, 1), QStringLiteral("10000000000000000000.0"));
}

TEST_F(DataWords, FormatsMonitoredValues)
{
    InitDisplayUnits();
    // Unscaled, 0xFFFFFFFF shows as -1 without lq5 but as sign and 28-bit magnitude with it.
    // Digits are filled to eight, and a ninth is still shown. A positive value has a space where
    // the minus would be.
    const struct
    {
        std::initializer_list<int> bytes;
        bool scaled;
        bool lq5;
        const char *text;
    } cases[] = {
            {{0x60, 0x00, 0x30, 0x39}, true, false, " 00012.345"},
            {{0x60, 0x00, 0x30, 0x39}, false, false, " 00012345"},
            {{0x70, 0x00, 0x30, 0x39}, true, false, "-00012.345"},
            {{0xFF, 0xFF, 0xFF, 0xFF}, false, false, "-00000001"},
            {{0xFF, 0xFF, 0xFF, 0xFF}, false, true, "-268435455"},
            {{0x10, 0x00, 0x00, 0x00}, true, false, "00000000"},
            {{0x00, 0x00, 0x00, 0x00}, true, false, " 00000000"},
            {{0x20, 0x00, 0x00, 0x07}, true, false, " 0000000.7"},
            // Five decimal places show as four, scaled by 0.0001.
            {{0xA0, 0x01, 0x86, 0xA0}, true, false, " 0010.0000"},
            {{0x0F, 0xFF, 0xFF, 0xFF}, false, false, " 268435455"},
    };
    for (const auto &c : cases) {
        word(c.bytes);
        EXPECT_EQ(FormatMonitorValue(10, 0, c.scaled, c.lq5), QString::fromLatin1(c.text))
                << c.text;
    }
}

TEST_F(DataWords, MonitoredValuesUseTheUsersDecimalSeparator)
{
    // A default-constructed QLocale copies the current default, kept here to put back at the end,
    // since the default is shared by the whole process. The German one must be set before the
    // units are initialised and the value is formatted.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    InitDisplayUnits();
    word({0x60, 0x00, 0x30, 0x39});
    EXPECT_EQ(FormatMonitorValue(10, 0, true, false), QStringLiteral(" 00012,345"));
    QLocale::setDefault(before);
}

TEST_F(DataWords, DisplayUnitNamesFollowTheLanguage)
{
    InitDisplayUnits();
    EXPECT_EQ(DisplayUnitName(3), QStringLiteral("pulse"));
    EXPECT_EQ(DisplayUnitName(0), QStringLiteral("mm"));
    EXPECT_EQ(DisplayUnitName(7), QStringLiteral("???"));
    EXPECT_EQ(DisplayUnitName(-1), QStringLiteral("???"));
}

TEST(ByteHelpers, HexAndBitClearing)
{
    EXPECT_EQ(BytesToHex4(0, 0), QStringLiteral("0000"));
    EXPECT_EQ(BytesToHex4(255, 1), QStringLiteral("FF01"));
    EXPECT_EQ(BytesToHex4(0x0A, 0x1F), QStringLiteral("0A1F"));
    // The second argument names the bits to clear, not those to keep.
    EXPECT_EQ(ClearBits16(0x1234, 0x00FF), 0x1200);
    EXPECT_EQ(ClearBits16(0x1234, 0x7F00), 0x0034);
    EXPECT_EQ(ClearBits16(0x9234, 0x7F00), 0x8034) << "bit 15 stays";
    EXPECT_EQ(ClearBits32(0x12345678u, 0x0000FFFFu), 0x12340000u);
}

} // namespace
