#pragma once

#include <QString>

namespace velumo::sim {

class UnitSimulator;

// The control language that tests and the command line use to steer a running simulator. One
// line per command; the answer starts "OK" or "ERROR". Units are given by their unit number.
//   ping
//   fault <rule>                  add a fault (see FaultRule::parse)
//   clear                         remove every fault
//   clock manual|real             stop the units' clock (it moves only by advance) or let it run
//   advance <ms>                  move a stopped clock on
//   power-cycle [unit]            power a unit (or every unit) off and on: it keeps its
//                                 parameters and what was written to flash, and loses the
//                                 positions and programs written since (RN700 units keep all)
//   power-cycle-required <unit> on|off
//                                 whether the unit says it waits for a power cycle (a parameter
//                                 write turns it on, a power cycle off)
//   firmware <unit> <version>     the version its controller data report ("3.02")
//   error-log <unit> <hex>        append a 10-byte record (20 hex digits) to the error log, or
//   error-log <unit> <hhhh> <yy-mm-dd> <hh:mm:ss>
//                                 a record of that code, date and time
//   program <unit> <number> [blocks]
//                                 store a program of a header line and that many moving blocks
//                                 (default 5) in the task its number belongs to
//   program <unit> <number> lines <line>|<line>|...
//                                 store a program of exactly these compiled lines, each as
//                                 given (blanks next to a "|" only separate the lines)
//   run <unit> <program> [task=N] [block-ms=N]
//                                 start a stored program in its task (or task N); each block
//                                 takes block-ms (default 500) and moves the axes it names
//                                 (X12.5 ...) in a straight line to its values; at the last
//                                 block's end the task stops with "run complete"
//   stop <unit> [task]            stop one task or all; the axes stay where they are
//   fal <unit> mc <hhhh> | fal <unit> task <1-4> <hhhh> | fal <unit> axis <X-U|1-4> <hhhh>
//                                 a FAL word (0000 clears it); the unit's own FAL overrides the
//                                 power-cycle number (0111, on LQ units 11) while it is set
//   io <unit> input|output <1-4> on|off
//   io <unit> axis <X-U|1-4> ccw|cw|origin|estop|alarm|run|reset|sensor on|off
//                                 general and axis I/O signals; the run command output is on by
//                                 itself while the axis moves
//   origin <unit> <axis> <mm>     the workpiece origin shift of an axis
//   move <unit> <axis> <mm> [ms=N]
//                                 move an axis straight to a position in N ms (default 1000),
//                                 outside any program; an abort or "stop <unit>" halts it
//   run-status <unit>             tasks, programs, blocks, axis positions, trace status
//   job-request <unit> <hhhh> [hold]
//                                 the job an LQ unit asks the download script for; the unit
//                                 takes it back when the tool answers, unless held
//   jobs <unit>                   the tool's latest answers: job, reply word (0105 downloaded,
//                                 0106 not found), programs in the unit, positions written;
//                                 a downloaded job starts: each task runs its lowest program
//   trace-trigger <unit>          start an Axis Run servo trace that waits for its trigger (it
//                                 also starts when its axis moves or its general input comes on)
//   status <unit>                 access holder, power-cycle flag, aborts, programs, last
//                                 command word
QString runControl(UnitSimulator &simulator, const QString &command);

} // namespace velumo::sim
