// Every fault the simulator can put on a reply, against the real send path: the caller sees the
// right answer or a clear failure, never a success it did not get.
#include "comms/AccessRight.h"
#include "comms/CommandWrappers.h"
#include "comms/CommsProject.h"
#include "comms/ProgramDirectory.h"
#include "platform/middleware/Middleware.h"

#include "OnlineFixture.h"

using namespace CorvaneInterface;
using velumo::MsgAnswer;
using namespace velumo::testing;

namespace {

struct FaultRow
{
    const char *name;
    const char *faults; // fault rules, separated by ';'
    bool answered;      // the right answer comes through (else a clear failure)
    const char *box;    // the message the failure shows, nullptr when any
    const char *logged; // the reason logged for a refused reply, nullptr when none
};

void PrintTo(const FaultRow &row, std::ostream *out)
{
    *out << row.name;
}

class FaultedReply : public OnlineExchange, public ::testing::WithParamInterface<FaultRow>
{
protected:
    void SetUp() override
    {
        OnlineExchange::SetUp();
        // As the program's start does: refused replies go into the event log.
        logRefusedReplies();
        data().ResponseTimeout = 0;
        for (int k = 0; k < 6; ++k)
            prompts.answer(MsgAnswer::Ok);
    }
    void TearDown() override
    {
        velumo::middleware().setRefusalLog({});
        OnlineExchange::TearDown();
    }
    void applyFaults(const char *faults)
    {
        for (const QString &rule : QString::fromLatin1(faults).split(u';'))
            fault(rule.trimmed());
    }
};

TEST_P(FaultedReply, IsTheRightAnswerOrAClearFailure)
{
    const FaultRow &row = GetParam();
    applyFaults(row.faults);

    ASSERT_TRUE(Crv0501()) << "the middleware took the command";

    const ModuleData &d = data();
    if (row.answered) {
        EXPECT_EQ(d.EndCode, QStringLiteral("0000"));
        EXPECT_TRUE(d.ReplyText.startsWith("RN700-MV481")) << d.ReplyText.constData();
        EXPECT_EQ(shellFake.lamps.back(), 1);
        return;
    }
    EXPECT_NE(d.EndCode, QStringLiteral("0000"));
    EXPECT_NE(d.CommandBuffer.word6(), 0);
    EXPECT_TRUE(d.ReplyText.isEmpty()) << "nothing of a damaged reply is copied";
    ASSERT_FALSE(shellFake.lamps.empty());
    EXPECT_EQ(shellFake.lamps.back(), 0) << "off-line";
    ASSERT_FALSE(prompts.messages().isEmpty()) << "the failure is shown";
    if (row.box) {
        // The box's first line; an unanswered command's box goes on to name the PLC.
        EXPECT_EQ(prompts.messages().front().section(QStringLiteral("\r\n"), 0, 0),
                  QString::fromLatin1(row.box));
    }
    if (row.logged) {
        EXPECT_TRUE(logTexts().contains(QStringLiteral("CorvaneCallBack reply refused: %1 "
                                                       "(transaction %2)")
                                                .arg(QString::fromLatin1(row.logged))
                                                .arg(d.TransactionNumber)))
                << logTexts().join(u'\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
        EveryFault, FaultedReply,
        ::testing::Values(
                FaultRow{"DelayWithinTheWait", "delay 300", true, nullptr, nullptr},
                FaultRow{"DelayPastTheWaitIsHandledLate", "delay 4500", true, nullptr, nullptr},
                FaultRow{"Duplicate", "duplicate", true, nullptr, nullptr},
                FaultRow{"CorruptWords", "corrupt", false,
                         "[Velumo Communications Error]: Timeout waiting for callback", nullptr},
                FaultRow{"CorruptOnTheLine", "corrupt check", false,
                         "[Velumo Communications Error]: Timeout waiting for callback", nullptr},
                FaultRow{"CorruptLength", "corrupt length", false, nullptr, nullptr},
                FaultRow{"CorruptWord3", "corrupt word3", false, nullptr, nullptr},
                FaultRow{"CorruptCount", "corrupt count", false, nullptr, nullptr},
                FaultRow{"CorruptDestination", "corrupt dest", false,
                         "[Velumo Communications Error]: Timeout waiting for callback",
                         "destination differs from the request"},
                FaultRow{"OtherTransaction", "transaction", false,
                         "[Velumo Communications Error]: Velumo received unexpected data.",
                         nullptr},
                FaultRow{"OtherCommandEchoed", "echo 0601", false,
                         "[Velumo Communications Error]: Timeout waiting for callback",
                         "command code differs from the request"},
                FaultRow{"NoResponseUnderAnotherCode", "echo 0601; endcode 001B", false,
                         "Communications Error - (QOMS Code0601) No Response", nullptr},
                FaultRow{"EndCode1100", "endcode 1100", false,
                         "Communications Error - (QOMS Code0501) Parameter conflict, check "
                         "settings",
                         nullptr},
                FaultRow{"EndCode1003", "endcode 1003", false, nullptr, nullptr},
                FaultRow{"EndCode2300", "endcode 2300", false, nullptr, nullptr},
                FaultRow{"EndCode0202", "endcode 0202", false, "Access Rights Acquire Fail ",
                         nullptr},
                FaultRow{"EndCode3001", "endcode 3001", false, nullptr, nullptr},
                FaultRow{"EndCode001B", "endcode 001B", false, nullptr, nullptr},
                FaultRow{"EndCode1104", "endcode 1104", false, nullptr, nullptr},
                FaultRow{"EndCode3009", "endcode 3009", false, nullptr, nullptr}),
        [](const ::testing::TestParamInfo<FaultRow> &info) { return info.param.name; });

// A failure of the exchange is a failure of every caller that asks the unit something: none
// reports an answer, a right or a program it did not get.
struct CallerRow
{
    const char *name;
    bool lq;
    std::function<bool()> succeeds; // true when the caller reports success
};

struct CallerCase
{
    CallerRow caller;
    const char *faults;
};

void PrintTo(const CallerCase &c, std::ostream *out)
{
    *out << c.caller.name << " under " << c.faults;
}

const CallerRow Callers[] = {
        {"AccessRight", false,
         [] {
             return CommsNew::CheckAccessRight(QStringLiteral("test")) || data().bAccessRightHeld;
         }},
        {"FalStatus", false, [] { return CommsNew::ReadFALStatus(); }},
        {"LqPowerCycle", true,
         [] {
             bool required = false;
             return CommsNew::bDoesLQ5MCRequirePowerCycle(required);
         }},
        {"ProgramSearch", false,
         [] {
             bool exists = false;
             const bool read = CommsNew::bDoesProgramExistInMCUnit(7, exists);
             EXPECT_TRUE(!read || exists) << "a directory read finds the program it holds";
             return read;
         }},
        {"LqProgramDirectory", true, [] { return !CrvReadProgramList(1).isEmpty(); }},
        {"TaskProgramList", false, [] { return !CrvReadTaskProgramList(60, 0, 0, 0).isEmpty(); }},
        {"ControllerData", false,
         [] { return Crv0501() && data().EndCode == QLatin1String("0000"); }},
};

// A refused reply (any damage: the table above shows each one refused alike), a reply of another
// transaction, an error end code, and the network's no response under another code.
const char *const CallerFaults[]
        = {"corrupt count", "transaction", "endcode 0202", "echo 0C02; endcode 001B"};

std::vector<CallerCase> callerCases()
{
    std::vector<CallerCase> cases;
    for (const CallerRow &caller : Callers) {
        for (const char *faults : CallerFaults)
            cases.push_back({caller, faults});
    }
    return cases;
}

class CallerOfTheLink : public OnlineExchange, public ::testing::WithParamInterface<CallerCase>
{
protected:
    void SetUp() override
    {
        OnlineExchange::SetUp();
        // As the program's start does: refused replies go into the event log.
        logRefusedReplies();
        data().ResponseTimeout = 0;
        for (int k = 0; k < 12; ++k)
            prompts.answer(MsgAnswer::Ok);
    }
};

TEST_P(CallerOfTheLink, ReportsNoSuccessUnderAFault)
{
    const CallerCase &c = GetParam();
    // Programs for the searches to find, so that a success could show.
    ASSERT_TRUE(sim.control(QStringLiteral("program 0 7")).startsWith(QLatin1String("OK")));
    ASSERT_TRUE(sim.control(QStringLiteral("program 2 7")).startsWith(QLatin1String("OK")));
    if (c.caller.lq)
        useLqUnit();
    ASSERT_TRUE(c.caller.succeeds()) << "the caller works on a sound link";
    if (data().bAccessRightHeld) {
        ASSERT_TRUE(Crv0C03());
    }
    ASSERT_FALSE(data().bAccessRightHeld);

    for (const QString &rule : QString::fromLatin1(c.faults).split(u';'))
        fault(rule.trimmed());
    EXPECT_FALSE(c.caller.succeeds());
    EXPECT_FALSE(prompts.messages().isEmpty()) << "the failure is shown";
}

INSTANTIATE_TEST_SUITE_P(EveryCaller, CallerOfTheLink, ::testing::ValuesIn(callerCases()),
                         [](const ::testing::TestParamInfo<CallerCase> &info) {
                             std::string name = std::string(info.param.caller.name) + "_"
                                                + info.param.faults;
                             for (char &ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             }
                             return name;
                         });

} // namespace
