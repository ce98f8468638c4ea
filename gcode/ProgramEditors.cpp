#include "gcode/ProgramEditors.h"

namespace velumo {

namespace {
ProgramEditors *installed = nullptr;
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
