#pragma once

class frmMDI;

namespace velumo {
class MenuTool;
} // namespace velumo

// The Edit menu's commands: undo and the clipboard commands of the program and position
// editors, find, the parameter windows' copy, paste and reset commands, new PLC, add file,
// remove, and copy, cut and paste of tree nodes.
namespace EditMenuCommands {

// False when the tool is none of the Edit commands built here.
bool ProcessEditMenu(frmMDI &main, velumo::MenuTool &tool);

} // namespace EditMenuCommands
