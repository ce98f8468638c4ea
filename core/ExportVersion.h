#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

namespace FileHandling {

// Writes a document to `name` in the version its file dialog's filter chose (1 the current
// version through `writeCurrent`, 2 the older one through `writeOlder`), with the document's
// file name and version switched for the write: the older write gives the version back, and the
// name stays only when the write succeeded. True when the file was written.
bool exportInChosenVersion(const QString &name, int filterIndex, QString &documentFileName,
                           qint16 &documentVersion, const std::function<bool()> &writeCurrent,
                           const std::function<bool()> &writeOlder);

} // namespace FileHandling
