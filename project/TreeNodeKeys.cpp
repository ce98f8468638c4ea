/*
 * Takes tree keys and tags apart. The part before the first '#' holds ids behind the letters P, M,
 * G and J, and the part after it says what sort of node it is. The functions keep no state and
 * work on text alone, so they can be called in any order.
 */
#include "project/TreeNodeKeys.h"

namespace velumo::TreeNodeKeys {

namespace {

// Characters [from, to) of the text, or nothing when the range is reversed (an id part whose
// markers stand in an order no key has).
std::optional<QString> between(const QString &text, qsizetype from, qsizetype to)
{
    if (to < from)
        return std::nullopt;
    return text.mid(from, to - from);
}

} // namespace

// Replaces sTag by the id of the wanted type: "P1M2G3#" gives "1" for clsPLC, "2" for MCClass and
// "3" for clsGCodeProgram. On failure, an unknown type included, sTag stays as it was. The result
// is not checked to be a number and can be empty, as for "P#".
bool fExtractObjectID(const QString &sObjectType, QString &sTag)
{
    const qsizetype hash = sTag.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return false;
    // Letters after the '#' belong to the node's code and must not be taken for id markers.
    const QString head = sTag.left(hash + 1);
    const qsizetype p = head.indexOf(QLatin1Char('P'));
    const qsizetype m = head.indexOf(QLatin1Char('M'));
    const qsizetype g = head.indexOf(QLatin1Char('G'));
    const qsizetype j = head.indexOf(QLatin1Char('J'));

    std::optional<QString> id;
    if (sObjectType == QLatin1String("clsPLC")) {
        if (p < 0)
            return false;
        // The id ends at the next marker present: M, otherwise G, otherwise the '#'. So "P1G3#"
        // also gives "1".
        id = between(head, p + 1, m >= 0 ? m : g >= 0 ? g : hash);
    } else if (sObjectType == QLatin1String("MCClass")) {
        if (m < 0)
            return false;
        id = between(head, m + 1, g >= 0 ? g : hash);
    } else if (sObjectType == QLatin1String("clsGCodeProgram")) {
        if (g < 0)
            return false;
        id = between(head, g + 1, hash);
    } else if (sObjectType == QLatin1String("clsJobs")) {
        if (j < 0)
            return false;
        id = between(head, j + 1, g >= 0 ? g : hash);
    }
    if (!id)
        return false;
    sTag = *id;
    return true;
}

// Compares only the id parts, ignoring case: "P1M2#" and "p1m2#X" are the same object. A tag
// without '#' matches nothing.
bool fIsSameObject(const QString &sObjectTag, const std::optional<QString> &sTreeNodeTag)
{
    if (!sTreeNodeTag)
        return false;
    const qsizetype a = sObjectTag.indexOf(QLatin1Char('#'));
    const qsizetype b = sTreeNodeTag->indexOf(QLatin1Char('#'));
    if (sObjectTag.isEmpty() || a < 0 || b < 0)
        return false;
    return sObjectTag.left(a).compare(sTreeNodeTag->left(b), Qt::CaseInsensitive) == 0;
}

// Text without '#' counts wholly as the id part, and afterHash is then empty.
QString idPart(const QString &keyOrTag)
{
    const qsizetype hash = keyOrTag.indexOf(QLatin1Char('#'));
    return hash < 0 ? keyOrTag : keyOrTag.left(hash);
}

QString afterHash(const QString &keyOrTag)
{
    const qsizetype hash = keyOrTag.indexOf(QLatin1Char('#'));
    return hash < 0 ? QString() : keyOrTag.mid(hash + 1);
}

bool keyContains(const QString &key, const QString &marker)
{
    return key.contains(marker, Qt::CaseInsensitive);
}

// Looks at the last three characters, so only a marker of three characters can match a longer key.
bool keyEndsWith(const QString &key, const QString &marker)
{
    return key.right(3).compare(marker, Qt::CaseInsensitive) == 0;
}

// Returns the name between the four-letter tag and the bracket: "PLCtPress(3)" has its bracket at
// 9 and gives "Press". A text of four characters or fewer has no name, and the PLC's number stands
// in for it.
QString plcNamePart(const QString &PLCname, int plcId)
{
    if (PLCname.size() <= 4)
        return num(plcId);
    const qsizetype bracket = PLCname.indexOf(QLatin1Char('('));
    // The first five characters are the tag and the name's first letter.
    if (bracket < 5)
        return {};
    return PLCname.mid(4, bracket - 4);
}

} // namespace velumo::TreeNodeKeys
