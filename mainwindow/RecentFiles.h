#pragma once

#include <QString>

class frmMDI;

namespace velumo {
class MenuTool;
} // namespace velumo

// The File menu's recent-file entries: each carries the file's full path as its name.
namespace RecentFiles {

bool isEntry(const velumo::MenuTool &tool);
// Opens the file as File > Open would; a file that has gone is offered to be looked for.
void open(frmMDI &main, const QString &fileName);

} // namespace RecentFiles
