#include "positions/PositionLines.h"

#include "core/DocumentLines.h"
#include "core/ShortTextCopy.h"
#include "core/modLocales.h"
#include "platform/NumberRules.h"
#include "platform/TextFile.h"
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

QChar asChar(QChar c)
{
    return c;
}

QChar asChar(char c)
{
    return QChar::fromLatin1(c);
}

// Bare digits read the same in every locale: the common address needs no number rules.
template<typename View>
std::optional<int> bareDigits(View text)
{
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (const auto c : text) {
        const QChar ch = asChar(c);
        if (!isAsciiDigit(ch))
            return std::nullopt;
        value = value * 10 + (ch.unicode() - u'0');
    }
    return value;
}

QString textOf(QStringView text)
{
    return text.toString();
}

QString textOf(QByteArrayView bytes)
{
    return velumo::TextFile::decode(bytes, velumo::CodePage::Windows1252);
}

// The text put in place of what `to` held, in its room.
void assignText(QString &to, QStringView text)
{
    to.resize(text.size());
    velumo::copyShortText(reinterpret_cast<char16_t *>(to.data()), text);
}

template<typename View>
Result<int> readAddress(View text, const velumo::LocaleInfo &locale)
{
    if (const std::optional<int> digits = bareDigits(text)) {
        if (*digits > PositionValue::Positions - 1)
            return DocumentError::make(DocumentError::Subscript);
        return *digits;
    }
    const std::optional<double> number = NumberRules::ToDouble(textOf(text), locale);
    if (!number)
        return DocumentError::make(DocumentError::TypeMismatch);
    const std::optional<qint32> address = NumberRules::CLng(*number);
    if (!address)
        return DocumentError::make(DocumentError::Subscript);
    if (*address > PositionValue::Positions - 1)
        return DocumentError::make(DocumentError::Subscript);
    return *address;
}

// The first comma from a place on, or -1: a plain scan, as the library's search costs more to
// start than these short lines take to scan.
template<typename View>
qsizetype commaFrom(View line, qsizetype from)
{
    for (qsizetype i = from; i < line.size(); ++i) {
        if (line[i] == ',')
            return i;
    }
    return -1;
}

// Both kinds of line are split alike, one unit of the view to a character.
template<typename View>
Result<void> cutLine(View line, const velumo::LocaleInfo &locale, int &address, View &value,
                     View &label)
{
    const qsizetype first = commaFrom(line, 0);
    const qsizetype second = first < 0 ? -1 : commaFrom(line, first + 1);
    if (first < 0 || second < 0 || first < 2 || second - first < 3 || line.size() - second < 3)
        return DocumentError::make(DocumentError::InvalidArgument);
    const Result<int> read = readAddress(line.sliced(1, first - 2), locale);
    if (!read)
        return read.error();
    address = *read;
    value = line.sliced(first + 2, second - first - 3);
    label = line.sliced(second + 2, std::min<qsizetype>(line.size() - second - 3, LabelLimit));
    return {};
}

template<typename View>
Result<void> splitLine(View line, const velumo::LocaleInfo &locale, PositionFields &fields)
{
    View value;
    View label;
    if (const Result<void> cut = cutLine(line, locale, fields.address, value, label); !cut)
        return cut;
    assignText(fields.value, value);
    assignText(fields.label, label);
    return {};
}

} // namespace

Result<PositionFields> splitPositionLine(const QString &line)
{
    return splitPositionLine(line, velumo::userLocale());
}

Result<PositionFields> splitPositionLine(const QString &line, const velumo::LocaleInfo &locale)
{
    PositionFields fields;
    if (const Result<void> split = splitLine(QStringView(line), locale, fields); !split)
        return split.error();
    return fields;
}

Result<void> splitPositionLine(const QString &line, const velumo::LocaleInfo &locale,
                               PositionFields &fields)
{
    return splitLine(QStringView(line), locale, fields);
}

Result<void> splitPositionLine(QByteArrayView line, const velumo::LocaleInfo &locale,
                               PositionByteFields &fields)
{
    return cutLine(line, locale, fields.address, fields.value, fields.label);
}

bool acceptableValue(const QString &value)
{
    return acceptableValue(value, velumo::userLocale());
}

bool acceptableValue(QStringView value, const velumo::LocaleInfo &locale)
{
    if (value.isEmpty())
        return true;
    if (!PositionValue::code(value))
        return false;
    // A value text without spaces around it is a sign, digits and at most one full stop: a
    // number in every locale once the full stop becomes the user's decimal separator.
    if (!value.front().isSpace() && !value.back().isSpace())
        return true;
    QString local = value.toString();
    modLocales::DotToLocaleDecimal(local, locale.decimalSeparator);
    return NumberRules::IsNumeric(local, locale);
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
