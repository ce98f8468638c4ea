/*
 * Computes the value of a parsed formula by walking its node tree recursively from the root,
 * reading cells and names through the supplied context. Evaluation yields an operand that is
 * either a plain value or a still unread area; functions that take ranges go through its cells,
 * while everything else first reduces it to one value. Values are then converted to number,
 * logical value or text as the operator requires. Errors travel as ordinary values or as the error
 * half of a variant, so each step tests for them before using a result. Nothing is cached between
 * evaluations.
 */
#include "platform/workbook/FormulaEvaluator.h"

#include <cmath>
#include <variant>

namespace velumo {

namespace {

// An evaluated operand: a plain value, or cells still to be read (ranges go to functions whole).
struct Operand
{
    // Both constructors are left implicit so that eval() can return a value, a CellArea or a
    // dereferenced optional directly.
    Operand(WorkbookValue v)
        : value(std::move(v))
    {}
    Operand(const CellArea &a)
        : area(a)
    {}

    WorkbookValue value;
    // Decides which half counts: when set, the operand is cells and `value` is left at its
    // default; when empty, `value` is the result.
    std::optional<CellArea> area;
};

using NumberOrError = std::variant<double, FormulaError>;
using BoolOrError = std::variant<bool, FormulaError>;

// Used both to write logical values as text and to recognise them in text, so TRUE joined to ""
// reads back as TRUE. The words do not depend on the locale.
const QString kTrue = QStringLiteral("TRUE");
const QString kFalse = QStringLiteral("FALSE");

// Numeric results pass through here so that an overflow or an undefined result, such as the NaN
// from (-8)^0.5, becomes a #NUM! error instead of an infinite or NaN cell value.
WorkbookValue checked(double result)
{
    return std::isfinite(result) ? WorkbookValue::fromNumber(result)
                                 : WorkbookValue::fromError(FormulaError::Num);
}

// Rounds half away from zero at the given decimal place, first cutting the scaled value to 15
// significant digits so that 2.675 rounds to 2.68 as a reader of the decimal text expects.
double roundTo(double value, int digits)
{
    // A double holds only about 15 to 17 significant digits, so rounding this far out is treated
    // as no change.
    if (digits > 15)
        return value;
    // Also keeps the scale below finite: 10^400 would overflow to infinity, and multiplying the
    // rounded 0 by it would give NaN.
    if (digits < -300)
        return 0.0;
    // The scale is always a positive power, and the sign of `digits` picks multiplying or
    // dividing. ROUND(1250, -2) goes 1250 / 100 = 12.5, then 13, then 13 * 100 = 1300.
    const double scale = std::pow(10.0, std::abs(digits));
    double scaled = digits >= 0 ? value * scale : value / scale;
    // In binary 1.005 * 100 comes out just under 100.5 and would round down to 1. Passing through
    // 15 digits restores 100.5, so ROUND(1.005, 2) gives 1.01.
    scaled = QString::number(scaled, 'g', 15).toDouble();
    // Rounding the magnitude and putting the sign back makes halves move away from zero on both
    // sides: -2.5 becomes 3 and then -3, where a plain floor(x + 0.5) would give -2.
    const double rounded = std::copysign(std::floor(std::fabs(scaled) + 0.5), scaled);
    return digits >= 0 ? rounded / scale : rounded * scale;
}

// Evaluates one formula. It keeps references to the formula's nodes and to the context, so both
// must outlive it.
class Evaluator
{
public:
    Evaluator(const Formula &formula, const FormulaContext &context)
        : m_nodes(formula.nodes())
        , m_context(context)
    {}

