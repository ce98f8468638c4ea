/*
 * Converts between variants, texts and numbers for the rule data. Reading text goes through one
 * scanner, scanNumber: toNumber insists that it used up the whole trimmed text, while leadingValue
 * takes whatever number stands at the front. isNumeric is defined by toNumber, so a text passes
 * the test exactly when it can be converted. For output, a pattern is first parsed into a
 * NumberPattern, which formatNumberInto can apply repeatedly without parsing it again.
 */
#include "gcode/VbValue.h"

#include "gcode/PlainText.h"

#include <cmath>
#include <iterator>

namespace velumo::vb {

std::optional<qint16> toInt16(double value)
{
    // NaN would slip through the range test below, since its comparisons are false, and converting
    // it to an integer is undefined.
    if (!std::isfinite(value))
        return std::nullopt;
    // Rounding comes before the range test, so 32767.4 is accepted as 32767 while 32767.5 becomes
    // 32768 and is refused. Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(value); // the default mode rounds half to even
    if (rounded < -32768.0 || rounded > 32767.0)
        return std::nullopt;
    return qint16(rounded);
}

std::optional<qint16> toInt16(const QVariant &value)
{
    if (const auto number = storedNumber(value))
        return toInt16(*number);
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    // Must come before the general conversion, which would turn true into 1 instead of -1.
    if (value.typeId() == QMetaType::Bool)
        return qint16(value.toBool() ? -1 : 0);
    if (value.typeId() == QMetaType::QString) {
        // The whole text has to be a number with "." as its point; "12A" gives nothing.
        const auto number = toNumber(value.toString(), QStringLiteral("."));
        return number ? toInt16(*number) : std::nullopt;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? toInt16(number) : std::nullopt;
}

namespace {

// What a scan of sign, digits and one point from the start found.
struct Scanned
{
    // Counts the sign and the point as well as the digits, so callers can compare it with the
    // text's length.
    int used = 0; // characters taken; 0 when there was no digit
    double value = 0.0;
};

// Every power of ten that a double holds exactly.
constexpr double kExactPowersOfTen[]
        = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
           1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kExactDigits = 15; // any 15-digit whole number is exact in a double

// The "." is accepted whatever the user's separator is, and only the first character of that
// separator counts.
bool isDecimalPoint(QChar c, const QString &decimal)
{
    return c == u'.' || (!decimal.isEmpty() && c == decimal[0]);
}

// Stops at the first character that does not fit, including a second point: "1.2.3" uses three
// characters and gives 1.2. Digits may be missing on one side of the point, so "5." and ".5" are
// both read, but a lone sign or point gives nothing.
Scanned scanNumber(QStringView text, const QString &decimal)
{
    int i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    bool digits = false;
    bool point = false;
    quint64 whole = 0; // the digits without the point, while they stay exact
    int significant = 0;
    int decimals = 0;
    while (i < text.size()) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            digits = true;
            // Leading zeros are not significant, also after the point. "0.0050" has two
            // significant digits and four decimals, so it is read as 50 / 10000 = 0.005.
            if (whole != 0 || c != u'0')
                ++significant;
            // Further digits are left out so that the integer cannot overflow; the value then
            // comes from the text conversion below, not from this number.
            if (significant <= kExactDigits)
                whole = whole * 10 + (c - u'0');
            if (point)
                ++decimals;
        } else if (!point && isDecimalPoint(text[i], decimal)) {
            point = true;
        } else {
            break;
        }
        ++i;
    }
    if (!digits)
        return {};
    double value = 0.0;
    if (significant <= kExactDigits && decimals < int(std::size(kExactPowersOfTen))) {
        // Both operands are exact, so the one rounding of the division gives the nearest
        // double, as a full conversion of the text does.
        value = double(whole) / kExactPowersOfTen[decimals];
    } else {
        QString normalised;
        normalised.reserve(i);
        for (int k = 0; k < i; ++k) {
            const QChar c = text[k];
            if (c.isDigit())
                normalised += c;
            else if (c != u'-' && c != u'+')
                normalised += u'.';
        }
        value = normalised.toDouble();
    }
    return {i, negative ? -value : value};
}

} // namespace

std::optional<double> toNumber(const QString &text, const QString &decimal)
{
    // Most texts checked are a few plain digits: read at once.
    const qsizetype size = text.size();
    // Nine digits give at most 999999999, which fits in 32 bits; ten might not. Anything but plain
    // digits, such as a sign or a trailing blank, falls through to the full scan.
    if (size > 0 && size <= 9) {
        const char16_t *const digits = QStringView(text).utf16();
        quint32 whole = 0;
        qsizetype i = 0;
        while (i < size && digits[i] >= u'0' && digits[i] <= u'9')
            whole = whole * 10 + quint32(digits[i++] - u'0');
        if (i == size)
            return double(whole);
    }
    const QStringView trimmed = plain::trimmed(text);
    const Scanned number = scanNumber(trimmed, decimal);
    // Text left over after the number makes the whole text non-numeric, unlike in leadingValue.
    if (number.used == 0 || number.used != trimmed.size())
        return std::nullopt;
    return number.value;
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
    // A Bool converts to a number without complaint, so it has to be ruled out by type.
    return ok && value.typeId() != QMetaType::Bool;
}

