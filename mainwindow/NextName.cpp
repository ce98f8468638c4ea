#include "mainwindow/NextName.h"

#include "platform/NumberRules.h"

#include <cmath>

QString nextName(const QString &base, const QStringList &captions)
{
    qint16 n = 1;
    for (const QString &caption : captions) {
        if (caption.size() <= base.size() || !caption.startsWith(base, Qt::CaseInsensitive))
            continue;
        const std::optional<double> value = velumo::NumberRules::Val(caption.mid(base.size()));
        if (!value || *value < n)
            continue;
        // Halves go to the even number, as the default rounding of the floating point unit does.
        const double next = std::nearbyint(*value + 1);
        if (next > 32767)
            continue;
        n = qint16(next);
    }
    return base + QString::number(n);
}
