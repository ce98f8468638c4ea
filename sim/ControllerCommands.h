#pragma once

#include "sim/CommandFamily.h"

namespace velumo::sim {

// What a unit tells about itself: the controller data text (0501), the task states (0601) and
// the axis groups' present values (0125).
class ControllerCommands : public CommandFamily
{
public:
    QList<quint16> codes() const override;
    Reply handle(UnitState &unit, const Request &request) override;
};

} // namespace velumo::sim
