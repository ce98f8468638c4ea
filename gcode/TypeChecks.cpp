#include "gcode/TypeChecks.h"

#include "gcode/VbValue.h"

namespace velumo {

namespace {

// A data type's bound, when it has one that reads as a number.
std::optional<double> boundOf(const QVariant &bound)
{
    if (const auto stored = vb::storedNumber(bound))
        return stored;
    if (bound.isNull())
        return std::nullopt;
    bool ok = false;
    const double value = bound.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

TypeCheck TypeCheck::of(const DataTypeRecord &type)
{
    TypeCheck check;
    check.min = boundOf(type.Min);
    check.max = boundOf(type.Max);
    check.places = vb::toInt16(type.dp);
    check.formatted = vb::hasText(type.Format);
    if (check.formatted)
        check.format = vb::NumberPattern::of(type.Format.toString());
    return check;
}

} // namespace velumo