    WorkbookValue run(int root)
    {
        // A root that is still an area is reduced here: one cell gives its value, a larger range
        // gives #VALUE!.
        const WorkbookValue value = scalar(eval(root));
        // A formula that refers to a blank cell shows 0, so an evaluated formula never comes out
        // empty.
        return value.isEmpty() ? WorkbookValue::fromNumber(0) : value;
    }

private:
    // Returns areas unread so that the caller decides how to use them. The index must be a valid
    // position in the node list, as no bounds are checked here.
    Operand eval(int index)
    {
        const FormulaNode &node = m_nodes[size_t(index)];
        switch (node.kind) {
        case FormulaNode::Kind::Literal:
            return {node.literal};
        case FormulaNode::Kind::Ref:
            // A single reference stays an area, too, and this matters to functions: text in A1 is
            // skipped by SUM(A1), while a text written directly as an argument must convert to a
            // number or give an error.
            return CellArea::spanning(node.ref, node.ref);
        case FormulaNode::Kind::Area:
            return CellArea::spanning(node.ref, node.ref2);
        case FormulaNode::Kind::Name:
            if (const auto area = m_context.nameArea(node.name))
                return *area;
            return {WorkbookValue::fromError(FormulaError::Name)};
        case FormulaNode::Kind::Negate:
        case FormulaNode::Kind::UnaryPlus:
        case FormulaNode::Kind::Percent:
            return {unaryOp(node)};
        case FormulaNode::Kind::Binary:
            return {binaryOp(node)};
        case FormulaNode::Kind::Call:
            return call(node);
        }
        return {WorkbookValue::fromError(FormulaError::Value)};
    }

    // Reduces an operand to one value where a range makes no sense. B2:B2 still works because it
    // covers one cell; B2:B3 gives #VALUE!.
    WorkbookValue scalar(const Operand &operand) const
    {
        if (!operand.area)
            return operand.value;
        if (!operand.area->isSingleCell())
            return WorkbookValue::fromError(FormulaError::Value);
        return m_context.valueAt(operand.area->row1, operand.area->col1);
    }
    WorkbookValue scalarAt(int index) { return scalar(eval(index)); }

    // A blank counts as 0 and TRUE as 1, so TRUE+1 is 2. Text is read with the context's locale,
    // and text that is no number gives #VALUE!. An error value passes through as the error half of
    // the result.
    NumberOrError toNumber(const WorkbookValue &value) const
    {
        switch (value.kind()) {
        case WorkbookValue::Kind::Empty:
            return 0.0;
        case WorkbookValue::Kind::Number:
            return value.number();
        case WorkbookValue::Kind::Boolean:
            return value.boolean() ? 1.0 : 0.0;
        case WorkbookValue::Kind::Text:
            if (const auto number = parseTypedNumber(value.text(), m_context.locale()))
                return *number;
            return FormulaError::Value;
        case WorkbookValue::Kind::Error:
            return value.error();
        }
        return FormulaError::Value;
    }

    // Text is accepted only as the words TRUE or FALSE in any case; even the text "1" gives
    // #VALUE!, although the number 1 counts as true.
    static BoolOrError toBool(const WorkbookValue &value)
    {
        switch (value.kind()) {
        case WorkbookValue::Kind::Empty:
            return false;
        case WorkbookValue::Kind::Number:
            return value.number() != 0.0;
        case WorkbookValue::Kind::Boolean:
            return value.boolean();
        case WorkbookValue::Kind::Text:
            if (value.text().compare(kTrue, Qt::CaseInsensitive) == 0)
                return true;
            if (value.text().compare(kFalse, Qt::CaseInsensitive) == 0)
                return false;
            return FormulaError::Value;
        case WorkbookValue::Kind::Error:
            return value.error();
        }
        return FormulaError::Value;
    }

    QString toText(const WorkbookValue &value) const
    {
        switch (value.kind()) {
        case WorkbookValue::Kind::Number:
            return formatNumber(value.number(), m_context.locale());
        case WorkbookValue::Kind::Boolean:
            return value.boolean() ? kTrue : kFalse;
        case WorkbookValue::Kind::Text:
            return value.text();
        // Blanks join as empty text. Errors do not get this far, since binaryOp() returns them
        // before joining.
        default:
            return QString();
        }
    }

