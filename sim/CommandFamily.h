#pragma once

#include "sim/Command.h"

#include <QList>

namespace velumo::sim {

class UnitState;

// The command codes as the header carries them (the code's four hex digits as a number).
namespace code {
inline constexpr quint16 MemoryRead = 0x0101;
inline constexpr quint16 MemoryWrite = 0x0102;
inline constexpr quint16 GroupMonitor = 0x0125;
inline constexpr quint16 AreaRead = 0x0201;
inline constexpr quint16 AreaWrite = 0x0202;
inline constexpr quint16 StatusAddresses = 0x0220;
inline constexpr quint16 ProgramDelete = 0x0308;
inline constexpr quint16 UploadStart = 0x0330;
inline constexpr quint16 UploadNext = 0x0331;
inline constexpr quint16 DownloadStart = 0x0332;
inline constexpr quint16 DownloadBlock = 0x0333;
inline constexpr quint16 ControllerData = 0x0501;
inline constexpr quint16 LinkSelect = 0x0520;
inline constexpr quint16 TaskStatus = 0x0601;
inline constexpr quint16 AccessAcquire = 0x0C01;
inline constexpr quint16 AccessAcquireAlt = 0x0C02;
inline constexpr quint16 AccessRelease = 0x0C03;
inline constexpr quint16 ErrorLogRead = 0x2102;
inline constexpr quint16 ErrorLogClear = 0x2103;
} // namespace code

// One family of related commands that an MC unit answers (access right, areas, programs ...).
// A family keeps no state: everything it changes lives in the UnitState it is handed.
class CommandFamily
{
public:
    virtual ~CommandFamily() = default;
    virtual QList<quint16> codes() const = 0;
    virtual Reply handle(UnitState &unit, const Request &request) = 0;
};

} // namespace velumo::sim
