#pragma once

#include "platform/Result.h"

// Where the machine's free-memory and free-resource figures come from. Only an old system
// family reported them; on any other, this one included, the platform code is -1 and no
// figure is known. Tests install sources with figures to exercise the comparison rule.
class MachineSource
{
public:
    // Memory amounts in any unit; the figures are ratios.
    struct MemoryStatus
    {
        double availablePhysical = 0;
        double totalPhysical = 0;
        double availableVirtual = 0;
        double totalVirtual = 0;
        double availablePageFile = 0;
        double totalPageFile = 0;
    };

    virtual ~MachineSource() = default;
    // 1 and 2 the two families that reported figures, -1 any other.
    virtual int platformCode() const = 0;
    virtual velumo::Result<MemoryStatus> memoryStatus() const = 0;
    // Free resources in percent by kind: 0 system, 1 GDI, 2 user.
    virtual velumo::Result<int> freeResources(int kind) const = 0;
};

// The source in use: the running system's unless another is installed (nullptr restores it).
const MachineSource &machineSource();
void setMachineSource(const MachineSource *source);

// The free part of each kind of memory and resource in percent, or -1 where the platform does
// not report it. The memory figures are known on platform 2, the resource figures on
// platform 1; a figure that cannot be worked out (a total of 0) is an error.
class clsMachine
{
public:
    clsMachine(); // takes the platform code of the source in use
    explicit clsMachine(const MachineSource &source);

    int PlatformCode() const { return m_platform; }

    velumo::Result<qint16> PhysicalMemoryAvailable() const;
    velumo::Result<qint16> VirtualMemoryAvailable() const;
    velumo::Result<qint16> PageFileAvailable() const;
    velumo::Result<qint16> SystemResourcesAvailable() const;
    velumo::Result<qint16> UserResourcesAvailable() const;
    velumo::Result<qint16> GDIResourcesAvailable() const;

private:
    velumo::Result<qint16> memoryFigure(double MachineSource::MemoryStatus::*available,
                                        double MachineSource::MemoryStatus::*total) const;
    velumo::Result<qint16> resourceFigure(int kind) const;

    const MachineSource &m_source;
    int m_platform;
};
