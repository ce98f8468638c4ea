#pragma once

#include <QString>
#include <stdexcept>

namespace velumo {

// A refused workbook operation (an undefined name, a cell off the sheet, a formula that cannot
// be read). The spreadsheet raised these at its caller, whose own error handling decides what
// follows: a parameter store that fails, for instance, reports "not valid" and changes nothing.
class WorkbookError : public std::runtime_error
{
public:
    enum class Kind { UndefinedName, BadReference, BadName, BadFormula, BadRange, BadValue };

    WorkbookError(Kind kind, const QString &detail)
        : std::runtime_error(detail.toStdString())
        , m_kind(kind)
    {}

    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

} // namespace velumo
