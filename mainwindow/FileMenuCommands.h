#pragma once

class frmMDI;
class MenuCommandTable;

namespace velumo {
class MenuTool;
} // namespace velumo

// The File menu's commands: the new project items, open, close, import, export, the four save
// commands, close project, print, properties and exit. A command another part of the program
// registered in the table (a new program, positions or parameter set, the export of the
// selected item) runs from there.
namespace FileMenuCommands {

void ProcessFileMenu(frmMDI &main, const MenuCommandTable &registered, velumo::MenuTool &tool);

// The File commands this handler carries out itself; the others wait for their registration.
bool handles(const char *toolName);

} // namespace FileMenuCommands
