// What the monitors read of a running unit, over loopback frames: task bits, program and block
// words, present values moving with the running block, FAL words, I/O signals, and the control
// commands that set them up.
#include "SimFrames.h"

#include "sim/EndCodes.h"
#include "sim/MonitorData.h"

#include <gtest/gtest.h>

using namespace velumo::sim;
using velumo::sim::test::hex;
using velumo::sim::test::LoopbackUnits;
using velumo::sim::test::ReplyView;
using velumo::sim::test::word;

namespace {

// One unit of every model: 0 RN700-MV481, 1 LQ5W-MV481, 2 T310K-MV281, 3 RN700-MV281,
// 4 LQ5W-MV281. The clock stands still until a test moves it.
class RunState : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(units.control(QStringLiteral("clock manual")), u"OK"); }

    static bool isLq(int unit) { return unit == 1 || unit == 4; }
    static quint16 destination(int unit) { return quint16(isLq(unit) ? unit + 128 : unit); }

    void control(const QString &command)
    {
        ASSERT_TRUE(units.control(command).startsWith(u"OK")) << command.toStdString();
    }

    // Area 82 of a unit other than LQ, 44 words, as the task monitor reads it.
    QByteArray area82(int unit)
    {
        const ReplyView status
                = units.ask(0x0220, 16, hex("00") + char(0x10 + unit) + hex("4D430000000C"));
        const QByteArray address = status.data.mid(22, 2);
        return units.ask(0x0101, 16, hex("82") + address + hex("00002C")).data;
    }

    QByteArray area80(int unit)
    {
        const ReplyView status
                = units.ask(0x0220, 16, hex("00") + char(0x10 + unit) + hex("4D430000000C"));
        return units.ask(0x0101, 16, hex("80") + status.data.mid(18, 2) + hex("00000E")).data;
    }

    // The present values of one group (1 to 5) as the unit sends them, without the echo.
    QByteArray group(int unit, int number)
    {
        const quint8 mask = quint8(1 << (number - 1));
        if (isLq(unit))
            return units
                    .ask(0x0201, destination(unit),
                         QByteArray(1, 0x40) + char(mask) + hex("00000014"))
                    .data.mid(6);
        return units.ask(0x0125, destination(unit), QByteArray(1, char(mask)) + hex("0000000000"))
                .data;
    }

    LoopbackUnits units{{{0, QStringLiteral("RN700-MV481")},
                         {1, QStringLiteral("LQ5W-MV481")},
                         {2, QStringLiteral("T310K-MV281")},
                         {3, QStringLiteral("RN700-MV281")},
                         {4, QStringLiteral("LQ5W-MV281")}}};
};

TEST_F(RunState, TaskBitsFollowAProgramFromStartToEnd)
{
    for (int unit = 0; unit < 5; ++unit) {
        SCOPED_TRACE(unit);
        control(QStringLiteral("program %1 12 3").arg(unit));
        EXPECT_EQ(units.ask(0x0601, destination(unit)).data[0], 0) << "nothing runs yet";
        control(QStringLiteral("run %1 12 block-ms=100").arg(unit));
        const QByteArray running = units.ask(0x0601, destination(unit)).data;
        // LQ: bit 0 some task, bit 4 task 1; others: byte 0 bit 0 task 1.
        EXPECT_EQ(quint8(running[0]), isLq(unit) ? 0x11 : 0x01);
        if (!isLq(unit)) {
            EXPECT_EQ(word(area80(unit), 4), 0x0010) << "memory run";
        }
        // Four lines (the header and three moves) of 100 ms each.
        control(QStringLiteral("advance 399"));
        EXPECT_NE(units.ask(0x0601, destination(unit)).data[0], 0);
        control(QStringLiteral("advance 1"));
        EXPECT_EQ(units.ask(0x0601, destination(unit)).data[0], 0) << "the program ended";
        if (!isLq(unit)) {
            EXPECT_EQ(word(area80(unit), 4), 0x0020) << "memory run complete";
        }
        control(QStringLiteral("stop %1").arg(unit));
    }
}

