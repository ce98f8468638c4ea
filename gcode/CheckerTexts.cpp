/*
 * Refills the whole cache when languageOffset() differs from the stored one, which also changes
 * the text behind references handed out earlier.
 */
#include "gcode/CheckerTexts.h"

#include "platform/StringTable.h"

namespace velumo {

const QString &CheckerTexts::text(int id)
{
    Q_ASSERT(id >= First && id <= Last);
    if (const int offset = languageOffset(); offset != m_offset) {
        for (int i = First; i <= Last; ++i)
            m_texts[size_t(i - First)] = LoadResString(i);
        m_offset = offset;
    }
    return m_texts[size_t(id - First)];
}

} // namespace velumo
