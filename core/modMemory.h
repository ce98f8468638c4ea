#pragma once

// Whether the machine has the free memory and resources for another window or project item,
// by the limits of the settings (the program-wide windowMemoryLimits and projectMemoryLimits).
// A figure passes when it is unknown (-1), when its limit is outside 0 to 100 (the check is
// off), or when it is at least its limit. A figure that cannot be read shows the error report
// and answers false. Where no figures are known, as here, both checks always pass.
namespace modMemory {

bool bCheckEnoughMemoryForNewWindow();
bool bCheckEnoughMemoryForNewProjectItem();

} // namespace modMemory
