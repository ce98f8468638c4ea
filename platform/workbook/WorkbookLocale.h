#pragma once

#include <QChar>
#include <QString>
#include <QStringView>
#include <optional>

namespace velumo {

// How a user writes numbers and argument lists in cell entries: with the locale's decimal
// separator, and ";" between arguments where the decimal separator is "," (else ","). Formulas
// set through FormulaAt are in the neutral form ("." and ","), whatever the user's locale.
struct WorkbookLocale
{
    QChar decimal = u'.';
    QChar list = u',';

    static WorkbookLocale neutral() { return {}; }
    static WorkbookLocale withDecimal(QChar decimal);
    // The user's locale as Qt reports it (QLocale's default, which tests may set).
    static WorkbookLocale user();

    bool operator==(const WorkbookLocale &other) const = default;
};

// A number as a user types it: blanks around it, a sign, digits with the locale's decimal
// separator, an exponent ("1,5E3" in a comma locale). Anything else is not a number.
std::optional<double> parseTypedNumber(QStringView text, const WorkbookLocale &locale);

// A number as a cell shows it and as its entry reads back: at most 15 significant digits, no
// trailing zeros, the locale's decimal separator, an exponent only for very large or small values.
QString formatNumber(double value, const WorkbookLocale &locale);

} // namespace velumo
