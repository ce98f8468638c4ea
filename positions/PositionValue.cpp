#include "positions/PositionValue.h"

#include "platform/NumberRules.h"

#include <QRegularExpression>

namespace PositionValue {

namespace {

constexpr int MaxDigits = 8;
constexpr int MaxDecimals = 4;

struct Parsed
{
    bool negative = false;
    int decimals = 0;
    quint32 magnitude = 0;
};

// Sign, digits, an optional point and digits; at least one digit in all.
std::optional<Parsed> parse(const QString &trimmed)
{
    static const QRegularExpression form(QStringLiteral("^([+-]?)([0-9]*)(?:\\.([0-9]*))?$"));
    const QRegularExpressionMatch match = form.match(trimmed);
    if (!match.hasMatch())
        return std::nullopt;
    const QString whole = match.captured(2);
    const QString decimals = match.captured(3);
    if (whole.size() + decimals.size() == 0 || whole.size() + decimals.size() > MaxDigits
        || decimals.size() > MaxDecimals)
        return std::nullopt;
    Parsed parsed;
    parsed.negative = match.captured(1) == u"-";
    parsed.decimals = int(decimals.size());
    parsed.magnitude = (whole + decimals).toUInt();
    double value = parsed.magnitude;
    for (int d = 0; d < parsed.decimals; ++d)
        value /= 10;
    if (value > MaxMagnitude)
        return std::nullopt;
    return parsed;
}

} // namespace

bool isValueText(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() || parse(trimmed).has_value();
}

std::optional<QByteArray> encode(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QByteArray(4, '\0');
    const std::optional<Parsed> parsed = parse(trimmed);
    if (!parsed)
        return std::nullopt;
    QByteArray code(4, '\0');
    code[0] = char(32 * parsed->decimals + (parsed->negative ? 16 : 0)
                   + ((parsed->magnitude >> 24) & 0x0F));
    code[1] = char((parsed->magnitude >> 16) & 0xFF);
    code[2] = char((parsed->magnitude >> 8) & 0xFF);
    code[3] = char(parsed->magnitude & 0xFF);
    return code;
}

QString decodeText(const unsigned char *bytes)
{
    const int decimals = bytes[0] >> 5;
    const bool negative = bytes[0] & 0x10;
    const quint32 magnitude = (quint32(bytes[0] & 0x0F) << 24) | (quint32(bytes[1]) << 16)
                              | (quint32(bytes[2]) << 8) | bytes[3];
    QString digits = QString::number(magnitude);
    if (decimals > 0) {
        digits = digits.rightJustified(decimals + 1, u'0');
        digits.insert(digits.size() - decimals, u'.');
    }
    return negative ? u'-' + digits : digits;
}

QString plainText(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    QString text = QString::number(value, 'f', 10);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

double cellNumber(const QString &text)
{
    if (text.trimmed().isEmpty())
        return 0;
    return velumo::NumberRules::ToDouble(text).value_or(0);
}

} // namespace PositionValue
