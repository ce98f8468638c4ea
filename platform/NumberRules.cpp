#include "platform/NumberRules.h"

#include <QByteArray>
#include <cmath>
#include <limits>

namespace velumo::NumberRules {

namespace {

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

bool isSkippedBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool isExponentLetter(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'e' || u == u'E' || u == u'd' || u == u'D';
}

// The "&H" or "&O" form: the digits from `from` up to the first other character. A short run
// of digits is a 16-bit pattern (unless the caller reads short hexadecimal runs as 32 bits), a
// longer one a 32-bit pattern; more than 32 bits do not fit.
std::optional<double> radixNumber(QStringView digits, int base, qsizetype *used = nullptr,
                                  ShortHex shortHex = ShortHex::As16Bit)
{
    // Leading zeros count towards the run: "&HFFFF" has four digits and gives -1, "&H0FFFF" has
    // five and gives 65535. ShortHex does not affect octal; with As32Bit no hexadecimal run is
    // short.
    const qsizetype shortRun = base == 8 ? 6 : shortHex == ShortHex::As16Bit ? 4 : 0;
    quint64 value = 0;
    qsizetype n = 0;
    for (; n < digits.size(); ++n) {
        const int d = DigitValue(digits[n], base);
        if (d < 0)
            break;
        value = value * quint64(base) + quint64(d);
        // Checked after each digit, so the 64-bit value cannot wrap however long the run is.
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    if (used)
        *used = n;
    // Six octal digits can exceed 16 bits, hence the second test: "&O177777" is 65535 and gives
    // -1, but "&O200000" stays 65536.
    if (n <= shortRun && value <= 0xFFFF)
        return double(qint16(quint16(value)));
    return double(qint32(quint32(value)));
}

// Which radix an "&" form names, or 0.
int radixOf(QStringView text)
{
    if (text.size() < 2 || text[0] != u'&')
        return 0;
    if (text[1] == u'h' || text[1] == u'H')
        return 16;
    if (text[1] == u'o' || text[1] == u'O')
        return 8;
    return 0;
}

// A mantissa as the conversion takes it: "0" before a bare point, no point at the end.
void tidyMantissa(QByteArray &number)
{
    // For example "5." becomes "5" and "-.5" becomes "-0.5". The callers have made sure of at
    // least one digit, and they add the exponent only afterwards, because a point is found here
    // only while it is still last.
    if (number.endsWith('.'))
        number.chop(1);
    const qsizetype sign = number.startsWith('-') || number.startsWith('+') ? 1 : 0;
    if (number.mid(sign).startsWith('.'))
        number.insert(sign, '0');
}

std::optional<double> finite(const QByteArray &number)
{
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The text without what the number reader skips.
QString withoutBlanks(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (!isSkippedBlank(c))
            out += c;
    }
    return out;
}

// ---- the locale-aware numeric form ----

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Splits a numeric text into a plain number with "." for the conversion, or nothing when the
// text is not numeric in the conventions.
std::optional<QByteArray> plainNumber(const QString &text, const LocaleInfo &locale)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    const QStringView s = QStringView(text).mid(begin, end - begin);
    if (const int base = radixOf(s)) {
        qsizetype used = 0;
        const auto value = radixNumber(s.mid(2), base, &used);
        // The digits must reach the end of the text: "&H" alone and "&H1G" are not numeric,
        // whereas Val() gives 0 and 1 for them.
        if (!value || used == 0 || used != s.size() - 2)
            return std::nullopt;
        return QByteArray::number(*value, 'g', 17);
    }

    const QString &decimal = locale.decimalSeparator;
    const QString &thousands = locale.thousandSeparator;
    QByteArray out;
    qsizetype i = 0;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        out += char(s[i].unicode());
        ++i;
        while (i < s.size() && isBlank(s[i]))
            ++i;
    }
    qsizetype digits = 0;
    bool inFraction = false;
    // The decimal separator is tested first, so it wins if both separators are the same text.
    // Thousands separators are dropped wherever they stand in the whole part, without checking the
    // groups: with "." for thousands and "," for decimals, both "1.234,5" and "12.34,5" give
    // 1234.5. In the fraction neither is accepted.
    while (i < s.size()) {
        if (isAsciiDigit(s[i])) {
            out += char(s[i].unicode());
            ++digits;
            ++i;
        } else if (!inFraction && !decimal.isEmpty() && s.mid(i).startsWith(decimal)) {
            out += '.';
            inFraction = true;
            i += decimal.size();
        } else if (!inFraction && !thousands.isEmpty() && s.mid(i).startsWith(thousands)) {
            i += thousands.size();
        } else {
            break;
        }
    }
    if (digits == 0)
        return std::nullopt;
    tidyMantissa(out);
    if (i < s.size() && isExponentLetter(s[i])) {
        out += 'e';
        ++i;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
            out += char(s[i++].unicode());
        const qsizetype first = i;
        for (; i < s.size() && isAsciiDigit(s[i]); ++i)
            out += char(s[i].unicode());
        // An exponent letter without digits makes the text not numeric; Val() instead leaves the
        // letter out and keeps the mantissa.
        if (i == first)
            return std::nullopt;
    }
    if (i != s.size())
        return std::nullopt;
    return out;
}

// ---- decimal digits of a double ----

// A number as its significant decimal digits (no leading zero, at most `precision` of them)
// with the point after `point` digits: 12.5 is "125" with point 2, 0.05 is "5" with point -1.
struct Digits
{
    QByteArray digits;
    int point = 0;
};

Digits significantDigits(double magnitude, int precision)
{
    Digits d;
    if (magnitude == 0) {
        d.digits = "0";
        d.point = 1;
        return d;
    }
    // "d.ddde±x", correctly rounded to `precision` digits.
    const QByteArray e = QByteArray::number(magnitude, 'e', precision - 1);
    // 12.5 at precision 4 arrives as "1.250e+01": the digits are "1250", the point is 1 + 1 = 2,
    // and dropping the end zeros leaves "125".
    const qsizetype ePos = e.indexOf('e');
    d.digits = e.left(ePos);
    d.digits.remove(1, 1); // the point
    d.point = e.mid(ePos + 1).toInt() + 1;
    while (d.digits.size() > 1 && d.digits.endsWith('0'))
        d.digits.chop(1);
    return d;
}

// Rounds to `decimals` places, halves away from zero, and splits into whole and fraction
// digits (the whole part without leading zeros, the fraction exactly `decimals` long).
void roundToPlaces(Digits d, int decimals, QByteArray &whole, QByteArray &fraction)
{
    // Zeros in front bring the point to at least 1, so there is a whole digit to carry into: 0.05
    // goes from "5" with point -1 to "005" with point 1.
    if (d.point < 1) {
        d.digits.prepend(QByteArray(1 - d.point, '0'));
        d.point = 1;
    }
    const qsizetype keep = d.point + decimals;
    if (keep < d.digits.size()) {
        const bool up = d.digits[keep] >= '5';
        d.digits.truncate(keep);
        // The carry runs left through nines. 9.96 to one place keeps "99", which turns to "00" and
        // gets a "1" in front; the point moves to 2, giving "10" and "0".
        for (qsizetype i = keep - 1; up && i >= 0; --i) {
            if (d.digits[i] != '9') {
                d.digits[i] = char(d.digits[i] + 1);
                break;
            }
            d.digits[i] = '0';
            if (i == 0) {
                d.digits.prepend('1');
                ++d.point;
            }
        }
    }
    if (d.digits.size() < d.point + decimals)
        d.digits.append(QByteArray(d.point + decimals - d.digits.size(), '0'));
    whole = d.digits.left(d.point);
    fraction = d.digits.mid(d.point, decimals);
    qsizetype zeros = 0;
    while (zeros < whole.size() && whole[zeros] == '0')
        ++zeros;
    // A value below 1 leaves the whole part empty; Format() puts back the zeros its pattern asks
    // for.
    whole.remove(0, zeros);
}

// The places of a pattern: where they begin and end, and what they ask for.
struct Places
{
    qsizetype begin = 0;
    qsizetype end = 0;
    int wholeZeros = 0;    // "0" before the point: the least whole digits shown
    int decimals = 0;      // places after the point
    int leastDecimals = 0; // up to the last "0" after the point
    bool hasPoint = false;
};

bool isPlace(QChar c)
{
    return c == u'0' || c == u'#' || c == u'.';
}

// Scans the first unbroken run of places; without one, begin and end are both the pattern's
// length. "0.000#" gives one whole zero, four decimals and a least of three. A "#" before the
// point needs no count, as Format() shows all whole digits anyway.
Places placesOf(const QString &pattern)
{
    Places p;
    while (p.begin < pattern.size() && !isPlace(pattern[p.begin]))
        ++p.begin;
    p.end = p.begin;
    while (p.end < pattern.size() && isPlace(pattern[p.end])) {
        const QChar c = pattern[p.end++];
        if (c == u'.') {
            if (p.hasPoint)
                break; // a second point ends the places
            p.hasPoint = true;
        } else if (p.hasPoint) {
            ++p.decimals;
            if (c == u'0')
                p.leastDecimals = p.decimals;
        } else if (c == u'0') {
            ++p.wholeZeros;
        }
    }
    return p;
}

QString plainText(double value, const QString &decimal, int precision)
{
    if (value == 0 || !std::isfinite(value))
        return value == 0 ? QStringLiteral("0") : QString::number(value);
    precision = qBound(1, precision, 17);
    const Digits d = significantDigits(std::fabs(value), precision);
    QString out = value < 0 ? QStringLiteral("-") : QString();
    const int exponent = d.point - 1;
    // The choice rests on the rounded digits: at precision 7, 9999999.9 becomes 1 with exponent 7
    // and is written "1E+07", while 0.0001, with exponent -4, is still written out.
    if (exponent >= precision || exponent < -4) {
        out += QLatin1Char(d.digits[0]);
        if (d.digits.size() > 1)
            out += decimal + QString::fromLatin1(d.digits.mid(1));
        out += exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
        out += QStringLiteral("%1").arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
        return out;
    }
    // The point decides between three layouts: 0.05 ("5", point -1) gets a zero after the
    // separator, 1200 ("12", point 4) is padded with zeros, and 12.5 ("125", point 2) is split.
    if (d.point <= 0)
        return out + u'0' + decimal + QString(-d.point, u'0') + QString::fromLatin1(d.digits);
    if (d.digits.size() <= d.point)
        return out + QString::fromLatin1(d.digits) + QString(d.point - d.digits.size(), u'0');
    return out + QString::fromLatin1(d.digits.left(d.point)) + decimal
           + QString::fromLatin1(d.digits.mid(d.point));
}

} // namespace

int DigitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int d = -1;
    if (u >= u'0' && u <= u'9')
        d = u - u'0';
    else if (u >= u'a' && u <= u'f')
        d = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        d = u - u'A' + 10;
    return d < base ? d : -1;
}

std::optional<double> Val(const QString &text, ShortHex shortHex)
{
    const QString s = withoutBlanks(text);
    // Blanks are gone by now, so "& H1F" is 31. A sign in front hides the form: "-&H1F" has no
    // digits after the sign and gives 0.
    if (const int base = radixOf(s))
        return radixNumber(QStringView(s).mid(2), base, nullptr, shortHex);
    QByteArray number;
    qsizetype i = 0;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        number += char(s[i++].unicode());
    qsizetype digits = 0;
    for (; i < s.size() && isAsciiDigit(s[i]); ++i, ++digits)
        number += char(s[i].unicode());
    if (i < s.size() && s[i] == u'.') {
        number += '.';
        for (++i; i < s.size() && isAsciiDigit(s[i]); ++i, ++digits)
            number += char(s[i].unicode());
    }
    if (digits == 0)
        return 0.0;
    tidyMantissa(number);
    if (i < s.size() && isExponentLetter(s[i])) {
        QByteArray exponent = "e";
        qsizetype j = i + 1;
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-'))
            exponent += char(s[j++].unicode());
        const qsizetype first = j;
        for (; j < s.size() && isAsciiDigit(s[j]); ++j)
            exponent += char(s[j].unicode());
        if (j > first)
            number += exponent;
    }
    return finite(number);
}

