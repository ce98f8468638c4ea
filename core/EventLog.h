#pragma once

#include <QString>

// The event log: time-stamped lines kept in a ring of LogEntries lines. The first entry of a
// run seeds the ring with the lines of VLMO.LOG; at exit the ring goes back to that file,
// oldest line first.
namespace Trnx {

// Stores one entry and replaces the caller's text by the stored line ("yyyymmdd", the time of
// day, the text).
void LogEvent(QString &text);
// The same for a text whose stamped line the caller does not keep.
void LogEvent(const QString &text);

// Writes the ring to the log file, oldest line first. The old file stays in place until the
// new one is complete; false when it could not be written (never reported to the user).
// Nothing is touched when no entry was made in this run.
bool WriteEventLog();

// Whether an entry was made since the flag was last cleared (the main window clears it when
// it loads and writes the log at exit only when it is set).
bool bLogUsed();
void ClearLogUsed();

// Forgets the ring, as a new run starts without one.
void ResetEventLog();

} // namespace Trnx
