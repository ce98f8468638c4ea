#pragma once

#include <QString>

// The folder picker of the exports: the user chooses a target folder.
namespace modDirectorySelect {

// The chosen folder's full path with "/" separators, without a trailing separator except for
// the root; empty when the user cancels.
QString SelectFolder();

} // namespace modDirectorySelect
