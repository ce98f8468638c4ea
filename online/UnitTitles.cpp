/*
 * Strips unusable characters from a title first, then shortens runs of dots, then trims the ends.
 */
#include "online/UnitTitles.h"

namespace online {

QString fileNameFromUnitTitle(const QString &title, const QString &fallback)
{
    static const QString reserved = QStringLiteral("/\\:*?\"<>|");
    QString name;
    for (const QChar c : title) {
        if (c.unicode() < 32 || c.unicode() == 127 || reserved.contains(c))
            continue;
        name += c;
    }
    // Repeated because one pass only halves a run: "a....b" becomes "a..b", then "a.b".
    while (name.contains(QLatin1String("..")))
        name.replace(QLatin1String(".."), QLatin1String("."));
    name = name.trimmed();
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    // Removing leading dots can uncover blanks.
    name = name.trimmed();
    return name.isEmpty() ? fallback : name;
}

} // namespace online
