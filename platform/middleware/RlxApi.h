/*
 * Gives callers plain functions that each look up middleware() at the moment of the call, pass
 * their arguments on unchecked and hand back its qint16 result unchanged. No state is kept here:
 * the project handle filled in by RLXOpenProject goes into the PLC entry calls and RLXOpenPLC,
 * whose connection handle in turn goes into RLXPLCCommand and RLXClosePLC.
 */
#pragma once

#include "platform/middleware/Middleware.h"

// The middleware calls in the form the communications layer uses them: free functions on the
// middleware of this run (velumo::middleware()). See Middleware.h for each call's contract.
namespace velumo {

inline qint16 RLXInitialize()
{
    return middleware().RLXInitialize();
}
inline qint16 RLXUninitialize()
{
    return middleware().RLXUninitialize();
}
inline qint16 RLXOpenProject(qint32 windowHandle, qint32 reserved, const QByteArray &fileName,
                             qint32 mode, qint32 &projectHandle)
{
    return middleware().RLXOpenProject(windowHandle, reserved, fileName, mode, projectHandle);
}
inline qint16 RLXCloseProject(qint32 projectHandle)
{
    return middleware().RLXCloseProject(projectHandle);
}
inline qint16 RLXAddPLC(qint32 projectHandle, QByteArray &name, QByteArray &device,
                        QByteArray &comment, QByteArray &key)
{
    return middleware().RLXAddPLC(projectHandle, name, device, comment, key);
}
// The key comes second here but last in RLXAddPLC; all four texts are QByteArray references, so
// the compiler does not notice a swapped order.
inline qint16 RLXChangePLC(qint32 projectHandle, QByteArray &key, QByteArray &name,
                           QByteArray &device, QByteArray &comment)
{
    return middleware().RLXChangePLC(projectHandle, key, name, device, comment);
}
inline qint16 RLXDeletePLC(qint32 projectHandle, const QByteArray &name)
{
    return middleware().RLXDeletePLC(projectHandle, name);
}
// Project and connection handles are both plain qint32, so passing one where the other belongs
// still compiles.
inline qint16 RLXOpenPLC(qint32 projectHandle, const QByteArray &name, qint32 mode,
                         qint32 &connectionHandle)
{
    return middleware().RLXOpenPLC(projectHandle, name, mode, connectionHandle);
}
inline qint16 RLXClosePLC(qint32 connectionHandle)
{
    return middleware().RLXClosePLC(connectionHandle);
}
// The callback is taken by value and moved on, which spares a second copy; the buffer goes on as a
// bare pointer, with length not checked against it.
inline qint16 RLXPLCCommand(qint32 connectionHandle, qint32 fixed, const quint8 *buffer,
                            qint32 length, RLXCallback callback, qint32 transaction)
{
    return middleware().RLXPLCCommand(connectionHandle, fixed, buffer, length, std::move(callback),
                                      transaction);
}
inline qint16 RLXRegisterDeviceTypes(QByteArray &list)
{
    return middleware().RLXRegisterDeviceTypes(list);
}
inline qint16 RLXVersion(QByteArray &buffer)
{
    return middleware().RLXVersion(buffer);
}
inline qint16 RLXShowInfo(qint32 value)
{
    return middleware().RLXShowInfo(value);
}
inline qint16 RLXGetConfigEntry(const QByteArray &device, const QByteArray &section,
                                const QByteArray &key, QByteArray &buffer, qint32 &size)
{
    return middleware().RLXGetConfigEntry(device, section, key, buffer, size);
}
// Unlike in RLXGetConfigEntry, device is a non-const reference, so a temporary or a literal cannot
// be passed.
inline qint16 RLXSetConfigEntry(QByteArray &device, const QByteArray &section,
                                const QByteArray &key, const QByteArray &value)
{
    return middleware().RLXSetConfigEntry(device, section, key, value);
}

} // namespace velumo
