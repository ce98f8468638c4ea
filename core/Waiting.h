#pragma once

#include "platform/Wait.h"

// The program's timed waits and the on-line guard that keeps the download script off the unit
// link while an on-line window or dialog is open.
namespace Trnx {

// Waits the seconds (fractions allowed) while the windows keep running; zero or less lets the
// pending events through once. The full time is waited, across midnight too. Says why it
// ended: TimedOut normally, Cancelled when the program is quitting.
velumo::WakeReason WaitSeconds(double seconds);

// Called with true when an on-line window or dialog opens, false when it closes: sets
// fScriptSuspended and fOnlineWindowOpen. Opening while the script polls first gives the
// script's current exchange its response time to finish.
void SetOnlineWindowOpen(bool open);

} // namespace Trnx
