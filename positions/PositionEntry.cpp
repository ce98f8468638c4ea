#include "positions/PositionEntry.h"

#include "core/modLocales.h"
#include "platform/NumberRules.h"
#include "positions/PositionValue.h"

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
        if (s.size() - p > 4) {
            s = QString::number(std::abs(*number), 'f', 4);
            if (sep != QStringLiteral("."))
                s.replace(u'.', sep);
        }
        p = 1;
    }
    // At most 8 digits: digits beyond are cut, not rounded.
    if (s.size() > p + 8)
        s.truncate(p + 8);
    s.prepend(sign);
    if (velumo::NumberRules::IsNumeric(s) && velumo::NumberRules::ToDouble(s).value_or(1) == 0)
        s = Zero;
    if (!sep.isEmpty() && s.endsWith(sep))
        s.chop(sep.size());
    return TextPrefix + s;
}

QString finishValueEdit(const QString &text)
{
    if (text.trimmed().isEmpty())
        return text;
    if (!velumo::NumberRules::IsNumeric(text))
        return Zero;
    QString cleaned = text;
    modLocales::NormaliseNumberText(cleaned);
    if (cleaned.trimmed().isEmpty())
        return cleaned;
    return ValidPosition(cleaned);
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
