#pragma once

#include "sim/CommandFamily.h"
#include "sim/UnitAreas.h"

namespace velumo::sim {

// Area read 0201 and area write 0202: a 6-byte header (area, byte address, count) and, for a
// write, the bytes. The count's top bit marks the last write of a transfer; the rest counts in
// the area's unit. A read's reply echoes the header before the area bytes. LQ program areas
// 3000 + program number carry a block number in place of the address and the block's length
// word in place of the count.
class AreaCommands : public CommandFamily
{
public:
    QList<quint16> codes() const override;
    Reply handle(UnitState &unit, const Request &request) override;

private:
    Reply read(UnitState &unit, const Request &request);
    Reply write(UnitState &unit, const Request &request);
    Reply programRead(UnitState &unit, const Request &request);
    Reply programWrite(UnitState &unit, const Request &request);
    Reply commandWord(UnitState &unit, quint16 address, QByteArrayView value);
    Reply systemWord(UnitState &unit, quint16 address);
    Reply traceSetUp(UnitState &unit, int address, QByteArrayView words);
};

} // namespace velumo::sim
