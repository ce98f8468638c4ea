#pragma once

#include <QStringList>

namespace velumo {

class TreeClass;

// The units of the project that hold data downloaded into them and not yet written to their
// flash memory, one line each: the PLC and the unit as the tree names them, and the areas as the
// Flash Memory Write dialog names them (programs, parameters, positions). Empty when none does.
QStringList unitsAwaitingFlashWrite(const TreeClass &project);

} // namespace velumo
