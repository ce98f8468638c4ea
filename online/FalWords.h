#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

// The failure-alarm (FAL) numbers a unit reports: one for the unit, one per task and one per
// axis, as 16-bit words, 0 meaning no alarm.
namespace online {

struct FalReading
{
    quint16 unit = 0;
    std::array<quint16, 4> tasks{};
    std::array<quint16, 4> axes{};
};

// The label text of a FAL word: empty for 0, else "FALNo. " (in the user's language) and the
// number, four upper-case hex digits on units outside the LQ series, at least four decimal
// digits on LQ units.
QString FALNumberText(quint16 word, bool lq5);

// The code the error-code dialog looks up for a label's text: everything behind the "FALNo. "
// label, so that a five-digit decimal code is looked up whole. Empty for an empty label.
QString lookupCodeOf(const QString &labelText);

// The FAL words of a reply's data, of the 10-word read of area 82 (unit outside the LQ series)
// or of the parameter-area read 5001 (LQ unit: 6 bytes of echo first). Nothing when the reply
// holds fewer bytes than the words lie in: a short reply must not show the bytes of an earlier
// command as the unit's alarms.
std::optional<FalReading> decodeFalReply(const quint8 *data, int count, bool lq5);

// Bytes a FAL reply must hold.
constexpr int FalReplyBytes = 20;
constexpr int FalReplyBytesLQ5 = 24;

} // namespace online
