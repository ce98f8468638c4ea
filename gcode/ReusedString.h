#pragma once

#include <QString>
#include <QStringView>

namespace velumo {

// Empties a string that is filled again and again (a token slot, the pending rule error); one
// that shares its text with no other keeps its buffer for the next fill.
inline void emptyKeepingBuffer(QString &text)
{
    if (text.isEmpty())
        return;
    if (text.isDetached()) {
        // What resize(0) does for a string of its own, without the call.
        auto &data = text.data_ptr();
        data.size = 0;
        data.data()[0] = u'\0';
    } else {
        text.clear();
    }
}

// Makes a string that is filled again and again hold the text: copied into the buffer the last
// fill left when the string shares it with no other, instead of a new one each time.
inline void assignKeepingBuffer(QString &target, QStringView text)
{
    const QChar *const own = target.constData();
    const bool within = text.data() >= own && text.data() <= own + target.size();
    if (target.isDetached() && !within) {
        emptyKeepingBuffer(target);
        target.append(text);
    } else {
        target = text.toString();
    }
}

} // namespace velumo
