/*
 * Runs the keyboard table, the two memory checks, the error report and the folder choice without
 * real hardware or a user. Scripted prompts hold the answers that message boxes and folder dialogs
 * will get, and keep what was asked for the tests to compare. The memory tests share a fixture
 * that puts a fake machine in place of the running system. The keyboard table, the machine source
 * and the program values outlive a single test, so the tests that change them reset them
 * afterwards.
 */
#include "core/ProgramValues.h"
#include "core/clsKeyboard.h"
#include "core/clsMachine.h"
#include "core/modDirectorySelect.h"
#include "core/modMemory.h"
#include "platform/ErrorReport.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

using velumo::testing::ScriptedPrompts;

TEST(clsKeyboard, InsertStateReadsAndSetsTheTable)
{
    velumo::setKeyboardState({});
    clsKeyboard keyboard;
    EXPECT_FALSE(keyboard.InsState());
    EXPECT_FALSE(keyboard.InsState()); // reading twice gives the same
    // The set goes through the instance that has just read, so the table it writes back is
    // current.
    keyboard.setInsState(!keyboard.InsState());
    EXPECT_TRUE(clsKeyboard().InsState()); // every instance sees the one table
    keyboard.setInsState(true);            // true after true changes nothing
    EXPECT_TRUE(keyboard.InsState());
    EXPECT_FALSE(keyboard.CapState());

    // A set writes back the table as last read, so a key recorded since the read is lost;
    // callers read on the same instance first.
    clsKeyboard other;
    EXPECT_TRUE(other.InsState());
    velumo::recordKeyPress(Qt::Key_CapsLock);
    // A fresh instance does this read. Reading through other would refresh its table, and the Caps
    // Lock press would then survive the set below.
    EXPECT_TRUE(clsKeyboard().CapState());
    other.setInsState(false);
    EXPECT_FALSE(clsKeyboard().InsState());
    // The table that other read before the press had Caps Lock off, and writing it back cleared
    // the key along with Insert.
    EXPECT_FALSE(clsKeyboard().CapState());

    // Besides checking the key, this read brings the first instance up to date before its set.
    EXPECT_FALSE(keyboard.KeyPressed(65));
    keyboard.setKeyPressed(65, true);
    EXPECT_TRUE(clsKeyboard().KeyPressed(65));
    EXPECT_FALSE(keyboard.KeyPressed(300));
    velumo::setKeyboardState({});
}

namespace {

// A machine that reports figures, as the old system families did.
class FakeMachine final : public MachineSource
{
public:
    // With -1 the platform is unknown and no figure can refuse, so a test has to choose 1 or 2 to
    // have its figures count.
    int platform = -1;
    MemoryStatus memory;
    int resources[3] = {50, 50, 50}; // system, GDI, user
    bool failResources = false;

    int platformCode() const override { return platform; }
    velumo::Result<MemoryStatus> memoryStatus() const override { return memory; }
    velumo::Result<int> freeResources(int kind) const override
    {
        if (failResources)
            return velumo::Error{5, QStringLiteral("Invalid procedure call")};
        // The kind is used directly as the index, so it has to be 0, 1 or 2, in the order noted at
        // the array.
        return resources[kind];
    }
};

// Gives each memory test fresh program values and its own machine, installed by pointer. The
// pointer must be withdrawn in TearDown, before the member it refers to is destroyed.
class MemoryChecks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Trnx::values() = Trnx::ProgramValues{};
        setMachineSource(&m_machine);
    }
    void TearDown() override
    {
        // A null source brings back the running system.
        setMachineSource(nullptr);
        Trnx::values() = Trnx::ProgramValues{};
    }
    // Memory figures in percent: page file, physical, virtual.
    void memoryFree(double pageFile, double physical, double virtualMemory)
    {
        // With totals of 100 the available amounts are the percentages themselves. The struct is
        // filled as physical, virtual, page file, which is not the order of the parameters.
        m_machine.memory = {physical, 100, virtualMemory, 100, pageFile, 100};
    }

    FakeMachine m_machine;
};

