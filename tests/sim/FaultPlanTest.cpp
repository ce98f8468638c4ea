// Fault rules: what the command line and control frames may say, and what each does to a reply.
#include "SimFrames.h"

#include "platform/middleware/FrameCheck.h"
#include "sim/FaultPlan.h"

#include <gtest/gtest.h>

using namespace velumo::sim;
using velumo::link::BlockHeader;
using velumo::link::decodeFrame;
using velumo::link::FrameProblem;

namespace {

TEST(FaultRuleText, ReadsKindsValuesAndFilters)
{
    struct Case
    {
        const char *text;
        FaultKind kind;
        std::optional<int> value;
        std::optional<quint16> code;
        std::optional<quint16> destination;
        int times;
    };
    // Codes, echoes and end codes are read as hexadecimal, while delays, destinations,
    // transactions, lengths and times are decimal: "endcode 001b" gives 0x001B, but "dest=129"
    // gives 129. Kinds and part names ignore case. A filter that is not given stays empty, and
    // times is then -1. For corrupt, the value holds the CorruptPart as a number, or nothing when
    // no part is named.
    const Case cases[] = {
            {"drop", FaultKind::Drop, {}, {}, {}, -1},
            {"DROP code=0201 times=2", FaultKind::Drop, {}, 0x0201, {}, 2},
            {"delay 3500 dest=129", FaultKind::Delay, 3500, {}, 129, -1},
            {"duplicate times=1", FaultKind::Duplicate, {}, {}, {}, 1},
            {"corrupt code=0C01", FaultKind::Corrupt, {}, 0x0C01, {}, -1},
            {"corrupt check", FaultKind::Corrupt, int(CorruptPart::Check), {}, {}, -1},
            {"corrupt DEST times=3", FaultKind::Corrupt, int(CorruptPart::Destination), {}, {}, 3},
            {"transaction", FaultKind::WrongTransaction, {}, {}, {}, -1},
            {"transaction 32767", FaultKind::WrongTransaction, 32767, {}, {}, -1},
            {"echo 0202", FaultKind::WrongEcho, 0x0202, {}, {}, -1},
            {"endcode 001b code=2103", FaultKind::EndCode, 0x001B, 0x2103, {}, -1},
            {"short 6 code=0125 times=2", FaultKind::Short, 6, 0x0125, {}, 2},
            {"silence code=0202 data=10xx", FaultKind::Silence, {}, 0x0202, {}, -1},
    };
    for (const Case &c : cases) {
        const auto parsed = FaultRule::parse(QString::fromLatin1(c.text));
        ASSERT_TRUE(std::holds_alternative<FaultRule>(parsed)) << c.text;
        const auto &rule = std::get<FaultRule>(parsed);
        EXPECT_EQ(rule.kind, c.kind) << c.text;
        EXPECT_EQ(rule.value, c.value) << c.text;
        EXPECT_EQ(rule.code, c.code) << c.text;
        EXPECT_EQ(rule.destination, c.destination) << c.text;
        EXPECT_EQ(rule.times, c.times) << c.text;
    }
}

TEST(FaultRuleText, RefusesWhatItCannotRead)
{
    // Besides unknown words, these cover a missing value where the kind needs one, a value outside
    // its range (10000 needs more than 16 bits, and times must be at least 1), a second value, an
    // empty filter and digits that are not hexadecimal.
    const char *refused[] = {"",
                             "explode",
                             "delay",
                             "endcode",
                             "endcode 1G",
                             "endcode 10000",
                             "delay -5",
                             "drop times=0",
                             "drop code=",
                             "drop dest=many",
                             "drop when=1",
                             "drop 5 6",
                             "corrupt 3",
                             "corrupt crc",
                             "short",
                             "drop data=",
                             "drop data=1G"};
    for (const char *text : refused) {
        const auto parsed = FaultRule::parse(QString::fromLatin1(text));
        EXPECT_TRUE(std::holds_alternative<QString>(parsed)) << text;
    }
}

class FaultEffects : public ::testing::Test
{
protected:
    // std::get throws when the text was refused, so a mistyped rule fails the test instead of
    // leaving the plan without it.
    void add(const QByteArray &text)
    {
        plan.add(std::get<FaultRule>(FaultRule::parse(QString::fromLatin1(text))));
    }

