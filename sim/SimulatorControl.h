#pragma once

#include <QString>

namespace velumo::sim {

class UnitSimulator;

// The control language that tests and the command line use to steer a running simulator. One
// line per command; the answer starts "OK" or "ERROR". Commands:
//   ping
//   fault <rule>                  add a fault (see FaultRule::parse)
//   clear                         remove every fault
//   power-cycle [unit]            power a unit (or every unit) off and on
//   firmware <unit> <version>     the version its controller data report ("3.02")
//   error-log <unit> <hex>        append a 10-byte record to a unit's error log
//   job-request <unit> <hhhh>     the job request word an LQ unit shows the download script
//   status <unit>                 access holder, power-cycle flag, aborts, programs, last
//                                 command word
QString runControl(UnitSimulator &simulator, const QString &command);

} // namespace velumo::sim
