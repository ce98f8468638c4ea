#pragma once

#include <QString>
#include <functional>

// What else has to follow a change of the interface language: the project model registers the
// steps it owns (the units' language and database, the unit names of the monitor windows, the
// current unit's coordinate groups) when the main window loads.
namespace Trnx {

void setLanguageChangeListener(std::function<void(const QString &code)> listener);
// Whether the steps are registered (the program's composition is checked for it).
bool hasLanguageChangeListener();
void notifyLanguageChanged(const QString &code);

} // namespace Trnx
