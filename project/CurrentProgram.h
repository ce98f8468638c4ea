#pragma once

#include "model/UnitDocuments.h"

#include <memory>

namespace velumo {

// The program-wide current program, set from the applied tree node. Empty stands for the fresh
// program made on first use: it has no node key and no id, so it names no place.
std::shared_ptr<IGCodeProgram> obCurrentProgram();
void setObCurrentProgram(std::shared_ptr<IGCodeProgram> program);

// Lets go of the current program, unit and PLC when their project closes: the program is left
// empty and the unit and PLC fresh, so nothing of the closed project is handed back into the
// next one (where it has no place, and a command that hands it back first would do nothing).
void releaseCurrentObjects();

} // namespace velumo
