/*
 * Switches the document's name and version before calling the chosen writer, so a callback reading
 * those variables sees the new values.
 */
#include "core/ExportVersion.h"

namespace FileHandling {

bool exportInChosenVersion(const QString &name, int filterIndex, QString &documentFileName,
                           qint16 &documentVersion, const std::function<bool()> &writeCurrent,
                           const std::function<bool()> &writeOlder)
{
    const QString before = documentFileName;
    documentFileName = name;
    bool done = false;
    if (filterIndex == 1) {
        documentVersion = 2;
        done = writeCurrent();
    } else {
        // Taken for every index but 1; the version returns even after a failed write.
        const qint16 version = documentVersion;
        documentVersion = 1;
        done = writeOlder();
        documentVersion = version;
    }
    if (!done)
        documentFileName = before;
    return done;
}

} // namespace FileHandling
