#include "positions/PositionLines.h"

#include "core/DocumentLines.h"
#include "core/modLocales.h"
#include "platform/NumberRules.h"
#include "positions/PositionValue.h"

#include <algorithm>

namespace DocumentError = velumo::DocumentError;
using velumo::Result;
namespace NumberRules = velumo::NumberRules;

namespace PositionLines {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Bare digits read the same in every locale: the common address needs no number rules.
std::optional<int> bareDigits(QStringView text)
{
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (QChar c : text) {
        if (!isAsciiDigit(c))
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// A sign, digits and at most one full stop, with a digit somewhere: once the full stop becomes
// the user's decimal separator, a number in every locale.
bool isPlainDecimal(QStringView text)
{
    qsizetype i = !text.isEmpty() && (text[0] == u'-' || text[0] == u'+') ? 1 : 0;
    bool digit = false;
    bool stop = false;
    for (; i < text.size(); ++i) {
        if (isAsciiDigit(text[i]))
            digit = true;
        else if (text[i] == u'.' && !stop)
            stop = true;
        else
            return false;
    }
    return digit;
}

Result<int> readAddress(QStringView text, const velumo::LocaleInfo &locale)
{
    if (const std::optional<int> digits = bareDigits(text)) {
        if (*digits > PositionValue::Positions - 1)
            return DocumentError::make(DocumentError::Subscript);
        return *digits;
    }
    const std::optional<double> number = NumberRules::ToDouble(text.toString(), locale);
    if (!number)
        return DocumentError::make(DocumentError::TypeMismatch);
    const std::optional<qint32> address = NumberRules::CLng(*number);
    if (!address)
        return DocumentError::make(DocumentError::Subscript);
    if (*address > PositionValue::Positions - 1)
        return DocumentError::make(DocumentError::Subscript);
    return *address;
}

} // namespace

bool isTag(const QString &line, const char *tag)
{
    return line.compare(QLatin1String(tag), Qt::CaseInsensitive) == 0;
}

Result<PositionFields> splitPositionLine(const QString &line)
{
    return splitPositionLine(line, velumo::userLocale());
}

Result<PositionFields> splitPositionLine(const QString &line, const velumo::LocaleInfo &locale)
{
    const qsizetype first = line.indexOf(u',');
    const qsizetype second = first < 0 ? -1 : line.indexOf(u',', first + 1);
    if (first < 0 || second < 0 || first < 2 || second - first < 3 || line.size() - second < 3)
        return DocumentError::make(DocumentError::InvalidArgument);
    const Result<int> address = readAddress(QStringView(line).mid(1, first - 2), locale);
    if (!address)
        return address.error();
    PositionFields fields;
    fields.address = *address;
    fields.value = line.mid(first + 2, second - first - 3);
    fields.label = line.mid(second + 2, std::min<qsizetype>(line.size() - second - 3, LabelLimit));
    return fields;
}

bool acceptableValue(const QString &value)
{
    return acceptableValue(value, velumo::userLocale());
}

bool acceptableValue(const QString &value, const velumo::LocaleInfo &locale)
{
    if (value.isEmpty())
        return true;
    if (isPlainDecimal(value))
        return PositionValue::isValueText(value);
    QString local = value;
    modLocales::DotToLocaleDecimal(local, locale.decimalSeparator);
    return NumberRules::IsNumeric(local, locale) && PositionValue::isValueText(value);
}

Result<QStringList> olderLineFields(const QString &line)
{
    QStringList values;
    for (int j = 0; j < FieldsPerLine; ++j) {
        const QString field = line.mid(FieldWidth * j + 5, FieldWidth);
        const QString value = field.trimmed();
        // A field must be a number and a position value text: anything else would be sent to
        // the unit as another value.
        if (field.size() < FieldWidth || !NumberRules::IsNumeric(field)
            || !PositionValue::isValueText(value))
            return DocumentError::make(DocumentError::BadOlderPositionField);
        values.append(value);
    }
    return values;
}

} // namespace PositionLines
