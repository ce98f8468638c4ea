/*
 * Turns the user's answer into leave to close a window, running the caller's save on Yes alone and
 * passing on its result.
 */
#include "core/OwnFileQuestion.h"

#include "platform/Prompts.h"
#include "platform/StringTable.h"

namespace velumo {

bool mayCloseOwnFile(const QString &fileName, const std::function<bool()> &save)
{
    switch (msgBox(LoadResString(1803).arg(fileName), MsgButtons::YesNoCancel, MsgIcon::Question)) {
    case MsgAnswer::Yes:
        return save();
    case MsgAnswer::No:
        return true;
    default:
        return false;
    }
}

} // namespace velumo
