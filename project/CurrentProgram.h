#pragma once

#include "model/UnitDocuments.h"

#include <memory>

namespace velumo {

// The program-wide current program, set from the applied tree node. Empty stands for the fresh
// program made on first use: it has no node key and no id, so it names no place.
std::shared_ptr<IGCodeProgram> obCurrentProgram();
void setObCurrentProgram(std::shared_ptr<IGCodeProgram> program);

} // namespace velumo
