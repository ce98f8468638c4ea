#pragma once

namespace velumo {
class MenuBarModel;
}

// The commands whose window or operation the program does not have yet. Their tools stay
// disabled whatever the menu state sets, so no menu item or shortcut offers a command that
// would do nothing; each name leaves the list when its command is built.
namespace PendingCommands {

void markUnavailable(velumo::MenuBarModel &model);
} // namespace PendingCommands
