#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The middleware at the level of communications projects, PLC entries and connections: one
// project for the open project and one for the running download script, their entries (copied
// in and out of the module data by the callers) and the connections the commands go through.
namespace CorvaneInterface {

// The PLC models offered when a PLC is defined, in the order the middleware gets them.
extern const char *const DeviceTypeList;

// Replies the middleware refuses (damaged, or not the request's) go into the event log. The
// program connects this at its start; every communications start connects it again, so a
// start without the program's (a script run headless) logs them too.
void logRefusedReplies();

qint32 CorvaneOpenProject(qint32 windowHandle);
qint32 CorvaneOpenProjectForScript(qint32 windowHandle);
// mode "N" a new PLC that the middleware defines, else the entry as set; kind "P" the project's
// entry, "S" the script's.
bool CorvaneAddPLC(const QString &mode, const QString &kind);
bool CorvaneAddSerialPLC(const QString &name);
bool CorvaneChangePLC(const QByteArray &previousName);
bool CorvaneDeletePLC();
// The connection handle, negative on failure; the caller stores it.
qint32 CorvaneOpenPLC(const QString &kind);
bool CorvaneClosePLC();
bool CorvaneClosePLCForScript(qint32 handle);
bool CorvaneUninitialize();
// The exit sequence: waits for an outstanding command, closes both projects, uninitialises and
// deletes every communications project file of the run.
void CorvaneCloseProject();
void CorvaneRegisterDeviceTypes(QByteArray &list);
QString EnsureTimeout(const QString &device);
QString MapNetworkType(const QString &device);
QString CorvaneVersion(QString &text);
qint16 CorvaneShowInfo(qint32 value);

} // namespace CorvaneInterface
