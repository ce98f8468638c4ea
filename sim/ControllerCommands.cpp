/*
 * Answers what a unit tells about itself by passing each request to its source: the unit's own
 * text for controller data, MonitorData for task states and axis groups.
 */
#include "sim/ControllerCommands.h"

#include "sim/EndCodes.h"
#include "sim/MonitorData.h"
#include "sim/UnitState.h"

namespace velumo::sim {

namespace {

// 0125: the groups in the mask of data byte 0, 20 bytes each.
Reply groupMonitor(UnitState &unit, const Request &request)
{
    if (request.data.isEmpty())
        return Reply::withCode(endcode::FormatError);
    return Reply{endcode::Ok, MonitorData::presentValues(unit, quint8(request.data[0]))};
}

} // namespace

QList<quint16> ControllerCommands::codes() const
{
    return {code::ControllerData, code::TaskStatus, code::GroupMonitor};
}

// The cases must match the list in codes(): a code listed there without a case here is answered as
// an unknown command.
Reply ControllerCommands::handle(UnitState &unit, const Request &request)
{
    switch (request.code()) {
    case code::ControllerData:
        return Reply{endcode::Ok, unit.controllerData()};
    case code::TaskStatus:
        return Reply{endcode::Ok, MonitorData::taskStatus(unit)};
    case code::GroupMonitor:
        return groupMonitor(unit, request);
    default:
        return Reply::withCode(endcode::UnknownCommand);
    }
}

} // namespace velumo::sim
