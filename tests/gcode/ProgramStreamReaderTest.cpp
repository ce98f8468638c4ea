// The program stream as an upload collects it: titles, lines and the replies it refuses.
#include "gcode/ProgramStreamReader.h"

#include <gtest/gtest.h>

using velumo::ProgramStreamReader;
using Step = ProgramStreamReader::Step;

namespace {

// A reply of a unit other than LQ: two bytes, the length word, the block's bytes.
QByteArray reply(const QByteArray &bytes, bool last, int claimed = -1)
{
    // A caller can pass a claimed length that differs from the bytes present; the default of -1
    // stands for the true size.
    const int length = claimed < 0 ? int(bytes.size()) : claimed;
    // The top bit marks the last block, so 86 bytes in a last block become 0x8056, sent high byte
    // first as 80 56.
    const int word = length | (last ? 0x8000 : 0);
    return QByteArray(2, '\0') + char(word >> 8) + char(word & 0xFF) + bytes;
}

TEST(ProgramStreamReader, OneBlockGivesTitleAndLines)
{
    // The explicit size is needed because the text holds NULs: 13 bytes for the first line and 9
    // for the second, each with its terminator.
    const QByteArray lines("N000 P001 XY\0N001 G79\0", 22);
    const QByteArray stream = QByteArray("Cycle").leftJustified(64, '\0') + lines;
    ProgramStreamReader reader(false);
    EXPECT_EQ(reader.addReply(reply(stream, true)), Step::Done);
    EXPECT_EQ(reader.title(), QStringLiteral("Cycle"));
    EXPECT_EQ(reader.lines(),
              (QStringList{QStringLiteral("N000 P001 XY"), QStringLiteral("N001 G79")}));
}

TEST(ProgramStreamReader, TitlesEndAtTheirFirstNul)
{
    const struct
    {
        QByteArray area;
        QString title;
    } cases[] = {
            {QByteArray("AB\0garbage", 10).leftJustified(64, '\0'), QStringLiteral("AB")},
            {QByteArray(64, 'T'), QString(64, u'T')},
            {QByteArray(64, '\0'), QString()},
    };
    for (const auto &c : cases) {
        ProgramStreamReader reader(true);
        // An LQ reply has four bytes ahead of the length word, not two. 0x80 and 64 mean a last
        // block of 64 bytes, which is the title area alone, so no lines follow.
        const QByteArray lq = QByteArray(4, '\0') + char(0x80) + char(64) + c.area;
        ASSERT_EQ(reader.addReply(lq), Step::Done);
        EXPECT_EQ(reader.title(), c.title);
        EXPECT_TRUE(reader.lines().isEmpty());
    }
}

TEST(ProgramStreamReader, RepliesThatDoNotFitAreRefused)
{
    ProgramStreamReader longer(false);
    EXPECT_EQ(longer.addReply(reply("abc", true, 4)), Step::Refused) << "more than the reply";
    ProgramStreamReader oversized(false);
    // This length word is truthful, so the block is refused for its size alone; the 512 byte
    // blocks below are accepted.
    EXPECT_EQ(oversized.addReply(reply(QByteArray(600, 'x'), true)), Step::Refused);
    ProgramStreamReader tiny(true);
    EXPECT_EQ(tiny.addReply(QByteArray(5, '\0')), Step::Refused) << "no length word";
    EXPECT_TRUE(longer.received().isEmpty());

    ProgramStreamReader endless(false);
    int blocks = 0;
    // The loop ends only when the reader stops answering More, so MaxBlocks - 1 unfinished blocks
    // pass and the next one is turned down.
    while (endless.addReply(reply(QByteArray(512, 'x'), false)) == Step::More)
        ++blocks;
    EXPECT_EQ(blocks, ProgramStreamReader::MaxBlocks - 1) << "the blocks must end";
}

} // namespace
