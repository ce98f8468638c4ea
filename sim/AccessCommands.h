#pragma once

#include "sim/CommandFamily.h"

namespace velumo::sim {

// The access right: acquire (0C01, 0C02), release (0C03) and the link selection 0520.
class AccessCommands : public CommandFamily
{
public:
    QList<quint16> codes() const override;
    Reply handle(UnitState &unit, const Request &request) override;
};

} // namespace velumo::sim
