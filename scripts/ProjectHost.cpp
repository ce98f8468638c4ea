/*
 * Routes project code to the installed host, or to one shared headless host while none is
 * installed. The installed host is not owned: it must be replaced or cleared with null before it
 * is destroyed.
 */
#include "scripts/ProjectHost.h"

#include "core/Settings.h"
#include "core/modMemory.h"
#include "platform/Seams.h"

namespace velumo {

namespace {
ProjectHost *&installedHost()
{
    static ProjectHost *host = nullptr;
    return host;
}
// The main window's tree, progress bar and recent files, when it loads.
const SeamDeclaration projectHostSeam(QStringLiteral("ProjectHost"),
                                      [] { return installedHost() != nullptr; });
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
    // With a maximum of 100 and 8 items each step adds 12.5; from 95 the sum 107.5 is cut to 100.
    const double next = host.progressValue() + host.progressMax() / items;
    host.setProgressValue(next > 100 ? 100 : next);
}

} // namespace velumo
