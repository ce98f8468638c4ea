#include "gcode/VbValue.h"

#include <cmath>

namespace velumo::vb {

std::optional<qint16> toInt16(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = std::nearbyint(value); // the default mode rounds half to even
    if (rounded < -32768.0 || rounded > 32767.0)
        return std::nullopt;
    return qint16(rounded);
}

std::optional<qint16> toInt16(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    if (value.typeId() == QMetaType::Bool)
        return qint16(value.toBool() ? -1 : 0);
    if (value.typeId() == QMetaType::QString) {
        const auto number = toNumber(value.toString(), QStringLiteral("."));
        return number ? toInt16(*number) : std::nullopt;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? toInt16(number) : std::nullopt;
}

namespace {

// Scans sign, digits and one point from the start; returns the characters used (0: none).
int scanNumber(QStringView text, const QString &decimal, QString *normalised)
{
    int i = 0;
    QString out;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-')
            out += u'-';
        ++i;
    }
    bool digits = false;
    bool point = false;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            digits = true;
            out += c;
        } else if (!point && (c == u'.' || (!decimal.isEmpty() && c == decimal[0]))) {
            point = true;
            out += u'.';
        } else {
            break;
        }
        ++i;
    }
    if (!digits)
        return 0;
    if (normalised)
        *normalised = out;
    return i;
}

} // namespace

std::optional<double> toNumber(const QString &text, const QString &decimal)
{
    const QString trimmed = text.trimmed();
    QString normalised;
    const int used = scanNumber(trimmed, decimal, &normalised);
    if (used == 0 || used != trimmed.size())
        return std::nullopt;
    bool ok = false;
    const double value = normalised.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

bool isNumeric(const QString &text, const QString &decimal)
{
    return toNumber(text, decimal).has_value();
}

bool isNumeric(const QVariant &value, const QString &decimal)
{
    if (value.isNull() || !value.isValid())
        return false;
    if (value.typeId() == QMetaType::QString)
        return isNumeric(value.toString(), decimal);
    bool ok = false;
    value.toDouble(&ok);
    return ok && value.typeId() != QMetaType::Bool;
}

double leadingValue(const QString &text, const QString &decimal)
{
    QStringView view(text);
    int start = 0;
    while (start < view.size() && (view[start] == u' ' || view[start] == u'\t'))
        ++start;
    QString normalised;
    if (scanNumber(view.mid(start), decimal, &normalised) == 0)
        return 0.0;
    return normalised.toDouble();
}

QString plainText(double value, const QString &decimal)
{
    QString text = QString::number(value, 'g', 15);
    if (text.contains(u'e'))
        text = QString::number(value, 'f', 0);
    if (decimal != QLatin1String("."))
        text.replace(u'.', decimal);
    return text;
}

QString plainText(const QVariant &value, const QString &decimal)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return plainText(value.toDouble(), decimal);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

QString formatNumber(double value, const QString &pattern, const QString &decimal)
{
    const int point = pattern.indexOf(u'.');
    const QString whole = point < 0 ? pattern : pattern.left(point);
    const QString fraction = point < 0 ? QString() : pattern.mid(point + 1);
    const int forcedWhole = int(whole.count(u'0'));
    int places = 0;
    int forcedPlaces = 0;
    for (QChar c : fraction) {
        if (c == u'0' || c == u'#')
            ++places;
        if (c == u'0')
            forcedPlaces = places;
    }
    const double scale = std::pow(10.0, places);
    const double magnitude = std::round(std::fabs(value) * scale) / scale; // half away from 0
    QString digits = QString::number(magnitude, 'f', places);
    QString intPart = digits;
    QString fracPart;
    if (places > 0) {
        intPart = digits.section(u'.', 0, 0);
        fracPart = digits.section(u'.', 1, 1);
        while (fracPart.size() > forcedPlaces && fracPart.endsWith(u'0'))
            fracPart.chop(1);
    }
    if (intPart == QLatin1String("0") && forcedWhole == 0)
        intPart.clear();
    intPart = intPart.rightJustified(forcedWhole, u'0');
    QString text = intPart;
    if (!fracPart.isEmpty() || (point >= 0 && forcedPlaces > 0))
        text += decimal + fracPart;
    if (text.isEmpty())
        text = QStringLiteral("0");
    const bool negative = value < 0 && magnitude != 0.0;
    return negative ? QStringLiteral("-") + text : text;
}

bool hasText(const QVariant &value)
{
    return !value.isNull() && value.isValid() && !value.toString().isEmpty();
}

} // namespace velumo::vb
