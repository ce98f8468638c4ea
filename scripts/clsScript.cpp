#include "scripts/clsScript.h"

#include "platform/Prompts.h"

#include <vector>

namespace velumo {

void clsScript::setTitle(const QString &title)
{
    if (title == sTitle)
        return;
    sTitle = title;
    setDirty(true);
}

void clsScript::setDescription(const QString &description)
{
    if (description == sComment)
        return;
    sComment = description;
    setDirty(true);
}

bool clsScript::fCheckUniqueJobNumber(int iJobNumber, int iJobid) const
{
    for (const auto &job : colJobs) {
        if (job->JobID != iJobid && job->JobNumber == iJobNumber)
            return false;
    }
    return true;
}

int clsScript::MaxJobNumber() const
{
    constexpr int highest = 10000;
    int greatest = 0;
    for (const auto &job : colJobs)
        greatest = std::max(greatest, int(job->JobNumber));
    if (greatest < highest)
        return greatest;

    // The greatest number is taken: look for the smallest free one. A table of taken numbers
    // gives the same answer as repeated passes over the jobs, in one pass.
    BusyCursor busy;
    std::vector<bool> taken(highest + 1, false);
    for (const auto &job : colJobs) {
        if (job->JobNumber >= 1 && job->JobNumber <= highest)
            taken[size_t(job->JobNumber)] = true;
    }
    for (int n = 1; n <= highest; ++n) {
        if (!taken[size_t(n)])
            return n - 1;
    }
    return -1;
}

void clsScript::ReOrganiseJobsCollection()
{
    KeyedCollection<clsJobs> renumbered;
    qint16 id = 0;
    for (const auto &job : colJobs) {
        job->JobID = ++id;
        renumbered.Add(job, QString::number(id));
    }
    colJobs = std::move(renumbered);
}

} // namespace velumo
