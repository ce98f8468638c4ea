#pragma once

#include "online/IoStatusWords.h"

#include <functional>

// The reads of the I/O monitor, one command at a time through the communications layer. Each
// failure writes one event-log line; what is shown stays until a read brings new states.
namespace online {

inline const QString IoMonitorName = QStringLiteral("frmIOStatus");

// The first pass: the access right and, outside the LQ series, the unit's status addresses and
// one read of area 80 at them. True when it all succeeded.
bool ioFirstPass(IoFamily family);

// One poll: the unit's I/O states go to `show` as soon as a read has brought them. Outside the LQ
// series nothing is shown, and nothing more read, once `stillRunning` no longer holds after the
// first read. False when a read failed or the window stopped running.
bool ioPoll(IoFamily family, const QString &modelName, int axes,
            const std::function<bool()> &stillRunning,
            const std::function<void(const IoStates &)> &show);

} // namespace online
