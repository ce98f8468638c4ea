/*
 * Recognises the header lines of a parameter file and writes new ones. ReadSectionHeader strips
 * the mark, takes an axis name off the front if there is one, and compares the rest with a fixed
 * table of groups, where the first match wins. SectionHeaderLine uses the English texts of the
 * same table, so a changed text changes reading and writing together.
 */
#include "params/ParamSectionHeader.h"

#include <array>

namespace {

QByteArray bytes(const char *hex)
{
    return QByteArray::fromHex(hex);
}

struct GroupCodes
{
    ParamSection section;
    const char *english;
    QByteArray code;        // the group text as Shift_JIS bytes
    bool parenthesised;     // the code may also follow a lone 0x81 (the lead of the parenthesis)
    bool wholeLineWithLead; // the whole-line test looks for 0x81 followed by the code
    QByteArray withLead;    // 0x81 followed by the code, made once
};

// Makes withLead here, so that matching a line builds no new byte arrays.
GroupCodes codesOf(ParamSection section, const char *english, const char *hex, bool parenthesised,
                   bool wholeLineWithLead)
{
    const QByteArray code = bytes(hex);
    return {section, english, code, parenthesised, wholeLineWithLead, char(0x81) + code};
}

const std::array<GroupCodes, 7> &groupCodes()
{
    // Built once, on the first call. The order matters, since the reader takes the first entry
    // that matches.
    static const std::array<GroupCodes, 7> codes{{
            codesOf(ParamSection::Unit, "Unit parameters", "8386836A83628367837083898381815B835E",
                    false, false),
            codesOf(ParamSection::Machine, "machine parameters",
                    "698B408A428E64976C837083898381815B835E816A", true, false),
            codesOf(ParamSection::Coordinate, "coordinate parameters",
                    "698DC095578C6E837083898381815B835E816A", true, true),
            codesOf(ParamSection::FeedRate, "feedrate parameters",
                    "69919782E891AC9378837083898381815B835E816A", true, true),
            codesOf(ParamSection::Zone, "zone parameters", "69835D815B8393837083898381815B835E816A",
                    true, false),
            codesOf(ParamSection::Servo, "servo parameters",
                    "698354815B837B837083898381815B835E816A", true, false),
            codesOf(ParamSection::Memory, "Memory parameters",
                    "83818382838A8AC7979D837083898381815B835E", false, false),
    }};
    return codes;
}

const std::array<QByteArray, 4> &axisCodes()
{
    // Same order as kEnglish in axisOf: the index is the axis number.
    static const std::array<QByteArray, 4> codes{bytes("82778EB297"), bytes("82788EB297"),
                                                 bytes("82798EB297"), bytes("82748EB297")};
    return codes;
}

std::optional<int> axisOf(QByteArrayView first5)
{
    static const char *const kEnglish[] = {"X-axi", "Y-axi", "Z-axi", "U-axi"};
    for (int a = 0; a < 4; ++a) {
        // Five bytes must match exactly, case included; "x-axi" names no axis.
        if (first5 == QByteArrayView(kEnglish[a]) || first5 == axisCodes()[a])
            return a;
    }
    return std::nullopt;
}

bool matches(const GroupCodes &group, QByteArrayView groupText, QByteArrayView line)
{
    // An exact comparison: a line passed with its line end still on it does not match the English
    // text.
    if (groupText == QByteArrayView(group.english) || groupText == group.code)
        return true;
    if (group.parenthesised && groupText == group.withLead)
        return true;
    // Searches the whole line, mark and axis included, so a code is found even where the group
    // text does not start at the expected byte.
    return line.indexOf(group.wholeLineWithLead ? group.withLead : group.code) >= 0;
}

} // namespace

ParamSectionHeader ReadSectionHeader(QByteArrayView line)
{
    ParamSectionHeader header;
    qsizetype markLength = 0;
    if (line.startsWith('$'))
        markLength = 1;
    else if (line.startsWith(QByteArrayView("\x81\xA6")))
        markLength = 2;
    else if (line.startsWith('\xA6'))
        markLength = 1;
    else
        return header;
    // Set before the group is known, so an unknown group still reads as a header, with section
    // empty.
    header.isHeader = true;

    const QByteArrayView text = line.sliced(markLength);
    QByteArrayView groupText = text;
    if (text.size() >= 5) {
        header.axis = axisOf(text.first(5));
        // "X-axis " is seven bytes, so "$X-axis machine parameters" leaves "machine parameters". A
        // text of seven bytes or less leaves no group text, and only the whole-line search can
        // still match.
        if (header.axis)
            groupText = text.size() > 7 ? text.sliced(7) : QByteArrayView();
    }
    for (const GroupCodes &group : groupCodes()) {
        if (matches(group, groupText, line)) {
            header.section = group.section;
            break;
        }
    }
    return header;
}

QString SectionHeaderLine(ParamSection section, std::optional<int> axis)
{
    QString line = QStringLiteral("$");
    // The axis must be 0 to 3, as it indexes the letters directly. The letter and "-axis " make
    // the seven bytes that ReadSectionHeader skips.
    if (axis)
        line += QLatin1Char("XYZU"[*axis]) + QStringLiteral("-axis ");
    for (const GroupCodes &group : groupCodes()) {
        if (group.section == section)
            return line + QLatin1String(group.english);
    }
    return line;
}
