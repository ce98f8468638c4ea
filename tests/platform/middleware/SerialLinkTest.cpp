// PLC entries on a serial line: the middleware's frames over a real terminal device (one side
// of a pseudo-terminal pair), with a peer on the other side that answers as a unit would.
#include "platform/Wait.h"
#include "platform/middleware/Middleware.h"
#include "tests/support/PtyPeer.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <termios.h>

using namespace velumo;
using velumo::test::PtyPeer;

namespace {

const QByteArray kControllerText = "T310K-MV281 MC UNIT v3.02";

// The controller data read as the communications layer places it: length 16, no data.
QByteArray controllerDataRead()
{
    QByteArray block(18, '\0');
    link::BlockHeader{0xFFFF, 16, 0x01FD, 12, 0x0501, 0, 501, 0}.write(block);
    return block;
}

struct Delivered
{
    qint32 transaction = 0;
    QByteArray reply; // the 2001-byte block handed to the callback
};

class SerialLink : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(peer.isOpen()) << peer.errorString().toStdString();
        ASSERT_EQ(rlx.RLXInitialize(), 0);
        ASSERT_EQ(rlx.RLXOpenProject(0, 0, dir.filePath("p.rlx").toLocal8Bit(), 5, project), 0);
    }

    // Adds an entry on the peer's line with these settings and opens a connection to it.
    qint16 open(const QString &settings)
    {
        QByteArray name = padNul("Line", 33), key(7, '\0'), comment = padNul("PLC", 255);
        QByteArray device = padNul("[DEV]DEV:RN700;CPU:CPU01;[DRVR]PORT:"
                                           + (peer.terminalPath() + settings).toLocal8Bit() + ';',
                                   4096);
        if (rlx.RLXAddPLC(project, name, device, comment, key) < 0)
            return -100;
        return rlx.RLXOpenPLC(project, name, 5, connection);
    }
    qint16 send(qint32 transaction)
    {
        const QByteArray block = controllerDataRead();
        return rlx.RLXPLCCommand(
                connection, 420, reinterpret_cast<const quint8 *>(block.constData()),
                qint32(block.size()),
                [this](qint32, qint32, const quint8 *reply, qint32, qint32 t) {
                    delivered.push_back({t, QByteArray(reinterpret_cast<const char *>(reply),
                                                       link::ReplyBlockSize)});
                    return qint16(0);
                },
                transaction);
    }
    // Lets the line and the event loop run until `count` replies were delivered (or a while).
    void waitForReplies(size_t count, int ms = 3000)
    {
        Wait([&] { return delivered.size() >= count; }).run(std::chrono::milliseconds(ms));
    }
    void pause(int ms) { Wait().run(std::chrono::milliseconds(ms)); }

    PtyPeer peer;
    QTemporaryDir dir;
    Middleware rlx;
    qint32 project = 0;
    qint32 connection = -1;
    std::vector<Delivered> delivered;
};

TEST_F(SerialLink, ARequestCrossesTheLineAndItsReplyComesBack)
{
    peer.setAnswer([](const link::Frame &request) {
        return PtyPeer::replyFrame(request, 0x0000, kControllerText);
    });
    ASSERT_EQ(open(QStringLiteral(",9600,None,8,2")), 0);
    ASSERT_EQ(send(7), 1);
    waitForReplies(1);

    ASSERT_EQ(peer.received().size(), 1);
    EXPECT_EQ(peer.received()[0].transaction, 7);
    EXPECT_EQ(peer.received()[0].kind, link::FrameKind::Request);
    EXPECT_EQ(peer.received()[0].block, controllerDataRead()) << "the buffer as sent";
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].transaction, 7);
    EXPECT_EQ(link::readLe16(delivered[0].reply, 8), 0x0501) << "the echoed code";
    EXPECT_EQ(link::readLe16(delivered[0].reply, 14), kControllerText.size());
    EXPECT_EQ(delivered[0].reply.mid(16, kControllerText.size()), kControllerText);
}

// However the bytes of the line are cut or spoilt, every whole reply is delivered once, in order.
TEST_F(SerialLink, RepliesAreFoundInTheByteStream)
{
    ASSERT_EQ(open(QStringLiteral(",9600,None,8,2")), 0);
    ASSERT_EQ(send(7), 1);
    Wait([this] { return !peer.received().isEmpty(); }).run(std::chrono::seconds(3));
    ASSERT_EQ(peer.received().size(), 1);
    const link::Frame request = peer.received()[0];
    const QByteArray reply7 = PtyPeer::replyFrame(request, 0, kControllerText);
    const QByteArray reply8 = PtyPeer::replyFrame(request, 0, "second", 8);
    QByteArray impossible = reply7.left(12);
    link::writeLe16(impossible, 10, 0xFFFF); // a length word no block can have

    const struct
    {
        const char *name;
        QList<QByteArray> writes;
        std::vector<qint32> transactions;
    } cases[] = {
            {"cut in three", {reply7.left(5), reply7.mid(5, 20), reply7.mid(25)}, {7}},
            {"noise first", {QByteArray("\x00\xffVL", 4) + reply7}, {7}},
            {"impossible header first", {impossible + reply7}, {7}},
            {"two at once", {reply7 + reply8}, {7, 8}},
            {"half a frame then the next", {reply8.left(9), reply7}, {7}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        delivered.clear();
        for (const QByteArray &bytes : c.writes) {
            ASSERT_TRUE(peer.write(bytes));
            pause(30);
        }
        waitForReplies(c.transactions.size(), 1000);
        pause(50);
        std::vector<qint32> seen;
        for (const Delivered &d : delivered)
            seen.push_back(d.transaction);
        EXPECT_EQ(seen, c.transactions);
    }
}

// The line is set up as the entry says. A pseudo-terminal keeps the speed and the stop bits
// but always reports eight data bits without parity, so only those two are read back here.
TEST_F(SerialLink, TheLineTakesTheEntrysSpeedAndStopBits)
{
    const struct
    {
        const char *settings;
        speed_t speed;
        bool twoStops;
    } cases[] = {{",9600,None,8,2", B9600, true},
                 {",19200,Even,7,1", B19200, false},
                 {",4800,Odd,8,1", B4800, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.settings);
        rlx.RLXDeletePLC(project, padNul("Line", 33));
        ASSERT_EQ(open(QString::fromLatin1(c.settings)), 0);
        termios line{};
        ASSERT_EQ(tcgetattr(peer.terminalDescriptor(), &line), 0);
        EXPECT_EQ(cfgetospeed(&line), c.speed);
        EXPECT_EQ((line.c_cflag & CSTOPB) != 0, c.twoStops);
        EXPECT_EQ(rlx.RLXClosePLC(connection), 0);
    }
}

TEST_F(SerialLink, ALineThatIsNotThereCannotBeOpened)
{
    QByteArray name = padNul("Gone", 33), key(7, '\0'), comment = padNul("PLC", 255);
    QByteArray device = padNul("[DRVR]PORT:/dev/pts/999999,9600,None,8,2;", 4096);
    ASSERT_EQ(rlx.RLXAddPLC(project, name, device, comment, key), 0);
    EXPECT_LT(rlx.RLXOpenPLC(project, name, 5, connection), 0);
    EXPECT_LT(connection, 0);
}

} // namespace