bool IsNumeric(const QString &text, const LocaleInfo &locale)
{
    return ToDouble(text, locale).has_value();
}

bool IsNumeric(const QString &text)
{
    return IsNumeric(text, userLocale());
}

std::optional<double> ToDouble(const QString &text, const LocaleInfo &locale)
{
    const auto number = plainNumber(text, locale);
    if (!number)
        return std::nullopt;
    return finite(*number);
}

std::optional<double> ToDouble(const QString &text)
{
    return ToDouble(text, userLocale());
}

namespace {
template<typename T>
std::optional<T> roundedToEven(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double r = std::nearbyint(value); // the default rounding: to nearest, ties to even
    // Tested after rounding: for 16 bits 32767.4 fits, but 32767.5 rounds to 32768 and is empty.
    // Outside the range the cast would be undefined. The 16- and 32-bit limits are exact as
    // doubles; a 64-bit maximum would not be.
    if (r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max()))
        return std::nullopt;
    return static_cast<T>(r);
}
} // namespace

std::optional<qint16> CInt(double value)
{
    return roundedToEven<qint16>(value);
}

std::optional<qint32> CLng(double value)
{
    return roundedToEven<qint32>(value);
}

QString Format(double value, const QString &pattern, const LocaleInfo &locale)
{
    if (!std::isfinite(value))
        return QString::number(value);
    const Places p = placesOf(pattern);
    QByteArray whole;
    QByteArray fraction;
    // Going through 15 digits first removes the binary remainder: 1.005 is stored slightly below
    // that value, but its digits are "1005", so two places give 1.01.
    roundToPlaces(significantDigits(std::fabs(value), 15), p.decimals, whole, fraction);
    while (fraction.size() > p.leastDecimals && fraction.endsWith('0'))
        fraction.chop(1);
    if (whole.size() < p.wholeZeros)
        whole.prepend(QByteArray(p.wholeZeros - whole.size(), '0'));

    // Judged on the digits to be shown, so -0.004 with "0.00" gives "0.00" without a sign. Empty
    // parts count as zero.
    const bool zero = whole.count('0') == whole.size() && fraction.count('0') == fraction.size();
    QString out = pattern.left(p.begin);
    if (value < 0 && !zero)
        out += u'-';
    out += QString::fromLatin1(whole);
    // The separator follows the pattern, not the digits left: 3 with "0.##" gives "3.".
    if (p.hasPoint)
        out += locale.decimalSeparator + QString::fromLatin1(fraction);
    out += pattern.mid(p.end);
    return out;
}

QString Format(double value, const QString &pattern)
{
    return Format(value, pattern, userLocale());
}

QString Hex(qint16 value)
{
    // The unsigned cast keeps the width: -1 becomes 65535 and gives "FFFF", where the 32-bit
    // overload gives "FFFFFFFF".
    return QString::number(quint16(value), 16).toUpper();
}

QString Hex(qint32 value)
{
    return QString::number(quint32(value), 16).toUpper();
}

QString Str(double value, int significantDigits)
{
    const QString text = plainText(value, QStringLiteral("."), significantDigits);
    return value < 0 ? text : u' ' + text;
}

QString CStr(double value, const LocaleInfo &locale, int significantDigits)
{
    return plainText(value, locale.decimalSeparator, significantDigits);
}

QString CStr(double value, int significantDigits)
{
    return CStr(value, userLocale(), significantDigits);
}

} // namespace velumo::NumberRules
