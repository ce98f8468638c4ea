#pragma once

#include <functional>

namespace velumo {
class Workbook;
}

// The one way a parameter group stores a value in its book: the group picks the cell, the store
// writes the value, recalculates and reads the row's valid flag, and marks the change.
namespace ParamCellStore {

// Runs `selectTarget`, which selects the cell to write and answers false when nothing is to be
// written (the value is already there, or the group has set `fvalid` itself). Then writes
// `value` into the selected cell, recalculates the book, sets `fvalid` from `validColumn` of the
// selected row, and sets `dirty` and the project's changed flag. A step the book refuses (an
// undefined name) sets `fvalid` false and marks nothing.
void Store(velumo::Workbook &book, double value, int validColumn, bool &fvalid, bool &dirty,
           const std::function<bool()> &selectTarget);

} // namespace ParamCellStore
