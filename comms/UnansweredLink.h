#pragma once

#include <QString>

namespace CorvaneInterface {

// What the user is told, in the interface language, about a connection whose unit did not
// answer: which PLC, where its frames went (host and port, or serial port) and what to check.
// Empty when the handle names no open connection.
QString unansweredLinkHint(qint32 connectionHandle);

} // namespace CorvaneInterface
