// Edit > Add Job: a job with the next free number, its node selected under the expanded jobs node.
#include "TreeFixture.h"

#include "core/ProgramValues.h"

using namespace velumo;
using namespace velumo::testing;

namespace {

class AddJob : public TreeFixture
{
};

// The kept jobs 12 and 7 give 13, so the highest number counts. The last number plus one would
// give 8, and the lowest free number would be 1.
TEST_F(AddJob, TheNextNumberGoesToANewJobAtTheEnd)
{
    // The fixture's jobs are 12, 10001 (dropped by the build as out of range) and 7.
    project.SetTree(tree, 1);
    clsScript &script = *project.obScript();
    // The node starts collapsed and the flag cleared, so the checks below show that AddJob itself
    // expands the one and sets the other.
    tree.setExpanded(script.JobSNode, false);
    Trnx::values().bProjectChanged = false;
    project.AddJob(tree);
    const auto added = script.colJobs.at(script.colJobs.Count() - 1);
    EXPECT_EQ(added->JobNumber, 13);
    EXPECT_EQ(added->JobID, script.colJobs.Count());
    EXPECT_EQ(added->jobnode, QStringLiteral("SJ%1#JOB").arg(added->JobID));
    EXPECT_EQ(tree.text(added->jobnode), QStringLiteral("00013"));
    EXPECT_EQ(tree.parentOf(added->jobnode), script.JobSNode);
    EXPECT_EQ(tree.SelectedKey(), added->jobnode);
    EXPECT_EQ(tree.expanded(script.JobSNode), true);
    EXPECT_TRUE(script.isDirty());
    EXPECT_TRUE(Trnx::values().bProjectChanged);
}

TEST_F(AddJob, AFirstJobIsOneAndAFullScriptTakesNoMore)
{
    auto script = std::make_shared<clsScript>();
    project.setObScript(script);
    project.SetTree(tree, 1);
    project.AddJob(tree);
    ASSERT_EQ(script->colJobs.Count(), 1);
    EXPECT_EQ(script->colJobs.at(0)->JobNumber, 1);
    EXPECT_EQ(tree.text(QStringLiteral("SJ1#JOB")), QStringLiteral("00001"));

    // Job 1 is there already, so 2 to 10000 bring the count to exactly 10000.
    for (int number = 2; number <= 10000; ++number) {
        auto job = std::make_shared<clsJobs>();
        job->JobNumber = qint16(number);
        job->JobID = qint16(number);
        script->colJobs.Add(job, QString::number(number));
    }
    // Cleared after the filling, so the flag checked below can only come from the AddJob that adds
    // nothing. A full script is still marked dirty by the attempt.
    script->clearDirty();
    project.AddJob(tree);
    EXPECT_EQ(script->colJobs.Count(), 10000);
    EXPECT_TRUE(script->isDirty());
}

} // namespace
