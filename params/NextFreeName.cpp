/*
 * Numbers a new window's name by scanning the captions of the open windows for the base.
 */
#include "params/NextFreeName.h"

#include "platform/Shell.h"

QString NextFreeName(const QString &base)
{
    qint64 highest = 0;
    for (const velumo::FormEntry *form : velumo::shell().forms()) {
        const QString caption = form->caption();
        if (!caption.startsWith(base))
            continue;
        QString digits;
        // Reading stops at the first non-digit or after nine digits; "Set12 - a" counts as 12 for
        // base "Set", a bare "Set" as 0.
        for (const QChar c : QStringView(caption).sliced(base.size())) {
            if (!c.isDigit() || digits.size() >= 9)
                break;
            digits += c;
        }
        highest = std::max(highest, digits.toLongLong());
    }
    return base + QString::number(highest + 1);
}
