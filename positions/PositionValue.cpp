#include "positions/PositionValue.h"

#include "platform/NumberRules.h"

#include <type_traits>

namespace PositionValue {

namespace {

constexpr int MaxDigits = 8;
constexpr int MaxDecimals = 4;

// Sign, digits, an optional point and digits; at least one digit in all. Read character by
// character into the code: it runs for every value of every download and every project load.
// The code comes back as a plain number, -1 for none: an optional made here went through memory
// and cost as much as the reading.
constexpr qint64 NotAValue = -1;

template<typename Char>
qint64 parse(const Char *text, qsizetype size)
{
    qsizetype i = 0;
    bool negative = false;
    if (size > 0 && (text[0] == Char('+') || text[0] == Char('-'))) {
        negative = text[0] == Char('-');
        i = 1;
    }
    int digits = 0;
    int decimals = 0;
    bool point = false;
    quint32 magnitude = 0;
    for (; i < size; ++i) {
        // Bytes are read as unsigned, so that no byte of the upper half passes for a digit.
        const quint32 c = static_cast<std::make_unsigned_t<Char>>(text[i]);
        const quint32 digit = c - quint32('0');
        if (digit < 10) {
            // Eight digits at most: the magnitude never leaves 32 bits.
            if (++digits > MaxDigits)
                return NotAValue;
            magnitude = magnitude * 10 + digit;
            decimals += point ? 1 : 0;
            continue;
        }
        if (c != quint32('.') || point)
            return NotAValue;
        point = true;
    }
    if (digits == 0 || decimals > MaxDecimals)
        return NotAValue;
    // Dividing never makes a number larger: only digits beyond the limit need the divisions.
    if (double(magnitude) > MaxMagnitude) {
        double value = magnitude;
        for (int d = 0; d < decimals; ++d)
            value /= 10;
        if (value > MaxMagnitude)
            return NotAValue;
    }
    return (quint32(32 * decimals + (negative ? 16 : 0)) << 24) | (magnitude & 0x0FFFFFFF);
}

qint64 parse(QStringView trimmed)
{
    return parse(trimmed.utf16(), trimmed.size());
}

quint32 magnitudeOf(const unsigned char *bytes)
{
    return (quint32(bytes[0] & 0x0F) << 24) | (quint32(bytes[1]) << 16) | (quint32(bytes[2]) << 8)
           | bytes[3];
}

} // namespace

bool isValueText(const QString &text)
{
    const QStringView trimmed = QStringView(text).trimmed();
    return trimmed.isEmpty() || parse(trimmed) != NotAValue;
}

std::optional<quint32> code(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    const qint64 parsed = parse(trimmed);
    if (parsed == NotAValue)
        return std::nullopt;
    return quint32(parsed);
}

bool isPlainValueText(QByteArrayView bytes)
{
    return parse(bytes.data(), bytes.size()) != NotAValue;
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
    quint32 magnitude = magnitudeOf(bytes);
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

QString uploadedText(const unsigned char *bytes)
{
    const int decimals = bytes[0] >> 5;
    if (decimals <= MaxDecimals)
        return decodeText(bytes);
    quint32 magnitude = magnitudeOf(bytes);
    quint32 divisor = 1;
    for (int d = MaxDecimals; d < decimals; ++d)
        divisor *= 10;
    // At most 2^28 / 10 after the division: the code keeps its magnitude bits.
    magnitude = (magnitude + divisor / 2) / divisor;
    const unsigned char rounded[4] = {
            static_cast<unsigned char>((MaxDecimals << 5) | (bytes[0] & 0x10) | (magnitude >> 24)),
            static_cast<unsigned char>(magnitude >> 16), static_cast<unsigned char>(magnitude >> 8),
            static_cast<unsigned char>(magnitude)};
    return decodeText(rounded);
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