    // Runs one reply through the plan: the request block supplies the header, and a fixed answer
    // with end code 0 and five data bytes is encoded for it. The request's data go to apply
    // separately, since data filters look at the request and not at the answer. An empty list
    // means that nothing is sent.
    QList<Outgoing> reply(quint16 code, quint16 destination = 0, quint16 transaction = 7,
                          const QByteArray &data = {})
    {
        const QByteArray request = test::commandBlock(code, destination, data);
        const BlockHeader header = *BlockHeader::read(request);
        Reply answer{0, test::hex("0102030405")};
        return plan.apply(header, transaction, encodeReplyBlock(header, answer), data);
    }
    // The request as the server serves it: asked first whether the unit has stopped.
    QList<Outgoing> served(quint16 code, const QByteArray &data = {})
    {
        const BlockHeader header = *BlockHeader::read(test::commandBlock(code, 0, data));
        // The question comes before any reply is made, and a yes ends the request here. Tests that
        // call reply directly skip this step and see only what apply does.
        if (plan.silences(header, data))
            return {};
        return reply(code, 0, 7, data);
    }

    FaultPlan plan;
};

TEST_F(FaultEffects, WithoutFaultsOneReplyLeavesAtOnce)
{
    const auto out = reply(0x0501);
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(out[0].delayMs, 0);
    const auto frame = decodeFrame(out[0].datagram);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->transaction, 7);
    EXPECT_EQ(frame->kind, velumo::link::FrameKind::Reply);
    EXPECT_EQ(test::ReplyView::of(frame->block).data, test::hex("0102030405"));
}

TEST_F(FaultEffects, EachKindChangesWhatLeaves)
{
    // Each rule names its own command code, so all of them can stay in one plan without touching
    // each other's replies.
    add("delay 250 code=0201");
    add("duplicate code=0202");
    add("transaction code=0101");
    add("echo 0C02 code=0C01");
    add("endcode 2300 code=0102");
    add("drop code=0333");
    add("corrupt code=0331");
    add("transaction 32767 code=0601");
    add("short 2 code=0125");

    // value(0) yields a default entry for an empty list, so a missing reply does not index past
    // the end.
    EXPECT_EQ(reply(0x0201).value(0).delayMs, 250);
    EXPECT_EQ(reply(0x0202).size(), 2);
    EXPECT_TRUE(reply(0x0333).isEmpty());
    EXPECT_EQ(decodeFrame(reply(0x0101, 0, 32767)[0].datagram)->transaction, 1)
            << "the wrong number after 32767 is 1";
    // An explicit number replaces the request's transaction, which is 7 here; without one, as in
    // the check before, the number following the request's is used.
    EXPECT_EQ(decodeFrame(reply(0x0601)[0].datagram)->transaction, 32767);
    EXPECT_EQ(test::ReplyView::of(decodeFrame(reply(0x0C01)[0].datagram)->block).code, 0x0C02);
    const auto coded = test::ReplyView::of(decodeFrame(reply(0x0102)[0].datagram)->block);
    EXPECT_EQ(coded.endCode, 0x2300);
    EXPECT_EQ(coded.data, test::hex("0102030405")) << "the data stay with another end code";
    const auto cut = decodeFrame(reply(0x0125)[0].datagram);
    ASSERT_TRUE(cut) << "a shortened reply is still a well-formed frame";
    EXPECT_EQ(test::ReplyView::of(cut->block).data, test::hex("0102"));
    FrameProblem problem{};
    EXPECT_FALSE(decodeFrame(reply(0x0331)[0].datagram, &problem))
            << "a block whose words lie is refused";
    EXPECT_EQ(problem, FrameProblem::LengthMismatch);
    // Commands no rule names pass unchanged.
    const auto plain = reply(0x0501);
    ASSERT_EQ(plain.size(), 1);
    EXPECT_EQ(plain[0].delayMs, 0);
}

// Each damaged part of a reply is refused by the receiver, for the reason of that part; a
// damaged destination passes the frame checks and is left to the sender, who knows the request.
TEST_F(FaultEffects, EachCorruptPartIsRefused)
{
    const struct
    {
        const char *part;
        std::optional<FrameProblem> problem;
    } cases[] = {
            {"words", FrameProblem::LengthMismatch},  {"check", FrameProblem::BadCheck},
            {"length", FrameProblem::LengthMismatch}, {"word3", FrameProblem::Word3Mismatch},
            {"count", FrameProblem::CountBeyondData}, {"dest", std::nullopt},
    };
    for (const auto &c : cases) {
        // Rules without a times limit do not wear out, so the previous part's rule would damage
        // this reply too if it stayed in the plan.
        plan.clear();
        add(QByteArray("corrupt ") + c.part);
        // The request goes to destination 3, which the check at the end of the loop needs for its
        // comparison.
        const auto out = reply(0x0201, 3);
        ASSERT_EQ(out.size(), 1) << c.part;
        FrameProblem problem{};
        const auto frame = decodeFrame(out[0].datagram, &problem);
        EXPECT_EQ(frame.has_value(), !c.problem) << c.part;
        // A part with an expected problem is finished here, because there is no decoded frame to
        // look into. Only the destination case goes on, with a frame that decoded.
        if (c.problem) {
            EXPECT_EQ(problem, *c.problem) << c.part;
            continue;
        }
        const auto header = *BlockHeader::read(frame->block);
        // The braces hold what the sender asked: transaction 7, code 0201 and destination 3. The
        // first two still agree, so the destination is what gives the reply away.
        EXPECT_EQ(velumo::link::replyMismatch(header, {7, 0x0201, 3}),
                  FrameProblem::OtherDestination);
    }
}

