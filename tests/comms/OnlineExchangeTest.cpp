// The command exchange against the unit simulator over loopback: real middleware, real link,
// real replies, and the simulator's faults for the time-out and stale-reply paths.
#include "comms/AccessRight.h"
#include "comms/CommandWrappers.h"
#include "comms/CommsErrorsLoggedOnly.h"
#include "comms/CommsNew.h"
#include "platform/StringTable.h"

#include "OnlineFixture.h"

#include <QRegularExpression>

using namespace CorvaneInterface;
using velumo::MsgAnswer;
using namespace velumo::testing;

namespace {

// Sends commands through the wrappers to the simulated unit and checks both ends: the exchange
// state in data(), the lamps, boxes and log lines the program produced, and the simulator's own
// status. A wrapper that returns true says only that the middleware took the command; how the
// exchange ended is in EndCode, where "****" means that no valid answer came. Faults are set
// before the command they are to hit, and an answer is queued beforehand for each box expected.
TEST_F(OnlineExchange, ControllerDataComesBackAsTheReplyText)
{
    ASSERT_TRUE(Crv0501());
    EXPECT_EQ(data().EndCode, QStringLiteral("0000"));
    EXPECT_TRUE(data().ReplyText.startsWith("RN700-MV481")) << data().ReplyText.constData();
    // Each command sent takes the next transaction number, so other tests use this number to count
    // what went out.
    EXPECT_EQ(data().TransactionNumber, 2) << "the open set 1";
    EXPECT_EQ(shellFake.lamps, std::vector<int>{1});
    EXPECT_TRUE(prompts.messages().isEmpty());
}

TEST_F(OnlineExchange, AfterTheLastTransactionNumberComesOne)
{
    // The number runs from 1 to 32767 and skips 0 when it starts again. The good end code shows
    // that the reply was still matched after the wrap.
    data().TransactionNumber = 32767;
    ASSERT_TRUE(Crv0501());
    EXPECT_EQ(data().TransactionNumber, 1);
    EXPECT_EQ(data().EndCode, QStringLiteral("0000"));
}

TEST_F(OnlineExchange, LqUnitsAreAddressedAtTheirNumberPlus128)
{
    useLqUnit();
    ASSERT_TRUE(Crv0501());
    // The LQ unit here is number 2, so its destination is 2 + 128 = 130. The simulator's status
    // and control commands still use the plain number 2.
    EXPECT_EQ(data().CommandBuffer.destination(), 130);
    EXPECT_TRUE(data().ReplyText.startsWith("LQ5W-MV281")) << data().ReplyText.constData();
}

TEST_F(OnlineExchange, TheAccessRightIsAskedOnceAndGivenBack)
{
    ASSERT_TRUE(CrvAccessAcq());
    // The simulator's view is checked as well as the program's flag, so a right that is only noted
    // locally would not pass.
    EXPECT_FALSE(status(0).contains(QStringLiteral("access=none"))) << status(0).toStdString();
    const qint32 sent = data().TransactionNumber;
    EXPECT_TRUE(CrvAccessAcq());
    EXPECT_EQ(data().TransactionNumber, sent) << "a held right is not asked again";
    EXPECT_EQ(data().EndCode, QStringLiteral("0000"));
    EXPECT_TRUE(Crv0C03());
    EXPECT_FALSE(data().bAccessRightHeld);
    EXPECT_TRUE(status(0).contains(QStringLiteral("access=none"))) << status(0).toStdString();
}

TEST_F(OnlineExchange, OnLinkTThePlcIsAskedFirst)
{
    velumo::commsClass().Link = QStringLiteral("T");
    const qint32 before = data().TransactionNumber;
    ASSERT_TRUE(CrvAccessAcq());
    // Two numbers used means two commands sent. The command buffer holds just the last of them, so
    // destination 0 below belongs to 0C01 and the unit.
    EXPECT_EQ(data().TransactionNumber, before + 2) << "0520 to the PLC, then 0C01";
    EXPECT_EQ(data().CommandBuffer.destination(), 0);
    EXPECT_FALSE(status(0).contains(QStringLiteral("access=none")));
}

TEST_F(OnlineExchange, AnLqUnitGetsOneAbortWriteInsteadOfTheRight)
{
    useLqUnit();
    ASSERT_TRUE(CrvAccessAcq());
    EXPECT_TRUE(status(2).contains(QStringLiteral("aborts=1"))) << status(2).toStdString();
    // This second call must not write another abort. The count of 2 at the end proves it: one from
    // the first call, none from this one, one after the release.
    EXPECT_TRUE(CrvAccessAcq());
    const qint32 sent = data().TransactionNumber;
    EXPECT_TRUE(Crv0C03());
    EXPECT_EQ(data().TransactionNumber, sent) << "nothing to release on an LQ unit";
    // The release sends nothing but clears this flag, which is what lets the next acquire write
    // its abort again.
    EXPECT_FALSE(data().bAbortWritten);
    ASSERT_TRUE(CrvAccessAcq());
    EXPECT_TRUE(status(2).contains(QStringLiteral("aborts=2"))) << status(2).toStdString();
}

TEST_F(OnlineExchange, EndCodesTheUnitAnswersFollowTheRules)
{
    // An error end code does not by itself mean a failure: 2300 in answer to 0201 is taken as
    // data, with no box and the lamp left on. The other two show a box and put the lamp out.
    const struct
    {
        const char *fault;
        std::function<bool()> command;
        const char *endCode;
        const char *box; // nullptr: taken as data
    } cases[] = {
            {"endcode 2300 code=0201", [] { return Crv0201(QStringLiteral("C0000000001A")); },
             "2300", nullptr},
            {"endcode 1100 code=0501", [] { return Crv0501(); }, "1100",
             "Communications Error - (QOMS Code0501) Parameter conflict, check settings"},
            {"endcode 1003 code=0601", [] { return Crv0601(); }, "1003",
             "Communications Error - (QOMS Code0601) 1003 If persists, contact software "
             "supplier"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fault);
        // Clears the simulator's faults so that one left from an earlier case cannot hit this
        // command.
        ASSERT_EQ(sim.control(QStringLiteral("clear")), QStringLiteral("OK"));
        fault(QString::fromLatin1(c.fault) + QStringLiteral(" times=1"));
        shellFake.lamps.clear();
        // Queued only when a box is due, so that no unused answer is left for a later case.
        if (c.box)
            prompts.answer(MsgAnswer::Ok);
        const int boxes = int(prompts.messages().size());
        ASSERT_TRUE(c.command());
        EXPECT_EQ(data().EndCode, QString::fromLatin1(c.endCode));
        if (c.box) {
            ASSERT_EQ(prompts.messages().size(), boxes + 1);
            EXPECT_EQ(prompts.messages().back(), QString::fromLatin1(c.box));
            // The lamp goes on because a reply did arrive, then off because of its end code. A
            // dropped reply gives a single 0 instead.
            EXPECT_EQ(shellFake.lamps, (std::vector<int>{1, 0}));
        } else {
            EXPECT_EQ(prompts.messages().size(), boxes);
            EXPECT_EQ(shellFake.lamps, std::vector<int>{1});
        }
    }
}

// The box of an unanswered command keeps its fixed first line and says, in the user's language,
// which PLC did not answer where, and what to check.
TEST_F(OnlineExchange, ADroppedReplyTimesOutNamingThePlcAndItsAddress)
{
    struct Case
    {
        int offset;
        const char *names; // what the box says of the PLC and its address
        const char *check; // the start of what to check
    };
    // The same fault is run with English and with Spanish texts. %1 is filled in later with the
    // simulator's port.
    const Case cases[] = {
            {0, "The PLC Cell did not answer at host 127.0.0.1, port %1.", "Check that the PLC"},
            {6000, "El PLC Cell no ha respondido en host 127.0.0.1, puerto %1.",
             "Compruebe que el PLC"},
    };
    data().ResponseTimeout = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.offset);
        velumo::setLanguageOffset(c.offset);
        fault(QStringLiteral("drop times=1"));
        prompts.answer(MsgAnswer::Ok);
        shellFake.lamps.clear();
        const qsizetype shown = prompts.messages().size();
        ASSERT_TRUE(Crv0501()) << "the middleware took the command";
        EXPECT_EQ(data().EndCode, QStringLiteral("****"));
        EXPECT_FALSE(data().ReplyDone);
        EXPECT_EQ(shellFake.lamps, std::vector<int>{0});
        ASSERT_EQ(prompts.messages().size(), shown + 1);
        const QStringList lines = prompts.messages().back().split(QStringLiteral("\r\n"));
        // The four lines are the fixed first line, an empty one, the PLC with its address, and
        // what to check.
        ASSERT_EQ(lines.size(), 4) << prompts.messages().back().toStdString();
        EXPECT_EQ(lines[0], TimeoutBox);
        EXPECT_EQ(lines[1], QString());
        EXPECT_EQ(lines[2], QString::fromUtf8(c.names).arg(sim.port()));
        EXPECT_TRUE(lines[3].startsWith(QString::fromUtf8(c.check))) << lines[3].toStdString();

