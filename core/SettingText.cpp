/*
 * Turns the stored texts of settings into typed values and back. The number readers give the
 * default for an empty text; otherwise they parse with leadingNumber, narrow the result with
 * toInt16 or toInt32, and write the target only when both succeed.
 */
#include "core/SettingText.h"

#include "platform/NumberRules.h"

namespace velumo::SettingText {

std::optional<double> leadingNumber(const QString &text)
{
    return NumberRules::Val(text, NumberRules::ShortHex::As32Bit);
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
    // A word such as "yes" has no leading number and reads as 0, so the flag goes off instead of
    // taking its default.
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
    // Colours pass through a signed number because colourText writes them that way: 0xFFFFFFFF is
    // stored as "-1" and comes back as 0xFFFFFFFF.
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
    // A number beyond 16 bits, such as 40000, leaves the target as it was and does not give -1.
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
