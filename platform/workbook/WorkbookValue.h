#pragma once

#include <QString>
#include <variant>

namespace velumo {

// The error values a formula can give; they travel through every operator and function that
// reads them, so one bad cell marks everything computed from it.
enum class FormulaError { DivByZero, Value, Ref, Name, Num, Cycle };

// The text a cell shows for an error value ("#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!",
// "#CYCLE!" for a cell whose formula depends on itself).
QString formulaErrorText(FormulaError error);

// What a cell holds or a formula gives: nothing, a number, a text, a logical value or an error.
class WorkbookValue
{
public:
    enum class Kind { Empty, Number, Text, Boolean, Error };

    WorkbookValue() = default;
    static WorkbookValue fromNumber(double number) { return WorkbookValue(number); }
    static WorkbookValue fromText(const QString &text) { return WorkbookValue(text); }
    static WorkbookValue fromBoolean(bool logical) { return WorkbookValue(logical); }
    static WorkbookValue fromError(FormulaError error) { return WorkbookValue(error); }

    Kind kind() const { return Kind(m_value.index()); }
    bool isEmpty() const { return kind() == Kind::Empty; }
    bool isNumber() const { return kind() == Kind::Number; }
    bool isText() const { return kind() == Kind::Text; }
    bool isBoolean() const { return kind() == Kind::Boolean; }
    bool isError() const { return kind() == Kind::Error; }

    // Each reads its own kind only; the others give 0, "", false and #VALUE!.
    double number() const;
    QString text() const;
    bool boolean() const;
    FormulaError error() const;

    // For messages and test output: "1.5", "\"abc\"", "TRUE", "#REF!", "(empty)".
    QString debugText() const;

    bool operator==(const WorkbookValue &other) const = default;

private:
    template<typename T>
    explicit WorkbookValue(T value)
        : m_value(std::move(value))
    {}

    // The order matches Kind.
    std::variant<std::monostate, double, QString, bool, FormulaError> m_value;
};

} // namespace velumo
