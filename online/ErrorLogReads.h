#pragma once

#include "online/ErrorLogEntries.h"

#include <QString>

// The error-log window's commands, one at a time through the communications layer: the reads of
// the unit's log and its clear.
namespace online {

inline const QString ErrorLogWindowName = QStringLiteral("frmErrorLog");

// The most reads a unit outside the LQ series is asked for: from the read with start record 20
// on, every read asks for the same records.
constexpr int ErrorLogLastStart = 20;

struct ErrorLogRead
{
    QList<ErrorLogEntry> entries;
    // Another read follows (a unit outside the LQ series whose log has not ended yet).
    bool more = false;
};

// One read of the log, the `reads`-th (from 0): the access right, the read, the decoding of its
// entries and the release. Nothing when the right was refused or the read failed; the reading
// then ends with what was listed. A unit outside the LQ series is read again until it reports the
// end of its log; a read that brings no entry, or the one from the last start record, also ends
// the reading, so that a unit which never reports the end is not read without end.
std::optional<ErrorLogRead> readErrorLog(int reads, bool lq5, const QString &shortDateFormat);

// Clears the unit's log: false when the access right was refused or the clear failed (the failure
// is logged; an LQ unit whose clear was not answered counts it as done only when its controller
// data read then succeeds, else the user is told it did not answer).
bool ClearErrorLog(bool lq5);

} // namespace online