TEST_F(FaultEffects, RulesMatchTheirDestinationAndWearOut)
{
    // Without a code filter, replies to different commands use up the same count. The reply for
    // destination 0 does not match and costs nothing, so 0501 and 0201 to 129 are the two dropped
    // ones. A spent rule leaves the plan.
    add("drop dest=129 times=2");
    EXPECT_EQ(reply(0x0501, 0).size(), 1) << "another destination";
    EXPECT_TRUE(reply(0x0501, 129).isEmpty());
    EXPECT_TRUE(reply(0x0201, 129).isEmpty());
    EXPECT_EQ(reply(0x0501, 129).size(), 1) << "spent after two replies";
    EXPECT_TRUE(plan.rules().isEmpty());
}

TEST_F(FaultEffects, ARuleCanLetTheFirstMatchingRepliesThrough)
{
    // Here after counts matching replies let through, and times counts those the fault then hits.
    // Of four replies to 0331, the first two pass, the third is dropped and the fourth passes
    // because the rule is gone by then.
    add("drop code=0331 after=2 times=1");
    EXPECT_EQ(reply(0x0331).size(), 1);
    EXPECT_EQ(reply(0x0501).size(), 1) << "another command does not count";
    EXPECT_EQ(reply(0x0331).size(), 1);
    EXPECT_TRUE(reply(0x0331).isEmpty()) << "the third block's reply";
    EXPECT_EQ(reply(0x0331).size(), 1);
    EXPECT_TRUE(plan.rules().isEmpty());
}

// One block of a transfer is picked by the data it carries: its leading bytes, any digit where
// the pattern has an x.
TEST_F(FaultEffects, ARuleCanPickARequestByItsData)
{
    // The pattern covers six bytes: 10, three of any value, then 81 80. The first request has 02
    // 00 in the last two places and does not match. 10 00 00 7C 81 80 does, and the AA BB after it
    // is ignored.
    add("drop code=0202 data=10xxxxxx8180");
    EXPECT_EQ(reply(0x0202, 0, 7, test::hex("100000000200")).size(), 1) << "not the last block";
    EXPECT_EQ(reply(0x0202, 0, 7, test::hex("1000")).size(), 1) << "shorter than the pattern";
    EXPECT_TRUE(reply(0x0202, 0, 7, test::hex("1000007C8180AABB")).isEmpty());
    EXPECT_EQ(reply(0x0102, 0, 7, test::hex("1000007C8180")).size(), 1) << "another command";
}

// A unit that stops at a request it has seen answers nothing from there on, whatever the
// command, until the faults are cleared.
TEST_F(FaultEffects, ASilenceStopsTheUnitAtTheRequestItNames)
{
    // Only requests to 0202 whose data begin with 30 count towards after=1. So 3007 uses up the
    // one let through, 7000 changes nothing, and 300C is where the unit stops.
    add("silence code=0202 data=30 after=1");
    EXPECT_EQ(served(0x0202, test::hex("3007")).size(), 1) << "the first such request passes";
    EXPECT_EQ(served(0x0202, test::hex("7000")).size(), 1) << "other data do not count";
    EXPECT_TRUE(served(0x0202, test::hex("300C")).isEmpty());
    EXPECT_TRUE(served(0x0C03).isEmpty()) << "nor is any later command answered";
    // This call does not ask silences first, so it shows that apply holds back replies by itself
    // once the unit has stopped.
    EXPECT_TRUE(reply(0x0501).isEmpty()) << "also a reply already made";
    // Clearing must undo the stopped state as well as remove the rule, or the next request would
    // still get no answer.
    plan.clear();
    EXPECT_EQ(served(0x0C03).size(), 1);
}

} // namespace
