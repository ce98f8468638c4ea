/*
 * Turns band placements into line-based text and back. A fixed header comes first, then one line
 * per band with ten tokens in a fixed order, separated by single spaces. Reading is all or
 * nothing: the first line that fails a check ends it, and its number goes into the result.
 */
#include "platform/menubar/MenuLayoutFile.h"

#include <QSet>
#include <QUrl>
#include <array>

namespace velumo::MenuLayoutFile {

namespace {

const QByteArray kHeader = "VELUMO MENU LAYOUT 1";
constexpr int kMaxLine = 255;
constexpr int kMaxCoordinate = 100000;

struct AreaName
{
    DockArea area;
    const char *name;
};

// Used for both writing and reading, so a new area needs one row here and a larger array size. The
// names are part of the file format: renaming one makes files that contain it unreadable.
constexpr std::array<AreaName, 5> kAreas{{
        {DockArea::Top, "top"},
        {DockArea::Bottom, "bottom"},
        {DockArea::Left, "left"},
        {DockArea::Right, "right"},
        {DockArea::Floating, "floating"},
}};

QByteArray areaName(DockArea area)
{
    for (const AreaName &each : kAreas) {
        if (each.area == area)
            return each.name;
    }
    return "top";
}

std::optional<DockArea> areaFromName(const QByteArray &name)
{
    for (const AreaName &each : kAreas) {
        if (name == each.name)
            return each.area;
    }
    return std::nullopt;
}

// "key=value" with the key expected at that place of the line.
std::optional<QByteArray> field(const QByteArray &token, const char *key)
{
    // The '=' belongs to the prefix, so the key must match in full: "row=3" gives "3" for row,
    // while "rows=3" gives nothing.
    const QByteArray prefix = QByteArray(key) + '=';
    if (!token.startsWith(prefix))
        return std::nullopt;
    return token.mid(prefix.size());
}

std::optional<int> number(const QByteArray &token, const char *key, int lowest, int highest)
{
    const auto text = field(token, key);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const int value = text->toInt(&ok);
    // An empty, non-numeric or overflowing value fails in toInt(), and the range check refuses the
    // rest, such as "visible=2" with a range of 0 to 1.
    if (!ok || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

std::optional<MenuLayoutEntry> parseBandLine(const QByteArray &line)
{
    const QList<QByteArray> tokens = line.split(' ');
    // The word "band", the name and eight fields make ten. split() keeps empty pieces, so a
    // doubled space yields eleven tokens and the line is refused.
    if (tokens.size() != 10 || tokens[0] != "band" || tokens[1].isEmpty())
        return std::nullopt;
    MenuLayoutEntry entry;
    entry.band = QUrl::fromPercentEncoding(tokens[1]);
    const auto visible = number(tokens[2], "visible", 0, 1);
    const auto area = field(tokens[3], "area");
    const auto dock = area ? areaFromName(*area) : std::nullopt;
    const auto row = number(tokens[4], "row", 0, kMaxLine);
    const auto index = number(tokens[5], "index", 0, kMaxLine);
    const auto x = number(tokens[6], "x", -kMaxCoordinate, kMaxCoordinate);
    const auto y = number(tokens[7], "y", -kMaxCoordinate, kMaxCoordinate);
    const auto width = number(tokens[8], "width", 0, kMaxCoordinate);
    const auto height = number(tokens[9], "height", 0, kMaxCoordinate);
    if (!visible || !dock || !row || !index || !x || !y || !width || !height)
        return std::nullopt;
    entry.visible = *visible == 1;
    entry.placement.area = *dock;
    entry.placement.row = *row;
    entry.placement.index = *index;
    // A default QRect is written as four zeros, and QRect(0, 0, 0, 0) equals it, so a band that
    // never floated reads back with an equal placement.
    entry.placement.floating = QRect(*x, *y, *width, *height);
    return entry;
}

} // namespace

QByteArray write(const std::vector<MenuLayoutEntry> &entries)
{
    QByteArray text = kHeader + "\r\n";
    for (const MenuLayoutEntry &entry : entries) {
        const BandPlacement &place = entry.placement;
        // Percent-encoding keeps spaces and line breaks in a name from splitting the line: "Main
        // Bar" becomes "band Main%20Bar visible=1 area=top" and so on.
        text += "band " + QUrl::toPercentEncoding(entry.band) + " visible="
                + QByteArray::number(entry.visible ? 1 : 0) + " area=" + areaName(place.area)
                + " row=" + QByteArray::number(place.row) + " index="
                + QByteArray::number(place.index) + " x=" + QByteArray::number(place.floating.x())
                + " y=" + QByteArray::number(place.floating.y())
                + " width=" + QByteArray::number(place.floating.width())
                + " height=" + QByteArray::number(place.floating.height()) + "\r\n";
    }
    return text;
}

std::optional<std::vector<MenuLayoutEntry>> read(const QByteArray &text, MenuLayoutResult *result)
{
    MenuLayoutResult scratch;
    MenuLayoutResult &outcome = result ? *result : scratch;
    outcome = {};
    const auto damaged = [&outcome](int line) {
        outcome.status = MenuLayoutResult::Status::Damaged;
        outcome.line = line;
        return std::nullopt;
    };

    QList<QByteArray> lines = text.split('\n');
    // Text ending in a line break leaves an empty last piece, which is not a line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    std::vector<MenuLayoutEntry> entries;
    QSet<QString> seen;
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        if (i == 0) {
            if (line != kHeader)
                return damaged(1);
            continue;
        }
        // Blank lines are skipped but still counted, so a reported number matches the line in the
        // file.
        if (line.isEmpty())
            continue;
        auto entry = parseBandLine(line);
        if (!entry || seen.contains(entry->band.toCaseFolded()))
            return damaged(i + 1);
        seen.insert(entry->band.toCaseFolded());
        entries.push_back(*entry);
    }
    if (lines.isEmpty())
        return damaged(1);
    return entries;
}

} // namespace velumo::MenuLayoutFile