    WorkbookValue unaryOp(const FormulaNode &node)
    {
        const NumberOrError operand = toNumber(scalarAt(node.children[0]));
        if (const auto *error = std::get_if<FormulaError>(&operand))
            return WorkbookValue::fromError(*error);
        const double x = std::get<double>(operand);
        if (node.kind == FormulaNode::Kind::Negate)
            return checked(-x);
        if (node.kind == FormulaNode::Kind::Percent)
            return checked(x / 100.0);
        // Unary plus is not a pass-through: the operand has already been converted, so +TRUE gives
        // 1 and text that is no number gives #VALUE!.
        return checked(x);
    }

    WorkbookValue binaryOp(const FormulaNode &node)
    {
        const WorkbookValue left = scalarAt(node.children[0]);
        const WorkbookValue right = scalarAt(node.children[1]);
        // Errors must leave before the joining and comparing below, which have no way to report
        // them. When both sides fail, the left error wins.
        if (left.isError())
            return left;
        if (right.isError())
            return right;
        const QString &op = node.op;
        if (op == u"&")
            return WorkbookValue::fromText(toText(left) + toText(right));
        if (op == u"=" || op == u"<>" || op == u"<" || op == u">" || op == u"<=" || op == u">=")
            return WorkbookValue::fromBoolean(comparisonHolds(op, compare(left, right)));
        const NumberOrError a = toNumber(left);
        const NumberOrError b = toNumber(right);
        if (const auto *error = std::get_if<FormulaError>(&a))
            return WorkbookValue::fromError(*error);
        if (const auto *error = std::get_if<FormulaError>(&b))
            return WorkbookValue::fromError(*error);
        return arithmetic(op, std::get<double>(a), std::get<double>(b));
    }

    static WorkbookValue arithmetic(const QString &op, double a, double b)
    {
        if (op == u"+")
            return checked(a + b);
        if (op == u"-")
            return checked(a - b);
        if (op == u"*")
            return checked(a * b);
        if (op == u"/") {
            if (b == 0.0)
                return WorkbookValue::fromError(FormulaError::DivByZero);
            return checked(a / b);
        }
        // std::pow would return 1 for 0^0 and infinity for 0^-1. Testing first gives #NUM! for the
        // former and, just below, the division error for the latter.
        if (a == 0.0 && b == 0.0)
            return WorkbookValue::fromError(FormulaError::Num); // 0^0
        if (a == 0.0 && b < 0.0)
            return WorkbookValue::fromError(FormulaError::DivByZero);
        return checked(std::pow(a, b));
    }

    static bool comparisonHolds(const QString &op, int order)
    {
        if (op == u"=")
            return order == 0;
        if (op == u"<>")
            return order != 0;
        if (op == u"<")
            return order < 0;
        if (op == u">")
            return order > 0;
        if (op == u"<=")
            return order <= 0;
        // Only ">=" is left, because binaryOp() calls this for the six comparison operators alone.
        return order >= 0;
    }

    // Spreadsheet order: numbers below texts below logical values; texts without regard to
    // case; an empty cell counts as 0, "" or FALSE, after what it is compared with.
    static int compare(WorkbookValue a, WorkbookValue b)
    {
        const auto emptyLike = [](const WorkbookValue &other) {
            switch (other.kind()) {
            case WorkbookValue::Kind::Text:
                return WorkbookValue::fromText(QString());
            case WorkbookValue::Kind::Boolean:
                return WorkbookValue::fromBoolean(false);
            default:
                return WorkbookValue::fromNumber(0);
            }
        };
        // Blanks take the other side's kind before ranks are compared, so a blank equals 0, "" and
        // FALSE alike. If both are blank, `a` becomes 0 first and `b` then follows it, so they
        // compare equal.
        if (a.isEmpty())
            a = emptyLike(b);
        if (b.isEmpty())
            b = emptyLike(a);
        // Kinds settle the order before contents do: 5 < "1" holds because any number ranks below
        // any text. Whatever is neither number nor text ranks as logical, so callers must have
        // removed errors.
        const auto rank = [](const WorkbookValue &v) {
            return v.isNumber() ? 0 : v.isText() ? 1 : 2;
        };
        if (rank(a) != rank(b))
            return rank(a) < rank(b) ? -1 : 1;
        if (a.isNumber())
            return a.number() < b.number() ? -1 : a.number() > b.number() ? 1 : 0;
        if (a.isText()) {
            const int order = a.text().compare(b.text(), Qt::CaseInsensitive);
            return order < 0 ? -1 : order > 0 ? 1 : 0;
        }
        return int(a.boolean()) - int(b.boolean());
    }

