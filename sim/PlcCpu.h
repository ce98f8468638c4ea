#pragma once

#include "sim/Command.h"

#include <functional>

namespace velumo::sim {

class UnitState;

// The PLC's own CPU, at destination 16: it selects the link (0520), tells where each unit's
// status block lies (0220) and answers memory reads of those blocks (0101, areas 80 and 82),
// which mirror the units' status.
class PlcCpu
{
public:
    static constexpr quint16 Destination = 16;
    // Word addresses of unit u's status blocks in areas 80 and 82.
    static quint16 statusBlock80(int unit) { return quint16(0x0100 + 0x10 * unit); }
    static quint16 statusBlock82(int unit) { return quint16(0x0200 + 0x30 * unit); }

    // How the CPU finds the unit with a unit number (nullptr: none).
    using UnitLookup = std::function<UnitState *(int number)>;
    explicit PlcCpu(UnitLookup lookup);

    Reply handle(const Request &request);

private:
    Reply statusAddresses(const Request &request);
    Reply memoryRead(const Request &request);

    UnitLookup m_lookup;
};

} // namespace velumo::sim
