#pragma once

#include "sim/CommandFamily.h"

namespace velumo::sim {

// The unit's error log: read it page by page (2102) and clear it (2103).
class ErrorLogCommands : public CommandFamily
{
public:
    QList<quint16> codes() const override;
    Reply handle(UnitState &unit, const Request &request) override;
};

} // namespace velumo::sim
