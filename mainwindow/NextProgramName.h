#pragma once

#include <QString>
#include <QStringList>

namespace velumo {
class MCClass;
}

// The default name of a new program: the base name followed by one more than the highest
// number that follows the base name in the unit's program names (1 when none does).
namespace NextProgramName {

QString sNextGCodeObjectName(const QStringList &programNames, const QString &base);
// Over the tree texts of the unit's programs.
QString sNextGCodeObjectName(const velumo::MCClass &unit, const QString &base);

} // namespace NextProgramName
