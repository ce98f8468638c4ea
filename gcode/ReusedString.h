#pragma once

#include "core/ShortTextCopy.h"

#include <QString>
#include <QStringView>

#include <cstring>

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

// Appends where the string has room at its end and shares its text with no other, which is
// the usual case for a buffer that is filled again and again, without a call into the string
// class; anything else is appended as usual. The part may be a piece of the string itself.
inline void appendInPlace(QString &text, QStringView part)
{
    auto &data = text.data_ptr();
    const qsizetype length = part.size();
    if (text.isDetached() && data.freeSpaceAtEnd() >= length) {
        char16_t *const end = data.data() + data.size;
        const char16_t *const from = part.utf16();
        // Most parts are a few characters: copied in line rather than through a library call.
        if (length <= 16) {
            copyShortText(end, part);
        } else {
            std::memcpy(end, from, size_t(length) * sizeof(char16_t));
        }
        data.size += length;
        end[length] = u'\0'; // a string always has room for its closing null
    } else {
        text.append(part);
    }
}

inline void appendInPlace(QString &text, QChar c)
{
    auto &data = text.data_ptr();
    if (text.isDetached() && data.freeSpaceAtEnd() >= 1) {
        char16_t *const end = data.data() + data.size;
        end[0] = c.unicode();
        end[1] = u'\0';
        ++data.size;
    } else {
        text.append(c);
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
        appendInPlace(target, text);
    } else {
        target = text.toString();
    }
}

} // namespace velumo
