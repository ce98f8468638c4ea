/*
 * Builds the request for one coordinate group or all five and maps the reply to rows, without
 * sending anything itself. The request and the decoder must be given the same group and series,
 * since these fix where each value lies. A row holds the position of its value, not the value, so
 * the caller still needs the same reply bytes to get the number.
 */
#include "online/PresentValueWords.h"

#include "online/TaskStatusWords.h"

namespace online {

namespace {

// The reference coordinate in pulses names its unit, to tell it from the one in the display unit.
constexpr int GroupTitles[CoordinateGroups] = {694, 695, 1805, 696, 697};
constexpr int AxisSlots = 4;
// The LQ read echoes six bytes before the values and the error words.
constexpr int EchoBytesLQ5 = 6;
// Between an axis letter and the axis label.
const QString AxisGap = QStringLiteral("  ");

} // namespace

int groupTitleId(int group)
{
    return group >= 1 && group <= CoordinateGroups ? GroupTitles[group - 1] : 0;
}

bool groupHasDecimals(int group)
{
    // Group 0 also gives true, so after a read of all five the question has to be put with the
    // group of each row.
    return group != 3 && group != 4;
}

QString groupMask(int group)
{
    // Group 3 gives 1 << 2 and so 04; a number outside 1 to 5 gives 1F.
    const int mask = group >= 1 && group <= CoordinateGroups ? 1 << (group - 1) : 0x1F;
    return QStringLiteral("%1").arg(mask, 2, 16, QLatin1Char('0')).toUpper();
}

QString presentValueRequest(int group, bool lq5)
{
    if (lq5) {
        const bool all = group < 1 || group > CoordinateGroups;
        // Hex 64 is 100 bytes, five groups of 20, and hex 14 the 20 bytes of one group: group 2
        // makes 400200000014.
        return QStringLiteral("40") + groupMask(group) + QStringLiteral("000000")
               + (all ? QStringLiteral("64") : QStringLiteral("14"));
    }
    return groupMask(group) + QStringLiteral("0000000000");
}

std::optional<std::vector<ShownValue>> decodePresentValues(const quint8 *data, int count, int group,
                                                           int axes, bool lq5)
{
    if (!data)
        return std::nullopt;
    const bool all = group < 1 || group > CoordinateGroups;
    const int first = all ? 1 : group;
    const int last = all ? CoordinateGroups : group;
    const int shownSlots = qBound(0, axes, AxisSlots);
    std::vector<ShownValue> shown;
    int at = lq5 ? EchoBytesLQ5 : 0;
    for (int g = first; g <= last; ++g) {
        // The position moves on for skipped slots too, as a group takes four slots whatever the
        // axes. With two axes and all groups, group 2 starts at byte 20, or 26 behind the echo,
        // and its first value is row 4.
        for (int j = 0; j < AxisSlots; ++j, at += ValueSlotBytes) {
            if (j >= shownSlots)
                continue;
            if (at + ValueSlotBytes > count)
                return std::nullopt;
            shown.push_back({(g - 1) * AxisSlots + j, g, data[at], at + 1});
        }
    }
    return shown;
}

std::optional<QString> decodeMonitorErrors(const quint8 *data, int count)
{
    if (!data || count < MonitorErrorBytes)
        return std::nullopt;
    // Starts at byte 2 because the first word is not used outside the LQ series.
    return errorWordsMessage(data, 2, {423, false, AxisGap});
}

std::optional<QString> decodeMonitorErrorsLQ5(const quint8 *data, int count)
{
    if (!data || count < MonitorErrorBytesLQ5)
        return std::nullopt;
    return errorWordsMessage(data, EchoBytesLQ5, {423, true, AxisGap});
}

} // namespace online