    // Returns an operand rather than a value because IF may hand back a whole range. The handlers
    // index their arguments directly, so the argument count must already suit the function.
    Operand call(const FormulaNode &node)
    {
        switch (node.function) {
        case FormulaFunction::And:
        case FormulaFunction::Or:
            return {logical(node)};
        case FormulaFunction::Not: {
            const BoolOrError b = toBool(scalarAt(node.children[0]));
            if (const auto *error = std::get_if<FormulaError>(&b))
                return {WorkbookValue::fromError(*error)};
            return {WorkbookValue::fromBoolean(!std::get<bool>(b))};
        }
        case FormulaFunction::If:
            return conditional(node);
        case FormulaFunction::Min:
        case FormulaFunction::Max:
        case FormulaFunction::Sum:
            return {aggregate(node)};
        case FormulaFunction::Abs:
        case FormulaFunction::Int:
        case FormulaFunction::Round:
        case FormulaFunction::Mod:
            return {numeric(node)};
        case FormulaFunction::True:
            return {WorkbookValue::fromBoolean(true)};
        case FormulaFunction::False:
            return {WorkbookValue::fromBoolean(false)};
        case FormulaFunction::Unknown:
            break;
        }
        return {WorkbookValue::fromError(FormulaError::Name)};
    }

    // The arguments of AND, OR, MIN, MAX and SUM: each value of a range goes to `fromRange`,
    // each direct argument to `direct`, which may refuse it with an error. The first error, of a
    // range cell or a refused argument, ends the walk and is given back.
    template<typename FromRange, typename Direct>
    std::optional<FormulaError> walkArguments(const FormulaNode &node, FromRange fromRange,
                                              Direct direct)
    {
        for (int child : node.children) {
            const Operand operand = eval(child);
            std::optional<FormulaError> failure;
            if (operand.area) {
                // Errors are caught here, so `fromRange` never receives one and need not test for
                // it.
                m_context.forEachValue(*operand.area, [&](const WorkbookValue &v) {
                    if (v.isError()) {
                        failure = v.error();
                        return false;
                    }
                    fromRange(v);
                    return true;
                });
            } else {
                // A direct error value is not tested here; `direct` has to report it, which the
                // callers do through toBool() and toNumber().
                failure = direct(operand.value);
            }
            if (failure)
                return failure;
        }
        return std::nullopt;
    }

    // AND and OR: logical values and numbers count, texts and empty cells in ranges do not;
    // every argument is read, so an error anywhere shows.
    WorkbookValue logical(const FormulaNode &node)
    {
        const bool isAnd = node.function == FormulaFunction::And;
        // Starts from the value that leaves the combination unchanged: TRUE for AND, FALSE for OR.
        bool result = isAnd;
        bool seen = false;
        const auto take = [&](bool b) {
            seen = true;
            result = isAnd ? (result && b) : (result || b);
        };
        const auto failure = walkArguments(
                node,
                [&](const WorkbookValue &v) {
                    if (v.isBoolean())
                        take(v.boolean());
                    else if (v.isNumber())
                        take(v.number() != 0.0);
                },
                [&](const WorkbookValue &value) -> std::optional<FormulaError> {
                    const BoolOrError b = toBool(value);
                    if (const auto *error = std::get_if<FormulaError>(&b))
                        return *error;
                    take(std::get<bool>(b));
                    return std::nullopt;
                });
        if (failure)
            return WorkbookValue::fromError(*failure);
        // Without this, AND over a range of texts would return its starting value, TRUE, though
        // nothing was tested.
        if (!seen)
            return WorkbookValue::fromError(FormulaError::Value);
        return WorkbookValue::fromBoolean(result);
    }

