/*
 * Holds the conversions and choices behind the Options dialog as plain functions without shared
 * mutable state. Delays are kept in milliseconds and shown in seconds: delayText and
 * helpDelayFromText convert between them, while boundedDelayText only limits what was typed.
 * StatusColourChoice keeps the two rows from marking the same box.
 */
#include "core/ui/OptionsRules.h"

#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace velumo::OptionsRules {

namespace {

// The number a text starts with, read with either the locale's decimal separator or ".".
std::optional<double> leadingNumber(const QString &text, const QLocale &locale)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double whole = locale.toDouble(t, &ok);
    if (ok)
        return whole;
    static const QRegularExpression lead(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)"));
    const auto match = lead.match(t);
    if (!match.hasMatch())
        return std::nullopt;
    QString number = match.captured(0);
    number.replace(u',', u'.');
    const double value = number.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

int paletteIndex(quint32 bgr)
{
    for (int i = 1; i <= 3; ++i) {
        if (kPalette[std::size_t(i)] == bgr)
            return i;
    }
    return 0;
}

void StatusColourChoice::chooseOn(int index)
{
    if (index == nOnColour)
        return;
    // With on 1 and off 2, choosing on 2 gives on 2 and off 1. If on had no mark, off loses its
    // own.
    if (index == nOffColour)
        nOffColour = nOnColour;
    nOnColour = index;
}

void StatusColourChoice::chooseOff(int index)
{
    if (index == nOffColour)
        return;
    if (index == nOnColour)
        nOnColour = nOffColour;
    nOffColour = index;
}

quint32 StatusColourChoice::onColour(quint32 previous) const
{
    return nOnColour >= 1 && nOnColour <= 3 ? kPalette[std::size_t(nOnColour)] : previous;
}

quint32 StatusColourChoice::offColour(quint32 previous) const
{
    return nOffColour >= 1 && nOffColour <= 3 ? kPalette[std::size_t(nOffColour)] : previous;
}

QString boundedDelayText(const QString &text, const QLocale &locale)
{
    bool ok = false;
    const double value = locale.toDouble(text.trimmed(), &ok);
    if (!ok)
        return QStringLiteral("1");
    if (value < 1)
        return QStringLiteral("1");
    if (value > 30)
        return QStringLiteral("30");
    // Returned as typed, surrounding spaces included, not reformatted.
    return text;
}

QString delayText(qint16 helpDelay, const QLocale &locale)
{
    if (helpDelay == 0)
        return QStringLiteral("1");
    // Dividing by 1000.0 keeps the fraction: 2500 is shown as 2.5 with the locale's separator.
    return locale.toString(helpDelay / 1000.0, 'g', 6);
}

qint16 helpDelayFromText(const QString &text, const QLocale &locale)
{
    // A text that starts with no number counts as 0 and so ends up as 25 milliseconds.
    const double seconds = leadingNumber(text, locale).value_or(0);
    const double ms = std::floor(seconds * 1000);
    // The box holds at most two characters, so the value stays well inside 16 bits.
    const qint16 stored = qint16(std::clamp(ms, -32768.0, 32767.0));
    return stored == 0 ? qint16(25) : stored;
}

} // namespace velumo::OptionsRules
