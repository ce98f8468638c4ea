/*
 * Builds the hint from the middleware's record of an open connection, naming a serial link by its
 * device and other links by host and port, with closing advice to match.
 */
#include "comms/UnansweredLink.h"

#include "platform/StringTable.h"
#include "platform/middleware/Middleware.h"

using velumo::LoadResString;

namespace CorvaneInterface {

QString unansweredLinkHint(qint32 connectionHandle)
{
    const auto link = velumo::middleware().connectionLink(connectionHandle);
    if (!link)
        return {};
    const velumo::LinkEndpoint &to = link->endpoint;
    const bool serial = to.kind == velumo::LinkEndpoint::Kind::Serial;
    const QString where = serial ? LoadResString(1844).arg(to.device)
                                 : LoadResString(1843).arg(to.host.toString()).arg(to.port);
    // NUL characters in the stored name are dropped so that they do not end up in the message.
    const QString plc = QString::fromLatin1(link->entryName).remove(QChar(0)).trimmed();
    return LoadResString(1842).arg(plc, where) + QStringLiteral("\r\n")
           + LoadResString(serial ? 1846 : 1845);
}

} // namespace CorvaneInterface
