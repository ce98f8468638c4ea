// A text as a window shows it, reduced for comparison with the string table: without access-key
// marks, blanks at the ends, or a trailing ":" or "..." (menus and tool tips drop those).
#pragma once

#include <QLatin1String>
#include <QString>

namespace velumo::test {

inline QString normalisedShownText(QString text)
{
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    text = text.trimmed();
    for (const char *tail : {"...", "\u2026", ":"}) {
        const QString end = QString::fromUtf8(tail);
        if (text.endsWith(end))
            text = text.chopped(end.size()).trimmed();
    }
    return text;
}

} // namespace velumo::test
