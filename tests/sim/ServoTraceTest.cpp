// The servo trace of LQ units over loopback frames: the set-up write, the status word through
// waiting, recording and completion, and the upload of samples that follow the set-up.
#include "SimFrames.h"

#include "sim/EndCodes.h"
#include "sim/ServoTrace.h"

#include <gtest/gtest.h>

using namespace velumo::sim;
using velumo::sim::test::hex;
using velumo::sim::test::LoopbackUnits;
using velumo::sim::test::word;

namespace {

qint32 long32(const QByteArray &data, int index)
{
    return qint32(quint32(word(data, index)) << 16 | word(data, index + 2));
}

// LQ units 1 (four axes, at 129) and 4 (two axes, at 132) and RN700 unit 0, on a stopped clock.
class ServoTraceOverFrames : public ::testing::Test
{
protected:
    void SetUp() override { control(QStringLiteral("clock manual")); }

    void control(const QString &command)
    {
        ASSERT_TRUE(units.control(command).startsWith(u"OK")) << command.toStdString();
    }

    // The set-up write as the trace object sends it: area 6000, address 0, count 8006.
    quint16 setUp(quint16 destination, const char *modeTriggerWord)
    {
        return units.ask(0x0202, destination, hex("600000008006") + hex(modeTriggerWord)).endCode;
    }

    quint16 status(quint16 destination)
    {
        const auto reply = units.ask(0x0201, destination, hex("600000000002"));
        EXPECT_EQ(reply.endCode, endcode::Ok);
        return reply.data.size() >= 8 ? word(reply.data, 6) : 0xFFFF;
    }

    // The 16000 trace bytes in the 32 reads of the upload (31 of 512 bytes, one of 128).
    QByteArray upload(quint16 destination)
    {
        QByteArray bytes;
        for (int k = 1; k <= 32; ++k) {
            QByteArray header = hex("6000");
            const int address = 6 + 512 * (k - 1);
            header += char(address >> 8);
            header += char(address & 0xFF);
            header += k == 32 ? hex("0080") : hex("0200");
            const auto reply = units.ask(0x0201, destination, header);
            EXPECT_EQ(reply.endCode, endcode::Ok) << "block " << k;
            bytes += reply.data.mid(6);
        }
        return bytes;
    }

