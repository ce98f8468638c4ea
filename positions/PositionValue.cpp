#include "positions/PositionValue.h"

#include "platform/NumberRules.h"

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

// Sign, digits, an optional point and digits; at least one digit in all. Read character by
// character: it runs for every value of every download.
std::optional<Parsed> parse(QStringView trimmed)
{
    Parsed parsed;
    qsizetype i = 0;
    if (i < trimmed.size() && (trimmed[i] == u'+' || trimmed[i] == u'-')) {
        parsed.negative = trimmed[i] == u'-';
        ++i;
    }
    int digits = 0;
    bool point = false;
    quint64 magnitude = 0;
    for (; i < trimmed.size(); ++i) {
        const QChar c = trimmed[i];
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        if (++digits > MaxDigits)
            return std::nullopt;
        magnitude = magnitude * 10 + quint64(c.unicode() - u'0');
        if (point)
            ++parsed.decimals;
    }
    if (digits == 0 || parsed.decimals > MaxDecimals)
        return std::nullopt;
    parsed.magnitude = quint32(magnitude);
    // Dividing never makes a number larger: only digits beyond the limit need the divisions.
    if (double(parsed.magnitude) <= MaxMagnitude)
        return parsed;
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
    const QStringView trimmed = QStringView(text).trimmed();
    return trimmed.isEmpty() || parse(trimmed).has_value();
}

std::optional<quint32> code(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    const std::optional<Parsed> parsed = parse(trimmed);
    if (!parsed)
        return std::nullopt;
    return (quint32(32 * parsed->decimals + (parsed->negative ? 16 : 0)) << 24)
           | (parsed->magnitude & 0x0FFFFFFF);
}

std::optional<QByteArray> encode(const QString &text)
{
    const std::optional<quint32> value = code(text);
    if (!value)
        return std::nullopt;
    QByteArray bytes(4, '\0');
    for (int b = 0; b < 4; ++b)
        bytes[b] = char((*value >> (24 - 8 * b)) & 0xFF);
    return bytes;
}

QString decodeText(const unsigned char *bytes)
{
    const int decimals = bytes[0] >> 5;
    const bool negative = bytes[0] & 0x10;
    quint32 magnitude = (quint32(bytes[0] & 0x0F) << 24) | (quint32(bytes[1]) << 16)
                        | (quint32(bytes[2]) << 8) | bytes[3];
    // Written from the last digit backwards into one buffer: it runs for every value of every
    // upload.
    char16_t buffer[16];
    int at = 16;
    int written = 0;
    do {
        if (decimals > 0 && written == decimals)
            buffer[--at] = u'.';
        buffer[--at] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
        ++written;
    } while (magnitude != 0 || written <= decimals);
    if (negative)
        buffer[--at] = u'-';
    return QString(reinterpret_cast<const QChar *>(buffer + at), 16 - at);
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