    // Evaluates only the chosen branch, so IF(B1=0, 0, A1/B1) does not fail on a zero B1. The
    // branch comes back unreduced, which lets SUM(IF(TRUE, A1:A3)) add the whole range.
    Operand conditional(const FormulaNode &node)
    {
        const BoolOrError condition = toBool(scalarAt(node.children[0]));
        if (const auto *error = std::get_if<FormulaError>(&condition))
            return {WorkbookValue::fromError(*error)};
        if (std::get<bool>(condition))
            return eval(node.children[1]);
        if (node.children.size() > 2)
            return eval(node.children[2]);
        // With no third argument, a false condition gives FALSE.
        return {WorkbookValue::fromBoolean(false)};
    }

    // MIN, MAX and SUM: in ranges only numbers count; a direct argument is taken as a number.
    WorkbookValue aggregate(const FormulaNode &node)
    {
        std::vector<double> numbers;
        const auto failure = walkArguments(
                node,
                [&](const WorkbookValue &v) {
                    // Logical values in cells are skipped but direct ones are converted: SUM(2,
                    // TRUE) is 3, while SUM(2, A1) with TRUE in A1 is 2.
                    if (v.isNumber())
                        numbers.push_back(v.number());
                },
                [&](const WorkbookValue &value) -> std::optional<FormulaError> {
                    const NumberOrError n = toNumber(value);
                    if (const auto *error = std::get_if<FormulaError>(&n))
                        return *error;
                    numbers.push_back(std::get<double>(n));
                    return std::nullopt;
                });
        if (failure)
            return WorkbookValue::fromError(*failure);
        // A range without numbers gives 0, and the return also protects the front() call below,
        // which needs at least one element.
        if (numbers.empty())
            return WorkbookValue::fromNumber(0);
        // MIN and MAX start from the first number, since starting from 0 would make MIN(3, 5)
        // return 0.
        double result = node.function == FormulaFunction::Sum ? 0.0 : numbers.front();
        for (double n : numbers) {
            if (node.function == FormulaFunction::Sum)
                result += n;
            else if (node.function == FormulaFunction::Min)
                result = std::min(result, n);
            else
                result = std::max(result, n);
        }
        return checked(result);
    }

    // Every argument is reduced to one number before the function is chosen, so a blank cell
    // counts as 0, a range of several cells gives #VALUE!, and the leftmost failing argument
    // supplies the error.
    WorkbookValue numeric(const FormulaNode &node)
    {
        std::vector<double> args;
        for (int child : node.children) {
            const NumberOrError n = toNumber(scalarAt(child));
            if (const auto *error = std::get_if<FormulaError>(&n))
                return WorkbookValue::fromError(*error);
            args.push_back(std::get<double>(n));
        }
        switch (node.function) {
        case FormulaFunction::Abs:
            return checked(std::fabs(args[0]));
        case FormulaFunction::Int:
            // Rounds towards negative infinity rather than cutting the decimals: INT(-2.5) is -3.
            return checked(std::floor(args[0]));
        case FormulaFunction::Round:
            // The digit count is cut to a whole number, 2.9 to 2, and clamped before the cast
            // because converting a double outside the range of int is undefined. The limits lie
            // beyond both cut-offs in roundTo(), so clamping does not alter the result.
            return checked(roundTo(args[0], int(std::clamp(std::trunc(args[1]), -400.0, 400.0))));
        case FormulaFunction::Mod:
            if (args[1] == 0.0)
                return WorkbookValue::fromError(FormulaError::DivByZero);
            // The result takes the sign of the divisor, unlike std::fmod: MOD(-7, 3) is -7 - 3 *
            // (-3) = 2, and MOD(7, -3) is 7 - (-3) * (-3) = -2.
            return checked(args[0] - args[1] * std::floor(args[0] / args[1]));
        default:
            return WorkbookValue::fromError(FormulaError::Value);
        }
    }

    const std::vector<FormulaNode> &m_nodes;
    const FormulaContext &m_context;
};

} // namespace

// Failures come back as error values in the result. The evaluator exists only for this call, so
// the references it holds to both arguments stay valid throughout.
WorkbookValue evaluateFormula(const Formula &formula, const FormulaContext &context)
{
    return Evaluator(formula, context).run(formula.root());
}

} // namespace velumo
