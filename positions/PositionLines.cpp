#include "positions/PositionLines.h"

#include "core/DocumentLines.h"
#include "core/modLocales.h"
#include "platform/NumberRules.h"
#include "positions/PositionValue.h"

namespace DocumentError = velumo::DocumentError;
using velumo::Result;
namespace NumberRules = velumo::NumberRules;

namespace PositionLines {

namespace {
Result<int> readAddress(const QString &text)
{
    const std::optional<double> number = NumberRules::ToDouble(text);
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
    const qsizetype first = line.indexOf(u',');
    const qsizetype second = first < 0 ? -1 : line.indexOf(u',', first + 1);
    if (first < 0 || second < 0 || first < 2 || second - first < 3 || line.size() - second < 3)
        return DocumentError::make(DocumentError::InvalidArgument);
    const Result<int> address = readAddress(line.mid(1, first - 2));
    if (!address)
        return address.error();
    PositionFields fields;
    fields.address = *address;
    fields.value = line.mid(first + 2, second - first - 3);
    fields.label = line.mid(second + 2, line.size() - second - 3).left(LabelLimit);
    return fields;
}

bool acceptableValue(const QString &value)
{
    if (value.isEmpty())
        return true;
    QString local = value;
    modLocales::DotToLocaleDecimal(local);
    return NumberRules::IsNumeric(local) && PositionValue::isValueText(value);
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
