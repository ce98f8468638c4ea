#pragma once

#include "comms/CommsNew.h"

#include <QString>

// The reads the monitor windows share: of the PLC CPU's mirror of a unit's status words (areas
// 80 and 82 at the addresses the PLC reports for the unit), one command at a time.
namespace online {

// The command was accepted and the unit answered "0000".
bool endedWell(bool sent);

// The reply of the last command brought at least `bytes` data bytes.
bool replyHolds(int bytes);

// The PLC's addresses of the unit's status words, kept in the shared monitor addresses; false
// when the read failed or its reply was too short to hold them.
bool learnStatusAddresses();

// A memory-area read at the PLC CPU ("80" or "82", `words` as four hex digits); the destination
// is the unit's again afterwards, and pending window events are processed.
bool readPlcArea(const QString &area, const CommsNew::MonitorAddress &address,
                 const QString &words);

} // namespace online
