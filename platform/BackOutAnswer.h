#pragma once

#include "platform/Prompts.h"

namespace velumo {

// The answer of a user who closes a box of these buttons without clicking one: OK alone, Abort,
// No where there is no Cancel, else Cancel. Nothing destructive is ever confirmed this way.
MsgAnswer backOutAnswer(MsgButtons buttons);

} // namespace velumo