        // The fault was good for one reply, so this command meets a sound link. It must not
        // inherit anything from the timed-out exchange before it.
        ASSERT_TRUE(Crv0501());
        EXPECT_EQ(data().EndCode, QStringLiteral("0000")) << "the link works again";
    }
    // The language offset outlives the test, so it is set back for those that follow.
    velumo::setLanguageOffset(0);
}

TEST_F(OnlineExchange, AReplyOfAnotherTransactionIsNeverTheAnswer)
{
    data().ResponseTimeout = 0;
    fault(QStringLiteral("transaction times=1"));
    prompts.answer(MsgAnswer::Ok);
    ASSERT_TRUE(Crv0501());
    EXPECT_EQ(data().EndCode, QStringLiteral("****"));
    EXPECT_TRUE(data().ReplyText.isEmpty());
    // A reply that came but does not match gets its own box, not the time-out one, and is counted
    // as ignored.
    EXPECT_EQ(prompts.messages(), QStringList{UnexpectedBox});
    EXPECT_EQ(ignoredLines(), 1);
}

// While the user is to hear nothing more of the link (a transfer that stopped and has its last
// word to say), a reply of another transaction and an error end code are each still a failure
// and are logged, but show no box, even with the errors to be shown; once that ends, the same
// fault shows its box again.
TEST_F(OnlineExchange, ErrorsHeldForTheLogShowNoBoxUntilTheHoldEnds)
{
    // The two faults are logged from different places: a foreign transaction by
    // ReportCommsTimeout, an error end code by CorvaneCallBack. The expected log line is that
    // prefix followed by the text the box would have shown.
    const struct
    {
        const char *fault;
        QString box;
        QString logged;
    } cases[] = {
            {"transaction times=1", UnexpectedBox, QStringLiteral("ReportCommsTimeout ")},
            {"endcode 1100 times=1",
             QStringLiteral("Communications Error - (QOMS Code0501) Parameter conflict, check "
                            "settings"),
             QStringLiteral("CorvaneCallBack ")},
    };
    data().ResponseTimeout = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fault);
        const qsizetype shown = prompts.messages().size();
        {
            // The hold lasts as long as this object, so the inner block decides where it ends. The
            // second half of the case must run after that brace.
            const CommsErrorsLoggedOnly held;
            // Set after the hold begins, so that a missing box can be due only to the hold and not
            // to this flag being off.
            data().bShowCommsErrors = true;
            fault(QString::fromLatin1(c.fault));
            // Marks the end of the log, so that only lines written by this exchange can satisfy
            // the check.
            const int logged = int(logTexts().size());
            ASSERT_TRUE(Crv0501());
            EXPECT_NE(data().EndCode, QStringLiteral("0000"));
            EXPECT_EQ(prompts.messages().mid(shown), QStringList());
            EXPECT_TRUE(logTexts().mid(logged).contains(c.logged + c.box))
                    << logTexts().mid(logged).join(u'\n').toStdString();
        }
        // The fault is set anew because times=1 was used up under the hold. One box is then
        // expected in total since the case began, as the held half added none.
        fault(QString::fromLatin1(c.fault));
        prompts.answer(MsgAnswer::Ok);
        ASSERT_TRUE(Crv0501());
        EXPECT_EQ(prompts.messages().mid(shown), QStringList{c.box});
    }
}

