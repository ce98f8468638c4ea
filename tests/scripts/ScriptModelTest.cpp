/*
 * Checks how clsScript numbers its jobs, renumbers them after a removal and tracks title changes.
 * The tests fill colJobs through addJob and then query the script. JobID follows a job's place in
 * the collection and is also its key as text, while JobNumber is chosen freely, so the
 * expectations depend on keeping the two apart.
 */
#include "scripts/clsScript.h"

#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

using namespace velumo;

namespace {

// The ID is the count plus one, so the first job gets ID 1 and key "1". This suits only a script
// without removals: with keys 1 and 3 left, the next ID would be 3 again.
void addJob(clsScript &script, int number)
{
    auto job = std::make_shared<clsJobs>();
    job->JobID = qint16(script.colJobs.Count() + 1);
    job->JobNumber = qint16(number);
    ASSERT_TRUE(script.colJobs.Add(job, QString::number(job->JobID)));
}

TEST(ScriptModel, NewScriptStartsEmpty)
{
    clsScript script;
    EXPECT_EQ(script.sTitle, QStringLiteral("Caption"));
    EXPECT_TRUE(script.sComment.isEmpty());
    EXPECT_TRUE(script.sFilename.isEmpty());
    EXPECT_EQ(script.Interval, 1);
    EXPECT_EQ(script.colJobs.Count(), 0);
    EXPECT_EQ(script.MaxJobNumber(), 0);
    EXPECT_FALSE(script.isDirty());
}

TEST(ScriptModel, MaxJobNumberFindsTheBasisOfTheNextNumber)
{
    velumo::testing::ScriptedPrompts responder;
    struct Case
    {
        std::vector<int> numbers;
        int expected;
    };
    const Case cases[] = {
            {{3, 7, 5}, 7},           // not filled in from below
            {{10000, 1, 2, 3, 4}, 4}, // greatest taken: smallest free is 5
            {{10000, 2}, 0},          // smallest free is 1
            {{9999}, 9999},
    };
    for (const auto &c : cases) {
        clsScript script;
        for (int n : c.numbers)
            addJob(script, n);
        EXPECT_EQ(script.MaxJobNumber(), c.expected) << c.numbers.size() << " jobs";
    }
    EXPECT_EQ(responder.busyDepth(), 0);
}

TEST(ScriptModel, FullScriptHasNoNextNumber)
{
    velumo::testing::ScriptedPrompts responder;
    clsScript script;
    for (int n = 10000; n >= 1; --n)
        addJob(script, n);
    // With no number free the result is -1, since 0 already means that number 1 comes next.
    EXPECT_EQ(script.MaxJobNumber(), -1);
}

TEST(ScriptModel, UniqueJobNumberSkipsTheJobUnderTest)
{
    clsScript script;
    EXPECT_TRUE(script.fCheckUniqueJobNumber(5, 1));
    addJob(script, 3);
    addJob(script, 5);
    // The second argument is the JobID of the job being checked. Number 5 belongs to ID 2, so it
    // is unique for that job but taken for ID 1. ID 0 matches no job, so every job counts against
    // the number.
    EXPECT_TRUE(script.fCheckUniqueJobNumber(5, 2));
    EXPECT_FALSE(script.fCheckUniqueJobNumber(5, 1));
    EXPECT_FALSE(script.fCheckUniqueJobNumber(3, 0));
}

TEST(ScriptModel, RenumberingAfterARemovalKeepsOrder)
{
    clsScript script;
    addJob(script, 30);
    addJob(script, 10);
    addJob(script, 20);
    // Remove takes the key, not the index, so this drops the job numbered 10. The job numbered 20
    // then moves from ID 3 to ID 2 and keeps its JobNumber.
    ASSERT_TRUE(script.colJobs.Remove(QStringLiteral("2")));
    script.ReOrganiseJobsCollection();
    ASSERT_EQ(script.colJobs.Count(), 2);
    EXPECT_EQ(script.colJobs.keyAt(0), QStringLiteral("1"));
    EXPECT_EQ(script.colJobs.keyAt(1), QStringLiteral("2"));
    EXPECT_EQ(script.colJobs.at(0)->JobNumber, 30);
    EXPECT_EQ(script.colJobs.at(1)->JobNumber, 20);
    EXPECT_EQ(script.colJobs.at(1)->JobID, 2);
}

TEST(ScriptModel, TitleChangesAreCaseSensitive)
{
    clsScript script;
    // DefaultName sets the title without marking the script dirty, which gives the later setTitle
    // calls a clean starting point.
    script.DefaultName(QStringLiteral("Script"));
    EXPECT_FALSE(script.isDirty());
    script.setTitle(QStringLiteral("Script"));
    EXPECT_FALSE(script.isDirty());
    script.setTitle(QStringLiteral("script"));
    EXPECT_TRUE(script.isDirty());
    EXPECT_EQ(script.Title(), QStringLiteral("script"));
}

TEST(ScriptModel, JobsCarryAnEmptyParentKey)
{
    clsJobs job;
    EXPECT_TRUE(job.JobsNodeKey().isEmpty());
}

} // namespace
