// The simulator over real datagrams: in-process through SimulatorServer, and as the program
// velumo-unitsim started by the test support helper.
#include "SimFrames.h"

#include "sim/EndCodes.h"
#include "sim/SimulatorControl.h"
#include "sim/SimulatorServer.h"
#include "tests/support/SimulatorProcess.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velumo::sim;
using velumo::link::Frame;
using velumo::link::FrameKind;
using velumo::sim::test::commandBlock;
using velumo::sim::test::hex;
using velumo::sim::test::LoopbackClient;
using velumo::sim::test::ReplyView;
using velumo::test::SimulatorProcess;

namespace {

// Builds an unencoded request frame: the transaction sits beside the block, while code,
// destination and data are packed into it. Tests pick a fresh transaction per request so that a
// reply can be matched to the request that caused it.
Frame request(quint16 transaction, quint16 code, quint16 destination, const QByteArray &data = {})
{
    return Frame{transaction, FrameKind::Request, commandBlock(code, destination, data)};
}

// Server and client live in the test's own process, so a test can send datagrams and also look
// into the simulator's state directly. LQ units are addressed at 128 plus their number, so unit 2
// here answers at destination 130, while RN700 unit 0 answers at 0.
class InProcessServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // addUnit yields a value that tests false on success, hence ASSERT_FALSE.
        ASSERT_FALSE(simulator.addUnit(0, QStringLiteral("RN700-MV481")));
        ASSERT_FALSE(simulator.addUnit(2, QStringLiteral("LQ5W-MV281")));
        // Port 0 leaves the choice of a free port to the system, so the client can only be made
        // after listen, from the port the server then reports.
        ASSERT_TRUE(server.listen(0)) << server.errorString().toStdString();
        client = std::make_unique<LoopbackClient>(server.port());
    }

    // A failing ASSERT in here returns from this helper only; the calling test is marked failed
    // but runs on.
    void fault(const char *rule)
    {
        ASSERT_EQ(runControl(simulator, QStringLiteral("fault ") + QString::fromLatin1(rule)),
                  QStringLiteral("OK"));
    }

    // The server is built from the simulator, so the simulator has to be declared first: members
    // are constructed in this order and destroyed in reverse.
    UnitSimulator simulator;
    SimulatorServer server{simulator};
    std::unique_ptr<LoopbackClient> client;
};

TEST_F(InProcessServer, ARequestIsAnsweredOnceWithItsTransaction)
{
    client->send(request(41, 0x0501, 130));
    const auto reply = client->receive();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->kind, FrameKind::Reply);
    EXPECT_EQ(reply->transaction, 41);
    const ReplyView view = ReplyView::of(reply->block);
    EXPECT_EQ(view.code, 0x0501);
    EXPECT_EQ(view.endCode, endcode::Ok);
    EXPECT_TRUE(view.data.startsWith("LQ5W-MV281"));
    // The short second wait has to run out empty; a duplicated reply would show up here.
    EXPECT_FALSE(client->receive(100)) << "exactly one reply";
}

TEST_F(InProcessServer, DatagramsThatAreNoRequestGetNoAnswer)
{
    const QByteArray good = velumo::link::encodeFrame(request(5, 0x0501, 0));
    QByteArray badMagic = good;
    badMagic[0] = 'X';
    // Same bytes as the good frame from offset 8 on, but sent as a Reply, so the kind is what
    // makes the server pass over it.
    const QByteArray replyFrame = velumo::link::encodeFrame({5, FrameKind::Reply, good.mid(8)});
    for (const QByteArray &datagram : {badMagic, good.left(12), replyFrame, QByteArray()})
        client->sendRaw(datagram);
    EXPECT_FALSE(client->receive(200));
    // The count shows that all four datagrams, the empty one included, reached the server, so the
    // silence before it is not mere loss. The good frame sent next proves that the server still
    // answers.
    EXPECT_EQ(server.datagramsIgnored(), 4);
    client->sendRaw(good);
    EXPECT_TRUE(client->receive());
}

TEST_F(InProcessServer, FaultsShapeTheRepliesThatLeave)
{
    // times=1 lets a rule act on one matching request and then expire: request 1 gets no reply,
    // the identical request 2 does. Each later rule names another command code, so the steps do
    // not disturb one another.
    fault("drop code=0201 times=1");
    client->send(request(1, 0x0201, 0, hex("C0000000001A")));
    EXPECT_FALSE(client->receive(300)) << "dropped";
    client->send(request(2, 0x0201, 0, hex("C0000000001A")));
    EXPECT_EQ(client->receive()->transaction, 2) << "the drop was spent";

    fault("duplicate code=0C01 times=1");
    client->send(request(3, 0x0C01, 0));
    EXPECT_EQ(client->receive()->transaction, 3);
    EXPECT_EQ(client->receive()->transaction, 3);

    // This rule makes the reply carry a transaction other than the one asked with: 4 goes out, 5
    // comes back.
    fault("transaction code=0C03 times=1");
    client->send(request(4, 0x0C03, 0));
    EXPECT_EQ(client->receive()->transaction, 5);

    fault("endcode 3001 dest=130 times=1");
    client->send(request(6, 0x0202, 130, hex("7000000000020001")));
    EXPECT_EQ(ReplyView::of(client->receive()->block).endCode, 0x3001);

    fault("delay 400 code=0501 times=1");
    // The timer starts before the request is sent, so it covers the whole delay. Nothing may
    // arrive in the first 150 ms, and the lower bound of 350 leaves 50 ms of slack below the 400
    // asked for.
    QElapsedTimer timer;
    timer.start();
    client->send(request(7, 0x0501, 0));
    EXPECT_FALSE(client->receive(150)) << "held back";
    const auto late = client->receive(2000);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->transaction, 7);
    EXPECT_GE(timer.elapsed(), 350);
}

