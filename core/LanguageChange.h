#pragma once

#include <functional>

// What else has to follow a change of the interface language: the project model registers the
// steps it owns (the unit names of the monitor windows, the current unit's coordinate groups).
namespace Trnx {

void setLanguageChangeListener(std::function<void()> listener);
void notifyLanguageChanged();

} // namespace Trnx
