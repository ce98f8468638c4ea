/*
 * Keeps one plain pointer to the installed editors, never deleting it; the seam's lambda reads it
 * when called, so a later installation counts.
 */
#include "gcode/ProgramEditors.h"

#include "platform/Seams.h"

namespace velumo {

namespace {
ProgramEditors *installed = nullptr;
// The main window's window area.
const SeamDeclaration programEditorsSeam(QStringLiteral("ProgramEditors"),
                                         [] { return installed != nullptr; });
} // namespace

ProgramEditors *programEditors()
{
    return installed;
}

void setProgramEditors(ProgramEditors *editors)
{
    installed = editors;
}

} // namespace velumo
