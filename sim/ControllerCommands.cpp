#include "sim/ControllerCommands.h"

#include "sim/EndCodes.h"
#include "sim/UnitState.h"

namespace velumo::sim {

namespace {

// 0125: 20 bytes per group asked for (4 axis slots of a unit code byte and a 4-byte value).
constexpr int Groups = 5;
constexpr int GroupBytes = 20;

Reply groupMonitor(const Request &request)
{
    if (request.data.isEmpty())
        return Reply::withCode(endcode::FormatError);
    const quint8 mask = quint8(request.data[0]);
    int groups = 0;
    for (int group = 0; group < Groups; ++group)
        groups += (mask >> group) & 1;
    return Reply{endcode::Ok, QByteArray(groups * GroupBytes, '\0')};
}

} // namespace

QList<quint16> ControllerCommands::codes() const
{
    return {code::ControllerData, code::TaskStatus, code::GroupMonitor};
}

Reply ControllerCommands::handle(UnitState &unit, const Request &request)
{
    switch (request.code()) {
    case code::ControllerData:
        return Reply{endcode::Ok, unit.controllerData()};
    case code::TaskStatus:
        // One byte per task on the other units, one summary byte on LQ units; no task runs.
        return Reply{endcode::Ok, QByteArray(unit.model().isLq() ? 1 : UnitModel::Tasks, '\0')};
    case code::GroupMonitor:
        return groupMonitor(request);
    default:
        return Reply::withCode(endcode::UnknownCommand);
    }
}

} // namespace velumo::sim
