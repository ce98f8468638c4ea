#pragma once

#include <QProcess>
#include <csignal>
#include <sys/prctl.h>

namespace velumo::test {

// Makes a child process end when the test program ends, however it ends (a crash or a time-out
// kill included), so that no server a test started outlives it.
inline void endWithParent(QProcess &process)
{
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

} // namespace velumo::test
