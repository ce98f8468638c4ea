// The position value code: the examples of the unit's memory layout, the texts that must never
// reach a unit, and the texts an upload gives back.
#include "positions/PositionValue.h"

#include <gtest/gtest.h>

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

TEST(PositionValue, TextsEncodeToTheUnitsCode)
{
    const struct
    {
        const char *text;
        const char *code;
    } cases[] = {
            {"-12.5", "3000007D"},  {"39999999", "026259FF"},  {"0.0001", "80000001"},
            {"", "00000000"},       {"   ", "00000000"},       {"-0", "10000000"},
            {"12.", "0000000C"},    {".5", "20000005"},        {" +5 ", "00000005"},
            {"-0.000", "70000000"}, {"3999.9999", "826259FF"},
    };
    for (const auto &c : cases) {
        const std::optional<QByteArray> code = PositionValue::encode(QString::fromLatin1(c.text));
        ASSERT_TRUE(code) << c.text;
        EXPECT_EQ(code->toHex(), hex(c.code).toHex()) << c.text;
    }
}

TEST(PositionValue, TextsThatWouldSpillIntoOtherBitsAreRefused)
{
    for (const char *text : {"999999999", "40000000", "1e5", "&H10", "1,000", "12.34567",
                             "123456789", "-", ".", "+-5", "1 2", "5-", "0x10", "12.3.4"}) {
        EXPECT_FALSE(PositionValue::encode(QString::fromLatin1(text))) << text;
        EXPECT_FALSE(PositionValue::isValueText(QString::fromLatin1(text))) << text;
    }
}

TEST(PositionValue, TextsAtTheLimitOrWithManyDigitsAfterThePointAreKept)
{
    // Up to eight digits in all; only the number they make is held to the limit.
    for (const char *text : {"39999999", "-39999999", "4000.0000", "9999.9999", "+0.0001"})
        EXPECT_TRUE(PositionValue::isValueText(QString::fromLatin1(text))) << text;
}

TEST(PositionValue, CodesDecodeToExactTexts)
{
    const struct
    {
        const char *code;
        const char *text;
    } cases[] = {
            {"60000005", "0.005"},       {"70000000", "-0.000"},     {"0000000C", "12"},
            {"3000007D", "-12.5"},       {"026259FF", "39999999"},   {"00000000", "0"},
            {"FFFFFFFF", "-26.8435455"}, {"EFFFFFFF", "26.8435455"},
    };
    for (const auto &c : cases) {
        const QByteArray code = hex(c.code);
        EXPECT_EQ(PositionValue::decodeText(reinterpret_cast<const unsigned char *>(code.data())),
                  QString::fromLatin1(c.text))
                << c.code;
    }
}

} // namespace
