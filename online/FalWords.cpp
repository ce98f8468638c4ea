#include "online/FalWords.h"

#include "platform/StringTable.h"

namespace online {

namespace {

// "FALNo. " in English; each language writes the number's label its own way.
QString prefix()
{
    return velumo::LoadResString(1813);
}

quint16 wordAt(const quint8 *data, int index)
{
    return quint16(data[index] << 8 | data[index + 1]);
}

} // namespace

QString FALNumberText(quint16 word, bool lq5)
{
    if (word == 0)
        return {};
    if (lq5)
        return prefix() + QStringLiteral("%1").arg(word, 4, 10, QLatin1Char('0'));
    return prefix() + QStringLiteral("%1").arg(word, 4, 16, QLatin1Char('0')).toUpper();
}

QString lookupCodeOf(const QString &labelText)
{
    const QString label = prefix();
    if (labelText.startsWith(label))
        return labelText.mid(label.size()).trimmed();
    const qsizetype blank = labelText.lastIndexOf(QLatin1Char(' '));
    return labelText.mid(blank + 1).trimmed();
}

std::optional<FalReading> decodeFalReply(const quint8 *data, int count, bool lq5)
{
    if (!data || count < (lq5 ? FalReplyBytesLQ5 : FalReplyBytes))
        return std::nullopt;
    // Outside the LQ series word 0 is not used; the LQ read starts with 6 bytes of echo.
    const int first = lq5 ? 6 : 2;
    FalReading reading;
    reading.unit = wordAt(data, first);
    for (int i = 0; i < 4; ++i) {
        reading.tasks[i] = wordAt(data, first + 2 + 2 * i);
        reading.axes[i] = wordAt(data, first + 10 + 2 * i);
    }
    return reading;
}

} // namespace online
