/*
 * Titles a held block by its first "Titl" line, matched case-sensitively.
 */
#include "scripts/HeldDocuments.h"

namespace velumo {

QString HeldBlock::title() const
{
    for (const QString &line : m_lines) {
        if (line.startsWith(QLatin1String("Titl")))
            return line.mid(4);
    }
    return fileName();
}

} // namespace velumo
