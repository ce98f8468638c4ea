// The I/O monitor's decoding of unit replies: which point each bit lights on each family of
// models, which points a model leaves unwritten, and replies too short to decode.
#include "online/IoStatusWords.h"

#include "ReplyWords.h"

#include <gtest/gtest.h>

#include <QByteArray>

using namespace online;
using velumo::testing::bytes;
using velumo::testing::word;

namespace {

// "1" on, "0" off, "-" unset, one character per point.
QString shown(const std::array<IoState, 4> &points)
{
    QString text;
    for (const IoState &point : points)
        text += point ? (*point ? u'1' : u'0') : u'-';
    return text;
}

TEST(IoStatusWords, FamilyOfTheModelName)
{
    EXPECT_EQ(ioFamilyOf(QStringLiteral("LQ5W-MV281")), IoFamily::LQ5);
    EXPECT_EQ(ioFamilyOf(QStringLiteral("lq5w-mv481")), IoFamily::LQ5);
    EXPECT_EQ(ioFamilyOf(QStringLiteral("T310K-MV281")), IoFamily::T310);
    EXPECT_EQ(ioFamilyOf(QStringLiteral("RN700-MV281")), IoFamily::RN700);
    EXPECT_EQ(ioFamilyOf(QStringLiteral("XLQ-T310")), IoFamily::T310);
}

TEST(IoStatusWords, AreaEightyLightsThePointsOfEachModel)
{
    QByteArray block(IoArea80Bytes, '\0');
    word(block, 2, 0x00A5); // inputs 1, 3; outputs 2, 4
    for (int t = 0; t < 4; ++t)
        word(block, 4 + 2 * t, t % 2 ? 0x0020 : 0x0010); // odd tasks run, even ones completed
    word(block, 12, 0x0400);                             // T310 axis X: origin proximity
    word(block, 14, 0x8100);                             // RN700 axis X: sensor ON, CCW limit
    word(block, 16, 0x2200); // T310 axis Y: run command, clockwise limit
    word(block, 18, 0x1800); // RN700 axis Y: alarm, emergency stop
    word(block, 22, 0x4000); // RN700 axis Z: alarm reset
    word(block, 26, 0x8000); // RN700 axis U: sensor ON (high byte above 127)
    const struct
    {
        const char *model;
        const char *inputs, *outputs, *taskRun, *taskDone;
        const char *origin, *cw, *ccw, *estop, *alarm, *run, *reset, *sensor;
    } cases[] = {
            {"RN700-MV481", "1010", "0101", "1010", "0101", "0000", "0000", "1000", "0100", "0100",
             "0000", "0010", "1001"},
            {"RN700-MV281", "1010", "0101", "10--", "01--", "00--", "00--", "10--", "01--", "01--",
             "00--", "00--", "10--"},
            {"T310K-MV281", "10--", "----", "10--", "01--", "10--", "01--", "00--", "00--", "00--",
             "01--", "00--", "00--"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.model);
        const auto states = decodeIoArea80(bytes(block), int(block.size()), QLatin1String(c.model));
        ASSERT_TRUE(states);
        EXPECT_EQ(shown(states->generalInputs), QLatin1String(c.inputs));
        EXPECT_EQ(shown(states->generalOutputs), QLatin1String(c.outputs));
        EXPECT_EQ(shown(states->tasks[0]), QLatin1String(c.taskRun));
        EXPECT_EQ(shown(states->tasks[1]), QLatin1String(c.taskDone));
        EXPECT_EQ(shown(states->axisInputs[0]), QLatin1String(c.origin));
        EXPECT_EQ(shown(states->axisInputs[1]), QLatin1String(c.cw));
        EXPECT_EQ(shown(states->axisInputs[2]), QLatin1String(c.ccw));
        EXPECT_EQ(shown(states->axisInputs[3]), QLatin1String(c.estop));
        EXPECT_EQ(shown(states->axisInputs[4]), QLatin1String(c.alarm));
        EXPECT_EQ(shown(states->axisOutputs[0]), QLatin1String(c.run));
        EXPECT_EQ(shown(states->axisOutputs[1]), QLatin1String(c.reset));
        EXPECT_EQ(shown(states->axisOutputs[2]), QLatin1String(c.sensor));
    }
}

TEST(IoStatusWords, LqAreaAndTaskStatusLightTheirPoints)
{
    // Echo, then per k: axis k's signal byte and general point k's byte.
    const QByteArray area = QByteArray::fromHex("500300000008"
                                                "8101" // X: sensor, CCW; input 1
                                                "1E02" // Y: alarm, e-stop, origin, CW; output 2
                                                "6003" // Z (absent on two axes): general 3 both
                                                "FF00");
    const auto two = decodeIoArea5003(bytes(area), int(area.size()), 2);
    ASSERT_TRUE(two);
    EXPECT_EQ(shown(two->generalInputs), QStringLiteral("1010"));
    EXPECT_EQ(shown(two->generalOutputs), QStringLiteral("0110"));
    EXPECT_EQ(shown(two->axisInputs[0]), QStringLiteral("01--"));
    EXPECT_EQ(shown(two->axisInputs[1]), QStringLiteral("01--"));
    EXPECT_EQ(shown(two->axisInputs[2]), QStringLiteral("10--"));
    EXPECT_EQ(shown(two->axisInputs[3]), QStringLiteral("01--"));
    EXPECT_EQ(shown(two->axisInputs[4]), QStringLiteral("01--"));
    EXPECT_EQ(shown(two->axisOutputs[2]), QStringLiteral("10--"));
    const auto four = decodeIoArea5003(bytes(area), int(area.size()), 4);
    ASSERT_TRUE(four);
    EXPECT_EQ(shown(four->axisOutputs[0]), QStringLiteral("0011"));
    EXPECT_EQ(shown(four->axisOutputs[1]), QStringLiteral("0011"));

    const QByteArray status = QByteArray::fromHex("A1");
    const auto tasks = decodeIoTasksLQ5(bytes(status), 1, 4);
    ASSERT_TRUE(tasks);
    EXPECT_EQ(shown(tasks->tasks[0]), QStringLiteral("0101"));
    EXPECT_EQ(shown(tasks->tasks[1]), QStringLiteral("1010"));
    EXPECT_EQ(shown(decodeIoTasksLQ5(bytes(status), 1, 2)->tasks[0]), QStringLiteral("01--"));
}

TEST(IoStatusWords, RepliesShorterThanTheirReadAreRefused)
{
    const QByteArray data(64, '\x7F');
    EXPECT_FALSE(decodeIoArea80(bytes(data), IoArea80Bytes - 1, QStringLiteral("RN700-MV481")));
    EXPECT_TRUE(decodeIoArea80(bytes(data), IoArea80Bytes, QStringLiteral("RN700-MV481")));
    EXPECT_FALSE(decodeIoArea5003(bytes(data), IoArea5003Bytes - 1, 4));
    EXPECT_TRUE(decodeIoArea5003(bytes(data), IoArea5003Bytes, 4));
    EXPECT_FALSE(decodeIoTasksLQ5(bytes(data), 0, 4));
    EXPECT_FALSE(decodeIoArea80(nullptr, 64, QStringLiteral("RN700-MV481")));
}

} // namespace