// Limits in the order of the program-wide sets: GDI, page file, physical, system, user, virtual.
using Limits = std::array<int, 6>;
constexpr Limits off{-1, -1, -1, -1, -1, -1};

// Switches on the physical limit alone, at index 2 of the set, so no other figure can decide the
// outcome.
Limits physicalLimit(int limit)
{
    Limits l = off;
    l[2] = limit;
    return l;
}

} // namespace

TEST_F(MemoryChecks, TheRunningSystemReportsNothingSoBothChecksPass)
{
    setMachineSource(nullptr);
    EXPECT_EQ(clsMachine().PlatformCode(), -1);
    EXPECT_EQ(*clsMachine().PhysicalMemoryAvailable(), -1);
    EXPECT_EQ(*clsMachine().GDIResourcesAvailable(), -1);
    // A limit of 100 would refuse any known figure below 100, so passing here shows that -1 is
    // taken as unknown and not as a very low percentage.
    Trnx::values().windowMemoryLimits = {100, 100, 100, 100, 100, 100};
    Trnx::values().projectMemoryLimits = {100, 100, 100, 100, 100, 100};
    EXPECT_TRUE(modMemory::bCheckEnoughMemoryForNewWindow());
    EXPECT_TRUE(modMemory::bCheckEnoughMemoryForNewProjectItem());
}

TEST_F(MemoryChecks, AFigurePassesAtItsLimitOrWithTheCheckOff)
{
    struct Case
    {
        int platform;
        Limits limits;
        bool enough;
    };
    // Physical memory is 30 % in every row. A limit of 30 therefore passes and 31 refuses, while
    // 101 lies above any percentage and passes as -1 does.
    const Case cases[] = {
            {2, physicalLimit(25), true},
            {2, physicalLimit(30), true},
            {2, physicalLimit(31), false},
            {2, physicalLimit(40), false},
            {2, physicalLimit(-1), true},
            {2, physicalLimit(101), true},
            {2, physicalLimit(0), true},
            {-1, physicalLimit(40), true},
            {1, physicalLimit(40), true},         // memory figures unknown on platform 1
            {1, {60, -1, -1, -1, -1, -1}, false}, // ... but its resources count
            {1, {-1, -1, -1, 50, 50, -1}, true},
            {2, {60, -1, -1, -1, -1, -1}, true},  // resources unknown on platform 2
            {2, {-1, 21, -1, -1, -1, -1}, false}, // page file 20 %
            {2, {-1, -1, -1, -1, -1, 71}, false}, // virtual 70 %
            {2, off, true},
    };
    memoryFree(20, 30, 70);
    // At 55 the GDI figure falls short of the limit of 60, while system and user stay at 50,
    // exactly the limit their row sets.
    m_machine.resources[1] = 55; // GDI
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.platform << " " << c.limits[0] << c.limits[2]);
        m_machine.platform = c.platform;
        Trnx::values().windowMemoryLimits = c.limits;
        // The project limits are off in this step, so the project check must pass even in rows
        // where the window check refuses. That shows it does not read the window limits.
        Trnx::values().projectMemoryLimits = off;
        EXPECT_EQ(modMemory::bCheckEnoughMemoryForNewWindow(), c.enough);
        EXPECT_TRUE(modMemory::bCheckEnoughMemoryForNewProjectItem());
        Trnx::values().projectMemoryLimits = c.limits;
        EXPECT_EQ(modMemory::bCheckEnoughMemoryForNewProjectItem(), c.enough);
    }
}

TEST_F(MemoryChecks, MemoryFiguresRoundHalvesToEven)
{
    // Memory figures are known on platform 2; on platform 1 they would not be read.
    m_machine.platform = 2;
    struct Case
    {
        double available;
        double total;
        qint16 percent;
    };
    // 125 of 1000 is 12.5 % and goes down to the even 12, while 135 of 1000 is 13.5 % and goes up
    // to 14. Rounding halves upwards would give 13 for the first.
    for (const Case &c : {Case{125, 1000, 12}, Case{135, 1000, 14}, Case{1, 3, 33}, Case{2, 3, 67},
                          Case{0, 8, 0}, Case{8, 8, 100}}) {
        SCOPED_TRACE(c.available);
        m_machine.memory.availablePhysical = c.available;
        m_machine.memory.totalPhysical = c.total;
        EXPECT_EQ(*clsMachine().PhysicalMemoryAvailable(), c.percent);
    }
}

