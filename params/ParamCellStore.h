#pragma once

#include "platform/workbook/WorkbookError.h"

#include <QString>

namespace velumo {
class Workbook;
}

// The one way a parameter group stores a value in its book: the group picks the cell, the store
// writes the value, recalculates and reads the row's valid flag, and marks the change.
namespace ParamCellStore {

// Writes `value` into the selected cell, recalculates the book, sets `fvalid` from
// `validColumn` of the selected row, and sets `dirty` and the project's changed flag.
void WriteSelected(velumo::Workbook &book, double value, int validColumn, bool &fvalid,
                   bool &dirty);

// Selects the cell of `name` for a store: a name the book lacks is not valid, and answers false
// (`fvalid` false) so that nothing is written, without the cost of a refusal.
bool SelectNamed(velumo::Workbook &book, const QString &name, bool &fvalid);

// Runs `selectTarget`, which selects the cell to write and answers false when nothing is to be
// written (the value is already there, or the group has set `fvalid` itself), then writes as
// WriteSelected does. A step the book refuses (an undefined name) sets `fvalid` false and marks
// nothing. A template, not a function object: a load compares a few hundred values per set and
// writes almost none of them.
template<typename SelectTarget>
void Store(velumo::Workbook &book, double value, int validColumn, bool &fvalid, bool &dirty,
           SelectTarget &&selectTarget)
{
    try {
        if (!selectTarget())
            return;
    } catch (const velumo::WorkbookError &) {
        fvalid = false;
        return;
    }
    WriteSelected(book, value, validColumn, fvalid, dirty);
}

} // namespace ParamCellStore
