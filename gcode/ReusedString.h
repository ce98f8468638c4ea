#pragma once

#include <QString>

namespace velumo {

// Empties a string that is filled again and again (a token slot, the pending rule error); one
// that shares its text with no other keeps its buffer for the next fill.
inline void emptyKeepingBuffer(QString &text)
{
    if (text.isEmpty())
        return;
    if (text.isDetached())
        text.resize(0);
    else
        text.clear();
}

} // namespace velumo
