// The texts of FAL words, the code a click looks up, and the decoding of FAL replies.
#include "online/FalWords.h"

#include "platform/StringTable.h"

#include <gtest/gtest.h>
#include <vector>

using namespace online;

TEST(FalWords, LabelTextPerSeries)
{
    const struct
    {
        quint16 word;
        bool lq5;
        const char *text;
    } cases[] = {{0x0000, false, ""},
                 {0x0101, false, "FALNo. 0101"},
                 {0x00A5, false, "FALNo. 00A5"},
                 {0x9000, false, "FALNo. 9000"},
                 {0xFFFF, false, "FALNo. FFFF"},
                 {0, true, ""},
                 {101, true, "FALNo. 0101"},
                 {11, true, "FALNo. 0011"},
                 {40000, true, "FALNo. 40000"},
                 {65535, true, "FALNo. 65535"}};
    for (const auto &c : cases)
        EXPECT_EQ(FALNumberText(c.word, c.lq5), QString::fromLatin1(c.text))
                << c.word << (c.lq5 ? " LQ" : "");
}

TEST(FalWords, LookupCodeIsTheWholeNumberBehindThePrefix)
{
    // Five-digit decimal codes must not be cut to four characters.
    const struct
    {
        const char *label;
        const char *code;
    } cases[] = {{"FALNo. 00A5", "00A5"},
                 {"FALNo. 0101", "0101"},
                 {"FALNo. 40000", "40000"},
                 {"FALNo. 65535", "65535"},
                 {"", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(lookupCodeOf(QString::fromLatin1(c.label)), QString::fromLatin1(c.code))
                << c.label;
}

// Each language labels the number its own way, and a click still looks up the number alone.
TEST(FalWords, TheLabelSpeaksTheUsersLanguage)
{
    const struct
    {
        int offset;
        const char *text;
    } cases[] = {{0, "FALNo. 00A5"},
                 {2000, "N\u00B0 FAL 00A5"},
                 {4000, "FAL-Nr. 00A5"},
                 {6000, "N.\u00BA FAL 00A5"},
                 {8000, "N. FAL 00A5"}};
    for (const auto &c : cases) {
        velumo::setLanguageOffset(c.offset);
        const QString label = FALNumberText(0x00A5, false);
        EXPECT_EQ(label, QString::fromUtf8(c.text)) << c.offset;
        EXPECT_EQ(lookupCodeOf(label), QStringLiteral("00A5")) << c.offset;
        EXPECT_EQ(lookupCodeOf(FALNumberText(40000, true)), QStringLiteral("40000")) << c.offset;
    }
    velumo::setLanguageOffset(0);
}

TEST(FalWords, DecodesTheWordsAtTheirPlacesInEachSeries)
{
    // Outside the LQ series: word 0 unused, word 1 the unit, 2-5 the tasks, 6-9 the axes.
    std::vector<quint8> reply(20);
    for (int i = 0; i < 20; ++i)
        reply[i] = quint8(i);
    auto reading = decodeFalReply(reply.data(), int(reply.size()), false);
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->unit, 0x0203);
    EXPECT_EQ(reading->tasks[0], 0x0405);
    EXPECT_EQ(reading->tasks[3], 0x0A0B);
    EXPECT_EQ(reading->axes[0], 0x0C0D);
    EXPECT_EQ(reading->axes[3], 0x1213);

    // LQ: six bytes of echo, then the unit, the tasks and the axes.
    std::vector<quint8> lq(24);
    for (int i = 0; i < 24; ++i)
        lq[i] = quint8(i);
    reading = decodeFalReply(lq.data(), int(lq.size()), true);
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->unit, 0x0607);
    EXPECT_EQ(reading->tasks[0], 0x0809);
    EXPECT_EQ(reading->axes[3], 0x1617);
}

TEST(FalWords, AShortReplyIsNoReading)
{
    // A buffer that still holds an earlier command's bytes past the reply's end.
    std::vector<quint8> buffer(64, 0x55);
    for (int count : {0, 1, 19})
        EXPECT_FALSE(decodeFalReply(buffer.data(), count, false)) << count;
    for (int count : {6, 23})
        EXPECT_FALSE(decodeFalReply(buffer.data(), count, true)) << count;
    EXPECT_TRUE(decodeFalReply(buffer.data(), 20, false));
    EXPECT_TRUE(decodeFalReply(buffer.data(), 24, true));
}
