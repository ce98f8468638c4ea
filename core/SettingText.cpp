#include "core/SettingText.h"

#include "platform/NumberRules.h"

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

// Hexadecimal digits up to the first other character, always as the bit pattern of a signed 32-bit
// number: a stored number reads back in this form whatever its size, so "&hFFFF" is 65535 here
// (the general number rules would read four digits as 16 bits). More than 32 bits do not fit.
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

} // namespace

std::optional<double> leadingNumber(const QString &text)
{
    const QString s = withoutBlanks(text);
    if (s.startsWith(u"&h", Qt::CaseInsensitive))
        return hexNumber(s.mid(2));
    return NumberRules::Val(s);
}

std::optional<qint16> toInt16(double value)
{
    return NumberRules::CInt(value);
}

std::optional<qint32> toInt32(double value)
{
    return NumberRules::CLng(value);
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
    const auto value = NumberRules::ToDouble(text);
    if (!value) {
        target = -1;
        return;
    }
    if (const auto v = toInt16(*value))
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