TEST_F(RunState, ProgramAndBlockWordsShowTheRunningBlock)
{
    struct Case
    {
        int unit;
        int program;
        int task;
        qint64 elapsedMs;
        quint16 programWord;
        quint16 blockWord;
    };
    // Units other than LQ: BCD words at data 34 + 10t and 36 + 10t of area 82; LQ: binary words
    // at data 4t + 2 and 4t + 4 of area 5002.
    const Case cases[] = {
            {0, 12, 1, 0, 0x0012, 0x0000},
            {0, 999, 2, 4500, 0x0999, 0x0045},
            {3, 255, 4, 1200, 0x0255, 0x0012},
            {2, 17, 2, 100, 0x0017, 0x0001},
            {1, 12, 1, 0, 12, 0},
            {1, 999, 3, 4500, 999, 45},
            {4, 255, 2, 1200, 255, 12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "unit " << c.unit << " program " << c.program);
        control(QStringLiteral("program %1 %2 60").arg(c.unit).arg(c.program));
        control(QStringLiteral("run %1 %2 task=%3 block-ms=100")
                        .arg(c.unit)
                        .arg(c.program)
                        .arg(c.task));
        control(QStringLiteral("advance %1").arg(c.elapsedMs));
        if (isLq(c.unit)) {
            const QByteArray data
                    = units.ask(0x0201, destination(c.unit), hex("500200000010")).data;
            ASSERT_EQ(data.size(), 6 + 16);
            EXPECT_EQ(word(data, 4 * c.task + 2), c.programWord);
            EXPECT_EQ(word(data, 4 * c.task + 4), c.blockWord);
        } else {
            const QByteArray data = area82(c.unit);
            ASSERT_EQ(data.size(), 88);
            EXPECT_EQ(word(data, 34 + 10 * c.task), c.programWord);
            EXPECT_EQ(word(data, 36 + 10 * c.task), c.blockWord);
        }
        control(QStringLiteral("stop %1").arg(c.unit));
    }
}

TEST_F(RunState, PresentValuesMoveToTheTargetOfTheRunningBlock)
{
    // Block 0 is the header line; block 1 moves X to 10 mm and Y to -5 mm in 1000 ms.
    for (int unit : {0, 1}) {
        SCOPED_TRACE(unit);
        control(QStringLiteral("program %1 5 lines N000 P005 XY | N001 G01 X10.000 Y-5.000 | "
                               "N002 G01 X12")
                        .arg(unit));
        control(QStringLiteral("origin %1 X 2.5").arg(unit));
        control(QStringLiteral("run %1 5 block-ms=1000").arg(unit));
        control(QStringLiteral("advance 1500"));
        struct Case
        {
            int group;
            int axis;
            const char *bytes; // unit code, then the value
        };
        const bool lq = isLq(unit);
        const Case cases[] = {
                {1, 0, "0060001388"}, // X 5.000 mm, three decimals
                {1, 1, "00700009C4"}, // Y -2.500 mm: the sign bit and the magnitude
                {2, 0, "00600009C4"}, // workpiece X: 5.000 less the 2.500 shift
                {3, 0, "0300001388"}, // X in pulses, no decimals
                // Y in pulses: LQ units keep sign and magnitude, the others two's complement.
                {3, 1, lq ? "03100009C4" : "031FFFF63C"},
                {4, 0, "0300000064"}, // X lags by 100 pulses at 10 mm/s
                {5, 0, "00600009C4"}, // the shift itself
                {1, 2, "0060000000"}, // Z does not move
        };
        for (const Case &c : cases) {
            const QByteArray values = group(unit, c.group);
            ASSERT_EQ(values.size(), 20);
            EXPECT_EQ(values.mid(5 * c.axis, 5).toHex().toUpper(), QByteArray(c.bytes))
                    << "group " << c.group << " axis " << c.axis;
        }
        control(QStringLiteral("advance 1500"));
        EXPECT_EQ(group(unit, 1).mid(0, 5).toHex().toUpper(), QByteArray("0060002EE0"))
                << "X reached 12 mm and stays when the program ends";
    }
}

TEST_F(RunState, AllGroupsAreReadInOneRequest)
{
    EXPECT_EQ(units.ask(0x0125, 0, hex("1F0000000000")).data.size(), 100);
    EXPECT_EQ(units.ask(0x0125, 0, hex("050000000000")).data.size(), 40);
    EXPECT_EQ(units.ask(0x0201, 129, hex("401F00000064")).data.size(), 6 + 100);
}

