/*
 * Wraps the middleware's project, entry and connection calls around the shared module data.
 * Opening a project initialises the middleware if needed and, on the first success, registers the
 * device types and presets the command header. Entries are then added or changed and connections
 * opened in that project, until CorvaneCloseProject closes and clears everything. The open project
 * and the download script have separate handles, names and entries, chosen by a flag or kind.
 * ReplyDone is false while a call on an entry or connection runs, and the exit sequence waits for
 * it.
 */
#include "comms/CommsProject.h"

#include "comms/AccessRight.h"
#include "comms/CorvaneInterface.h"
#include "core/EventLog.h"
#include "core/ProgramValues.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/middleware/ConfigString.h"
#include "platform/middleware/Middleware.h"
#include "platform/middleware/RlxApi.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

using velumo::LoadResString;

namespace CorvaneInterface {

const char *const DeviceTypeList = "ZENTA,T310K,T310KS,LQ5G,LQ5G-H,LQ5H,LQ5H-H,RN1200,RN2400,"
                                   "RN700,RNM3,RNM3-V2,LQ5D-H,LQ5D-S";

namespace {

// Buffer sizes for the middleware calls. Fields are padded with NULs to these widths beforehand,
// and after a successful add they are cut at the first NUL again.
constexpr int NameWidth = 33;
constexpr int DeviceWidth = 4096;
constexpr int KeyWidth = 7;
constexpr int CommentWidth = 255;
constexpr qint32 OpenMode = 5;

QByteArray comment()
{
    return velumo::padNul("PLC", CommentWidth);
}

QByteArray cutAndTrim(const QByteArray &buffer)
{
    return velumo::ConfigString::cutAtNul(buffer).trimmed();
}

void showCritical(int stringId)
{
    if (data().bShowCommsErrors)
        velumo::msgBox(LoadResString(stringId), velumo::MsgButtons::Ok, velumo::MsgIcon::Critical);
}

QString tempFolder()
{
    QString folder = Trnx::values().sTempFolder;
    if (folder.isEmpty())
        folder = QDir::tempPath();
    // The file name is appended directly, so the folder has to end in a slash.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString newProjectFileName()
{
    // Date and time come from one clock reading, so a name made around midnight cannot pair the
    // old day with the new time.
    const QDateTime stamp = QDateTime::currentDateTime();
    return tempFolder() + QStringLiteral("VLM") + stamp.toString(QStringLiteral("yyMMdd"))
           + stamp.toString(QStringLiteral("HHmmss")) + QStringLiteral(".rlx");
}

bool initialise(bool &didInitialise)
{
    ModuleData &d = data();
    didInitialise = false;
    // The flag stays set until the exit sequence uninitialises. A failed start leaves it false, so
    // the next call tries again.
    if (d.bMiddlewareInitialised)
        return true;
    if (velumo::RLXInitialize() < 0) {
        showCritical(585);
        return false;
    }
    d.bMiddlewareInitialised = true;
    didInitialise = true;
    return true;
}

// The device types and the header preset, made once per run at the first project open that
// succeeds, whichever call initialised the middleware (so the header words are never left 0).
void onceOnlySetUp()
{
    ModuleData &d = data();
    if (d.onceOnlySetUpDone)
        return;
    d.onceOnlySetUpDone = true;
    // A copy, because the registration takes a modifiable buffer and the list itself is constant.
    QByteArray list(DeviceTypeList);
    CorvaneRegisterDeviceTypes(list);
    CommandBufferRecord &b = d.CommandBuffer;
    b.setWord(0, 0xFFFF);
    b.setLength(13);
    b.setWord(2, 0x01FD);
    b.setWord(3, 9);
    b.setCode(0x0C01);
    // Only a start value: CommsNew writes the unit's number over it before its own commands.
    b.setDestination(0);
    b.setWord6(1);
    b.setCount(0);
    d.bAccessRightHeld = false;
}

qint32 openProject(qint32 windowHandle, qint32 &handle, QString &fileName, bool script)
{
    bool didInitialise = false;
    if (!initialise(didInitialise))
        return -1;
    // A project still open under this handle is closed before its file name is replaced. The
    // script's file is deleted at once because it is not kept in the list of files to remove at
    // exit.
    if (handle > 0) {
        velumo::RLXCloseProject(handle);
        if (script)
            QFile::remove(fileName);
    }
    fileName = newProjectFileName();
    // The star separates the names when the exit sequence splits the list. Adding the name before
    // the open means that the file is removed at exit even if the open fails.
    if (!script)
        data().ProjectFileList += QLatin1Char('*') + fileName;
    qint32 opened = 0;
    const qint16 r = velumo::RLXOpenProject(windowHandle, 0, QFile::encodeName(fileName), OpenMode,
                                            opened);
    if (r < 0) {
        showCritical(586);
        // The negative result is stored as the handle, so later tests for a handle above 0 see no
        // open project.
        handle = r;
        return handle;
    }
    handle = opened;
    onceOnlySetUp();
    return handle;
}

// Steps shared by the add and the serial add: judges the middleware's result and the buffers
// it returned.
bool judgeAdd(qint16 r, QByteArray &name, QByteArray &device, QByteArray &key)
{
    ModuleData &d = data();
    // An empty name, device or key after the call means that no entry came back. It is turned into
    // -1, which ends without a message or log line, while other negative results are reported.
    if (velumo::allNul(name) || velumo::allNul(device) || velumo::allNul(key))
        r = -1;
    bool result = false;
    if (r == -1) {
        result = false;
    } else if (r < 0) {
        showCritical(587);
        Trnx::LogEvent(QStringLiteral("CorvaneAddPLC Failed to Add "));
        // While the monitor is open, one failure turns the error messages off; later failures are
        // then logged without a box.
        if (d.bMonitorOpen)
            d.bShowCommsErrors = false;
    } else {
        result = true;
        // Only a successful add shortens the buffers; after a failure they keep their padded
        // width.
        name = cutAndTrim(name);
        device = cutAndTrim(device);
        key = cutAndTrim(key);
    }
    // Set on success and failure alike, as the exit sequence would otherwise wait until its time
    // limit.
    d.ReplyDone = true;
    return result;
}

} // namespace

void logRefusedReplies()
{
    velumo::middleware().setRefusalLog(
            [](const QString &text) { Trnx::LogEvent(QStringLiteral("CorvaneCallBack ") + text); });
}

qint32 CorvaneOpenProject(qint32 windowHandle)
{
    ModuleData &d = data();
    return openProject(windowHandle, d.ProjectHandle, d.ProjectFileName, false);
}

qint32 CorvaneOpenProjectForScript(qint32 windowHandle)
{
    ModuleData &d = data();
    return openProject(windowHandle, d.ScriptProjectHandle, d.ScriptProjectFileName, true);
}

bool CorvaneAddPLC(const QString &mode, const QString &kind)
{
    ModuleData &d = data();
    d.ReplyDone = false;
    const bool script = kind == QLatin1String("S");
    // References, so the middleware's results land directly in the project's or the script's
    // entry.
    QByteArray &name = script ? d.ScriptEntryName : d.EntryName;
    QByteArray &device = script ? d.ScriptEntryDeviceString : d.EntryDeviceString;
    QByteArray &key = script ? d.ScriptEntryKey : d.EntryKey;
    // For a new PLC, name and device start as all NULs, which lets judgeAdd see whether the
    // middleware filled them in.
    if (mode == QLatin1String("N")) {
        name = QByteArray(NameWidth, '\0');
        device = QByteArray(DeviceWidth, '\0');
    } else {
        name = velumo::padNul(name, NameWidth);
        device = velumo::padNul(device, DeviceWidth);
    }
    // Starts empty in both modes, since the add supplies the key.
    key = QByteArray(KeyWidth, '\0');
    QByteArray remark = comment();
    const qint16 r = velumo::RLXAddPLC(script ? d.ScriptProjectHandle : d.ProjectHandle, name,
                                       device, remark, key);
    return judgeAdd(r, name, device, key);
}

bool CorvaneAddSerialPLC(const QString &name)
{
    ModuleData &d = data();
    d.ReplyDone = false;
    d.EntryDeviceString = velumo::padNul("[DEV]DEV:RN700;CPU:CPU01;", DeviceWidth);
    d.EntryName = velumo::padNul(name.toLocal8Bit(), NameWidth);
    d.EntryKey = QByteArray(KeyWidth, '\0');
    QByteArray remark = comment();
    // The entry is first added with a minimal device string, because the change further down needs
    // the key that the add returns.
    velumo::RLXAddPLC(d.ProjectHandle, d.EntryName, d.EntryDeviceString, remark, d.EntryKey);
    // Cut to whole seconds, then written in thousandths: 2.7 becomes 2 and the entry gets 2000,
    // while anything below 1 gives 0.
    const int seconds = int(Trnx::values().currentUnitResponseTime);
    velumo::RLXSetConfigEntry(d.EntryDeviceString, "NET", "TMO",
                              QByteArray::number(seconds * 1000));
    // Apart from the port, the line settings are fixed here: a port text of COM1 gives
    // "COM1,9600,None,8,2".
    velumo::RLXSetConfigEntry(d.EntryDeviceString, "DRVR", "PORT",
                              Trnx::values().currentUnitCOMport.trimmed().toLocal8Bit()
                                      + ",9600,None,8,2");
    remark = comment();
    const qint16 r = velumo::RLXChangePLC(d.ProjectHandle, d.EntryKey, d.EntryName,
                                          d.EntryDeviceString, remark);
    return judgeAdd(r, d.EntryName, d.EntryDeviceString, d.EntryKey);
}

bool CorvaneChangePLC(const QByteArray &previousName)
{
    ModuleData &d = data();
    d.ReplyDone = false;
    QByteArray remark = comment();
    // A successful add leaves these fields cut to their text, so they are padded to full width
    // again before the call.
    d.EntryDeviceString = velumo::padNul(d.EntryDeviceString, DeviceWidth);
    d.EntryName = velumo::padNul(d.EntryName, NameWidth);
    d.EntryKey = velumo::padNul(d.EntryKey, KeyWidth);
    const qint16 r = velumo::RLXChangePLC(d.ProjectHandle, d.EntryKey, d.EntryName,
                                          d.EntryDeviceString, remark);
    // If the name comes back empty, the earlier one is restored, so the entry can still be opened
    // or deleted by name.
    if (velumo::allNul(d.EntryName))
        d.EntryName = previousName;
    d.ReplyDone = true;
    return r >= 0;
}

bool CorvaneDeletePLC()
{
    ModuleData &d = data();
    d.ReplyDone = false;
    d.EntryName = velumo::padNul(d.EntryName, NameWidth);
    const qint16 r = velumo::RLXDeletePLC(d.ProjectHandle, d.EntryName);
    d.ReplyDone = true;
    // Needs at least 1: a result of 0 counts as not deleted, whereas the change and close calls
    // accept 0.
    return r >= 1;
}

qint32 CorvaneOpenPLC(const QString &kind)
{
    ModuleData &d = data();
    d.ReplyDone = false;
    const bool project = kind == QLatin1String("P");
    const QByteArray name = project ? d.EntryName : d.ScriptEntryName;
    const qint32 projectHandle = project ? d.ProjectHandle : d.ScriptProjectHandle;
    // A name made only of NULs becomes empty here, and the log and message show the name without
    // its padding.
    const QByteArray shown = velumo::ConfigString::cutAtNul(name);
    qint32 result = -1;
    // An empty name never reaches the middleware: the result stays -1 and takes the failure path
    // below. Otherwise the stored handle is cleared first, and the caller stores the new one.
    if (!shown.isEmpty()) {
        (project ? d.PLCHandle : d.ScriptPLCHandle) = 0;
        qint32 connection = 0;
        qint32 r = velumo::RLXOpenPLC(projectHandle, velumo::padNul(name, NameWidth), OpenMode,
                                      connection);
        // A negative connection counts as a failure even when the call itself reported success.
        if (connection < 0)
            r = -1;
        result = r < 0 ? r : connection;
    }
    // Numbering restarts with each attempt to open, whether or not it succeeds.
    d.TransactionNumber = 1;
    if (result >= 0) {
        d.ReplyDone = true;
        return result;
    }
    const QString entry = QString::fromLocal8Bit(shown);
    if (d.bShowCommsErrors) {
        // The Japanese text puts the entry name before the message, other languages after it.
        const bool japanese = Trnx::values().currentUnitLanguage == QLatin1String("JP");
        const QString text = japanese ? entry + QLatin1Char(' ') + LoadResString(593)
                                      : LoadResString(593) + QLatin1Char(' ') + entry;
        velumo::msgBox(text, velumo::MsgButtons::Ok, velumo::MsgIcon::Exclamation);
    }
    Trnx::LogEvent(QStringLiteral("CorvaneOpenPLC Failed to Open ") + entry);
    if (d.bMonitorOpen)
        d.bShowCommsErrors = false;
    d.ReplyDone = true;
    return result;
}

bool CorvaneClosePLC()
{
    return CorvaneClosePLCForScript(data().PLCHandle);
}

bool CorvaneClosePLCForScript(qint32 handle)
{
    ModuleData &d = data();
    d.ReplyDone = false;
    const qint16 r = velumo::RLXClosePLC(handle);
    d.ReplyDone = true;
    return r >= 0;
}

bool CorvaneUninitialize()
{
    ModuleData &d = data();
    d.ReplyDone = false;
    const qint16 r = velumo::RLXUninitialize();
    d.ReplyDone = true;
    return r >= 0;
}

void CorvaneCloseProject()
{
    ModuleData &d = data();
    // The limit is checked between waits of up to one second, so the loop can overrun it by about
    // one such wait.
    const double limit = Clock() + (d.ScriptMode ? d.ScriptResponseTimeout : d.ResponseTimeout);
    while (!d.ReplyDone && Clock() <= limit)
        WaitForCallback([&d] { return d.ReplyDone; }, std::chrono::seconds(1));
    // Both projects are closed before the middleware is uninitialised, and their files are deleted
    // only after their project is closed.
    if (d.ProjectHandle > 0)
        velumo::RLXCloseProject(d.ProjectHandle);
    if (d.ScriptProjectHandle > 0) {
        velumo::RLXCloseProject(d.ScriptProjectHandle);
        QFile::remove(d.ScriptProjectFileName);
    }
    // The flag is cleared only when uninitialising worked; after a failure the next open does not
    // initialise again.
    if (d.bMiddlewareInitialised && CorvaneUninitialize())
        d.bMiddlewareInitialised = false;
    for (const QString &listed : d.ProjectFileList.split(QLatin1Char('*'), Qt::SkipEmptyParts)) {
        // Cuts the name at a NUL. Without one indexOf gives -1, and left(-1) returns the whole
        // name.
        const QString name = listed.left(listed.indexOf(QChar(0)));
        if (!name.isEmpty())
            QFile::remove(name);
    }
    // What was closed is gone: a later start in this process opens its projects afresh instead
    // of handing the middleware handles it no longer knows.
    d.ProjectHandle = 0;
    d.ScriptProjectHandle = 0;
    d.ProjectFileList.clear();
}

void CorvaneRegisterDeviceTypes(QByteArray &list)
{
    velumo::RLXRegisterDeviceTypes(list);
}

QString EnsureTimeout(const QString &device)
{
    if (device.contains(QLatin1String("TMO:")))
        return device;
    // Counted from 1, so 0 means not found. In "NET;FRAME:5" it is 5, and the result is
    // "NET;TMO:2000;FRAME:5".
    const qsizetype p = device.indexOf(QLatin1String("FRAME:")) + 1;
    if (p > 2)
        return device.left(p - 1) + QStringLiteral("TMO:2000;") + device.mid(p - 1);
    if (p >= 1)
        return device;
    return device + QStringLiteral("TMO:2000");
}

QString MapNetworkType(const QString &device)
{
    const qsizetype at = device.indexOf(QLatin1String("CMAVRIKS"));
    if (at < 0)
        return device;
    // 8 is the length of the name being replaced; only its first occurrence changes.
    return device.left(at) + QStringLiteral("TREKOS") + device.mid(at + 8);
}

QString CorvaneVersion(QString &text)
{
    text = QStringLiteral("0000");
    // The start text gives the middleware a buffer of four bytes to fill.
    QByteArray buffer = text.toLatin1();
    const qint16 r = velumo::RLXVersion(buffer);
    text = QString::fromLatin1(buffer);
    // A failed call or a short buffer yields a single blank, though `text` has already received
    // the buffer's contents.
    if (r != 0 || buffer.size() < 3)
        return QStringLiteral(" ");
    // Byte 2 comes before the point and byte 0 after it, so bytes 3, 0, 5, 0 read "5.3". The cast
    // keeps values above 127 from turning negative.
    return QString::number(quint8(buffer[2])) + QLatin1Char('.')
           + QString::number(quint8(buffer[0]));
}

qint16 CorvaneShowInfo(qint32 value)
{
    // Initialises by itself, so it also works before a project has been opened; if that fails, the
    // result is 0.
    bool didInitialise = false;
    if (!initialise(didInitialise))
        return 0;
    return velumo::RLXShowInfo(value);
}

} // namespace CorvaneInterface
