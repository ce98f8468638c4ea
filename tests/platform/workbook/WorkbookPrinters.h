#pragma once

#include "platform/workbook/WorkbookValue.h"

#include <ostream>

namespace velumo {

// Lets GoogleTest show cell values readably in failure messages.
inline void PrintTo(const WorkbookValue &value, std::ostream *os)
{
    *os << value.debugText().toStdString();
}

} // namespace velumo
