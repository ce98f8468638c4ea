/*
 * Picks the network type and the serial port out of a configuration string by asking the
 * middleware for single entries.
 */
#include "comms/PlcLinkDisplay.h"

#include "platform/middleware/Middleware.h"

#include <QByteArray>

namespace velumo {

namespace {

QString entryText(const QString &config, const char *section, const char *key)
{
    // The entry is read into 100 bytes and ends at the first NUL, or fills them all if there is
    // none.
    QByteArray buffer(100, '\0');
    qint32 size = qint32(buffer.size());
    middleware().RLXGetConfigEntry(config.toLatin1(), section, key, buffer, size);
    const qsizetype nul = buffer.indexOf('\0');
    return QString::fromLatin1(nul < 0 ? buffer : buffer.left(nul));
}

} // namespace

PlcLinkDisplay plcLinkDisplay(const QString &config)
{
    PlcLinkDisplay shown;
    shown.network = entryText(config, "NET", "NET");
    const QString port = entryText(config, "DRVR", "PORT");
    // Keeps the text from "COM" up to the next comma: "x,COM1,9600" gives "COM1".
    const qsizetype com = port.indexOf(u"COM", 0, Qt::CaseInsensitive);
    if (com >= 0)
        shown.serialPort = port.mid(com).section(u',', 0, 0);
    return shown;
}

} // namespace velumo
