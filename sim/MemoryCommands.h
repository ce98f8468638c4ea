#pragma once

#include "sim/CommandFamily.h"

namespace velumo::sim {

// Memory read 0101 and memory write 0102 of the units other than LQ: a 6-byte header (1-byte
// area, 2-byte address, a bit number, 2-byte count) and, for a write, the bytes. Area C0 is the
// position memory (byte address, 4-byte elements); area C1 takes the flash-write words
// (address 0 parameters, 1 positions, 2 programs). A read's reply is the bytes alone.
class MemoryCommands : public CommandFamily
{
public:
    QList<quint16> codes() const override;
    Reply handle(UnitState &unit, const Request &request) override;
};

} // namespace velumo::sim
