/*
 * Reads the variant behind a cell value and writes it as text. The accessors use get_if, which
 * gives null instead of throwing when another alternative is held, so they can be called without
 * checking the kind first.
 */
#include "platform/workbook/WorkbookValue.h"

namespace velumo {

QString formulaErrorText(FormulaError error)
{
    switch (error) {
    case FormulaError::DivByZero:
        return QStringLiteral("#DIV/0!");
    case FormulaError::Value:
        return QStringLiteral("#VALUE!");
    case FormulaError::Ref:
        return QStringLiteral("#REF!");
    case FormulaError::Name:
        return QStringLiteral("#NAME?");
    case FormulaError::Num:
        return QStringLiteral("#NUM!");
    case FormulaError::Cycle:
        return QStringLiteral("#CYCLE!");
    }
    // Reached only by a value outside the enum.
    return QStringLiteral("#VALUE!");
}

double WorkbookValue::number() const
{
    const double *number = std::get_if<double>(&m_value);
    return number ? *number : 0.0;
}

QString WorkbookValue::text() const
{
    const QString *text = std::get_if<QString>(&m_value);
    return text ? *text : QString();
}

bool WorkbookValue::boolean() const
{
    const bool *logical = std::get_if<bool>(&m_value);
    return logical && *logical;
}

FormulaError WorkbookValue::error() const
{
    const FormulaError *error = std::get_if<FormulaError>(&m_value);
    // A value that is no error reads the same as a real #VALUE!, so only isError() tells them
    // apart.
    return error ? *error : FormulaError::Value;
}

QString WorkbookValue::debugText() const
{
    switch (kind()) {
    case Kind::Empty:
        return QStringLiteral("(empty)");
    case Kind::Number:
        // 17 significant digits keep different doubles apart, so 0.1 prints as
        // 0.10000000000000001.
        return QString::number(number(), 'g', 17);
    case Kind::Text:
        return QLatin1Char('"') + text() + QLatin1Char('"');
    case Kind::Boolean:
        return boolean() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case Kind::Error:
        return formulaErrorText(error());
    }
    return QString();
}

} // namespace velumo
