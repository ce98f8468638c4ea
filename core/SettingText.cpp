#include "core/SettingText.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace velumo::SettingText {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

// The text without the blanks that the number reader skips.
QString withoutBlanks(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (!isBlank(c))
            out += c;
    }
    return out;
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Hexadecimal digits up to the first other character, as the bit pattern of a signed 32-bit
// number (the form in which a stored number reads back); more than 32 bits do not fit.
std::optional<double> hexNumber(const QString &digits)
{
    quint64 value = 0;
    for (const QChar c : digits) {
        const int d = hexDigit(c);
        if (d < 0)
            break;
        value = (value << 4) | quint64(d);
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    return static_cast<double>(static_cast<qint32>(static_cast<quint32>(value)));
}

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

template<typename T>
std::optional<T> rounded(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double r = std::nearbyint(value); // to nearest, ties to even
    if (r < std::numeric_limits<T>::min() || r > std::numeric_limits<T>::max())
        return std::nullopt;
    return static_cast<T>(r);
}

} // namespace

std::optional<double> leadingNumber(const QString &text)
{
    const QString s = withoutBlanks(text);
    if (s.startsWith(u"&h", Qt::CaseInsensitive))
        return hexNumber(s.mid(2));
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
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
        QByteArray exponent = "e";
        qsizetype j = i + 1;
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-'))
            exponent += char(s[j++].unicode());
        const qsizetype exponentStart = j;
        for (; j < s.size() && isAsciiDigit(s[j]); ++j)
            exponent += char(s[j].unicode());
        if (j > exponentStart)
            number += exponent;
    }
    number.replace("-.", "-0.").replace("+.", "+0.");
    if (number.startsWith('.'))
        number.prepend('0');
    if (number.endsWith('.'))
        number.append('0');
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qint16> toInt16(double value)
{
    return rounded<qint16>(value);
}

std::optional<qint32> toInt32(double value)
{
    return rounded<qint32>(value);
}

void readFlag(const QString &text, bool &target, bool defaultValue)
{
    if (text.isEmpty()) {
        target = defaultValue;
        return;
    }
    if (const auto n = leadingNumber(text))
        target = *n != 0;
}

void readNumber(const QString &text, qint16 &target, qint16 defaultValue)
{
    if (text.isEmpty()) {
        target = defaultValue;
        return;
    }
    if (const auto n = leadingNumber(text)) {
        if (const auto v = toInt16(*n))
            target = *v;
    }
}

void readNumber(const QString &text, qint32 &target, qint32 defaultValue)
{
    if (text.isEmpty()) {
        target = defaultValue;
        return;
    }
    if (const auto n = leadingNumber(text)) {
        if (const auto v = toInt32(*n))
            target = *v;
    }
}

void readColour(const QString &text, quint32 &target, quint32 defaultValue)
{
    auto value = static_cast<qint32>(target);
    readNumber(text, value, static_cast<qint32>(defaultValue));
    target = static_cast<quint32>(value);
}

void readLimit(const QString &text, int &target)
{
    bool ok = false;
    const double value = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok) {
        target = -1;
        return;
    }
    if (const auto v = toInt16(value))
        target = *v;
}

QString flagText(bool value)
{
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

QString colourText(quint32 value)
{
    return QString::number(static_cast<qint32>(value));
}

} // namespace velumo::SettingText
