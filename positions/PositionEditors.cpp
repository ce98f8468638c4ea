/*
 * Holds the one program-wide PositionEditors pointer, without owning it; the seam's lambda looks
 * at it when called, so a later installation is seen.
 */
#include "positions/PositionEditors.h"

#include "platform/Seams.h"

namespace velumo {

namespace {
PositionEditors *installed = nullptr;
// The main window's window area.
const SeamDeclaration positionEditorsSeam(QStringLiteral("PositionEditors"),
                                          [] { return installed != nullptr; });
} // namespace

PositionEditors *positionEditors()
{
    return installed;
}

void setPositionEditors(PositionEditors *editors)
{
    installed = editors;
}

} // namespace velumo