TEST_F(RunState, FalWordsReachBothAreaLayouts)
{
    control(QStringLiteral("fal 0 mc 0101"));
    control(QStringLiteral("fal 0 task 2 00A5"));
    control(QStringLiteral("fal 0 axis Y 1F40"));
    const QByteArray other = area82(0);
    EXPECT_EQ(word(other, 2), 0x0101);
    EXPECT_EQ(word(other, 6), 0x00A5) << "task 2 at bytes 6-7";
    EXPECT_EQ(word(other, 14), 0x1F40) << "axis Y at bytes 14-15";
    EXPECT_EQ(word(area80(0), 0), 0x0009) << "a unit FAL shows as a system error";
    EXPECT_EQ(quint8(units.ask(0x0601, 0).data[1]), 0x02) << "task 2 in alarm";

    control(QStringLiteral("fal 1 mc FFFF"));
    control(QStringLiteral("fal 1 axis 4 0065"));
    const QByteArray lq = units.ask(0x0201, 129, hex("500100000012")).data;
    EXPECT_EQ(word(lq, 6), 0xFFFF);
    EXPECT_EQ(word(lq, 22), 0x0065) << "axis U at bytes 22-23";

    // A waiting power cycle shows as the unit's own FAL while no other is set.
    control(QStringLiteral("fal 1 mc 0000"));
    control(QStringLiteral("power-cycle-required 1 on"));
    EXPECT_EQ(word(units.ask(0x0201, 129, hex("500100000012")).data, 6), 11);
}

TEST_F(RunState, IoSignalsReachTheirBits)
{
    for (int unit : {0, 1, 2}) {
        control(QStringLiteral("io %1 input 2 on").arg(unit));
        control(QStringLiteral("io %1 output 3 on").arg(unit));
        control(QStringLiteral("io %1 axis Y origin on").arg(unit));
        control(QStringLiteral("io %1 axis X sensor on").arg(unit));
    }
    // RN700: general I/O word at byte 2, axis words at 14, 18 ...; bits 8 to 15 the signals.
    QByteArray rn = area80(0);
    EXPECT_EQ(word(rn, 2), 0x0042);
    EXPECT_EQ(word(rn, 14), 0x8000) << "X sensor on";
    EXPECT_EQ(word(rn, 18), 0x0400) << "Y origin proximity";
    // T310: axis words at 12 and 16.
    QByteArray t3 = area80(2);
    EXPECT_EQ(word(t3, 12), 0x8000);
    EXPECT_EQ(word(t3, 16), 0x0400);
    // LQ 5003: axis bytes at data 6, 8 ...; general bytes at 7, 9 ...: bit 0 input, bit 1 output.
    QByteArray lq = units.ask(0x0201, 129, hex("500300000008")).data;
    ASSERT_EQ(lq.size(), 14);
    EXPECT_EQ(quint8(lq[6]), 0x80);
    EXPECT_EQ(quint8(lq[8]), 0x04);
    EXPECT_EQ(quint8(lq[9]), 0x01) << "input 2";
    EXPECT_EQ(quint8(lq[11]), 0x02) << "output 3";

    // The run command output is on while the axis moves.
    control(QStringLiteral("program 0 7 lines N000 P007 XY|N001 G01 X5"));
    control(QStringLiteral("run 0 7 block-ms=100"));
    control(QStringLiteral("advance 150"));
    EXPECT_EQ(word(area80(0), 14), 0xA000);
    control(QStringLiteral("io 0 axis X sensor off"));
    control(QStringLiteral("advance 100"));
    EXPECT_EQ(word(area80(0), 14), 0x0000);
}

