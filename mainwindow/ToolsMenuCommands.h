#pragma once

struct MainWindowParts;
namespace velumo {
class MenuTool;
}

// The Tools menu: renumber or check the program of the active editor, and the Options dialog.
namespace ToolsMenuCommands {

void ProcessToolMenu(const MainWindowParts &parts, velumo::MenuTool &tool);

} // namespace ToolsMenuCommands
