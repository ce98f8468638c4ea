#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

// What the present-value monitor sends and decodes: the read of one coordinate group or of all
// five, the values it brings, and the unit's first error. A reply shorter than what is read from
// it decodes to nothing: its bytes would be an earlier command's.
namespace online {

// The five coordinate groups: 1 and 3 the reference coordinate (3 in pulses), 2 the work-piece
// coordinate, 4 the error counter, 5 the work-piece origin shift; 0 reads all five.
constexpr int CoordinateGroups = 5;
constexpr int GroupReplyBytes = 20;
constexpr int ValueSlotBytes = 5;
// The error words: ten words of area 82, or an LQ unit's area 5001 read (18 bytes after 6).
constexpr int MonitorErrorBytes = 20;
constexpr int MonitorErrorBytesLQ5 = 24;

// The string of a group's title (1 to 5).
int groupTitleId(int group);
// Groups 3 and 4 are whole pulses; the others carry their decimal places.
bool groupHasDecimals(int group);
// The mask byte of a group (01, 02, 04, 08, 10; 1F for all) as two hex digits.
QString groupMask(int group);

// The data of the present-value read of `group` (0 all): for Crv0201v on an LQ unit ("40", the
// mask, the byte count), else for Crv0125 (the mask and five zero bytes).
QString presentValueRequest(int group, bool lq5);

// One row the read shows: row 4(g-1)+axis, the display-unit code and the reply byte where the
// value's four bytes start.
struct ShownValue
{
    int row = 0;
    int group = 0;
    quint8 unitCode = 0;
    int valueAt = 0;
};

// The rows of a present-value reply for `group` on a unit of `axes` axes (slots of the axes it
// lacks are skipped); nothing when the reply does not hold every value shown.
std::optional<std::vector<ShownValue>> decodePresentValues(const quint8 *data, int count, int group,
                                                           int axes, bool lq5);

// The first error of the ten words of area 82 (codes in hex) or of an LQ unit's area 5001 read
// (codes in decimal); empty when none is set.
std::optional<QString> decodeMonitorErrors(const quint8 *data, int count);
std::optional<QString> decodeMonitorErrorsLQ5(const quint8 *data, int count);

} // namespace online
