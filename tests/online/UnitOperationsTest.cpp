// Program delete and flash write against the unit simulator: what each form deletes or keeps in
// every model, arguments that must never reach the unit, and the unit's refusals, which are
// never reported as success.
#include "online/FlashWrite.h"
#include "online/ProgramDelete.h"

#include "comms/AccessRight.h"
#include "core/ProgramValues.h"
#include "tests/support/UnitLinkFixture.h"

#include <QRegularExpression>

using namespace velumo;

namespace {

// After an action through the tool's own functions, these tests ask the simulated unit what it now
// holds, so a success the tool reports wrongly shows up as a count that does not fit.
class UnitOperations : public velumo::testing::UnitLinkFixture
{
protected:
    // Takes the count from the unit's status text. A status without a "programs=" field gives -1,
    // which cannot be mistaken for an empty unit's 0.
    int programsIn(int unit)
    {
        const auto match
                = QRegularExpression(QStringLiteral("programs=(\\d+)")).match(status(unit));
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    }
    // Three programs, all in task 1 of a unit without task ranges.
    void seed(int unit)
    {
        // A failed ASSERT leaves only this helper; the calling test records the failure and goes
        // on.
        for (const int number : {1, 2, 101})
            ASSERT_TRUE(sim.control(QStringLiteral("program %1 %2").arg(unit).arg(number))
                                .startsWith(u"OK"));
    }
    // An unchanged number before and after a call shows that no request went out, which a false
    // return alone would not tell.
    qint32 sent() const { return CorvaneInterface::data().TransactionNumber; }
};

TEST_F(UnitOperations, EachDeleteFormRemovesWhatItNamesInEveryModel)
{
    // Each row starts from the three seeded programs. "PTK1" leaves 0 because all three are in
    // task 1, "ptk2" leaves 3 because task 2 is empty and also shows that lower case is accepted,
    // and a single number leaves 2.
    const struct
    {
        const char *argument;
        int left;
        bool lqOnly;
    } cases[] = {{"PALL", 0, false},
                 {"ptk2", 3, false},
                 {"PTK1", 0, false},
                 {"2", 2, true},
                 {"101", 2, true}};
    for (int unit = 0; unit < velumo::testing::SimulatedModels.size(); ++unit) {
        const bool lq = velumo::testing::SimulatedModels[unit].startsWith(u"LQ");
        for (const auto &c : cases) {
            if (c.lqOnly && !lq)
                continue;
            SCOPED_TRACE(velumo::testing::SimulatedModels[unit].toStdString() + " " + c.argument);
            selectUnit(unit);
            ASSERT_EQ(sim.control(QStringLiteral("clear")), QStringLiteral("OK"));
            seed(unit);
            // The delete is called directly here, so the test takes the access right itself;
            // online::deleteUnitPrograms further down is called without this step.
            ASSERT_TRUE(CorvaneInterface::CrvAccessAcq());
            // The reply time must be the same after the delete as before it, and the showing of
            // errors must be on again, or later requests would run with the delete's settings.
            const double timeout = CorvaneInterface::data().ResponseTimeout;
            EXPECT_TRUE(Trnx::bDeleteMCPrograms(QString::fromLatin1(c.argument)));
            // The end code left behind must be the one of the success, even where tries of other
            // tasks came before it.
            EXPECT_EQ(CorvaneInterface::data().EndCode, QStringLiteral("0000"));
            EXPECT_EQ(programsIn(unit), c.left);
            EXPECT_EQ(CorvaneInterface::data().ResponseTimeout, timeout);
            EXPECT_TRUE(CorvaneInterface::data().bShowCommsErrors);
        }
    }
    // The tries of tasks that do not hold the program are neither shown nor logged.
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.messages().join(u'|').toStdString();
}

TEST_F(UnitOperations, ArgumentsOutsideTheDeleteFormsSendNothing)
{
    for (const int unit : {0, 4}) {
        selectUnit(unit);
        // These lie just outside accepted forms: "101" works on an LQ unit but "1000" does not,
        // "PTK2" works but "PTK5" does not, and "P001" is a program's name instead of its number.
        for (const char *argument : {"1000", "4095", "-1", "", "PTK5", "P001", "abc"}) {
            SCOPED_TRACE(argument);
            const qint32 before = sent();
            EXPECT_FALSE(Trnx::bDeleteMCPrograms(QString::fromLatin1(argument)));
            EXPECT_EQ(sent(), before);
        }
    }
    // A single program has no delete command outside the LQ5 units.
    selectUnit(0);
    const qint32 before = sent();
    EXPECT_FALSE(Trnx::bDeleteMCPrograms(QStringLiteral("7")));
    EXPECT_EQ(sent(), before);
    // A script's delete uses the LQ5 form it needs, whatever unit the tree has selected.
    selectUnit(0);
    CommsClass &link = commsClass();
    // The link is pointed at unit 4 by hand, in both places that hold the destination, while the
    // selected model is still that of unit 0. Only the family passed to the delete can then lead
    // to the LQ5 form.
    link.Unit = QStringLiteral("04");
    CorvaneInterface::data().CommandBuffer.setDestination(4);
    seed(4);
    Trnx::values().currentUnitModel = velumo::testing::SimulatedModels[0];
    EXPECT_TRUE(Trnx::bDeleteMCPrograms(QStringLiteral("PALL"), Trnx::UnitFamily::LQ5));
}

TEST_F(UnitOperations, TheDeleteCommandReportsSuccessOnlyWhenTheUnitConfirms)
{
    // Option 0 deletes every program and a higher option the programs of that task. With "after=1"
    // the first matching request is answered normally and the second one gets the fault, so a
    // delete that got halfway must still count as failed.
    const struct
    {
        int unit;
        int option;
        const char *fault;
        bool deleted;
    } cases[] = {
            {0, 0, nullptr, true},
            {2, 1, nullptr, true},
            {4, 1, nullptr, true},
            {0, 0, "endcode 2302 code=0308", false},
            {4, 0, "endcode 2302 code=0202 after=1", false},
            {3, 1, "drop code=0202 after=1", false},
            {1, 0, "endcode 0101 code=0C01", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fault ? c.fault : "no fault");
        selectUnit(c.unit);
        ASSERT_EQ(sim.control(QStringLiteral("clear")), QStringLiteral("OK"));
        seed(c.unit);
        if (c.fault)
            fault(QString::fromLatin1(c.fault));
        const int before = programsIn(c.unit);
        // Yes goes to the question and Ok to the boxes after it. A row may show fewer boxes, so
        // the answers left over are drained at its end, before they can reach the next row.
        prompts.answer(MsgAnswer::Yes).answer(MsgAnswer::Ok).answer(MsgAnswer::Ok);
        const auto shownBefore = prompts.messages().size();
        EXPECT_EQ(online::deleteUnitPrograms(c.option), c.deleted);
        ASSERT_EQ(sim.control(QStringLiteral("clear")), QStringLiteral("OK"));
        const QStringList shown = prompts.messages().mid(shownBefore);
        // Only the delete of every program says "all".
        const QString told
                = c.option == 0 ? LoadResString(1968) : LoadResString(1878).arg(c.option);
        EXPECT_EQ(shown.contains(told), c.deleted) << shown.join(u'|').toStdString();
        // For option 1 the check above looks for the task's own text, so a wrong "all" message
        // would pass it; this one catches that.
        EXPECT_EQ(shown.contains(LoadResString(1968)), c.deleted && c.option == 0);
        // Failed rows get no count check: the unit may have carried out part of the delete before
        // the fault.
        if (c.deleted) {
            EXPECT_LT(programsIn(c.unit), before);
        }
        EXPECT_FALSE(CorvaneInterface::data().bAccessRightHeld);
        drainAnswers();
    }
    // No: nothing is sent.
    selectUnit(0);
    const qint32 before = sent();
    prompts.answer(MsgAnswer::No);
    EXPECT_FALSE(online::deleteUnitPrograms(2));
    EXPECT_EQ(sent(), before);
    // The question is still the last message, so nothing was shown after the No.
    EXPECT_EQ(prompts.messages().last(), LoadResString(574) + QStringLiteral(" 2"));
}

TEST_F(UnitOperations, AFlashWriteKeepsTheUnitsMemoryOverAPowerCycle)
{
    for (const int unit : {0, 3, 4}) {
        SCOPED_TRACE(unit);
        selectUnit(unit);
        seed(unit);
        PendingFlashAreas pending;
        for (const FlashArea area :
             {FlashArea::Programs, FlashArea::Parameters, FlashArea::Positions})
            pending.raise(area);
        std::vector<int> widths;
        prompts.answer(MsgAnswer::Ok);
        // The three flags stand for programs, parameters and positions, in that order, and 2895 is
        // the full length of the bar.
        EXPECT_TRUE(online::FlashWriteRun::run({true, true, true}, pending, 2895,
                                               [&widths](int w) { widths.push_back(w); }));
        // The bar starts at 15, grows after each confirmed area and ends 45 short of its length. A
        // third of 2895 is 965, so the widths are 15, 465, 930, 2395 and 2850.
        EXPECT_EQ(widths, (std::vector<int>{15, 965 - 500, 1930 - 1000, 2895 - 500, 2895 - 45}));
        EXPECT_EQ(prompts.messages().last(), LoadResString(1969));
        EXPECT_FALSE(pending.any());
        EXPECT_FALSE(CorvaneInterface::data().bAccessRightHeld);
        ASSERT_TRUE(sim.control(QStringLiteral("power-cycle %1").arg(unit)).startsWith(u"OK"));
        // The count comes from the unit after its restart, so it proves the write itself and not
        // just the tool's report of it.
        EXPECT_EQ(programsIn(unit), 3);
    }
}

// Programs and parameters ticked: the area that failed and the ones after it stay waiting for
// a flash write; an area the unit confirmed before the failure does not.
TEST_F(UnitOperations, AFailedFlashWriteLeavesTheWarningAndStopsTheRun)
{
    // On unit 0 the first 0101 request belongs to the programs and the second to the parameters.
    // On unit 4 a refused second 0202 request still fails the programs, while a refused fourth one
    // falls in the parameters.
    const struct
    {
        int unit;
        const char *fault;
        bool programsWritten;
    } cases[] = {{0, "endcode 2302 code=0102", false},
                 {0, "endcode 2302 code=0101", false},
                 {4, "endcode 2302 code=0202 after=1", false},
                 {3, "drop code=0202 after=1", false},
                 {0, "endcode 2302 code=0101 after=1", true},
                 {4, "endcode 2302 code=0202 after=3", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fault);
        selectUnit(c.unit);
        ASSERT_EQ(sim.control(QStringLiteral("clear")), QStringLiteral("OK"));
        seed(c.unit);
        fault(QString::fromLatin1(c.fault));
        PendingFlashAreas pending;
        for (const FlashArea area :
             {FlashArea::Programs, FlashArea::Parameters, FlashArea::Positions})
            pending.raise(area);
        std::vector<int> widths;
        for (int i = 0; i < 3; ++i)
            prompts.answer(MsgAnswer::Ok);
        const auto shownBefore = prompts.messages().size();
        EXPECT_FALSE(online::FlashWriteRun::run({true, true, false}, pending, 2895,
                                                [&widths](int w) { widths.push_back(w); }));
        // The starting width is always there; a second one comes only once the programs are
        // confirmed. The failed area adds none, and neither does the closing step.
        EXPECT_EQ(widths.size(), c.programsWritten ? 2u : 1u);
        EXPECT_FALSE(prompts.messages().mid(shownBefore).contains(LoadResString(1969)));
        EXPECT_EQ(pending.holds(FlashArea::Programs), !c.programsWritten);
        EXPECT_TRUE(pending.holds(FlashArea::Parameters));
        EXPECT_TRUE(pending.holds(FlashArea::Positions)) << "not ticked, not written";
        drainAnswers();
    }
}

TEST_F(UnitOperations, OnlyTheParametersTickedGrowTheBarToItsFullLength)
{
    selectUnit(0);
    std::vector<int> widths;
    // Nothing is pending here, yet the write is done: the run follows the ticks and not the
    // waiting areas.
    PendingFlashAreas pending;
    prompts.answer(MsgAnswer::Ok);
    EXPECT_TRUE(online::FlashWriteRun::run({false, true, false}, pending, 2895,
                                           [&widths](int w) { widths.push_back(w); }));
    EXPECT_EQ(widths, (std::vector<int>{15, 2895 - 485, 2895 - 45}));
    widths.clear();
    // With nothing ticked the run returns false before it touches the bar.
    EXPECT_FALSE(online::FlashWriteRun::run({}, pending, 2895,
                                            [&widths](int w) { widths.push_back(w); }));
    EXPECT_TRUE(widths.empty());
}

} // namespace

