// The reply callback: each end-code rule's outcome, message, log line and lamp, and the replies
// it must never take as the answer to the command in flight.
#include "CommsFixture.h"

using namespace CorvaneInterface;

namespace {

constexpr qint32 InFlight = 41;

// Builds a 2001-byte reply: a 16-byte head, then the payload, the rest zero. With a three-byte
// payload, offset 2 holds 17, offset 6 holds 13 and offset 14 holds 3. The payload may have at
// most 1985 bytes, since 16 + 1985 = 2001 and the copy below checks no bounds.
QByteArray replyBlock(quint16 echo, quint16 endCode, QByteArray payload = {})
{
    QByteArray block(2001, '\0');
    // Low byte first: an echo of 0x0201 is stored as 01 02 at offsets 8 and 9.
    auto put = [&block](int at, quint16 v) {
        block[at] = char(v & 0xFF);
        block[at + 1] = char(v >> 8);
    };
    // Both lengths run from their own field to the end of the payload, which starts at 16: 16 - 2
    // = 14 and 16 - 6 = 10.
    put(2, quint16(14 + payload.size()));
    put(6, quint16(10 + payload.size()));
    put(8, echo);
    put(12, endCode);
    put(14, quint16(payload.size()));
    std::copy(payload.begin(), payload.end(), block.begin() + 16);
    return block;
}

// Calls the callback directly, with no link or middleware between, so the effects can be checked
// as soon as it returns. The transaction number travels beside the block, not inside it.
qint16 deliver(const QByteArray &block, qint32 transaction = InFlight)
{
    return CorvaneCallBack(0, 0, reinterpret_cast<const quint8 *>(block.constData()), 0,
                           transaction);
}

// Data copies the payload and sets lamp 1. Silent also ends with lamp 1 but copies and shows
// nothing. Error logs a line, sets lamp 1 and then 0, and shows one box unless a script runs.
enum class Out { Data, Silent, Error };

struct RuleCase
{
    const char *name;
    const char *sent;
    // The same code can end differently with a tag: 0202 answered by 0x2105 is silent with PDEL
    // and an error without it.
    const char *tag;
    const char *model;
    bool script;
    // The command code repeated in the reply. A value other than the sent one is an error of its
    // own, except with end code 0x001B, which is reported as No Response first.
    quint16 echo;
    quint16 endCode;
    Out outcome;
    // Not always the reply's own code: an echo mismatch leaves "****" standing, and 0x1103 in
    // answer to 2102 is turned into "1104".
    const char *endCodeAfter;
    const char *message; // shown and logged (error), nullptr otherwise
    const char *logged;  // when the log differs from the message
};

class ReplyRules : public velumo::testing::CommsFixture,
                   public ::testing::WithParamInterface<RuleCase>
{
protected:
    // A command in flight, as the send routine leaves it just before the reply.
    void inFlight(const RuleCase &c)
    {
        ModuleData &d = data();
        d.CommandCode = QString::fromLatin1(c.sent);
        d.CommandTag = QString::fromLatin1(c.tag);
        // The 3 shows up again in the expected log line "0C01 Failed to Access Unit 3".
        d.CommandBuffer.setDestination(3);
        d.TransactionNumber = InFlight;
        d.ReplyDone = false;
        d.ownReplyArrived = false;
        // A marker no reply can produce, since end codes are four hex digits; if it is still there
        // afterwards, the callback stored no code.
        d.EndCode = QStringLiteral("****");
        d.ScriptMode = c.script;
        setModel(QString::fromLatin1(c.model));
        // 0xAA differs from the payload's first byte 0x01, so one look at ReplyBuffer[0] tells
        // whether data was copied.
        d.ReplyBuffer.fill(0xAA);
    }
};

TEST_P(ReplyRules, OutcomeMessageLogAndLamp)
{
    const RuleCase &c = GetParam();
    inFlight(c);
    // The answer has to be queued before the reply is delivered, because the box comes up inside
    // the callback. Script mode shows none, so nothing is queued for it.
    if (c.outcome == Out::Error && !c.script)
        prompts.answer(velumo::MsgAnswer::Ok);

    // The result is 0 for errors too; the outcome has to be read from the module data.
    EXPECT_EQ(deliver(replyBlock(c.echo, c.endCode, "\x01\x02\x03")), 0);

    const ModuleData &d = data();
    EXPECT_TRUE(d.ReplyDone);
    EXPECT_EQ(d.EndCode, QString::fromLatin1(c.endCodeAfter));
    // Compares two conditions, so it also covers the mismatch case R1EchoMismatch: the reply
    // carries end code 0x0000, yet word 6 must not be 0 because EndCode stays "****". Data taken
    // with 1104 or 2300 leaves word 6 non-zero as well.
    EXPECT_EQ(d.CommandBuffer.word6() == 0, d.EndCode == QLatin1String("0000"))
            << "word 6 tells success as the end code does";
    EXPECT_TRUE(d.CommandTag.isEmpty());
    EXPECT_EQ(d.ReplyBuffer[0], c.outcome == Out::Data ? 0x01 : 0xAA) << "data copied or not";
    EXPECT_EQ(d.ReplyText, c.outcome == Out::Data ? QByteArray("\x01\x02\x03") : QByteArray());
    // The recorded lamp calls in order: an error first sets 1 like any answer and then falls back
    // to 0.
    const std::vector<int> lamps
            = c.outcome == Out::Error ? std::vector<int>{1, 0} : std::vector<int>{1};
    EXPECT_EQ(shellFake.lamps, lamps);
    if (c.outcome != Out::Error) {
        EXPECT_TRUE(prompts.messages().isEmpty());
        return;
    }
    const QString message = QString::fromLatin1(c.message);
    if (!c.script) {
        ASSERT_EQ(prompts.asked().size(), 1u);
        EXPECT_EQ(prompts.asked()[0].message.text, message);
        EXPECT_EQ(prompts.asked()[0].message.icon, velumo::MsgIcon::Exclamation);
    }
    // Shown and logged texts differ in R4AccessRefused alone; the other error rows leave logged
    // null and use the message for both.
    const QString logged = QString::fromLatin1(c.logged ? c.logged : c.message);
    // Comparing the whole list also proves that the error was logged once.
    EXPECT_EQ(logTexts(), QStringList{QStringLiteral("CorvaneCallBack ") + logged});
}

// Neighbouring rows differ in as little as possible to show what a rule depends on. End code
// 0x3001 gives "Access Rights Acquire Fail " on LQ5W-MV481 but the general message on RN700-MV481,
// unless a script runs there. In the same way 0x1104 in answer to 0201 is data with the tag 0201c2
// on an LQ unit and an error without it on RN700-MV481. The row names become test names, so they
// must be unique and stick to letters and digits.
INSTANTIATE_TEST_SUITE_P(
        EveryRule, ReplyRules,
        ::testing::Values(
                RuleCase{"R1EchoMismatch", "0201", "", "RN700-MV481", false, 0x0202, 0x0000,
                         Out::Error, "****",
                         "Communications Error - QOMS Code Returned (0202) Does not Match QOMS "
                         "Code Sent (0201)",
                         nullptr},
                RuleCase{"R1EchoMismatchOfADirectoryRead", "0201", "0201c2", "LQ5W-MV481", false,
                         0x0202, 0x1104, Out::Error, "****",
                         "Communications Error - QOMS Code Returned (0202) Does not Match QOMS "
                         "Code Sent (0201)",
                         nullptr},
                RuleCase{"R1SkippedForNoResponse", "0501", "", "RN700-MV481", false, 0x0601, 0x001B,
                         Out::Error, "001B", "Communications Error - (QOMS Code0601) No Response",
                         nullptr},
                RuleCase{"R2Success", "0501", "", "RN700-MV481", false, 0x0501, 0x0000, Out::Data,
                         "0000", nullptr, nullptr},
                RuleCase{"R3OutOfMemory", "0333", "", "RN700-MV481", false, 0x0333, 0x3009,
                         Out::Error, "3009", "Download Incomplete, MC unit out of memory", nullptr},
                RuleCase{"R4AccessRefused", "0C01", "", "RN700-MV481", false, 0x0C01, 0x1234,
                         Out::Error, "1234", "Access Rights Acquire Fail ",
                         "0C01 Failed to Access Unit 3"},
                RuleCase{"R5BusyOnLq", "0101", "", "LQ5W-MV481", false, 0x0101, 0x3001, Out::Error,
                         "3001", "Access Rights Acquire Fail ", nullptr},
                RuleCase{"R5BusyInScriptShowsNoBox", "0101", "", "RN700-MV481", true, 0x0101,
                         0x3001, Out::Error, "3001", "Access Rights Acquire Fail ", nullptr},
                RuleCase{"R5NotOnOtherUnits", "0101", "", "RN700-MV481", false, 0x0101, 0x3001,
                         Out::Error, "3001", "Communications Error - (QOMS Code0101) 3001",
                         nullptr},
                RuleCase{"R6AnyCommand0202", "0501", "", "RN700-MV481", false, 0x0501, 0x0202,
                         Out::Error, "0202", "Access Rights Acquire Fail ", nullptr},
                RuleCase{"R7DeleteOfMissingProgram", "0202", "PDEL", "RN700-MV481", false, 0x0202,
                         0x2105, Out::Silent, "2105", nullptr, nullptr},
                RuleCase{"R7NeedsTheTag", "0202", "", "RN700-MV481", false, 0x0202, 0x2105,
                         Out::Error, "2105", "Communications Error - (QOMS Code0202) 2105",
                         nullptr},
                RuleCase{"R8LqDirectory1104IsData", "0201", "0201c2", "LQ5W-MV481", false, 0x0201,
                         0x1104, Out::Data, "1104", nullptr, nullptr},
                RuleCase{"R8Other", "0201", "0201c2", "LQ5W-MV481", false, 0x0201, 0x2300,
                         Out::Error, "2300",
                         "Communications Error - (QOMS Code0201) 2300 Operating environment "
                         "error, check MC",
                         nullptr},
                RuleCase{"R9Read2300IsData", "0201", "", "RN700-MV481", false, 0x0201, 0x2300,
                         Out::Data, "2300", nullptr, nullptr},
                RuleCase{"R9Read1104IsError", "0201", "", "RN700-MV481", false, 0x0201, 0x1104,
                         Out::Error, "1104", "Communications Error - (QOMS Code0201) 1104",
                         nullptr},
                RuleCase{"R10LqErrorLogClear", "2103", "", "LQ5W-MV281", false, 0x2103, 0x001B,
                         Out::Silent, "001B", nullptr, nullptr},
                RuleCase{"R10OnlyLq", "2103", "", "T310K-MV281", false, 0x2103, 0x001B, Out::Error,
                         "001B", "Communications Error - (QOMS Code2103) No Response", nullptr},
                RuleCase{"R11ProgramUploadEnd", "0330", "", "RN700-MV481", false, 0x0330, 0x3005,
                         Out::Silent, "3005", nullptr, nullptr},
                RuleCase{"R12ErrorLog1103Becomes1104", "2102", "", "RN700-MV481", false, 0x2102,
                         0x1103, Out::Data, "1104", nullptr, nullptr},
                RuleCase{"R12ErrorLog1104", "2102", "", "RN700-MV481", false, 0x2102, 0x1104,
                         Out::Data, "1104", nullptr, nullptr},
                RuleCase{"R12Other", "2102", "", "RN700-MV481", false, 0x2102, 0x0001, Out::Error,
                         "0001", "Communications Error - (QOMS Code2102) 0001", nullptr},
                RuleCase{"R13ParameterConflict", "0501", "", "RN700-MV481", false, 0x0501, 0x1100,
                         Out::Error, "1100",
                         "Communications Error - (QOMS Code0501) Parameter conflict, check "
                         "settings",
                         nullptr},
                RuleCase{"R13Code10xx", "0501", "", "RN700-MV481", false, 0x0501, 0x1005,
                         Out::Error, "1005",
                         "Communications Error - (QOMS Code0501) 1005 If persists, contact "
                         "software supplier",
                         nullptr},
                RuleCase{"R13HexDigitsUpperCase", "0501", "", "RN700-MV481", false, 0x0501, 0xABCD,
                         Out::Error, "ABCD", "Communications Error - (QOMS Code0501) ABCD",
                         nullptr}),
        [](const ::testing::TestParamInfo<RuleCase> &info) { return info.param.name; });

using ReplyCallback = velumo::testing::CommsFixture;

// Puts the reply side back to waiting and can be called again within one test. Unlike inFlight
// above, it leaves tag, model, destination and script mode as they are.
void commandInFlight(const char *code)
{
    ModuleData &d = data();
    d.CommandCode = QString::fromLatin1(code);
    d.TransactionNumber = InFlight;
    d.ReplyDone = false;
    d.ownReplyArrived = false;
    d.EndCode = QStringLiteral("****");
    d.ReplyBuffer.fill(0xAA);
}

TEST_F(ReplyCallback, AReplyOfAnotherTransactionIsLoggedAndNeverTaken)
{
    commandInFlight("0201");
    // Code and end code are right and only the number, 40 instead of 41, is wrong, so nothing else
    // can be the ground for refusal.
    deliver(replyBlock(0x0201, 0x0000, "\x55"), InFlight - 1);

    const ModuleData &d = data();
    EXPECT_FALSE(d.ReplyDone);
    EXPECT_EQ(d.EndCode, QStringLiteral("****"));
    EXPECT_EQ(d.ReplyBuffer[0], 0xAA);
    EXPECT_TRUE(shellFake.lamps.empty());
    // The arrival and its number are recorded even though the reply is refused; ReplyDone is the
    // field that tells whether the command was answered.
    EXPECT_TRUE(d.ReplyArrived);
    EXPECT_EQ(d.ReplyTransaction, InFlight - 1);
    EXPECT_EQ(logTexts(),
              QStringList{QStringLiteral("CorvaneCallBack reply of transaction 40 ignored "
                                         "(command 41)")});

    // The refused reply must leave the command waiting, so the right one is still taken
    // afterwards.
    deliver(replyBlock(0x0201, 0x0000, "\x66"));
    EXPECT_TRUE(d.ReplyDone);
    EXPECT_EQ(d.ReplyBuffer[0], 0x66);
}

TEST_F(ReplyCallback, ARepeatedReplyAfterTheAnswerChangesNothing)
{
    commandInFlight("0201");
    deliver(replyBlock(0x0201, 0x0000, "\x66"));
    data().ReplyBuffer[0] = 0x77; // the caller already works with the answer
    // Number and echo both fit, so the callback must go by the command being finished already.
    // Taken as an answer, this reply would set EndCode to "1234" and bring up a box.
    deliver(replyBlock(0x0201, 0x1234, "\x99"));
    EXPECT_EQ(data().EndCode, QStringLiteral("0000"));
    EXPECT_EQ(data().ReplyBuffer[0], 0x77);
    EXPECT_TRUE(prompts.messages().isEmpty());
}

TEST_F(ReplyCallback, ACountBeyondTheBlockCopiesAtMost1985Bytes)
{
    commandInFlight("0201");
    QByteArray block = replyBlock(0x0201, 0x0000, QByteArray(1985, '\x11'));
    // The count field now claims 65535 bytes, while the block has room for 2001 - 16 = 1985 after
    // its head.
    block[14] = char(0xFF);
    block[15] = char(0xFF);
    deliver(block);
    // The count kept in the command buffer is cut down too, so code reading it later stays within
    // the copied data.
    EXPECT_EQ(data().CommandBuffer.count(), 1985);
    EXPECT_EQ(data().ReplyText.size(), 1985);
    EXPECT_EQ(data().ReplyBuffer[1984], 0x11);
    // The first byte past the copied data still has its fill value.
    EXPECT_EQ(data().ReplyBuffer[1985], 0xAA);
}

TEST_F(ReplyCallback, HeldLampStaysOffLineOnAGoodReply)
{
    commandInFlight("0501");
    data().bHoldLampOff = true;
    deliver(replyBlock(0x0501, 0));
    // A good reply would otherwise set lamp 1; here the single call is 0.
    EXPECT_EQ(shellFake.lamps, std::vector<int>{0});
}

TEST_F(ReplyCallback, AMonitorShowsOneBoxPerOutage)
{
    ModuleData &d = data();
    d.bMonitorOpen = true;
    // Two answers for six polls, as two boxes are expected in all.
    prompts.answer(velumo::MsgAnswer::Ok).answer(velumo::MsgAnswer::Ok);
    // Poll 1 gets no response and shows a box, poll 2 is the same outage and shows none. The good
    // reply of poll 3 ends the outage, so poll 4 shows the second box. Poll 5 is good too, but
    // with errors held it does not end the outage, and poll 6 stays quiet.
    const struct
    {
        quint16 endCode;
        bool holdErrors;
        // A running total, not the boxes of this one poll.
        int boxesAfter;
    } polls[] = {{0x001B, false, 1}, {0x001B, false, 1}, {0x0000, false, 1},
                 {0x001B, false, 2}, {0x0000, true, 2},  {0x001B, false, 2}};
    int n = 0;
    for (const auto &poll : polls) {
        commandInFlight("0501");
        // Must follow commandInFlight, which sets the number back to 41; the polls use 42 to 47.
        d.TransactionNumber = InFlight + ++n;
        d.bHoldCommsErrors = poll.holdErrors;
        deliver(replyBlock(0x0501, poll.endCode), d.TransactionNumber);
        EXPECT_EQ(prompts.messages().size(), poll.boxesAfter) << "poll " << n;
    }
    EXPECT_TRUE(d.bNoResponse) << "the box said No Response";
}

} // namespace