TEST_F(InProcessServer, ControlFramesAreAnsweredWithTheirResult)
{
    // A control frame carries its command as plain text in the block instead of a command block,
    // and the answer comes back as text under the same transaction.
    client->send({9, FrameKind::ControlRequest, "status 0"});
    auto answer = client->receive();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->kind, FrameKind::ControlReply);
    EXPECT_EQ(answer->transaction, 9);
    EXPECT_TRUE(answer->block.startsWith("OK unit=0 model=RN700-MV481 access=none"))
            << answer->block.constData();
    client->send({10, FrameKind::ControlRequest, "fault explode"});
    EXPECT_TRUE(client->receive()->block.startsWith("ERROR"));
}

// A control frame's program lines are stored as they were given, blanks and all; only blanks
// next to a "|" separate lines, and runs of blanks between the words of a command still parse.
TEST_F(InProcessServer, ProgramLinesKeepTheirBlanks)
{
    // The last case uses the word "lines" as program text too, so only its first occurrence may
    // count as the keyword; it also has leading blanks and an upper-case command.
    const struct
    {
        const char *command;
        QList<QByteArray> lines;
    } cases[] = {
            {"program 0 5 lines N000 P005 XY|*   Pick and place|N001 G01 X10   Y2",
             {"N000 P005 XY", "*   Pick and place", "N001 G01 X10   Y2"}},
            {"program  0   6    lines   N000 P006 XY | *\tTab  kept |N001 G01 X5 ",
             {"N000 P006 XY", "*\tTab  kept", "N001 G01 X5"}},
            {"  PROGRAM 0 7 lines lines|* lines  twice", {"lines", "* lines  twice"}},
    };
    quint16 transaction = 20;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        client->send({transaction++, FrameKind::ControlRequest, c.command});
        const auto answer = client->receive();
        ASSERT_TRUE(answer);
        ASSERT_TRUE(answer->block.startsWith("OK task=1")) << answer->block.constData();
        // simplified() folds the runs of blanks, so the third word is the program number in each
        // case, for example 7 from "  PROGRAM 0 7 lines".
        const QByteArray number = QByteArray(c.command).simplified().split(' ').value(2);
        const QByteArray image = simulator.unit(0)->ram().programs.at(number.toUShort()).image;
        // The program text begins 64 bytes into the image. Splitting "A\0B\0" gives A, B and an
        // empty tail; taking that tail off checks the final NUL and leaves just the lines to
        // compare.
        QList<QByteArray> lines = image.mid(64).split('\0');
        ASSERT_EQ(lines.takeLast(), QByteArray()) << "every line ends with a NUL";
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(ControlLanguage, AnswersOkOrSaysWhatIsWrong)
{
    UnitSimulator simulator;
    ASSERT_FALSE(simulator.addUnit(1, QStringLiteral("T310K-MV281")));
    struct Case
    {
        const char *command;
        bool ok;
    };
    // The rows run in order on one simulator that holds only unit 1, so state carries over:
    // program 5 is stored before it is run, and power-cycle 2 fails for want of a unit 2. An
    // error-log entry in plain hex takes exactly the ten bytes shown; two bytes or a non-hex digit
    // are refused.
    const Case cases[] = {
            {"ping", true},
            {"fault drop code=0201", true},
            {"clear", true},
            {"power-cycle", true},
            {"power-cycle 1", true},
            {"power-cycle 2", false},
            {"firmware 1 3.01", true},
            {"firmware 1", false},
            {"error-log 1 0102030405060708090A", true},
            {"error-log 1 0102", false},
            {"error-log 1 01020304050607080G0A", false},
            {"job-request 1 0105", true},
            {"job-request 1 10000", false},
            {"status 1", true},
            {"status x", false},
            {"", false},
            {"reboot", false},
            // Runs of blanks between the words do not change a command.
            {"  fault   drop  code=0201 times=1 ", true},
            {"error-log  1 0019   99-12-25  14:05:09", true},
            {"program  1   5", true},
            {"program 1 5 lines  N000 P005 XY", true},
            {"program 1 x lines N000 P005 XY", false},
            {"run  1  5   block-ms=100", true},
            {"stop   1", true},
            {"fal  1  mc  0101", true},
            {"io 1  input  2   on", true},
            {"clock   manual", true},
            {"advance  10", true},
            {"clock real", true},
    };
    for (const Case &c : cases) {
        const QString answer = runControl(simulator, QString::fromLatin1(c.command));
        EXPECT_EQ(answer.startsWith(QStringLiteral("OK")), c.ok)
                << c.command << " -> " << answer.toStdString();
    }
    // Two entries, one from each accepted error-log row, the plain hex one and the one with a
    // written date; refused rows must leave nothing behind. Likewise the refused "firmware 1" must
    // not disturb the version set just before it.
    EXPECT_EQ(simulator.unit(1)->errorLog().size(), 2);
    EXPECT_TRUE(simulator.unit(1)->controllerData().endsWith(" v3.01"));
}

TEST(ChildProcess, ServesUnitsAndTakesControlCommands)
{
    SimulatorProcess process;
    ASSERT_TRUE(process.start({"--unit", "0", "--model", "RN700-MV481", "--unit", "1", "--model",
                               "LQ5W-MV481", "--fault", "endcode 2300 code=0220"}))
            << process.errorString().toStdString();
    ASSERT_NE(process.port(), 0);
    LoopbackClient client(process.port());
    client.send(request(12, 0x0501, 129));
    auto reply = client.receive();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->transaction, 12);
    EXPECT_TRUE(ReplyView::of(reply->block).data.startsWith("LQ5W-MV481"));

    client.send(request(13, 0x0220, 16, hex("00104D430000000C")));
    EXPECT_EQ(ReplyView::of(client.receive()->block).endCode, 0x2300) << "fault from the line";

    // Without times= the rule stays in force until clear, so request 14 goes unanswered and 15 is
    // served again.
    EXPECT_EQ(process.control(QStringLiteral("fault drop code=0501")), QStringLiteral("OK"));
    client.send(request(14, 0x0501, 0));
    EXPECT_FALSE(client.receive(300));
    EXPECT_EQ(process.control(QStringLiteral("clear")), QStringLiteral("OK"));
    client.send(request(15, 0x0501, 0));
    EXPECT_TRUE(client.receive());
    process.stop();
    EXPECT_FALSE(process.running());
}

