/*
 * Opens the window of the selected tree node and checks which document is shown and what becomes
 * current. The controller reaches its windows through replaceable opener functions, so the tests
 * put in their own, which record the call and return a made-up result. Readiness and the
 * low-memory question come before any change of the current PLC.
 */
#include "tests/project/ui/TreeWindowFixture.h"

using namespace velumo;
using namespace velumo::testing;

namespace {

class OpenNodeWindow : public TreeWindowFixture
{
protected:
    void SetUp() override
    {
        TreeWindowFixture::SetUp();
        // Stands in for the real positions window; 77 is an arbitrary handle that must turn up in
        // the owner of the table, be it a unit or a job.
        controller->openers().positions
                = [this](const std::shared_ptr<IPositionData> &table, const QString &caption) {
                      opened.append(caption);
                      shownTable = table;
                      return 77;
                  };
    }
    void open(const QString &key)
    {
        nodes().setSelectedKey(key);
        controller->OpenNodeWindow();
    }
    QStringList opened;
    std::shared_ptr<IPositionData> shownTable;
};

TEST_F(OpenNodeWindow, AUnitsTableMakesItsPlcAndUnitCurrentFirst)
{
    // Starts on the other PLC so that the switch to the unit's own PLC can be seen.
    setObCurrentPLC(press2);
    open("P1M1#POS");
    EXPECT_EQ(opened, QStringList({"Spindle: Table"}));
    EXPECT_EQ(shownTable, spindle->obMCPositionData());
    EXPECT_EQ(spindle->MyPositionsFormHandle, 77);
    EXPECT_EQ(obCurrentPLC(), press);
    EXPECT_TRUE(isCurrentMC(spindle.get()));
    EXPECT_EQ(host.contexts.back(), 3);
}

TEST_F(OpenNodeWindow, AJobsTableLeavesTheCurrentPlcAndUnit)
{
    setObCurrentPLC(press2);
    open("SJ1#POS");
    EXPECT_EQ(opened, QStringList({"00012: Job table"}));
    EXPECT_EQ(job12->MyPositionsFormHandle, 77);
    EXPECT_EQ(obCurrentPLC(), press2);
}

TEST_F(OpenNodeWindow, LowMemoryAsksAndNoOpensNothing)
{
    host.memory = false;
    user.answer(MsgAnswer::No);
    open("P1M1#POS");
    EXPECT_TRUE(opened.isEmpty());
    // Declining must also leave the current PLC alone, not just keep the window closed.
    EXPECT_NE(obCurrentPLC(), press);
    user.answer(MsgAnswer::Yes);
    open("P1M1#POS");
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(user.messages().first(),
              "System resources are low. System may become unstable. Do you wish to proceed?");
}

TEST_F(OpenNodeWindow, ASetCountsAsShownOnlyWhenItsWindowsOpened)
{
    auto *set = static_cast<FakeParameters *>(spindle->obMCParameter().get());
    bool answer = false;
    int calls = 0;
    // Captures by reference, so changing the answer later alters what the installed opener
    // returns.
    controller->openers().parameters = [&](const std::shared_ptr<IParameterSet> &) {
        ++calls;
        return answer;
    };
    open("P1M1#PAR");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(set->shown); // the model choice was cancelled
    answer = true;
    open("P1M1#PAR");
    EXPECT_TRUE(set->shown);
    set->windowsOpen = true;
    open("P1M1#PAR"); // already open: brought forward, not opened again
    // Two calls for three openings: the last one found the windows open and bypassed the opener.
    EXPECT_EQ(calls, 2);
}

TEST_F(OpenNodeWindow, NothingHappensBeforeTheTreeIsReady)
{
    host.ready = false;
    host.childLoaded = true;
    open("P1M1#POS");
    EXPECT_TRUE(opened.isEmpty());
    // The flag was set beforehand to show that an early call returns without touching it.
    EXPECT_TRUE(host.childLoaded);
}

} // namespace
