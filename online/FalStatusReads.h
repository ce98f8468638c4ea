#pragma once

#include "online/FalWords.h"

#include <QString>
#include <functional>
#include <optional>

// The reads of the alarm-status monitor, one command at a time through the communications
// layer. Each failure writes one event-log line and the caller keeps what it shows.
namespace online {

// The monitor's name in its log lines.
inline const QString FalMonitorName = QStringLiteral("FrmFALStatus");

// Whether the current unit's model begins "LQ" (letter case ignored).
bool currentUnitIsLQ5();

// The axes of the current unit's model, which has as many tasks: four on four-axis models ("MV4"
// in the name), else two.
int currentUnitAxes();

// The destination of the unit's own commands: the unit number of the link settings.
void setDestinationToUnit();

// The first pass: the access right and, outside the LQ series, the controller data read, the
// unit's status addresses and one read of area 80 at them. True when it all succeeded.
bool falFirstPass();

// One poll in the form of the unit's series: the FAL words, or nothing when the read failed.
// Outside the LQ series a read of area 80 follows while `stillRunning` holds.
std::optional<FalReading> falPoll(bool lq5, const std::function<bool()> &stillRunning);

} // namespace online
