#pragma once

#include "gcode/RuleTables.h"
#include "gcode/VbValue.h"

#include <QString>

#include <array>
#include <optional>

namespace velumo {

// What matching a token against a data type needs of its record, read from the record's
// values once instead of for every token.
struct TypeCheck
{
    std::optional<double> min;
    std::optional<double> max;
    std::optional<qint16> places;
    bool formatted = false; // a pattern the token is rewritten through
    vb::NumberPattern format;

    static TypeCheck of(const DataTypeRecord &type);
};

using TypeChecks = std::array<TypeCheck, MaxDataTypes + 1>;

} // namespace velumo
