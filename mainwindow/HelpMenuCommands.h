#pragma once

struct MainWindowParts;
namespace velumo {
class MenuTool;
}

// The Help menu: the About box, the help contents and search, and the maker's web site.
namespace HelpMenuCommands {

void ProcessHelpMenu(const MainWindowParts &parts, const velumo::MenuTool &tool);

} // namespace HelpMenuCommands
