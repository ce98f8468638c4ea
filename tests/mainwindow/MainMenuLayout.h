#pragma once

namespace velumo {
class MenuBarModel;
}

namespace velumo::testing {

// The main window's bands with the tools each lists, as the menu state addresses them (no
// captions). A tool standing on several bands is one tool of the model.
void buildMainMenuLayout(MenuBarModel &model);

} // namespace velumo::testing