TEST(ChildProcess, FlashImagesOutliveTheProcess)
{
    QTemporaryDir state;
    const QStringList arguments = {"--unit", "3", "--model", "LQ5W-MV281", "--state", state.path()};
    // Padded to 104 bytes, which is the count 0068 in the header of the write and of the later
    // read.
    const QByteArray title = QByteArray("Kept").leftJustified(104, '\0');
    {
        // The inner scope destroys the first process helper before the second one starts on the
        // same state directory, so the title can reach the new process only through that
        // directory.
        SimulatorProcess process;
        ASSERT_TRUE(process.start(arguments)) << process.errorString().toStdString();
        LoopbackClient client(process.port());
        client.send(request(1, 0x0202, 131, hex("000000000068") + title));
        ASSERT_EQ(ReplyView::of(client.receive()->block).endCode, endcode::Ok);
        // Writes the two-byte value 1 to area 7000, address 0100, after the title is in place; its
        // reply is awaited before the process goes away.
        client.send(request(2, 0x0202, 131, hex("7000010000020001")));
        ASSERT_EQ(ReplyView::of(client.receive()->block).endCode, endcode::Ok);
    }
    SimulatorProcess again;
    ASSERT_TRUE(again.start(arguments)) << again.errorString().toStdString();
    LoopbackClient client(again.port());
    client.send(request(3, 0x0201, 131, hex("000000000068")));
    const auto reply = client.receive();
    ASSERT_TRUE(reply);
    // The reply data begins with the six header bytes of area, address and count, so the title
    // starts at offset 6 and is compared with its NUL padding.
    EXPECT_EQ(ReplyView::of(reply->block).data.mid(6), title);
}

TEST(ChildProcess, BadCommandLinesFailWithTheReason)
{
    struct Case
    {
        QStringList arguments;
        const char *reason;
    };
    // The numeric rows lie outside their limits: unit 16 is one past 15, and 70000 exceeds the
    // largest UDP port, 65535. The second row leaves out the model and expects the usage text.
    const Case cases[] = {
            {{"--unit", "0", "--model", "RN900"}, "unknown model"},
            {{"--unit", "0"}, "--unit N --model NAME"},
            {{"--unit", "16", "--model", "RN700-MV281"}, "0 to 15"},
            {{"--unit", "0", "--model", "RN700-MV281", "--fault", "explode"}, "unknown fault"},
            {{"--unit", "0", "--model", "RN700-MV281", "--port", "70000"}, "bad port"},
    };
    for (const Case &c : cases) {
        SimulatorProcess process;
        EXPECT_FALSE(process.start(c.arguments, 5000));
        // Only a fragment of the message is looked for, so wording around it may change while the
        // fragment itself must stay.
        EXPECT_TRUE(process.errorString().contains(QLatin1StringView(c.reason)))
                << process.errorString().toStdString();
    }
}

} // namespace