namespace {

// The flash write that follows a download: a write the unit refuses is a failure on either
// family.
TEST_F(UnitOperations, ATransfersFlashWriteCountsOnlyWhenTheUnitConfirms)
{
    for (const int unit : {0, 4}) {
        const bool lq5 = unit == 4;
        for (const bool refused : {true, false}) {
            SCOPED_TRACE(::testing::Message() << unit << (refused ? " refused" : " confirmed"));
            selectUnit(unit);
            ASSERT_TRUE(CorvaneInterface::CrvAccessAcq());
            ASSERT_EQ(sim.control(QStringLiteral("clear")), QStringLiteral("OK"));
            // The two families write flash with different commands, so the fault has to name the
            // code of the family under test.
            if (refused)
                fault(lq5 ? QStringLiteral("endcode 2302 code=0202")
                          : QStringLiteral("endcode 2302 code=0101"));
            prompts.answer(MsgAnswer::Ok);
            EXPECT_EQ(online::bSendFlashCommand(
                              online::flashCommandText(online::FlashArea::Programs, lq5), lq5),
                      !refused);
            drainAnswers();
            ASSERT_EQ(sim.control(QStringLiteral("clear")), QStringLiteral("OK"));
            CorvaneInterface::Crv0C03();
        }
    }
    // The loop sends only the programs' command, so the LQ5 text for the positions is checked here
    // as a literal.
    EXPECT_EQ(online::flashCommandText(online::FlashArea::Positions, true),
              QStringLiteral("7000010200020001"));
    EXPECT_EQ(online::flashCommandText(online::FlashArea::Programs, false),
              QStringLiteral("C1000200000100000000"));
}

} // namespace
