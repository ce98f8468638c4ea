#pragma once

#include <QString>
#include <array>

namespace velumo {

// The memory areas of a unit that a flash write stores one at a time.
enum class FlashArea { Parameters, Positions, Programs };

// Which memory areas of one unit hold data downloaded since the unit last confirmed a flash
// write of that area: a power-off of the unit loses them. Each unit keeps its own, so a flash
// write of one unit or area says nothing about another, and a unit removed or a project closed
// takes its reminder with it.
class PendingFlashAreas
{
public:
    void raise(FlashArea area) { m_pending[index(area)] = true; }
    void lower(FlashArea area) { m_pending[index(area)] = false; }
    bool holds(FlashArea area) const { return m_pending[index(area)]; }
    bool any() const { return m_pending[0] || m_pending[1] || m_pending[2]; }
    // A download of `area` into a unit of `model` that may have changed the unit's memory
    // (any of its writes may have been carried out, even if it then failed or was stopped).
    void noteDownload(FlashArea area, const QString &model, bool memoryMayHaveChanged);

private:
    static size_t index(FlashArea area) { return size_t(area); }
    std::array<bool, 3> m_pending{};
};

// The area's name as the Flash Memory Write dialog's boxes show it.
QString flashAreaName(FlashArea area);

// Whether a unit of this model keeps what a download wrote into its memory only until it is
// powered off, unless a flash write stores it (the LQ5 and T3 series; RN700 units keep it).
bool keepsDownloadsOnlyUntilPowerOff(const QString &model);

} // namespace velumo
