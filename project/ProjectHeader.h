#pragma once

#include <QString>
#include <optional>

namespace velumo {

// What the head of a project file (current or older format) says before the project is loaded.
// Each line is read whole, so a title or description holding commas or quotes comes back as it
// was written.
struct ProjectHeader
{
    // The lines between the "Desc" line and the first line beginning "EDSC" (any case), joined
    // by CR LF as the project held them; absent when the head holds no complete description
    // before the title.
    std::optional<QString> description;
    // The "Titl" line after its tag; absent when the head ends before it.
    std::optional<QString> title;
    // Whether the file could be opened; `error` then says why not.
    bool opened = false;
    // 0, or why the head was not read to its title line: the file's error number when it
    // could not be opened, 62 when it ended (or passed the head's size) before the title line.
    int error = 0;
};

// Reads the head of a project file up to its title line. A title line before any "Desc" ends
// the head without a description.
ProjectHeader readProjectHeader(const QString &path);

} // namespace velumo
