#pragma once

#include <QString>

#include <functional>

namespace velumo {

// Before the window of a document opened from its own file closes with changes: asks whether to
// write them to that file. Nothing but the file keeps such a document, so the window may close
// only when the changes are on disk (Yes, and `save` wrote the file) or the user let them go
// (No). Cancel, or a save that did not happen, keeps the window open with its edits.
bool mayCloseOwnFile(const QString &fileName, const std::function<bool()> &save);

} // namespace velumo
