#include "core/DocumentHost.h"

namespace velumo {

namespace {
DocumentHost plainHost;
DocumentHost *installedHost = nullptr;
} // namespace

DocumentHost &documentHost()
{
    return installedHost ? *installedHost : plainHost;
}

void setDocumentHost(DocumentHost *host)
{
    installedHost = host;
}

} // namespace velumo
