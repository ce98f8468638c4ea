/*
 * Converts between numbers and fixed-width hexadecimal text, with rounding and range checks in one
 * place. Both readers count the leading digits and share fromDigits, which decides the sign; they
 * differ only in what they do with other characters. HexField goes the other way, through WholeIn
 * for the rounding and UpperHex for the digits.
 */
#include "params/ParamNumbers.h"

#include "platform/NumberRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ParamNumbers {

int HexDigit(QChar c)
{
    return velumo::NumberRules::DigitValue(c, 16);
}

namespace {

std::optional<qint32> fromDigits(QStringView digits)
{
    // Checked first, so that the 32-bit sum below cannot overflow.
    if (digits.size() > 8)
        return std::nullopt;
    quint32 value = 0;
    for (QChar c : digits)
        value = value * 16 + quint32(HexDigit(c));
    // The digit count, not the value, picks the sign rule: "FFFF" gives -1, but "0FFFF" gives
    // 65535.
    if (digits.size() <= 4)
        return qint32(qint16(quint16(value)));
    return qint32(value);
}

qsizetype leadingDigits(QStringView text)
{
    qsizetype n = 0;
    while (n < text.size() && HexDigit(text[n]) >= 0)
        ++n;
    return n;
}

} // namespace

std::optional<qint32> ReadHex(QStringView text)
{
    // "12G4" reads as 12 hex, which is 18.
    return fromDigits(text.first(leadingDigits(text)));
}

std::optional<qint32> ReadHexStrict(QStringView text)
{
    if (text.isEmpty() || leadingDigits(text) != text.size())
        return std::nullopt;
    return fromDigits(text);
}

std::optional<QString> HexField(double value, int width)
{
    const auto whole = WholeIn(value, std::numeric_limits<qint32>::min(),
                               std::numeric_limits<qint32>::max());
    if (!whole)
        return std::nullopt;
    // Every value file holds thousands of these: made digit by digit, not through the
    // library's general number formatting.
    if (width >= 1 && width <= 8)
        return UpperHex(quint32(qint32(*whole)), width);
    const QString digits = QString::number(quint32(qint32(*whole)), 16).toUpper();
    const QString padded = QString(width, u'0') + digits;
    return padded.right(width);
}

QString UpperHex(quint32 word, int width)
{
    width = std::clamp(width, 1, 8);
    QString text(width, Qt::Uninitialized);
    QChar *out = text.data();
    // Fills from the right, lowest four bits first, and writes every position of the uninitialised
    // text.
    for (int i = width - 1; i >= 0; --i, word >>= 4)
        out[i] = QChar(u"0123456789ABCDEF"[word & 0xF]);
    return text;
}

std::optional<qint64> WholeIn(double value, qint64 low, qint64 high)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // The default rounding mode takes halves to the even neighbour.
    const double rounded = std::nearbyint(value);
    // The limits apply after rounding: with high 32767, 32767.4 passes and 32767.6 is refused.
    if (rounded < double(low) || rounded > double(high))
        return std::nullopt;
    return qint64(rounded);
}

QStringView Mid(QStringView text, int from, int count)
{
    const qsizetype start = qsizetype(from) - 1;
    // A position below 1 is empty too, and the count is cut to what is left because sliced needs a
    // range inside the text.
    if (start < 0 || start >= text.size() || count <= 0)
        return {};
    return text.sliced(start, std::min<qsizetype>(count, text.size() - start));
}

} // namespace ParamNumbers
