#pragma once

#include <QByteArray>

namespace velumo::sim {

class UnitState;

// What the monitors read of a running unit, in the layouts the unit answers with. Each call
// brings the unit's run state up to the simulator's clock first.
namespace MonitorData {

// Present values of the coordinate groups in the mask (bit 0 group 1 ... bit 4 group 5), in
// group order: four axis slots of a display-unit code byte and a 4-byte value, 20 bytes a group.
QByteArray presentValues(UnitState &unit, quint8 groupMask);
// The controller status (0601): one byte per task on most units (bit 0 on, bit 1 alarm); on LQ
// units one byte, bit 0 any task on and bits 4 to 7 tasks 1 to 4.
QByteArray taskStatus(UnitState &unit);

// The PLC CPU's status block of a unit in area 80 (16 words: unit status, general I/O, task
// words, axis signal words) and area 82 (48 words: FAL words, then each task's program and
// block in BCD).
QByteArray block80(UnitState &unit);
QByteArray block82(UnitState &unit);

// LQ areas: 5001 FAL words (18 bytes), 5002 program and block of each task (16 bytes), 5003
// axis and general signals (8 bytes).
QByteArray lqFalWords(UnitState &unit);
QByteArray lqTaskState(UnitState &unit);
QByteArray lqSignals(UnitState &unit);

// A present value as the unit sends it: decimal places in bits 5-7 of the first byte, the sign
// in bit 4 and a 28-bit magnitude; negative whole-pulse values of units other than LQ carry a
// 28-bit two's complement instead.
QByteArray encodeValue(qint64 value, int decimals, bool twosComplement);
// A number as binary-coded decimal in four hex digits (the lowest four decimal digits).
quint16 bcd(int value);

} // namespace MonitorData

} // namespace velumo::sim
