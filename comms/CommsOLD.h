#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Reads a memory area of a unit over a direct serial link without the middleware: builds the
// command frame in the form the link type selects (text host link "H", else binary), appends its
// check characters and waits the response time for a reply. No port input or output is made, so
// every read ends in the time-out report; nothing in the program calls it.
namespace CommsOLD {

struct ModuleData
{
    QByteArray HeaderTemplate;  // the command code goes into characters 27-30 (text link)
    QByteArray TrailerTemplate; // characters 1-2 receive the check digits (text link)
    QByteArray FrameText;
    QByteArray SendText;
    QByteArray SerialReply;      // characters 32-35 hold the end code
    qint16 SerialReplyState = 0; // -1 while a reply is awaited
};

ModuleData &data();

bool ReadMemoryArea(const QString &area, const QString &address, const QString &count);
void SetCommandCode(const QString &code);
void AddCheckCharacters();
void SendFrame(const QByteArray &text);
void WaitForReply();
void WaitForPeripheralReply();
void ShowCommsError(const QString &commandCode, const QString &endCode);
// The message box prefix: string 643 and the command code in a field of 27 characters.
QString ErrorPrefix(const QString &commandCode);

} // namespace CommsOLD
