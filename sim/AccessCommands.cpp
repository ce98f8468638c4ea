/*
 * Answers link selection and the commands that take or release the unit's access right, with an
 * end code and no data. Ownership lives in UnitState, keyed by the requesting peer.
 */
#include "sim/AccessCommands.h"

#include "sim/EndCodes.h"
#include "sim/UnitState.h"

namespace velumo::sim {

QList<quint16> AccessCommands::codes() const
{
    return {code::AccessAcquire, code::AccessAcquireAlt, code::AccessRelease, code::LinkSelect};
}

Reply AccessCommands::handle(UnitState &unit, const Request &request)
{
    // Tested before the model check, so LQ units accept link selection too.
    if (request.code() == code::LinkSelect)
        return Reply::withCode(endcode::Ok);
    // LQ units have no access-right commands: the tool writes an abort instead.
    if (unit.model().isLq())
        return Reply::withCode(endcode::UnknownCommand);
    if (request.code() == code::AccessRelease) {
        return Reply::withCode(unit.releaseAccess(request.peer) ? endcode::Ok
                                                                : endcode::AccessRefused);
    }
    // Both acquire codes end up here.
    return Reply::withCode(unit.takeAccess(request.peer) ? endcode::Ok : endcode::AccessRefused);
}

} // namespace velumo::sim
