// The simulator on a serial line: requests back to back on a pseudo-terminal, answered for the
// middleware's own serial transport and for a raw line that delivers them in pieces.
#include "SimFrames.h"

#include "platform/middleware/LinkTransport.h"
#include "sim/EndCodes.h"
#include "sim/SerialServer.h"
#include "sim/SimulatorControl.h"
#include "tests/support/SimulatorProcess.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

using namespace velumo::sim;
using velumo::LinkEndpoint;
using velumo::LinkTransport;
using velumo::link::Frame;
using velumo::link::FrameKind;
using velumo::sim::test::commandBlock;
using velumo::sim::test::hex;
using velumo::sim::test::ReplyView;

namespace {

Frame request(quint16 transaction, quint16 code, quint16 destination, const QByteArray &data = {})
{
    return Frame{transaction, FrameKind::Request, commandBlock(code, destination, data)};
}

// Units 0 RN700-MV481, 1 LQ5W-MV481 and 2 T310K-MV281 behind one serial line.
class SerialLine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const auto &[number, model] :
             {std::pair{0, "RN700-MV481"}, {1, "LQ5W-MV481"}, {2, "T310K-MV281"}})
            ASSERT_FALSE(simulator.addUnit(number, QString::fromLatin1(model)));
    }

    UnitSimulator simulator;
    SerialServer server{simulator};
};

// The middleware's serial transport on the pseudo-terminal the server made.
class SerialTransportLine : public SerialLine
{
protected:
    void SetUp() override
    {
        SerialLine::SetUp();
        ASSERT_TRUE(server.openPseudoTerminal()) << server.errorString().toStdString();
        LinkEndpoint endpoint;
        endpoint.kind = LinkEndpoint::Kind::Serial;
        endpoint.device = server.devicePath();
        transport = LinkTransport::open(endpoint);
        ASSERT_TRUE(transport) << "the client end " << server.devicePath().toStdString();
        QObject::connect(transport.get(), &LinkTransport::frameReceived,
                         [this](const Frame &frame) { received.append(frame); });
    }

    std::optional<Frame> next(int timeoutMs = 2000)
    {
        if (!QTest::qWaitFor([this] { return !received.isEmpty(); }, timeoutMs))
            return std::nullopt;
        return received.takeFirst();
    }

    std::unique_ptr<LinkTransport> transport;
    QList<Frame> received;
};

TEST_F(SerialTransportLine, RequestsAreAnsweredWithTheirTransactions)
{
    struct Case
    {
        quint16 transaction;
        quint16 code;
        quint16 destination;
        QByteArray data;
        quint16 endCode;
        int dataBytes;
    };
    const Case cases[] = {
            {1, 0x0501, 0, {}, endcode::Ok, 25}, // "RN700-MV481 MC UNIT v3.02"
            {2, 0x0201, 129, hex("000000000068"), endcode::Ok, 6 + 104}, // LQ unit area
            {3, 0x0201, 2, hex("C0000068006C"), endcode::Ok, 6 + 432},   // T310K axis pair
            {4, 0x0C01, 0, {}, endcode::Ok, 0},
            {32767, 0x0601, 1, {}, endcode::NoResponse, 0},            // LQ unit 1 is at 129
            {5, 0x0220, 16, hex("00124D430000000C"), endcode::Ok, 24}, // the PLC CPU
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(transport->send(
                velumo::link::encodeFrame(request(c.transaction, c.code, c.destination, c.data))));
        const auto reply = next();
        ASSERT_TRUE(reply) << "code " << std::hex << c.code;
        EXPECT_EQ(reply->kind, FrameKind::Reply);
        EXPECT_EQ(reply->transaction, c.transaction);
        const ReplyView view = ReplyView::of(reply->block);
        EXPECT_EQ(view.code, c.code);
        EXPECT_EQ(view.endCode, c.endCode);
        EXPECT_EQ(view.data.size(), c.dataBytes);
    }
    EXPECT_EQ(server.requestsServed(), 6);
}

