#pragma once

class frmMDI;
class MenuCommandTable;

namespace velumo {
struct NodeWindowOpeners;
} // namespace velumo

// The program editor in the main window: the window behind a program node of the tree, what
// the editors learn of the open project, and the menu commands that act on the active editor.
void installProgramEditor(frmMDI &main, velumo::NodeWindowOpeners &openers);
void addProgramMenuCommands(frmMDI &main, MenuCommandTable &table);
