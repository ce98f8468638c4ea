#pragma once

#include "platform/menubar/MenuBand.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace velumo {

// How a layout load or save ended.
struct MenuLayoutResult
{
    enum class Status {
        Ok,
        Missing,    // no file at that path
        Unreadable, // the file could not be read
        Damaged,    // not a layout file, or a line that does not parse (see line)
        NotWritten, // the file could not be written; the old one is left as it was
    };
    Status status = Status::Ok;
    int line = 0; // the first bad line (from 1) of a damaged file

    bool ok() const { return status == Status::Ok; }
};

// What a layout file holds for one bar band.
struct MenuLayoutEntry
{
    QString band;
    bool visible = true;
    BandPlacement placement;
};

// The text form of the menu-bar layout: a header line, then one line per bar band with its
// name, visibility and placement. It never holds a tool's state, so an old file cannot undo
// the enabled states that the program sets for its context.
namespace MenuLayoutFile {

QByteArray write(const std::vector<MenuLayoutEntry> &entries);
// The entries of a layout text, or nothing (with the bad line in result) when it is damaged.
std::optional<std::vector<MenuLayoutEntry>> read(const QByteArray &text,
                                                 MenuLayoutResult *result = nullptr);

} // namespace MenuLayoutFile

} // namespace velumo