TEST_F(RunState, AxesMoveOutsideProgramsWhenTold)
{
    control(QStringLiteral("move 3 Y -20 ms=2000"));
    control(QStringLiteral("move 1 U 4"));
    struct Case
    {
        int unit;
        int axis;
        qint64 atMs;           // since the moves began
        const char *reference; // group 1 slot: unit code and value
    };
    // Both moves begin together; Y takes 2 s to -20 mm, U 1 s to 4 mm.
    const Case cases[] = {
            {3, 1, 0, "0060000000"},    {1, 3, 250, "00600003E8"},  // U 1.000
            {3, 1, 500, "0070001388"},  {1, 3, 1000, "0060000FA0"}, // Y -5.000, U there
            {3, 1, 2000, "0070004E20"}, {3, 1, 9000, "0070004E20"}, // Y there, and stays
    };
    qint64 now = 0;
    for (const Case &c : cases) {
        control(QStringLiteral("advance %1").arg(c.atMs - now));
        now = c.atMs;
        EXPECT_EQ(group(c.unit, 1).mid(5 * c.axis, 5).toHex().toUpper(), QByteArray(c.reference))
                << "unit " << c.unit << " at " << c.atMs;
    }
    // An abort leaves a move going.
    control(QStringLiteral("move 1 X 10"));
    control(QStringLiteral("advance 300"));
    EXPECT_EQ(units.ask(0x0202, 129, hex("7000000000020001")).endCode, endcode::Ok);
    control(QStringLiteral("advance 1000"));
    EXPECT_EQ(group(1, 1).mid(0, 5).toHex().toUpper(), QByteArray("0060002710")) << "X 10.000";
    EXPECT_TRUE(units.control(QStringLiteral("move 3 Z 1")).startsWith(u"ERROR"))
            << "a two-axis unit has no Z";
}

TEST_F(RunState, AbortLeavesTheTasksOfAnLqUnitRunning)
{
    control(QStringLiteral("program 1 3 10"));
    control(QStringLiteral("run 1 3"));
    EXPECT_EQ(quint8(units.ask(0x0601, 129).data[0]), 0x11);
    EXPECT_EQ(units.ask(0x0202, 129, hex("7000000000020001")).endCode, endcode::Ok);
    EXPECT_EQ(quint8(units.ask(0x0601, 129).data[0]), 0x11);
}

TEST_F(RunState, ControlCommandsRefuseWhatTheyCannotDo)
{
    const char *refused[] = {
            "run 0 44",                   // no such program
            "run 0 12 task=5",            // no task 5
            "program 0 0",                // program numbers start at 1
            "program 0 12 9999",          // too many generated blocks
            "fal 0 task 5 0001",          // no task 5
            "fal 0 axis W 0001",          // no axis W
            "fal 0 mc 12345",             // five digits
            "io 0 input 5 on",            // general I/O 1 to 4
            "io 0 axis X brake on",       // no such signal
            "io 0 axis X origin maybe",   // on or off
            "stop 0 7",                   // no task 7
            "advance 10 20",              // one step at a time
            "trace-trigger 1",            // no trace waits
            "power-cycle-required 0 yes", // on or off
            "job-request 1 12345",        // four digits
            "clock sometimes",            // manual or real
            "origin 0 X far",             // a number of mm
            "run 9 1",                    // no unit 9
    };
    for (const char *command : refused)
        EXPECT_TRUE(units.control(QString::fromLatin1(command)).startsWith(u"ERROR")) << command;
    control(QStringLiteral("clock real"));
    EXPECT_TRUE(units.control(QStringLiteral("advance 10")).startsWith(u"ERROR"))
            << "a running clock is not moved by hand";
}

TEST(MonitorValues, EncodingFollowsTheExamplesOfTheDisplay)
{
    struct Case
    {
        qint64 value;
        int decimals;
        bool twosComplement;
        const char *bytes;
    };
    const Case cases[] = {
            {1234, 2, false, "400004D2"}, {-1234, 2, false, "500004D2"},
            {-2, 0, true, "1FFFFFFE"},    {-2, 0, false, "10000002"},
            {0, 3, false, "60000000"},    {0x7FFFFFFF, 0, false, "0FFFFFFF"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MonitorData::encodeValue(c.value, c.decimals, c.twosComplement).toHex().toUpper(),
                  QByteArray(c.bytes))
                << c.value;
    EXPECT_EQ(MonitorData::bcd(12), 0x0012);
    EXPECT_EQ(MonitorData::bcd(999), 0x0999);
    EXPECT_EQ(MonitorData::bcd(12345), 0x2345);
}

} // namespace