TEST_F(MemoryChecks, AFigureThatCannotBeReadIsReportedAndRefuses)
{
    ScriptedPrompts prompts;
    m_machine.platform = 2;
    // The percentage divides by the total, so a total of 0 ends in error 11. The check turns that
    // into a message box and a refusal. No limits are set here, so those of fresh program values
    // apply.
    m_machine.memory = {}; // every total 0
    prompts.answer(velumo::MsgAnswer::Ok);
    EXPECT_FALSE(modMemory::bCheckEnoughMemoryForNewWindow());
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.asked()[0].message.text,
              QStringLiteral("An error has occured in  bCheckEnoughMemoryForNewWindow\r\n\r\n"
                             "Number: 11\r\n\r\nDescription: Division by zero"));
    EXPECT_EQ(prompts.asked()[0].message.icon, velumo::MsgIcon::Exclamation);
    EXPECT_EQ(prompts.asked()[0].message.buttons, velumo::MsgButtons::Ok);

    // The totals are still 0, but memory figures are not read on platform 1. The failure must come
    // from the resources, which is why number 5 is expected and not 11.
    m_machine.platform = 1;
    m_machine.failResources = true;
    prompts.answer(velumo::MsgAnswer::Ok);
    EXPECT_FALSE(modMemory::bCheckEnoughMemoryForNewProjectItem());
    ASSERT_EQ(prompts.asked().size(), 2u);
    EXPECT_TRUE(prompts.asked()[1].message.text.startsWith(
            QStringLiteral("An error has occured in  bCheckEnoughMemoryForNewProjectItem\r\n")));
    EXPECT_TRUE(prompts.asked()[1].message.text.endsWith(
            QStringLiteral("Number: 5\r\n\r\nDescription: Invalid procedure call")));
}

TEST(ErrorReport, TextAndBoxFollowTheProgramsForm)
{
    // The routine name brings its own leading space, which adds to the one in the fixed text and
    // gives the double space after "in".
    EXPECT_EQ(velumo::ErrorReportText(QStringLiteral(" bAddOldFile"), 53,
                                      QStringLiteral("File not found")),
              QStringLiteral("An error has occured in  bAddOldFile\r\n\r\nNumber: 53\r\n\r\n"
                             "Description: File not found"));
    ScriptedPrompts prompts;
    prompts.answer(velumo::MsgAnswer::Ok);
    velumo::ShowErrorReport(QStringLiteral(" X"),
                            velumo::Error{76, QStringLiteral("Path not found")});
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_TRUE(prompts.asked()[0].message.title.isEmpty()); // the program's own title
    EXPECT_TRUE(prompts.asked()[0].message.text.endsWith(QStringLiteral("Path not found")));
}

TEST(modDirectorySelect, TheChosenFolderWithoutATrailingSeparator)
{
    struct Case
    {
        const char *answer;
        const char *expected;
    };
    // The root keeps its separator: without it the result would be empty, which is what a
    // cancelled dialog returns.
    const Case cases[] = {
            {"/home/user/exports/", "/home/user/exports"},
            {"/home/user/exports", "/home/user/exports"},
            {"/", "/"},
            {"", ""}, // cancelled
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        ScriptedPrompts prompts;
        prompts.answerFolder(QString::fromLatin1(c.answer));
        EXPECT_EQ(modDirectorySelect::SelectFolder(), QString::fromLatin1(c.expected));
        ASSERT_EQ(prompts.asked().size(), 1u);
        EXPECT_EQ(prompts.asked()[0].kind, ScriptedPrompts::Asked::Folder);
        EXPECT_TRUE(prompts.asked()[0].text.isEmpty()); // no title
    }
}
