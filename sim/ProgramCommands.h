#pragma once

#include "sim/CommandFamily.h"

namespace velumo::sim {

// Program memory of the units other than LQ: download start (0332) and blocks (0333), upload
// start (0330) and blocks (0331), and the delete of whole tasks (0308). LQ units move programs
// through their program areas (AreaCommands).
class ProgramCommands : public CommandFamily
{
public:
    QList<quint16> codes() const override;
    Reply handle(UnitState &unit, const Request &request) override;

private:
    Reply downloadStart(UnitState &unit, const Request &request);
    Reply downloadBlock(UnitState &unit, const Request &request);
    Reply uploadStart(UnitState &unit, const Request &request);
    Reply uploadBlock(UnitState &unit, const Request &request);
    Reply deleteTasks(UnitState &unit, const Request &request);
};

} // namespace velumo::sim
