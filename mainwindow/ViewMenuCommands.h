#pragma once

struct MainWindowParts;
namespace velumo {
class MenuTool;
}

// The View menu: the project panel, the tool bar, the status bar and the parameter navigator
// shown or hidden, each with its check mark.
namespace ViewMenuCommands {

void ProcessViewMenu(const MainWindowParts &parts, const velumo::MenuTool &tool);

} // namespace ViewMenuCommands
