#include "scripts/ProjectHost.h"

#include "core/Settings.h"
#include "core/modMemory.h"

namespace velumo {

namespace {
ProjectHost *&installedHost()
{
    static ProjectHost *host = nullptr;
    return host;
}
} // namespace

void ProjectHost::addToMRUList(const QString &path)
{
    Trnx::AddToMRUList(path);
}

bool ProjectHost::enoughMemoryForNewItem()
{
    return modMemory::bCheckEnoughMemoryForNewProjectItem();
}

ProjectHost &projectHost()
{
    static ProjectHost headless;
    return installedHost() ? *installedHost() : headless;
}

void setProjectHost(ProjectHost *host)
{
    installedHost() = host;
}

void stepProjectProgress(double items)
{
    if (items <= 0)
        return;
    ProjectHost &host = projectHost();
    const double next = host.progressValue() + host.progressMax() / items;
    host.setProgressValue(next > 100 ? 100 : next);
}

} // namespace velumo
