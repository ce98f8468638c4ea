#pragma once

#include <QString>
#include <QStringView>

// Small text tests the checker makes for every token, written out so that the usual short,
// plain ASCII case costs a few instructions; anything else goes to the string class.
namespace velumo::plain {

// Capitals of plain ASCII letters; anything else stays as it is.
inline char16_t capital(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
}

inline bool isAscii(QStringView text)
{
    for (const QChar c : text)
        if (c.unicode() >= 128)
            return false;
    return true;
}

// Where the text is first found in another, as QStringView::indexOf finds it.
inline qsizetype indexOf(QStringView text, QStringView part)
{
    if (part.size() != 1)
        return text.indexOf(part);
    const char16_t wanted = part[0].unicode();
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i].unicode() == wanted)
            return i;
    return -1;
}

inline bool contains(QStringView text, QStringView part)
{
    return indexOf(text, part) >= 0;
}

// Where the part is first found in the text with capitals and small letters taken as the same;
// both must be plain ASCII.
inline qsizetype indexOfAnyCase(QStringView text, QStringView part)
{
    const qsizetype last = text.size() - part.size();
    for (qsizetype start = 0; start <= last; ++start) {
        qsizetype k = 0;
        while (k < part.size() && capital(text[start + k].unicode()) == capital(part[k].unicode()))
            ++k;
        if (k == part.size())
            return start;
    }
    return -1;
}

// The text without the white space at its ends, as QStringView::trimmed gives it.
inline QStringView trimmed(QStringView text)
{
    const auto inner = [](QChar c) { return c.unicode() > u' ' && c.unicode() < 127; };
    if (text.isEmpty() || (inner(text.front()) && inner(text.back())))
        return text;
    return text.trimmed();
}

inline bool is(QStringView text, char16_t c)
{
    return text.size() == 1 && text[0].unicode() == c;
}

} // namespace velumo::plain
