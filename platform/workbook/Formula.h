#pragma once

#include "platform/workbook/CellReference.h"
#include "platform/workbook/WorkbookLocale.h"
#include "platform/workbook/WorkbookValue.h"

#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

namespace velumo {

// The functions formulas may call; a name outside this list gives #NAME? when evaluated.
enum class FormulaFunction {
    Unknown,
    And,
    Or,
    Not,
    If,
    Abs,
    Min,
    Max,
    Int,
    Round,
    Sum,
    Mod,
    True,
    False
};

// One node of a parsed formula; children are indexes into the formula's node list.
struct FormulaNode
{
    enum class Kind { Literal, Ref, Area, Name, Negate, UnaryPlus, Percent, Binary, Call };

    FormulaNode() = default;
    explicit FormulaNode(Kind k)
        : kind(k)
    {}

    Kind kind = Kind::Literal;
    WorkbookValue literal;
    CellRef ref;  // Ref, and the first corner of Area
    CellRef ref2; // the other corner of Area
    QString name; // Name as written; Call: the function name in upper case
    QString op;   // Binary: + - * / ^ & = <> < > <= >=
    FormulaFunction function = FormulaFunction::Unknown;
    std::vector<int> children;
};

// What a formula reads, so the book can recalculate in dependency order.
struct FormulaReference
{
    enum class Kind { Area, Name };

    FormulaReference() = default;
    explicit FormulaReference(Kind k)
        : kind(k)
    {}
    Kind kind = Kind::Area;
    CellArea area;
    QString name; // upper case
};

// A parsed formula (without its leading "="). Operators, from the loosest: comparisons
// (= <> < > <= >=), & (joins texts), + -, * /, ^, % (per cent), unary minus and plus; the unary
// sign binds tighter than ^ (-2^2 is 4) and ^ works left to right, as spreadsheets do. Operands:
// numbers, "texts" (with "" for a quote), TRUE, FALSE, error values such as #REF!, cell references
// (B12, $B$12), ranges (F2:F41), defined names and function calls.
// Immutable and cheap to copy.
class Formula
{
public:
    // Reads a formula written with the locale's decimal and list separators; raises
    // WorkbookError (BadFormula) when the text is no formula.
    static Formula parse(QStringView text, const WorkbookLocale &locale);

    // The formula written with the given separators, blanks kept as typed.
    QString text(const WorkbookLocale &locale = WorkbookLocale::neutral()) const;

    // The formula as it reads after copying its cell by the given offsets: relative parts of
    // references move, "$" parts stay; a reference moved off the sheet becomes #REF!.
    Formula shifted(int rowOffset, int colOffset) const;

    const std::vector<FormulaNode> &nodes() const;
    int root() const;
    const std::vector<FormulaReference> &references() const;

    struct Data;

private:
    explicit Formula(std::shared_ptr<const Data> data)
        : m_data(std::move(data))
    {}

    std::shared_ptr<const Data> m_data;
};

} // namespace velumo
