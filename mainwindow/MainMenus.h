#pragma once

namespace velumo {
class MenuBarModel;
}

// The main window's bands and tools, and their texts in the current language.
namespace MainMenus {

// Adds the menu bar, its menus, the pop-up menus, the tool bar and the parameter navigator.
void build(velumo::MenuBarModel &model);
// Sets the captions and tool tips of those tools in the current language.
void LoadRes(velumo::MenuBarModel &model);

} // namespace MainMenus