TEST_F(SerialTransportLine, FaultsShapeTheRepliesOnTheLineToo)
{
    // The line carries requests and replies only; control texts go over UDP or in-process.
    ASSERT_EQ(runControl(simulator, QStringLiteral("fault drop code=0501 times=1")), u"OK");
    ASSERT_EQ(runControl(simulator, QStringLiteral("fault delay 300 code=0C03 times=1")), u"OK");
    transport->send(velumo::link::encodeFrame(request(12, 0x0501, 0)));
    EXPECT_FALSE(next(300)) << "dropped";
    QElapsedTimer timer;
    timer.start();
    // The late reply of 13 comes after the prompt one of 14.
    transport->send(velumo::link::encodeFrame(request(13, 0x0C03, 0)));
    transport->send(velumo::link::encodeFrame(request(14, 0x0501, 2)));
    const auto first = next();
    const auto second = next();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->transaction, 14);
    EXPECT_EQ(second->transaction, 13);
    EXPECT_GE(timer.elapsed(), 250);
}

// A line the test holds itself: the server serves a device path, the test writes raw bytes to
// the other side of the pair.
class RawLine : public SerialLine
{
protected:
    void SetUp() override
    {
        SerialLine::SetUp();
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(master, 0);
        ASSERT_EQ(::grantpt(master), 0);
        ASSERT_EQ(::unlockpt(master), 0);
        ASSERT_TRUE(server.openDevice(QString::fromLocal8Bit(::ptsname(master)), 115200))
                << server.errorString().toStdString();
    }

    void TearDown() override
    {
        if (master >= 0)
            ::close(master);
    }

    void write(const QByteArray &bytes)
    {
        ASSERT_EQ(::write(master, bytes.constData(), size_t(bytes.size())), bytes.size());
    }

    // Frames as they come back, cut out of the stream the way the middleware cuts them.
    std::optional<Frame> next(int timeoutMs = 2000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            char chunk[4096];
            const ssize_t count = ::read(master, chunk, sizeof chunk);
            if (count > 0)
                decoder.append(QByteArrayView(chunk, count));
            if (auto frame = decoder.next())
                return frame;
            QTest::qWait(5);
        }
        return std::nullopt;
    }

    int master = -1;
    velumo::link::StreamDecoder decoder;
};

TEST_F(RawLine, FramesArriveInPiecesAndAfterNoise)
{
    const QByteArray one = velumo::link::encodeFrame(request(21, 0x0501, 2));
    const QByteArray two = velumo::link::encodeFrame(request(22, 0x0201, 0, hex("C0000000001A")));
    const QByteArray three = velumo::link::encodeFrame(request(23, 0x0601, 129));
    // Noise before a frame, a frame in three pieces, two frames in one write.
    write("line noise");
    write(one.left(5));
    QTest::qWait(20);
    write(one.mid(5, 10));
    QTest::qWait(20);
    write(one.mid(15) + two + three);
    const quint16 expected[] = {21, 22, 23};
    for (quint16 transaction : expected) {
        const auto reply = next();
        ASSERT_TRUE(reply) << transaction;
        EXPECT_EQ(reply->transaction, transaction);
        EXPECT_EQ(ReplyView::of(reply->block).endCode, endcode::Ok);
    }
    EXPECT_EQ(server.requestsServed(), 3);
}

TEST(SerialOption, APathThatIsNoLineStopsTheProgram)
{
    velumo::test::SimulatorProcess simulator;
    EXPECT_FALSE(simulator.start(
            {"--unit", "0", "--model", "RN700-MV481", "--serial", "/nonexistent/line"}, 5000));
    velumo::test::SimulatorProcess pty;
    ASSERT_TRUE(pty.start({"--unit", "0", "--model", "RN700-MV481", "--serial", "pty"}))
            << pty.errorString().toStdString();
    EXPECT_EQ(pty.control(QStringLiteral("ping")), u"OK") << "UDP is served as well";
    ASSERT_TRUE(pty.serialPath().startsWith(u"/dev/")) << pty.serialPath().toStdString();
    // The middleware's transport reaches the program's line.
    LinkEndpoint endpoint;
    endpoint.kind = LinkEndpoint::Kind::Serial;
    endpoint.device = pty.serialPath();
    const auto transport = LinkTransport::open(endpoint);
    ASSERT_TRUE(transport);
    std::optional<Frame> reply;
    QObject::connect(transport.get(), &LinkTransport::frameReceived,
                     [&reply](const Frame &frame) { reply = frame; });
    transport->send(velumo::link::encodeFrame(request(77, 0x0501, 0)));
    ASSERT_TRUE(QTest::qWaitFor([&reply] { return reply.has_value(); }, 3000));
    EXPECT_EQ(reply->transaction, 77);
    EXPECT_TRUE(ReplyView::of(reply->block).data.startsWith("RN700-MV481"));
}

} // namespace
