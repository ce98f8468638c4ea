/*
 * Runs bounded timed waits and switches the two on-line window flags.
 */
#include "core/Waiting.h"

#include "core/ProgramValues.h"

#include <QCoreApplication>
#include <cmath>

namespace Trnx {

velumo::WakeReason WaitSeconds(double seconds)
{
    // Rounds up, so 0.0004 s waits 1 ms; infinity and NaN count as 0, and a day is the most.
    const double ms = std::isfinite(seconds) ? std::ceil(seconds * 1000) : 0;
    const auto limited = std::chrono::milliseconds(qint64(std::min(ms, 24.0 * 3600 * 1000)));
    return velumo::Wait().run(limited);
}

void SetOnlineWindowOpen(bool open)
{
    ProgramValues &v = values();
    // Set before the wait, because events handled during it may read them.
    v.fScriptSuspended = open;
    v.fOnlineWindowOpen = open;
    if (!open || !v.fScriptPolling)
        return;
    QCoreApplication::processEvents();
    WaitSeconds(v.nScriptResponseTime);
    QCoreApplication::processEvents();
}

} // namespace Trnx
