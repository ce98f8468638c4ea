#include "sim/UnitState.h"

#include <utility>

namespace velumo::sim {

UnitState::UnitState(const UnitModel &model, int number, QString flashPath)
    : m_model(model)
    , m_number(number)
    , m_flashPath(std::move(flashPath))
{
    std::optional<UnitImage> kept;
    if (!m_flashPath.isEmpty())
        kept = FlashFile::load(m_flashPath, m_model);
    m_flash = kept ? *kept : UnitImage::blank(m_model);
    m_ram = m_flash;
}

bool UnitState::takeAccess(const Peer &peer)
{
    if (heldByOther(peer))
        return false;
    m_holder = peer;
    return true;
}

bool UnitState::releaseAccess(const Peer &peer)
{
    if (heldByOther(peer))
        return false;
    m_holder.reset();
    return true;
}

void UnitState::noteWritten(FlashRegion region)
{
    if (region == FlashRegion::Parameters)
        m_powerCycleRequired = true;
    if (m_model.writesThrough())
        writeFlash(region);
}

bool UnitState::writeFlash(FlashRegion region)
{
    switch (region) {
    case FlashRegion::Parameters:
        m_flash.parameters = m_ram.parameters;
        break;
    case FlashRegion::Positions:
        m_flash.positions = m_ram.positions;
        break;
    case FlashRegion::Programs:
        m_flash.programs = m_ram.programs;
        break;
    }
    if (m_flashPath.isEmpty())
        return true;
    return FlashFile::save(m_flashPath, m_model, m_flash);
}

void UnitState::powerCycle()
{
    m_ram = m_flash;
    m_holder.reset();
    m_powerCycleRequired = false;
    m_abortCount = 0;
    m_lastCommandWord.reset();
    m_jobRequest = 0;
    m_download.reset();
    m_upload.reset();
}

QByteArray UnitState::controllerData() const
{
    return (m_model.name + QStringLiteral(" MC UNIT v") + m_firmware).toLatin1();
}

} // namespace velumo::sim