TEST_F(OnlineExchange, ARepeatedReplyIsNotTakenByTheNextCommand)
{
    // The second copy carries the transaction number of 0201, so while 0501 is waiting it does not
    // match. It must be ignored without a box and without ending that wait.
    fault(QStringLiteral("duplicate code=0201 times=1"));
    ASSERT_TRUE(Crv0201(QStringLiteral("C0000000001A")));
    EXPECT_EQ(data().EndCode, QStringLiteral("0000"));
    ASSERT_TRUE(Crv0501());
    EXPECT_EQ(data().EndCode, QStringLiteral("0000"));
    EXPECT_TRUE(data().ReplyText.startsWith("RN700-MV481")) << data().ReplyText.constData();
    EXPECT_TRUE(prompts.messages().isEmpty());
    EXPECT_EQ(ignoredLines(), 1);
}

TEST_F(OnlineExchange, ACommandTheMiddlewareRefusesIsABadResponse)
{
    // A handle the middleware does not know makes it refuse the command, so the wrapper returns
    // false. Two boxes follow, the refusal and then the time-out, hence two queued answers. This
    // time-out box is the fixed first line alone, without the PLC and its address.
    data().PLCHandle = 9999;
    prompts.answer(MsgAnswer::Ok).answer(MsgAnswer::Ok);
    EXPECT_FALSE(Crv0501());
    EXPECT_EQ(prompts.messages(),
              (QStringList{QStringLiteral("Bad Response (RLXPLCCommand)"), TimeoutBox}));
    EXPECT_EQ(prompts.asked()[0].message.icon, velumo::MsgIcon::Exclamation);
    EXPECT_TRUE(
            logTexts().contains(QStringLiteral("CorvanePLCCommand Bad Response (RLXPLCCommand)")));
}

