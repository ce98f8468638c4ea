#pragma once

#include <QtGlobal>

// The end codes a unit answers with. The tool reads them as four hex digits; some of them have a
// fixed meaning to its reply rules, the rest are shown as a number.
namespace velumo::sim::endcode {

inline constexpr quint16 Ok = 0x0000;
// The PLC reaches no unit at the destination (what the tool calls "No Response").
inline constexpr quint16 NoResponse = 0x001B;
// The access right is held by another client.
inline constexpr quint16 AccessRefused = 0x0202;
// The command's length or data count does not match what it carries.
inline constexpr quint16 FormatError = 0x1001;
// The command code is not one the unit knows.
inline constexpr quint16 UnknownCommand = 0x1002;
inline constexpr quint16 ParameterConflict = 0x1100;
// An address or count outside the area.
inline constexpr quint16 AddressRange = 0x1101;
// A read reached the end of what the unit holds: the data that exist are sent.
inline constexpr quint16 EndOfData = 0x1104;
// A program named in a delete is not in the unit.
inline constexpr quint16 ProgramMissing = 0x2105;
// The area does not exist in this unit, or the unit failed to do what was asked.
inline constexpr quint16 NoSuchArea = 0x2300;
inline constexpr quint16 FlashFailed = 0x2300;
// LQ units: the unit is busy with another client.
inline constexpr quint16 UnitBusy = 0x3001;
// A program upload found no program.
inline constexpr quint16 NoProgram = 0x3005;
// The program memory is full.
inline constexpr quint16 OutOfMemory = 0x3009;

} // namespace velumo::sim::endcode
