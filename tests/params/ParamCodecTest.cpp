#include "params/FileHandling_ParamCodec.h"
#include "params/ParamNumbers.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>

using namespace FileHandling;

namespace {

struct EncodeCase
{
    double value;
    int decimals;
    const char *text; // nullptr: the value cannot be held
};

TEST(ParamCodec, EncodesSignDecimalsAndMagnitude)
{
    const EncodeCase cases[] = {
            {12.345, 3, "60003039"},
            {-12.345, 3, "70003039"},
            {100, 0, "00000064"},
            {0, 3, "60000000"},
            {-0.0001, 3, "70000000"}, // rounds to 0 and keeps its sign
            {0.0125, 3, "6000000C"},  // halves go to the even neighbour
            {0.0135, 3, "6000000E"},
            {1.5, 0, "00000002"},
            {2.5, 0, "00000002"},
            {12.5, 3, "600030D4"},
            {-12.5, 3, "700030D4"},
            {0.5, 1, "20000005"},
            {-1.25, 2, "5000007D"},
            {5, 5, "A0000005"}, // 5 to 7 decimals are written but do
                                // not scale
            {-5, 7, "F0000005"},
            {268435455, 0, "0FFFFFFF"},
            {-268435455, 0, "1FFFFFFF"},
            {26843.5455, 4, "8FFFFFFF"},
    };
    for (const EncodeCase &c : cases) {
        const auto text = EncodeParamValue(c.value, c.decimals);
        ASSERT_TRUE(text.has_value()) << c.value << " / " << c.decimals;
        EXPECT_EQ(text->toStdString(), c.text) << c.value << " / " << c.decimals;
    }
}

// Magnitudes the seven digits cannot hold are refused, never cut to seven digits or zeroed.
TEST(ParamCodec, RefusesValuesItCannotHold)
{
    const EncodeCase cases[] = {
            {268435456, 0, nullptr},
            {30000, 4, nullptr},        // 300000000 would lose its leading digit
            {2147483647.3, 0, nullptr}, // would have become "00000000"
            {-300000, 4, nullptr},
            {1, 8, nullptr},
            {1, -1, nullptr},
            {std::numeric_limits<double>::quiet_NaN(), 0, nullptr},
            {std::numeric_limits<double>::infinity(), 2, nullptr},
    };
    for (const EncodeCase &c : cases)
        EXPECT_FALSE(EncodeParamValue(c.value, c.decimals).has_value())
                << c.value << " / " << c.decimals;
}

TEST(ParamCodec, WritesFourBytesMostSignificantFirst)
{
    std::array<quint8, 10> image;
    image.fill(0xEE);
    EXPECT_TRUE(EncodeParamBytes(image, 2, 12.345, 1000, 3));
    EXPECT_EQ(image,
              (std::array<quint8, 10>{0xEE, 0xEE, 0x60, 0x00, 0x30, 0x39, 0xEE, 0xEE, 0xEE, 0xEE}));

    // Plain 32-bit values: multiplier 1, no decimals.
    EXPECT_TRUE(EncodeParamBytes(image, 0, -1, 1, 0));
    EXPECT_TRUE(EncodeParamBytes(image, 4, 1, 1, 0));
    EXPECT_EQ(image,
              (std::array<quint8, 10>{0x10, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0xEE, 0xEE}));

    // The scale comes from the multiplier alone; decimals only set the format digit.
    EXPECT_TRUE(EncodeParamBytes(image, 0, -0.0001, 1000, 3));
    EXPECT_EQ(image[0], 0x70);
    EXPECT_EQ(image[3], 0x00);
    EXPECT_TRUE(EncodeParamBytes(image, 0, 0.0125, 1000, 3));
    EXPECT_EQ(image[3], 0x0C);
}

TEST(ParamCodec, ByteEncoderRefusesWithoutTouchingTheImage)
{
    std::array<quint8, 10> image;
    image.fill(0xEE);
    const auto untouched = image;
    EXPECT_FALSE(EncodeParamBytes(image, 0, 300000000, 1, 0));
    EXPECT_FALSE(EncodeParamBytes(image, 0, -30000, 10000, 4));
    EXPECT_FALSE(EncodeParamBytes(image, 0, 1, 1, 9));
    EXPECT_EQ(image, untouched);

    // Positions outside the image are not written; the others are, and the call says so.
    EXPECT_FALSE(EncodeParamBytes(image, 8, 12.345, 1000, 3));
    EXPECT_EQ(image[8], 0x60);
    EXPECT_EQ(image[9], 0x00);
    EXPECT_FALSE(EncodeParamBytes(image, -2, 12.345, 1000, 3));
    EXPECT_EQ(image[0], 0x30);
    EXPECT_EQ(image[1], 0x39);
}

TEST(ParamCodec, DecodesEveryFormatDigit)
{
    const std::pair<const char *, double> cases[] = {
            {"70003039", -12.345},
            {"00000064", 100},
            {"A0000005", 5},
            {"B0000005", -5},
            {"600030D4", 12.5},
            {"700030d4", -12.5},
            {"2000000F", 1.5},
            {"8FFFFFFF", 26843.5455},
            {"C0000005", 5},
            {"60000000", 0},
            {"70000000", 0},
            {"G0000064", 100},
            {"6", 0},
            {"", 0},
            {"6000303G", 0},
            {"60 03039", 0},
            {"700000000", 0},
            {"1FFFFFFF", -268435455},
    };
    for (const auto &[text, expected] : cases) {
        const double decoded = DecodeParamValue(QString::fromLatin1(text));
        EXPECT_EQ(decoded, expected) << text;
        EXPECT_FALSE(std::signbit(decoded) && decoded == 0) << text << " decodes to -0";
    }
}

// What a value becomes after it was written with its decimals and read back: rounded half to
// even at the last decimal, or refused once its magnitude needs more than seven hex digits
// (268435455).
TEST(ParamCodec, RoundTripGivesTheValueRoundedToItsDecimals)
{
    struct Case
    {
        double value;
        int decimals;
        std::optional<double> readBack; // nullopt: refused
    };
    const Case cases[] = {
            {0, 0, 0},
            {1, 4, 1},
            {-1, 2, -1},
            {0.5, 0, 0}, // half to even
            {1.5, 0, 2}, // half to even
            {0.25, 1, 0.2},
            {12.3456789, 3, 12.346},
            {-12.3456789, 4, -12.3457},
            {-0.04999, 1, 0}, // a negative value that rounds to zero reads back as plain 0
            {1234567.25, 2, 1234567.25},
            {1234567.25, 3, std::nullopt},
            {26843.5455, 4, 26843.5455}, // the largest magnitude with four decimals
            {26843.5456, 4, std::nullopt},
            {-26843.5455, 4, -26843.5455},
            {268435455, 0, 268435455},
            {268435456, 0, std::nullopt},
            {-268435456, 0, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " / " << c.decimals);
        const auto text = EncodeParamValue(c.value, c.decimals);
        ASSERT_EQ(text.has_value(), c.readBack.has_value());
        if (c.readBack) {
            EXPECT_DOUBLE_EQ(DecodeParamValue(*text), *c.readBack);
        }
    }
}

} // namespace

// The digit-by-digit hexadecimal text against the library's formatting of the same word.
TEST(ParamCodec, UpperHexIsTheLastDigitsOfTheZeroPaddedWord)
{
    const quint32 words[] = {0, 1, 0xA, 0xFF, 0x1234, 0xABCDE, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
    for (const quint32 word : words) {
        const QString full = QStringLiteral("%1").arg(word, 8, 16, QLatin1Char('0')).toUpper();
        for (int width = 1; width <= 8; ++width) {
            SCOPED_TRACE(testing::Message() << word << " / " << width);
            EXPECT_EQ(ParamNumbers::UpperHex(word, width), full.right(width));
            EXPECT_EQ(ParamNumbers::HexField(double(qint32(word)), width), full.right(width));
        }
    }
    EXPECT_EQ(ParamNumbers::HexField(0x12345, 12), QStringLiteral("000000012345"));
}
