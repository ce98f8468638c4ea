#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// Number conversions as the rule data and the old programs' texts expect them: whole 16-bit
// numbers rounded half to even, numbers read from the leading characters of a text, numeric
// tests that tolerate the blanks the checker appends to tokens, and number patterns.
namespace velumo::vb {

// The number a value holds when it is stored as a number (whole or floating) and is not null,
// read without a conversion; nothing for any other value.
inline std::optional<double> storedNumber(const QVariant &value)
{
    const auto &data = value.data_ptr();
    switch (value.typeId()) {
    case QMetaType::Double:
        return data.is_null
                       ? std::nullopt
                       : std::optional<double>(*static_cast<const double *>(value.constData()));
    case QMetaType::Int:
        return data.is_null ? std::nullopt
                            : std::optional<double>(*static_cast<const int *>(value.constData()));
    case QMetaType::LongLong:
        return data.is_null ? std::nullopt
                            : std::optional<double>(
                                    double(*static_cast<const qlonglong *>(value.constData())));
    default:
        return std::nullopt;
    }
}

// The text a value holds when it is stored as text and is not null, without a copy; null for
// any other value.
inline const QString *storedText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString && !value.data_ptr().is_null
                   ? static_cast<const QString *>(value.constData())
                   : nullptr;
}

// A whole 16-bit number from any value (rounded half to even); nothing when out of range or
// not a number.
std::optional<qint16> toInt16(const QVariant &value);
std::optional<qint16> toInt16(double value);

// True when the text, trimmed, is a number: an optional sign, digits, and at most one decimal
// point ("." or the user's separator).
bool isNumeric(const QString &text, const QString &decimal);
bool isNumeric(const QVariant &value, const QString &decimal);

// The number read from the text's leading characters (after blanks): sign, digits, one decimal
// point ("." or the user's separator); 0 when it starts with no number.
double leadingValue(const QString &text, const QString &decimal);

// The number of a numeric text (trimmed); nothing when the text is not numeric.
std::optional<double> toNumber(const QString &text, const QString &decimal);

// A number in its plain decimal form, with the user's separator.
QString plainText(double value, const QString &decimal);
// A value as text in the plain form (numbers with the user's separator, null as empty).
QString plainText(const QVariant &value, const QString &decimal);

// A number through a numeric pattern such as "000", "0.0" or "#0.00": the pattern's forced
// integer digits, and its decimals (forced by "0", optional by "#"), rounded half away from
// zero; the decimal point is the user's separator.
QString formatNumber(double value, const QString &pattern, const QString &decimal);
// What a numeric pattern asks for: where its point is (-1 for none), the integer digits it
// forces, its decimals and the decimals it forces.
struct NumberPattern
{
    int point = -1;
    int forcedWhole = 0;
    int places = 0;
    int forcedPlaces = 0;
    static NumberPattern of(const QString &pattern);
};
// The same through a pattern read before, into a text that is filled again and again, keeping
// its buffer where it can.
void formatNumberInto(QString &text, double value, const NumberPattern &pattern,
                      const QString &decimal);

// The program's three-digit line-number form.
inline QString format000(int value)
{
    return value < 0 ? QStringLiteral("-") + QString::number(-value).rightJustified(3, u'0')
                     : QString::number(value).rightJustified(3, u'0');
}

// A value that is text, not null and not empty.
bool hasText(const QVariant &value);

} // namespace velumo::vb
