#pragma once

#include <QString>

namespace online {

// A file name made from a title the unit sent: only the title's own characters that are safe in
// a base name (no folder separators, "..", control or reserved characters), trimmed; the
// fallback when nothing usable is left. A title never chooses where a file is written.
QString fileNameFromUnitTitle(const QString &title, const QString &fallback);

} // namespace online
