#pragma once

#include <QString>

namespace velumo {

// The type of a document file from its first item (up to a comma or the line end): characters
// 5 to 7 give MCX 1, MCP 2, MCA 3, MCQ 4, MCS 5, MCV 6, MCI 7; a first item beginning "#" is
// an older document typed by its extension (.MCP 12, .MCA 13, .MCQ 14); 0 for anything else;
// -53 when the file does not exist, -76 when its folder does not.
int documentFileType(const QString &path);

} // namespace velumo
