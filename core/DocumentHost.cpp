/*
 * Falls back to a static plain host while none is installed, so callers of documentHost() need no
 * null check.
 */
#include "core/DocumentHost.h"

#include "platform/Seams.h"

namespace velumo {

namespace {
DocumentHost plainHost;
DocumentHost *installedHost = nullptr;
// The main window, when it loads.
const SeamDeclaration documentHostSeam(QStringLiteral("DocumentHost"),
                                       [] { return installedHost != nullptr; });
} // namespace

DocumentHost &documentHost()
{
    return installedHost ? *installedHost : plainHost;
}

void setDocumentHost(DocumentHost *host)
{
    // Borrowed, not owned; null brings the plain host back.
    installedHost = host;
}

} // namespace velumo
