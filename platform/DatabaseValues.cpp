/*
 * Converts stored values to numbers, truth values and text. The readers that can fail return an
 * empty optional, which lets callers tell "not readable" from 0 or false.
 */
#include "platform/DatabaseValues.h"

namespace velumo::detail {

bool isNumeric(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

std::optional<double> numberOf(const QVariant &v)
{
    if (isNumeric(v))
        return v.toDouble();
    if (v.metaType().id() == QMetaType::QString) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok)
            return d;
    }
    return std::nullopt;
}

// Numbers are true unless 0. Text is tried as "true" or "false" first and then as a number, so "0"
// is false, "-1" is true and "yes" gives no value.
std::optional<bool> truthOf(const QVariant &v)
{
    if (isNumeric(v))
        return v.toDouble() != 0;
    const QString t = v.toString().trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    if (const auto d = numberOf(v))
        return *d != 0;
    return std::nullopt;
}

QString textOf(const QVariant &v, bool yesNo)
{
    if (yesNo) {
        const auto truth = truthOf(v);
        if (truth)
            return *truth ? QStringLiteral("True") : QStringLiteral("False");
    }
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 reads as "0.3".
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QByteArray:
        return QString::fromLatin1(v.toByteArray());
    default:
        return v.toString();
    }
}

} // namespace velumo::detail
