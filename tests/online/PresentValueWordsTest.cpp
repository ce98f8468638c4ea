// The present-value monitor's requests and decoding: the mask and byte count of each group in
// each series, the rows a reply fills (slots of missing axes skipped), replies too short for what
// is shown, and the first error of the error words in hex or decimal.
#include "online/PresentValueWords.h"

#include "ReplyWords.h"

#include <gtest/gtest.h>

#include <QByteArray>

using namespace online;
using velumo::testing::bytes;
using velumo::testing::word;

namespace {

TEST(PresentValueWords, EachGroupAsksForItsMaskInEachSeries)
{
    const struct
    {
        int group;
        const char *other;
        const char *lq5;
    } cases[] = {
            {0, "1F0000000000", "401F00000064"}, {1, "010000000000", "400100000014"},
            {2, "020000000000", "400200000014"}, {3, "040000000000", "400400000014"},
            {4, "080000000000", "400800000014"}, {5, "100000000000", "401000000014"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(presentValueRequest(c.group, false), QLatin1String(c.other)) << c.group;
        EXPECT_EQ(presentValueRequest(c.group, true), QLatin1String(c.lq5)) << c.group;
    }
}

TEST(PresentValueWords, AllGroupsFillEveryRowOfTheAxesTheUnitHas)
{
    // Five groups of four 5-byte slots; each slot's unit code is its slot number.
    QByteArray reply(100, '\0');
    for (int slot = 0; slot < 20; ++slot)
        reply[5 * slot] = char(slot);
    const auto two = decodePresentValues(bytes(reply), int(reply.size()), 0, 2, false);
    ASSERT_TRUE(two);
    ASSERT_EQ(two->size(), 10u);
    // X and Y of every group come from the first two slots of that group; Z and U are skipped.
    for (size_t n = 0; n < two->size(); ++n) {
        const ShownValue &v = (*two)[n];
        const int group = int(n) / 2 + 1;
        const int row = 4 * (group - 1) + int(n) % 2;
        EXPECT_EQ(v.row, row);
        EXPECT_EQ(v.group, group);
        EXPECT_EQ(v.unitCode, row);
        EXPECT_EQ(v.valueAt, 5 * row + 1);
    }
    const auto four = decodePresentValues(bytes(reply), int(reply.size()), 0, 4, false);
    ASSERT_TRUE(four);
    EXPECT_EQ(four->size(), 20u);
}

TEST(PresentValueWords, OneGroupFillsItsOwnRowsAfterTheEchoOnLqUnits)
{
    QByteArray reply(26, '\0');
    reply[6] = 3;
    reply[11] = 1;
    const auto shown = decodePresentValues(bytes(reply), int(reply.size()), 4, 2, true);
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->size(), 2u);
    EXPECT_EQ((*shown)[0].row, 12);
    EXPECT_EQ((*shown)[0].unitCode, 3);
    EXPECT_EQ((*shown)[0].valueAt, 7);
    EXPECT_EQ((*shown)[1].row, 13);
    EXPECT_EQ((*shown)[1].unitCode, 1);
    EXPECT_FALSE(groupHasDecimals(4));
    EXPECT_TRUE(groupHasDecimals(5));
}

TEST(PresentValueWords, AReplyShortOfAShownValueIsRefused)
{
    const struct
    {
        int group;
        int axes;
        bool lq5;
        int needed; // the fewest bytes that hold every value shown
    } cases[] = {
            {0, 4, false, 100}, {0, 2, false, 90}, {1, 2, false, 10},
            {5, 4, false, 20},  {0, 2, true, 96},  {3, 4, true, 26},
    };
    const QByteArray reply(120, '\0');
    for (const auto &c : cases) {
        SCOPED_TRACE(c.group);
        EXPECT_TRUE(decodePresentValues(bytes(reply), c.needed, c.group, c.axes, c.lq5));
        EXPECT_FALSE(decodePresentValues(bytes(reply), c.needed - 1, c.group, c.axes, c.lq5));
    }
    EXPECT_FALSE(decodePresentValues(nullptr, 0, 1, 2, false));
}

TEST(PresentValueWords, TheFirstErrorInHexOrDecimal)
{
    const struct
    {
        bool lq5;
        int word; // index of the word set (0 system, 1-4 tasks, 5-8 axes)
        quint16 value;
        const char *text;
    } cases[] = {
            {false, 0, 0x0012, "System Error 0012"},  {true, 0, 0x0012, "System Error 0018"},
            {false, 2, 0x00A5, "Task Error  00A5"},   {true, 4, 0x9C40, "Task Error  40000"},
            {false, 6, 0x1F40, "Y  Axis Error 1F40"}, {true, 8, 0x0007, "U  Axis Error 0007"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const int first = c.lq5 ? 6 : 2;
        QByteArray reply(c.lq5 ? MonitorErrorBytesLQ5 : MonitorErrorBytes, '\0');
        word(reply, first + 2 * c.word, c.value);
        const int count = int(reply.size());
        const auto text = c.lq5 ? decodeMonitorErrorsLQ5(bytes(reply), count)
                                : decodeMonitorErrors(bytes(reply), count);
        ASSERT_TRUE(text);
        EXPECT_EQ(*text, QLatin1String(c.text));
        EXPECT_FALSE(c.lq5 ? decodeMonitorErrorsLQ5(bytes(reply), count - 1)
                           : decodeMonitorErrors(bytes(reply), count - 1));
    }
    // A task word and an axis word: the task error only; no word set: no text.
    QByteArray reply(MonitorErrorBytes, '\0');
    EXPECT_EQ(decodeMonitorErrors(bytes(reply), MonitorErrorBytes), QString());
    word(reply, 12, 0x0001);
    word(reply, 10, 0x0002);
    EXPECT_EQ(decodeMonitorErrors(bytes(reply), MonitorErrorBytes),
              QStringLiteral("Task Error  0002"));
}

} // namespace
