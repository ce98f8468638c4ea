/*
 * Decides whether another window or project item may be opened by running one table of machine
 * figures against a set of limits. Both public checks go through the same routine and differ in
 * the limit set and the name given to the error report. Pending events are processed before the
 * answer is returned.
 */
#include "core/modMemory.h"

#include "core/ProgramValues.h"
#include "core/clsMachine.h"
#include "platform/ErrorReport.h"

#include <QCoreApplication>
#include <array>

namespace modMemory {

namespace {

using Figure = velumo::Result<qint16> (clsMachine::*)() const;

// A figure and the place of its limit in the program-wide limit sets (GDI, page file,
// physical, system, user, virtual), in the order the figures are checked.
struct Check
{
    Figure figure;
    int limitIndex;
};

// The checking order differs from the limit order, so each row carries its own index: the first
// reads the page file and uses limits[1].
constexpr std::array<Check, 6> checks{{
        {&clsMachine::PageFileAvailable, 1},
        {&clsMachine::PhysicalMemoryAvailable, 2},
        {&clsMachine::VirtualMemoryAvailable, 5},
        {&clsMachine::GDIResourcesAvailable, 0},
        {&clsMachine::SystemResourcesAvailable, 3},
        {&clsMachine::UserResourcesAvailable, 4},
}};

// With a limit of 20, a figure of 19 fails and 20 passes; a limit of 101 lets every figure pass.
bool passes(int figure, int limit)
{
    return figure == -1 || limit < 0 || limit > 100 || figure >= limit;
}

bool checkAgainst(const std::array<int, 6> &limits, const QString &procName)
{
    bool enough = true;
    {
        const clsMachine machine;
        for (const Check &c : checks) {
            // An unreadable figure ends the check at once. A figure that is too low does not, so a
            // later read error is still reported.
            const auto figure = (machine.*c.figure)();
            if (!figure) {
                velumo::ShowErrorReport(procName, figure.error());
                QCoreApplication::processEvents();
                QCoreApplication::processEvents();
                return false;
            }
            enough = enough && passes(*figure, limits[c.limitIndex]);
        }
    }
    QCoreApplication::processEvents();
    return enough;
}

} // namespace

bool bCheckEnoughMemoryForNewWindow()
{
    return checkAgainst(Trnx::values().windowMemoryLimits,
                        QStringLiteral(" bCheckEnoughMemoryForNewWindow"));
}

bool bCheckEnoughMemoryForNewProjectItem()
{
    return checkAgainst(Trnx::values().projectMemoryLimits,
                        QStringLiteral(" bCheckEnoughMemoryForNewProjectItem"));
}

} // namespace modMemory
