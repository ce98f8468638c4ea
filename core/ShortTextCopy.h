#pragma once

#include <QStringView>

namespace velumo {

// Copies a text of a few characters to `to` and returns the end of the copy. Such texts are
// copied in line: the library's block copy costs more to start than they take to copy.
inline char16_t *copyShortText(char16_t *to, QStringView text)
{
    const char16_t *from = text.utf16();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i)
        to[i] = from[i];
    return to + size;
}

} // namespace velumo
