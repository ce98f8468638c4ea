#pragma once

#include <QString>

namespace velumo {

// A language chosen by the user reaches the units: the current unit takes the code and that
// language's database, the monitors read their unit names again and the unit's coordinate
// groups are named anew. The units of the open project take the code and database too: each of
// them becomes the current unit on a click, and one still holding the former language would
// hand it back to the whole program.
void unitsFollowLanguage(const QString &code);

// Registers unitsFollowLanguage as the step that follows every language change.
void installUnitLanguageFollower();

} // namespace velumo
