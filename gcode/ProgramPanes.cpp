/*
 * Keeps the source as plain text, with coloured lines beside it when given, and packs the errors
 * with their colour into one value.
 */
#include "gcode/ProgramPanes.h"

#include <QStringList>

namespace velumo {

void MemoryPanes::setSourceText(const QString &text)
{
    source = text;
    sourceLines.clear();
}

void MemoryPanes::setSourceLines(const QList<ColouredLine> &lines)
{
    sourceLines = lines;
    source.clear();
    for (const ColouredLine &line : lines)
        source += line.text + QStringLiteral("\r\n");
}

QVariant MemoryPanes::saveErrors() const
{
    return QStringList{errors, QString::number(errorsColour)};
}

void MemoryPanes::restoreErrors(const QVariant &content)
{
    const QStringList kept = content.toStringList();
    // Anything but the two-item list saveErrors() makes leaves the errors unchanged.
    if (kept.size() != 2)
        return;
    errors = kept[0];
    errorsColour = kept[1].toUInt();
}

} // namespace velumo
