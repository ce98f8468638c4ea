#pragma once

#include "sim/Command.h"
#include "sim/FaultPlan.h"

#include <QList>
#include <optional>

namespace velumo::sim {

class UnitSimulator;

// What the simulator sends back for one frame, whatever carried it: a control text is answered
// with its result, a request with its reply as the fault plan shapes it (maybe nothing, maybe
// late, maybe twice). Nothing at all for a frame that is not a request (a reply, say).
std::optional<QList<Outgoing>> serveFrame(UnitSimulator &simulator, const link::Frame &frame,
                                          const Peer &peer);

} // namespace velumo::sim
