/*
 * Looks up and edits entries in a bracketed configuration text without parsing it into a
 * structure. findSection() and findValue() return offsets, and entry(), setEntry() and
 * removeEntry() copy or change just that range, so other entries keep their bytes. The offsets
 * hold only until the text changes, so each edit computes them anew and changes the text once.
 */
#include "platform/middleware/ConfigString.h"

namespace velumo::ConfigString {

namespace {

bool sameName(QByteArrayView a, QByteArrayView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool validName(QByteArrayView name)
{
    if (name.isEmpty())
        return false;
    for (char c : name) {
        if (c == '[' || c == ']' || c == ':' || c == ';' || c == '\0')
            return false;
    }
    return true;
}

// A colon is allowed here, unlike in names: findValue() splits an item at its first colon, so
// "NET:A:B" reads back as A:B.
bool validValue(QByteArrayView value)
{
    for (char c : value) {
        if (c == '[' || c == ']' || c == ';' || c == '\0')
            return false;
    }
    return true;
}

// Where one section's entries lie: from after its "]" to the next "[" or the end.
struct Span
{
    // A begin of -1 means not found. A range with begin equal to end is still a hit: an empty
    // section or an empty value.
    qsizetype begin = -1;
    qsizetype end = -1;
};

Span findSection(QByteArrayView text, QByteArrayView section)
{
    qsizetype pos = 0;
    while ((pos = text.indexOf('[', pos)) >= 0) {
        const qsizetype close = text.indexOf(']', pos + 1);
        if (close < 0)
            return {};
        const qsizetype next = text.indexOf('[', close + 1);
        if (sameName(text.sliced(pos + 1, close - pos - 1), section))
            return {close + 1, next < 0 ? text.size() : next};
        pos = close + 1;
    }
    return {};
}

// The value's span of KEY inside a section's span.
Span findValue(QByteArrayView text, Span section, QByteArrayView key)
{
    qsizetype pos = section.begin;
    while (pos < section.end) {
        qsizetype semi = text.indexOf(';', pos);
        // The search runs through the whole text, so a ";" from a later section is cut back to
        // this section's end. An unterminated last entry ends there too.
        if (semi < 0 || semi > section.end)
            semi = section.end;
        const QByteArrayView item = text.sliced(pos, semi - pos);
        const qsizetype colon = item.indexOf(':');
        // For CPU in "[DEV]DEV:RN700;CPU:CPU01;" the item starts at 15 and its colon is at 3, so
        // the value spans 19 to 24, without the ";".
        if (colon >= 0 && sameName(item.first(colon), key))
            return {pos + colon + 1, semi};
        pos = semi + 1;
    }
    return {};
}

} // namespace

QByteArray cutAtNul(QByteArrayView buffer)
{
    const qsizetype nul = buffer.indexOf('\0');
    return (nul < 0 ? buffer : buffer.first(nul)).toByteArray();
}

std::optional<QByteArray> entry(QByteArrayView text, QByteArrayView section, QByteArrayView key)
{
    const Span sectionSpan = findSection(text, section);
    if (sectionSpan.begin < 0)
        return std::nullopt;
    const Span value = findValue(text, sectionSpan, key);
    if (value.begin < 0)
        return std::nullopt;
    return text.sliced(value.begin, value.end - value.begin).toByteArray();
}

bool setEntry(QByteArray &text, QByteArrayView section, QByteArrayView key, QByteArrayView value)
{
    if (!validName(section) || !validName(key) || !validValue(value))
        return false;
    const Span sectionSpan = findSection(text, section);
    if (sectionSpan.begin < 0) {
        // An unterminated entry before the new section needs no ";", since findSection() ends a
        // section at the next "[".
        text += '[' + section.toByteArray() + ']' + key.toByteArray() + ':' + value.toByteArray()
                + ';';
        return true;
    }
    const Span valueSpan = findValue(text, sectionSpan, key);
    if (valueSpan.begin >= 0) {
        text.replace(valueSpan.begin, valueSpan.end - valueSpan.begin, value.toByteArray());
        return true;
    }
    QByteArray item = key.toByteArray() + ':' + value.toByteArray() + ';';
    // A section whose last entry lacks its ";" gets one first, so the new entry stands alone.
    if (sectionSpan.end > sectionSpan.begin && text[sectionSpan.end - 1] != ';')
        item.prepend(';');
    text.insert(sectionSpan.end, item);
    return true;
}

bool removeEntry(QByteArray &text, QByteArrayView section, QByteArrayView key)
{
    const Span sectionSpan = findSection(text, section);
    if (sectionSpan.begin < 0)
        return false;
    const Span valueSpan = findValue(text, sectionSpan, key);
    if (valueSpan.begin < 0)
        return false;
    // A matching key has the same length as the given one, so stepping back over it and the colon
    // reaches the item's start: 19 - 3 - 1 = 15 for the CPU entry above.
    const qsizetype itemBegin = valueSpan.begin - key.size() - 1;
    // A value that ends with its section has no ";", and taking one more byte would remove the
    // next section's "[".
    const qsizetype itemEnd = valueSpan.end < sectionSpan.end ? valueSpan.end + 1 : valueSpan.end;
    text.remove(itemBegin, itemEnd - itemBegin);
    return true;
}

} // namespace velumo::ConfigString