TEST_F(OnlineExchange, PowerCycleQuestionsOfBothSeries)
{
    // Starts as the opposite of the expected answer, so the call must really write it. The return
    // value says whether the question was answered, the argument what the answer was.
    bool required = true;
    EXPECT_TRUE(CommsNew::bDoesMCRequirePowerCycle(required));
    EXPECT_FALSE(required);
    EXPECT_TRUE(CommsNew::ReadFALStatus());

    useLqUnit();
    required = true;
    EXPECT_TRUE(CommsNew::bDoesLQ5MCRequirePowerCycle(required));
    EXPECT_FALSE(required);
}

TEST_F(OnlineExchange, ProgramSearchOnUnitsWithoutPrograms)
{
    // The LQ round comes last because useLqUnit switches the fixture over and nothing switches it
    // back.
    for (bool lq : {false, true}) {
        if (lq)
            useLqUnit();
        bool exists = true;
        // Finding nothing is still a successful search: true is returned, and only exists turns
        // false.
        EXPECT_TRUE(CommsNew::bDoesProgramExistInMCUnit(7, exists)) << lq;
        EXPECT_FALSE(exists) << lq;
        EXPECT_TRUE(prompts.messages().isEmpty());
    }
}

// A unit that needs a power cycle says so, in the status word of an LQ unit and in the FAL
// number of the others.
TEST_F(OnlineExchange, AUnitThatNeedsAPowerCycleSaysSo)
{
    for (bool lq : {false, true}) {
        SCOPED_TRACE(lq ? "LQ" : "RN700");
        const int unit = lq ? 2 : 0;
        if (lq)
            useLqUnit();
        ASSERT_EQ(sim.control(QStringLiteral("power-cycle-required %1 on").arg(unit)),
                  QStringLiteral("OK"));
        bool required = false;
        EXPECT_TRUE(lq ? CommsNew::bDoesLQ5MCRequirePowerCycle(required)
                       : CommsNew::bDoesMCRequirePowerCycle(required));
        EXPECT_TRUE(required);
        EXPECT_TRUE(prompts.messages().isEmpty());
    }
}

// Programs the unit holds are found by number in its task directories (12-bit numbers on the
// series without LQ, whole words on LQ units), with their size in lines as the entry's word.
TEST_F(OnlineExchange, ProgramSearchFindsTheProgramsTheUnitHolds)
{
    // 923 is 0x39B, which needs more than one byte but fits in 12 bits, so a search that compared
    // only the low byte would miss it.
    const struct
    {
        bool lq;
        int program;
    } cases[] = {{false, 7}, {false, 923}, {true, 7}, {true, 923}};
    static const QRegularExpression linesWord(QStringLiteral("lines=(\\d+)"));
    for (const auto &c : cases) {
        SCOPED_TRACE(
                QStringLiteral("%1 %2").arg(c.lq ? "LQ" : "RN700").arg(c.program).toStdString());
        const int unit = c.lq ? 2 : 0;
        if (c.lq)
            useLqUnit();
        // The simulator chooses the program's size and reports it as lines=N in its answer, which
        // is where the expected value comes from.
        const QString seeded
                = sim.control(QStringLiteral("program %1 %2").arg(unit).arg(c.program));
        const auto lines = linesWord.match(seeded);
        ASSERT_TRUE(lines.hasMatch()) << seeded.toStdString();

        bool exists = false;
        // No program has -1 lines, so a word left unwritten would show in the comparison.
        double word = -1;
        EXPECT_TRUE(CommsNew::bDoesProgramExistInMCUnit(qint16(c.program), exists, &word));
        EXPECT_TRUE(exists);
        EXPECT_EQ(word, lines.captured(1).toDouble());
        bool other = true;
        // 8 and 924 are never seeded. They lie right beside held numbers, so a match that is off
        // by one would be caught.
        EXPECT_TRUE(CommsNew::bDoesProgramExistInMCUnit(qint16(c.program + 1), other));
        EXPECT_FALSE(other) << "a number the unit does not hold";
        EXPECT_TRUE(prompts.messages().isEmpty());
    }
}

TEST_F(OnlineExchange, ReleaseAndCloseEndsTheLink)
{
    // Takes the right first, so that the close has something to give back.
    ASSERT_TRUE(CommsNew::CheckAccessRight(QStringLiteral("test")));
    EXPECT_TRUE(CorvaneRelAndClose());
    EXPECT_FALSE(data().bAccessRightHeld);
    // An empty handle text means that no connection is left. The link must then open again from
    // this state, as the last lines check.
    EXPECT_TRUE(m_row.handleText().isEmpty());
    EXPECT_TRUE(status(0).contains(QStringLiteral("access=none")));
    EXPECT_TRUE(CommsNew::OpenUnitLink(QStringLiteral("test")));
    EXPECT_FALSE(m_row.handleText().isEmpty()) << "a new connection";
}

} // namespace
