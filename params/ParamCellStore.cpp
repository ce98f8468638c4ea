/*
 * Writes a value into the selected cell of a workbook and turns a refusal, thrown as
 * WorkbookError, into a cleared valid flag.
 */
#include "params/ParamCellStore.h"

#include "core/ProgramValues.h"
#include "platform/workbook/Workbook.h"

namespace ParamCellStore {

void WriteSelected(velumo::Workbook &book, double value, int validColumn, bool &fvalid, bool &dirty)
{
    try {
        book.SetCellEntry(value);
        book.Recalc();
        // This moves the selection off the written cell, so the target must be selected again
        // before another write.
        book.SelectColumn(validColumn);
        fvalid = book.CellValue();
    } catch (const velumo::WorkbookError &) {
        fvalid = false;
        return;
    }
    dirty = true;
    Trnx::values().bProjectChanged = true;
}

bool SelectNamed(velumo::Workbook &book, const QString &name, bool &fvalid)
{
    if (book.TrySelectCell(name))
        return true;
    fvalid = false;
    return false;
}

} // namespace ParamCellStore
