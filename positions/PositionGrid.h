#pragma once

#include <QString>

namespace velumo {

// The position editor's grid as the position data set reads it: 2000 rows (1 to 2000, row r
// holds position r - 1), column 1 the value and column 2 the label, as the user sees them.
// The editor window implements it; the set never sees a widget.
class PositionGrid
{
public:
    virtual ~PositionGrid() = default;
    virtual bool isVisible() const = 0;
    virtual QString cellText(int row, int column) const = 0;
};

} // namespace velumo
