/*
 * Cleans what is typed into the position grid. A value edit enters at finishTypedValue, which has
 * readValue parse and normalise the text, tests the magnitude and passes the cleaned text to
 * ValidPosition for the limits on decimals and digits. cellTextOfEntry then drops the "'" that
 * ValidPosition put in front.
 */
#include "positions/PositionEntry.h"

#include "core/modLocales.h"
#include "platform/NumberRules.h"
#include "platform/StringTable.h"
#include "platform/TypedNumber.h"
#include "positions/PositionValue.h"

#include <algorithm>
#include <cmath>

namespace PositionEntry {

namespace {
const QString TextPrefix = QStringLiteral("'");
const QString Zero = QStringLiteral("0");
} // namespace

QString ValidPosition(const QString &text)
{
    QString sep;
    modLocales::GetDecimalSeparator(sep);
    QString s = text;
    if (s.startsWith(TextPrefix))
        s.remove(0, 1);
    const std::optional<double> number
            = velumo::NumberRules::IsNumeric(s) ? velumo::NumberRules::ToDouble(s) : std::nullopt;
    if (!number || std::abs(*number) > PositionValue::MaxMagnitude)
        return Zero;

    QString sign;
    if (s.startsWith(u'-') || s.startsWith(u'+')) {
        sign = s.left(1);
        s.remove(0, 1);
    }
    s = s.trimmed();

    // p counts from 1 as the cut below expects; 0 when there is no separator.
    qsizetype p = sep.isEmpty() ? 0 : s.indexOf(sep) + 1;
    if (p != 0) {
        // Only a text with more than four decimals is rewritten from the number; the absolute
        // value is used because the sign was set aside and is put back later.
        if (s.size() - p > 4) {
            s = QString::number(std::abs(*number), 'f', 4);
            if (sep != QStringLiteral("."))
                s.replace(u'.', sep);
        }
        // From here p is the separator's own place in the length limit: "1234567.89123" is first
        // rounded to "1234567.8912", then cut to 8 + 1 characters, "1234567.8".
        p = 1;
    }
    // At most 8 digits: digits beyond are cut, not rounded.
    if (s.size() > p + 8)
        s.truncate(p + 8);
    s.prepend(sign);
    // Catches a value that rounding made zero: "-0.00001" has become "-0.0000" and loses its sign
    // here. A failed conversion counts as 1, which leaves the text alone.
    if (velumo::NumberRules::IsNumeric(s) && velumo::NumberRules::ToDouble(s).value_or(1) == 0)
        s = Zero;
    // The cut can end right on the separator, as when "12345678.5" becomes "12345678.".
    if (!sep.isEmpty() && s.endsWith(sep))
        s.chop(sep.size());
    // An accepted zero therefore comes back as "'0", a refused entry as the bare "0".
    return TextPrefix + s;
}

std::optional<ReadValue> readValue(const QString &text)
{
    const std::optional<double> number = velumo::typedNumber(text);
    if (!number)
        return std::nullopt;
    QString cleaned = text.trimmed();
    // The clean-up below knows digits and separators only: an exponent is written out first.
    if (std::any_of(cleaned.cbegin(), cleaned.cend(),
                    [](QChar c) { return QStringLiteral("eEdD").contains(c); }))
        cleaned = velumo::NumberRules::Format(*number, QStringLiteral("0.000#"));
    modLocales::NormaliseNumberText(cleaned);
    // Zeros alone ("00", "-0") leave nothing behind; the number they wrote is 0.
    if (cleaned.isEmpty() || cleaned == u"-" || cleaned == u"+")
        cleaned = Zero;
    return ReadValue{*number, cleaned};
}

TypedValue finishTypedValue(const QString &text)
{
    if (text.trimmed().isEmpty())
        return {TypedValue::Outcome::Taken, text};
    const std::optional<ReadValue> read = readValue(text);
    if (!read)
        return {TypedValue::Outcome::NotANumber, {}};
    // Must come before ValidPosition, which would turn a number above the limit into "0" and lose
    // what the user typed.
    if (std::abs(read->number) > PositionValue::MaxMagnitude)
        return {TypedValue::Outcome::TooLarge, read->cleaned};
    return {TypedValue::Outcome::Taken, cellTextOfEntry(ValidPosition(read->cleaned))};
}

QString magnitudeQuestion(int address, const QString &value)
{
    // The value is filled in last, so a "%1" inside it would not be taken for a place marker.
    return velumo::LoadResString(1709) + QStringLiteral("\r\n")
           + velumo::LoadResString(1862).arg(address).arg(value.trimmed());
}

QString cellTextOfEntry(const QString &entry)
{
    return entry.startsWith(TextPrefix) ? entry.mid(1) : entry;
}

QString finishLabelEdit(const QString &text)
{
    return text.left(MaxLabelLength);
}

} // namespace PositionEntry