    LoopbackUnits units{{{0, QStringLiteral("RN700-MV481")},
                         {1, QStringLiteral("LQ5W-MV481")},
                         {4, QStringLiteral("LQ5W-MV281")}}};
};

TEST_F(ServoTraceOverFrames, StatusWordRunsThroughTheTrace)
{
    struct Case
    {
        const char *setUp; // mode, trigger, sampling word
        const char *start; // what makes an Axis Run trace begin (empty: Immediate)
        qint64 triggerMs;  // how long after that the trigger comes
        quint16 during;    // status while recording
        qint64 durationMs; // 500 samples of word x 2 x 1.0375975 ms
    };
    const Case cases[] = {
            {"800000000001", "", 0, 0x8000, 1038},
            {"800000000032", "", 0, 0x8000, 51880},
            {"800100000002", "trace-trigger 1", 0, 0xA001, 2076},
            {"800100050001", "io 1 input 2 on", 0, 0xA001, 1038},
            // Y begins to move with the second block of the program, 5 s after its start.
            {"800100010001", "run 1 9 block-ms=5000", 5000, 0xA001, 1038},
    };
    control(QStringLiteral("program 1 9 lines N000 P009 XY|N001 G01 Y20"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setUp);
        ASSERT_EQ(setUp(129, c.setUp), endcode::Ok);
        if (*c.start) {
            EXPECT_EQ(status(129), 0x8001);
            control(QStringLiteral("advance 100000"));
            EXPECT_EQ(status(129), 0x8001) << "nothing happens without the trigger";
            control(QString::fromLatin1(c.start));
            control(QStringLiteral("advance %1").arg(c.triggerMs));
        }
        EXPECT_EQ(status(129), c.during);
        control(QStringLiteral("advance %1").arg(c.durationMs - 1));
        EXPECT_EQ(status(129), c.during);
        control(QStringLiteral("advance 1"));
        EXPECT_EQ(status(129), 0) << "complete";
        control(QStringLiteral("stop 1"));
        control(QStringLiteral("io 1 input 2 off"));
    }
}

TEST_F(ServoTraceOverFrames, UploadCarriesTheSamplesOfTheSetUp)
{
    EXPECT_EQ(upload(129), QByteArray(ServoTrace::DataSize, '\0')) << "no trace yet";
    ASSERT_EQ(setUp(129, "800000000005"), endcode::Ok);
    EXPECT_EQ(upload(129), QByteArray(ServoTrace::DataSize, '\0')) << "still recording";
    control(QStringLiteral("advance 6000"));
    ASSERT_EQ(status(129), 0);
    const QByteArray bytes = upload(129);
    ASSERT_EQ(bytes.size(), ServoTrace::DataSize);
    EXPECT_EQ(bytes, ServoTrace::samples(0x8000, 0, 5, 4));
    // X: the demand rises to its peak (200 pulses/ms over 10.376 ms) and falls back to rest;
    // the feedback follows it and the error sums the gap.
    EXPECT_EQ(word(bytes, 0), 0);
    EXPECT_EQ(word(bytes, 2 * 150), 2075);
    EXPECT_EQ(word(bytes, 2 * 499), 0);
    EXPECT_GT(word(bytes, 1000 + 2 * 150), 2000);
    EXPECT_GT(long32(bytes, 2000 + 4 * 499), 0);
    // Y, Z and U move at three quarters, half and a quarter of that.
    EXPECT_EQ(word(bytes, 4000 + 2 * 150), 1556);
    EXPECT_EQ(word(bytes, 12000 + 2 * 150), 519);
}

TEST_F(ServoTraceOverFrames, SamplesFollowModeTriggerAndAxes)
{
    struct Case
    {
        quint16 mode;
        quint16 trigger;
        int axes;
        QList<bool> moving; // X, Y, Z, U
    };
    const Case cases[] = {
            {0x8000, 0, 4, {true, true, true, true}},
            {0x8000, 0, 2, {true, true, false, false}},
            {0x8001, 2, 4, {false, false, true, false}}, // Z triggered the trace
            {0x8001, 6, 4, {true, true, true, true}},    // a general input did
    };
    for (const Case &c : cases) {
        const QByteArray bytes = ServoTrace::samples(c.mode, c.trigger, 3, c.axes);
        for (int axis = 0; axis < 4; ++axis)
            EXPECT_EQ(word(bytes, 4000 * axis + 2 * 150) != 0, c.moving[axis])
                    << "mode " << c.mode << " trigger " << c.trigger << " axis " << axis;
    }
}

TEST_F(ServoTraceOverFrames, SetUpsTheUnitCannotRecordAreRefused)
{
    struct Case
    {
        quint16 destination;
        QByteArray data;
        quint16 endCode;
    };
    const Case cases[] = {
            {129, hex("600000008006") + hex("900000000001"), endcode::ParameterConflict},
            {129, hex("600000008006") + hex("800100080001"), endcode::ParameterConflict},
            {129, hex("600000008006") + hex("800000000000"), endcode::ParameterConflict},
            {129, hex("600000008006") + hex("800000000033"), endcode::ParameterConflict},
            {129, hex("600000028004") + hex("00000001"), endcode::AddressRange},
            {0, hex("600000008006") + hex("800000000001"), endcode::NoSuchArea},
    };
    for (const Case &c : cases)
        EXPECT_EQ(units.ask(0x0202, c.destination, c.data).endCode, c.endCode)
                << c.data.toHex().constData();
    EXPECT_EQ(units.ask(0x0201, 129, hex("600000003E87")).endCode, endcode::AddressRange)
            << "one byte past the samples";
    EXPECT_EQ(units.ask(0x0201, 0, hex("600000000002")).endCode, endcode::NoSuchArea);
}

TEST_F(ServoTraceOverFrames, APowerCycleForgetsTheTrace)
{
    ASSERT_EQ(setUp(132, "800100000001"), endcode::Ok);
    EXPECT_EQ(status(132), 0x8001);
    control(QStringLiteral("power-cycle 4"));
    EXPECT_EQ(status(132), 0);
    EXPECT_TRUE(units.control(QStringLiteral("trace-trigger 4")).startsWith(u"ERROR"));
}

} // namespace
