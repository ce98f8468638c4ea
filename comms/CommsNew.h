#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// The helpers through which every on-line window reaches its unit: open (or reuse) and close the
// connection to the current unit's PLC, take the access right with logging, ask whether the unit
// needs a power cycle, whether a program exists on it, and read the monitors' status addresses.
// The caller's name is used only in the log line of a failure.
namespace CommsNew {

struct MonitorAddress
{
    quint8 high = 0;
    quint8 low = 0;
};

// The status addresses of the last successful status read.
MonitorAddress &MonitorAddress1();
MonitorAddress &MonitorAddress2();

bool OpenUnitLink(const QString &caller);
bool CloseUnitLink(const QString &caller);
bool CheckAccessRight(const QString &caller);
bool bDoesLQ5MCRequirePowerCycle(bool &required);
bool bDoesMCRequirePowerCycle(bool &required);
// Searches the four task directories for the program; `entryWord` receives its directory word.
bool bDoesProgramExistInMCUnit(qint16 program, bool &exists, double *entryWord = nullptr);
bool ReadFALStatus();
QString FALNumberText(quint8 high, quint8 low);

} // namespace CommsNew
