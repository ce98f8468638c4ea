/*
 * Holds the windowless host as a plain pointer that is never deleted here; the seam's lambda
 * reports whether one is currently set.
 */
#include "gcode/ProgramHost.h"

#include "platform/Seams.h"

namespace velumo {

namespace {

ProgramHost *windowless = nullptr;
const SeamDeclaration windowlessSeam(QStringLiteral("WindowlessProgramHost"),
                                     [] { return windowless != nullptr; });

} // namespace

ProgramHost *windowlessProgramHost()
{
    return windowless;
}

void setWindowlessProgramHost(ProgramHost *host)
{
    windowless = host;
}

} // namespace velumo