// For example, "12.5mm" gives 12.5 and "X5" gives 0, so a result of 0 does not show whether a
// number was there.
double leadingValue(const QString &text, const QString &decimal)
{
    QStringView view(text);
    int start = 0;
    while (start < view.size() && (view[start] == u' ' || view[start] == u'\t'))
        ++start;
    return scanNumber(view.mid(start), decimal).value;
}

QString plainText(double value, const QString &decimal)
{
    // Fifteen significant digits hide binary rounding remainders: 0.1 + 0.2 is written as 0.3.
    QString text = QString::number(value, 'g', 15);
    // Large values come out in exponent form and are written again as whole digits: 1e15 becomes
    // 1000000000000000.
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
    // Only floating values need the user's separator; whole numbers and texts go out as they are.
    case QMetaType::Double:
    case QMetaType::Float:
        return plainText(value.toDouble(), decimal);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

namespace {

// A whole number's digits with zeros in front up to the width, and its sign: what a pattern
// without decimals makes of it.
// Written over the text's own buffer when it has one, with room for a blank after it.
void writeWholeNumber(QString &text, qint64 number, int width, bool negative)
{
    // Starts at 1 so that zero still gets one digit.
    int length = 1;
    for (qint64 rest = number / 10; rest != 0; rest /= 10)
        ++length;
    const int digits = qMax(width, length);
    const int size = digits + (negative ? 1 : 0);
    // A buffer shared with another string would be copied on write, so a fresh one is reserved
    // instead. Otherwise the old buffer is reused and every character in it is overwritten below.
    if (!text.isDetached() || text.capacity() < size + 1) {
        text = QString();
        text.reserve(size + 1);
    }
    text.resize(size);
    QChar *out = text.data();
    if (negative)
        *out++ = u'-';
    for (int i = 0; i < digits - length; ++i)
        out[i] = u'0';
    // Digits are taken from the right, last one first. Number 7 with width 3 and a minus gives
    // "-007": the sign is not counted in the width.
    for (int i = digits - 1; i >= digits - length; --i) {
        out[i] = QChar(char16_t(u'0' + number % 10));
        number /= 10;
    }
}

} // namespace

NumberPattern NumberPattern::of(const QString &pattern)
{
    NumberPattern read;
    read.point = int(pattern.indexOf(u'.'));
    const QStringView whole
            = read.point < 0 ? QStringView(pattern) : QStringView(pattern).left(read.point);
    const QStringView fraction
            = read.point < 0 ? QStringView() : QStringView(pattern).mid(read.point + 1);
    // Only the zeros count here; a "#" before the point changes nothing. "#0.00" gives point 2,
    // one forced whole digit, two places and two forced places.
    read.forcedWhole = int(whole.count(u'0'));
    for (QChar c : fraction) {
        if (c == u'0' || c == u'#')
            ++read.places;
        if (c == u'0')
            read.forcedPlaces = read.places;
    }
    return read;
}

QString formatNumber(double value, const QString &pattern, const QString &decimal)
{
    QString text;
    formatNumberInto(text, value, NumberPattern::of(pattern), decimal);
    return text;
}

void formatNumberInto(QString &text, double value, const NumberPattern &pattern,
                      const QString &decimal)
{
    const int point = pattern.point;
    const int forcedWhole = pattern.forcedWhole;
    const int places = pattern.places;
    const int forcedPlaces = pattern.forcedPlaces;
    const double scale = places < int(std::size(kExactPowersOfTen)) ? kExactPowersOfTen[places]
                                                                    : std::pow(10.0, places);
    const double magnitude = std::round(std::fabs(value) * scale) / scale; // half away from 0
    // Decided after rounding, so that -0.04 through "0.0" gives "0.0" and not "-0.0".
    const bool negative = value < 0 && magnitude != 0.0;
    // The limit keeps the conversion to a 64-bit integer in range. At least one digit is asked
    // for, which matches the "0" that the longer path below falls back to.
    if (places == 0 && magnitude < 1e15) {
        writeWholeNumber(text, qint64(magnitude), qMax(forcedWhole, 1), negative);
        return;
    }
    QString digits = QString::number(magnitude, 'f', places);
    QString intPart = digits;
    QString fracPart;
    if (places > 0) {
        intPart = digits.section(u'.', 0, 0);
        fracPart = digits.section(u'.', 1, 1);
        // Drops trailing zeros only down to the forced decimals: 1.5 through "000.00#" goes from
        // "500" to "50" and ends as "001.50".
        while (fracPart.size() > forcedPlaces && fracPart.endsWith(u'0'))
            fracPart.chop(1);
    }
    // Without a forced whole digit the zero before the point is left out, so 0.5 through "#.0#"
    // gives ".5".
    if (intPart == QLatin1String("0") && forcedWhole == 0)
        intPart.clear();
    intPart = intPart.rightJustified(forcedWhole, u'0');
    text = intPart;
    if (!fracPart.isEmpty() || (point >= 0 && forcedPlaces > 0))
        text += decimal + fracPart;
    // Reached when no digit was forced and nothing remained, as for 0 through "#.##".
    if (text.isEmpty())
        text = QStringLiteral("0");
    // Added last, so that the zero padding does not count the sign.
    if (negative)
        text.prepend(u'-');
}

// Values stored as something other than text count too when their text form is not empty, so a
// stored number 5 gives true.
bool hasText(const QVariant &value)
{
    if (const QString *text = storedText(value))
        return !text->isEmpty();
    return !value.isNull() && value.isValid() && !value.toString().isEmpty();
}

} // namespace velumo::vb
