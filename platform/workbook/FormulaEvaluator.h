#pragma once

#include "platform/workbook/Formula.h"

#include <functional>
#include <optional>

namespace velumo {

// What a formula may ask of the book it is evaluated in.
class FormulaContext
{
public:
    virtual ~FormulaContext() = default;

    virtual const WorkbookLocale &locale() const = 0;
    // The value of one cell; empty for a cell that holds nothing.
    virtual WorkbookValue valueAt(int row, int col) const = 0;
    // The cells a defined name designates (names match without regard to case).
    virtual std::optional<CellArea> nameArea(const QString &name) const = 0;
    // Visits every non-empty cell of the area until the visitor returns false.
    virtual void forEachValue(const CellArea &area,
                              const std::function<bool(const WorkbookValue &)> &visit) const = 0;
};

// The value of a formula. Never raises: every failure is an error value (#DIV/0!, #VALUE!,
// #REF!, #NAME?, #NUM!). A formula that refers to an empty cell alone gives 0.
WorkbookValue evaluateFormula(const Formula &formula, const FormulaContext &context);

} // namespace velumo
