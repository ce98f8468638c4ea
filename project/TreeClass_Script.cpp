/*
 * Sets the script indicator from the project's units and adds jobs to the download script. AddJob
 * keeps the job collection and the tree in step by building both keys from the same JobID.
 */
#include "project/TreeClass.h"

#include "core/ProgramValues.h"
#include "model/MCClass.h"
#include "model/clsPLC.h"
#include "platform/NumberRules.h"
#include "platform/Shell.h"
#include "project/KeyedTree.h"
#include "project/TreeNodeKeys.h"
#include "scripts/clsScript.h"

namespace velumo {

using namespace TreeNodeKeys;

// One unit whose name starts with "LQ" is enough; a project without units switches the indicator
// off.
void TreeClass::fSetScriptIndicator()
{
    bool present = false;
    for (const auto &plc : colPLCs()) {
        for (const auto &unit : plc->colMCunit)
            present = present || unit->name().startsWith(QLatin1String("LQ"));
    }
    setScriptIND(present);
}

void TreeClass::AddJob(KeyedTree &Tree1)
{
    if (!m_script)
        return;
    clsScript &script = *m_script;
    script.setDirty(true);
    shell().processEvents();
    constexpr int HighestJob = 10000;
    if (script.colJobs.Count() > HighestJob)
        return;
    const int last = script.MaxJobNumber();
    if (last < 0)
        return;
    auto job = std::make_shared<clsJobs>();
    // The number follows the highest one in use, the id follows the count: with three jobs and a
    // highest number of 7, the new job gets number 8 and id 4.
    job->JobNumber = qint16(last + 1);
    job->JobID = qint16(script.colJobs.Count() + 1);
    job->jobnode = join(jobIdPart(job->JobID), codeJob());
    Tree1.Add(script.JobSNode, job->jobnode, NumberRules::Format(job->JobNumber, "00000"), ImgJobs);
    script.colJobs.Add(job, QString::number(job->JobID));
    Tree1.setExpanded(script.JobSNode, true);
    Tree1.setSelectedKey(job->jobnode);
    Trnx::values().bProjectChanged = true;
}

} // namespace velumo
