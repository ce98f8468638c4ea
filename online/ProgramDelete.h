#pragma once

#include <QString>

// Deleting motion programs in the current unit: all of them, those of one task, or (LQ5 units
// only) one program by its number. The caller holds the link and the access right.
namespace Trnx {

enum class UnitFamily { LQ5, Other };

// The family of the current unit: LQ5 when its model begins "LQ" (letter case ignored).
UnitFamily currentUnitFamily();

// "PALL", "PTK1" to "PTK4" (any letter case), or a program number 0 to 999 (LQ5 units only).
// True when the middleware accepted the last command; the unit's answer is the end code. An
// argument outside these forms sends nothing, is logged and answers false: a number beyond 999
// would address another program or every program of a task.
bool bDeleteMCPrograms(const QString &argument);
// The same with the family given: a download script always serves an LQ5 unit, whatever unit
// the project tree has selected.
bool bDeleteMCPrograms(const QString &argument, UnitFamily family);

} // namespace Trnx

namespace online {

// The Delete MC Programs command: option 0 deletes every program, 1 to 4 the programs of that
// task. It asks first (strings 573 / 574), takes the access right (and on LQ5 units writes the
// abort), deletes, and releases the right on every path. Only when the unit answered the delete
// with "0000" is the user told so: "All programs deleted" (1968), or for one task the task's own
// text (1878); any other answer is reported as a failure.
// True when the unit confirmed the delete.
bool deleteUnitPrograms(int option);

} // namespace online
