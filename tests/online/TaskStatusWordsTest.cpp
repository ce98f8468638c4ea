// The task monitor's decoding of unit replies and its listing panes: BCD program and block
// words, task states and default task, the error message of each series, the listing around a
// block and the program caption.
#include "online/TaskStatusWords.h"
#include "online/ProgramListings.h"

#include "ReplyWords.h"

#include <gtest/gtest.h>

#include <QByteArray>

using namespace online;
using velumo::testing::bytes;
using velumo::testing::word;

namespace {

// The digits are read from the highest of the given count and stop at the first that is not
// decimal: 0x12A4 gives 12, 0xA012 gives 0. With a count of 3 the top digit is ignored, so 0x1045
// gives 45, while 0x0F45 stops after its leading zero and gives 0.
TEST(TaskStatusWords, BcdWordsGiveTheirLeadingDecimalDigits)
{
    const struct
    {
        quint16 word;
        int digits;
        int number;
    } cases[] = {{0x0012, 4, 12}, {0x12A4, 4, 12}, {0x0999, 4, 999}, {0xA012, 4, 0},
                 {0x0045, 3, 45}, {0x1045, 3, 45}, {0x0F45, 3, 0},   {0xFFFF, 3, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(bcdLeadingNumber(c.word, c.digits), c.number) << std::hex << c.word;
}

TEST(TaskStatusWords, TaskStatesAndTheDefaultTask)
{
    // One byte per task, bit 0 for on and bit 1 for alarm: 03 is on with an alarm, 01 is on
    // without. The default comes out as task 2, the first that is on.
    const QByteArray other = QByteArray::fromHex("00030103");
    const auto states = decodeTaskStates(bytes(other), 4);
    ASSERT_TRUE(states);
    EXPECT_EQ(states->defaultTask, 2);
    EXPECT_EQ(states->on, (std::array<bool, 4>{false, true, true, true}));
    EXPECT_EQ(states->alarm, (std::array<bool, 4>{false, true, false, true}));
    // Three bytes cannot describe four tasks, so the reply is refused as a whole.
    EXPECT_FALSE(decodeTaskStates(bytes(other), 3));

    // This series has a single status byte. Bit 0 must be set or there is no default task, as 0x10
    // shows. Then the lowest set bit of 4, 5 and 6 picks task 1, 2 or 3, so 0x61, with bits 5 and
    // 6, gives 2. With none of them set the answer is 4, whatever bit 7 says.
    const struct
    {
        quint8 status;
        int defaultTask;
    } lq[] = {{0x00, 0}, {0x10, 0}, {0x11, 1}, {0x61, 2}, {0x41, 3}, {0x01, 4}, {0x81, 4}};
    for (const auto &c : lq) {
        const QByteArray data(1, char(c.status));
        EXPECT_EQ(decodeTaskStatesLQ5(bytes(data), 1)->defaultTask, c.defaultTask) << int(c.status);
    }
}

TEST(TaskStatusWords, ProgramAndBlockOfATask)
{
    // The program word of task n is at 34 + 10 * n with its block word after it, so task 2 is at
    // 54 and task 4 at 74. Both are BCD, the program with four digits and the block with three:
    // 0x12A4 gives 12 and 0x1045 gives 45.
    QByteArray area82(TaskArea82Bytes, '\0');
    word(area82, 54, 0x12A4); // task 2 program
    word(area82, 56, 0x1045); // task 2 block
    word(area82, 74, 0x0999); // task 4 program
    word(area82, 76, 0x0001);
    EXPECT_EQ(decodeTaskPosition(bytes(area82), TaskArea82Bytes, 2)->program, 12);
    EXPECT_EQ(decodeTaskPosition(bytes(area82), TaskArea82Bytes, 2)->block, 45);
    EXPECT_EQ(decodeTaskPosition(bytes(area82), TaskArea82Bytes, 4)->program, 999);
    // One byte too few is refused even though the words of task 4 are there; so is a task above 4.
    EXPECT_FALSE(decodeTaskPosition(bytes(area82), TaskArea82Bytes - 1, 4));
    EXPECT_FALSE(decodeTaskPosition(bytes(area82), TaskArea82Bytes, 5));

    // Here the words are plain binary, not BCD, so 0x8001 is program 32769.
    QByteArray area5002(TaskProgramBytesLQ5, '\0');
    word(area5002, 10, 0x8001); // task 2: words above 0x7FFF stay unsigned
    word(area5002, 12, 0xFFFF);
    const auto lq = decodeTaskPositionLQ5(bytes(area5002), TaskProgramBytesLQ5, 2);
    ASSERT_TRUE(lq);
    EXPECT_EQ(lq->program, 0x8001);
    EXPECT_EQ(lq->block, 0xFFFF);
    EXPECT_EQ(decodeTaskPositionLQ5(bytes(area5002), TaskProgramBytesLQ5, 1)->program, 0);
    EXPECT_FALSE(decodeTaskPositionLQ5(bytes(area5002), TaskProgramBytesLQ5 - 1, 1));
}

TEST(TaskStatusWords, ErrorMessageOfEachSeries)
{
    // The error words lie in a row from byte 2 in one series and from byte 6 in the other. The
    // first prints the code as four hex digits, the second in decimal with at least four: 0x0012
    // is 18 and prints 0018, 0x9C40 prints 40000.
    const struct
    {
        int word; // 0: system, 1-4 tasks, 5-8 axes
        quint16 code;
        const char *other;
        const char *lq;
    } cases[] = {
            {0, 0x0012, "System Error 0012", "System Error 0018"},
            {2, 0x00A5, "Task Error  00A5", "Task Error  0165"},
            {6, 0x1F40, "Y Axis Error 1F40", "Y Axis Error 8000"},
            {8, 0x9C40, "U Axis Error 9C40", "U Axis Error 40000"},
            {-1, 0, "", ""},
    };
    for (const auto &c : cases) {
        QByteArray other(TaskArea82Bytes, '\0');
        QByteArray lq(TaskErrorBytesLQ5, '\0');
        // The row with -1 leaves both replies at zero, for which the message is empty.
        if (c.word >= 0) {
            word(other, 2 + 2 * c.word, c.code);
            word(lq, 6 + 2 * c.word, c.code);
        }
        EXPECT_EQ(decodeErrorMessage(bytes(other), int(other.size())), QLatin1String(c.other));
        EXPECT_EQ(decodeErrorMessageLQ5(bytes(lq), int(lq.size())), QLatin1String(c.lq));
    }
    // Filled with ones, so it is refused for its length and not for having no error to report.
    const QByteArray shortReply(TaskErrorBytesLQ5 - 1, '\x01');
    EXPECT_FALSE(decodeErrorMessageLQ5(bytes(shortReply), int(shortReply.size())));
    // The leading 9 is the low digit of the first byte. After 0x09 the bytes 0x0B and 0x03 print
    // as B and 3 without leading zeros, but 0x05 after 0x19 keeps its zero.
    EXPECT_EQ(systemErrorCode(0x19, 0x05, 0x2A), QStringLiteral("9052A"));
    EXPECT_EQ(systemErrorCode(0x09, 0x0B, 0x03), QStringLiteral("9B3"));
    EXPECT_EQ(systemErrorCode(0x09, 0x1B, 0x00), QStringLiteral("91B0"));
}

TEST(ProgramListings, PanesAroundTheCurrentBlock)
{
    QStringList lines;
    for (int i = 1; i <= 40; ++i)
        lines << QStringLiteral("L%1").arg(i);
    // The block index counts from 0. Fifteen lines are shown on either side, here L5 to L19 and
    // L21 to L35; the lines after are joined without a final line end, hence 14 of them.
    const auto middle = listingAround(lines, 19); // line 20
    ASSERT_TRUE(middle);
    EXPECT_EQ(middle->current, QStringLiteral("L20"));
    EXPECT_EQ(middle->before->split(QStringLiteral("\r\n")).mid(0, 15).join(u','),
              QStringLiteral("L5,L6,L7,L8,L9,L10,L11,L12,L13,L14,L15,L16,L17,L18,L19"));
    EXPECT_EQ(middle->after->count(QStringLiteral("\r\n")), 14);
    EXPECT_TRUE(middle->after->startsWith(QLatin1String("L21\r\n")));

    const auto first = listingAround(lines, 0);
    ASSERT_TRUE(first && first->before);
    // Missing lines before the first block are filled with blanks, so the pane keeps its fifteen
    // lines.
    EXPECT_EQ(*first->before, QStringLiteral("\r\n").repeated(15));
    const auto last = listingAround(lines, 39);
    // The pane after the current block is not filled up.
    EXPECT_EQ(*last->after, QString());
    // Blocks before the first line or past the last: nothing, or an empty current line only.
    EXPECT_FALSE(listingAround(lines, -1));
    // The smallest int, written as a subtraction because its digits alone do not fit an int. This
    // and the largest one below would overflow if the window were worked out before the range is
    // checked.
    EXPECT_FALSE(listingAround(lines, -2147483647 - 1));
    const auto past = listingAround(lines, 799);
    ASSERT_TRUE(past);
    EXPECT_TRUE(past->current.isEmpty());
    // No pane at all, which differs from the blank lines given for block 0.
    EXPECT_FALSE(past->before);
    EXPECT_TRUE(listingAround(lines, 2147483647)->current.isEmpty());
}

// The caption is the program word of the first line, followed by the second line's text if that is
// a comment starting with an asterisk. The text begins after the first four characters, so the
// short comment *ab adds nothing.
TEST(ProgramListings, CaptionAndLines)
{
    EXPECT_EQ(listingCaption({"N000 P017 XY", "*   Pick and place"}),
              QStringLiteral("P017 -Pick and place"));
    EXPECT_EQ(listingCaption({"N000 P017 XY", "N001 G01"}), QStringLiteral("P017"));
    EXPECT_EQ(listingCaption({"N000 P017 XY", "*ab"}), QStringLiteral("P017"));
    EXPECT_EQ(listingCaption({}), QString());
    // More lines than a listing may hold, so the rest must be dropped.
    QStringList many;
    for (int i = 0; i < 900; ++i)
        many << QString::number(i);
    EXPECT_EQ(listingLines(many).size(), MaxListingLines);
}

} // namespace
