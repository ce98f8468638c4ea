#pragma once

namespace velumo {
class MenuBarModel;
}

// The menu bands the main window starts with; the command handlers fill in the rest.
namespace MainMenus {

// Adds the menu bar with the Tools, Window and Help menus, and the Edit pop-up.
void build(velumo::MenuBarModel &model);
// Sets the captions of those menus and tools in the current language.
void LoadRes(velumo::MenuBarModel &model);

} // namespace MainMenus
