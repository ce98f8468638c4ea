/*
 * Sorts a document file by the first item of its first line; the file's extension counts only when
 * that item begins with "#".
 */
#include "scripts/DocumentFileType.h"

#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velumo {

int documentFileType(const QString &path)
{
    const QFileInfo info(path);
    // An empty path would resolve to the current folder, which exists, so it is tested apart to
    // give -76 and not -53.
    if (path.isEmpty() || !info.exists())
        return info.absoluteDir().exists() && !path.isEmpty() ? -53 : -76;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -53;
    QByteArray first = file.readLine(4096);
    // A UTF-8 byte-order mark that an editor put first is no part of the type.
    if (TextFile::hasByteOrderMark(first))
        first.remove(0, 3);
    const qsizetype end = first.indexOf('\r');
    if (end >= 0)
        first.truncate(end);
    const qsizetype comma = first.indexOf(',');
    if (comma >= 0)
        first.truncate(comma);
    if (first.startsWith('#')) {
        const QString extension = info.suffix().toUpper();
        return extension == QLatin1String("MCP")   ? 12
               : extension == QLatin1String("MCA") ? 13
               : extension == QLatin1String("MCQ") ? 14
                                                   : 0;
    }
    // The order of this table is the result: a first item "abcdMCA" gives "MCA", found at index 2,
    // hence type 3.
    static const char *const kinds[] = {"MCX", "MCP", "MCA", "MCQ", "MCS", "MCV", "MCI"};
    const QByteArray kind = first.mid(4, 3).toUpper();
    for (int i = 0; i < 7; ++i) {
        if (kind == kinds[i])
            return i + 1;
    }
    return 0;
}

} // namespace velumo
