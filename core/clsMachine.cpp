/*
 * Turns the raw figures of a replaceable source into 16-bit results. The public methods name a
 * pair of memory fields or a resource kind, and two private methods do the work: test the platform
 * code, ask the source, then check the figure. The source in use is shared by the whole program,
 * but a clsMachine holds on to the one it was built with.
 */
#include "core/clsMachine.h"

#include "platform/NumberRules.h"

namespace {

// This system reports no figures.
class RunningSystem final : public MachineSource
{
public:
    int platformCode() const override { return -1; }
    velumo::Result<MemoryStatus> memoryStatus() const override { return MemoryStatus{}; }
    velumo::Result<int> freeResources(int) const override { return -1; }
};

const RunningSystem runningSystem;
const MachineSource *current = &runningSystem;

// The old runtime's error numbers for a figure that cannot be worked out.
constexpr int DivisionByZero = 11;
constexpr int Overflow = 6;

} // namespace

const MachineSource &machineSource()
{
    return *current;
}

// Ownership stays with the caller. The source must outlive its time as the current one and also
// each clsMachine built from it, which keeps a reference.
void setMachineSource(const MachineSource *source)
{
    current = source ? source : &runningSystem;
}

clsMachine::clsMachine()
    : clsMachine(machineSource())
{}

// The platform code is read once here, so a later change in the source does not alter which
// figures are reported.
clsMachine::clsMachine(const MachineSource &source)
    : m_source(source)
    , m_platform(source.platformCode())
{}

velumo::Result<qint16> clsMachine::memoryFigure(double MachineSource::MemoryStatus::*available,
                                                double MachineSource::MemoryStatus::*total) const
{
    // Tested before the source is asked, so the running system, whose totals are all 0, gives -1
    // and not a division error.
    if (m_platform != 2)
        return qint16(-1);
    const auto status = m_source.memoryStatus();
    if (!status)
        return status.error();
    if ((*status).*total == 0)
        return velumo::Error{DivisionByZero, QStringLiteral("Division by zero")};
    // The division is done in double, so 1 of 4 gives 0.25 and then 25.
    const auto percent = velumo::NumberRules::CInt((*status).*available / (*status).*total * 100);
    if (!percent)
        return velumo::Error{Overflow, QStringLiteral("Overflow")};
    return *percent;
}

velumo::Result<qint16> clsMachine::resourceFigure(int kind) const
{
    if (m_platform != 1)
        return qint16(-1);
    const auto free = m_source.freeResources(kind);
    if (!free)
        return free.error();
    // Checked before narrowing: 40000 cast to 16 bits would come out as -25536.
    if (*free < -32768 || *free > 32767)
        return velumo::Error{Overflow, QStringLiteral("Overflow")};
    return qint16(*free);
}

velumo::Result<qint16> clsMachine::PhysicalMemoryAvailable() const
{
    return memoryFigure(&MachineSource::MemoryStatus::availablePhysical,
                        &MachineSource::MemoryStatus::totalPhysical);
}

velumo::Result<qint16> clsMachine::VirtualMemoryAvailable() const
{
    return memoryFigure(&MachineSource::MemoryStatus::availableVirtual,
                        &MachineSource::MemoryStatus::totalVirtual);
}

velumo::Result<qint16> clsMachine::PageFileAvailable() const
{
    return memoryFigure(&MachineSource::MemoryStatus::availablePageFile,
                        &MachineSource::MemoryStatus::totalPageFile);
}

velumo::Result<qint16> clsMachine::SystemResourcesAvailable() const
{
    return resourceFigure(0);
}

velumo::Result<qint16> clsMachine::UserResourcesAvailable() const
{
    return resourceFigure(2);
}

velumo::Result<qint16> clsMachine::GDIResourcesAvailable() const
{
    return resourceFigure(1);
}
