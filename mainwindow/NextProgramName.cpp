#include "mainwindow/NextProgramName.h"

#include "gcode/VbValue.h"
#include "model/MCClass.h"

#include <cmath>
#include <limits>

namespace NextProgramName {

QString sNextGCodeObjectName(const QStringList &programNames, const QString &base)
{
    qint64 next = 1;
    for (const QString &name : programNames) {
        if (name.size() <= base.size() || !name.startsWith(base, Qt::CaseInsensitive))
            continue;
        // The leading number of the rest ("Programme" reads as 0); a value too large for a
        // name's number is passed over rather than wrapped.
        const double value
                = std::floor(velumo::vb::leadingValue(name.mid(base.size()), QStringLiteral(".")));
        if (value >= double(std::numeric_limits<qint32>::max()))
            continue;
        if (qint64(value) >= next)
            next = qint64(value) + 1;
    }
    return base + QString::number(next);
}

QString sNextGCodeObjectName(const velumo::MCClass &unit, const QString &base)
{
    QStringList names;
    for (const auto &program : unit.colMCPrograms)
        names << program->GCodeNodeName;
    return sNextGCodeObjectName(names, base);
}

} // namespace NextProgramName
