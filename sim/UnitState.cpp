/*
 * Keeps one unit's RAM and flash images and the volatile state around them. Writers change RAM and
 * then report the region, which may copy it to flash; a power cycle copies the other way. Running
 * programs and the trace have no timer here: they catch up with the clock when they are asked for.
 */
#include "sim/UnitState.h"

#include <utility>

namespace velumo::sim {

namespace {

// The job log keeps the latest answers only.
constexpr int JobLogSize = 10;
constexpr quint16 JobDownloaded = 0x0105;

} // namespace

UnitState::UnitState(const UnitModel &model, int number, QString flashPath, const SimClock &clock)
    : m_model(model)
    , m_number(number)
    , m_flashPath(std::move(flashPath))
    , m_clock(clock)
    , m_trace(model.axes)
{
    std::optional<UnitImage> kept;
    if (!m_flashPath.isEmpty())
        kept = FlashFile::load(m_flashPath, m_model);
    // Without a usable file the unit starts blank, and RAM starts equal to flash, as after a power
    // cycle.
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

// For example, new positions on a T310K stay in RAM and are only flagged, while on an RN700 they
// also go to flash at once.
void UnitState::noteWritten(FlashRegion region)
{
    if (region == FlashRegion::Parameters)
        m_powerCycleRequired = true;
    if (region == FlashRegion::Positions)
        m_positionsWritten = true;
    // The parameter area is non-volatile on every model: the power cycle that new parameters
    // ask for brings them into effect, so it must not lose them.
    if (region == FlashRegion::Parameters || m_model.writesThrough())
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
    // The file is written whole, but from the flash image, so changes in other regions of RAM that
    // were not yet flashed stay out of it.
    return FlashFile::save(m_flashPath, m_model, m_flash);
}

void UnitState::powerCycle()
{
    // Whatever was not flashed is lost here. The job log and error log are kept.
    m_ram = m_flash;
    m_holder.reset();
    m_powerCycleRequired = false;
    m_abortCount = 0;
    m_lastCommandWord.reset();
    m_jobRequest = 0;
    m_download.reset();
    m_upload.reset();
    m_run.stop(0, now());
    m_trace.reset();
    m_holdJobRequest = false;
    m_positionsWritten = false;
}

RunState &UnitState::run()
{
    m_run.advance(now());
    return m_run;
}

bool UnitState::startProgram(quint16 number, int task, int blockMs)
{
    const auto found = m_ram.programs.find(number);
    if (found == m_ram.programs.end())
        return false;
    // Task 0 stands for the task stored with the program.
    return m_run.start(task == 0 ? found->second.task : task, number, found->second.image, now(),
                       blockMs);
}

ServoTrace &UnitState::trace()
{
    const RunState &state = run();
    const int axes = m_model.axes;
    m_trace.update(now(), [&state, axes](int trigger) {
        // Triggers below RunState::Axes name an axis, and one the unit lacks never fires. Higher
        // ones test an input bit: RunState::Axes + 3 tests bit 3.
        if (trigger < RunState::Axes)
            return trigger < axes && state.moving(trigger);
        return ((state.generalInputs >> (trigger - RunState::Axes)) & 1) != 0;
    });
    return m_trace;
}

void UnitState::noteJobReply(quint16 commandWord)
{
    // Filled before the flag and the request are cleared below, since it records both.
    JobRecord record{m_jobRequest, commandWord, {}, m_positionsWritten};
    for (const auto &entry : m_ram.programs)
        record.programs.append(entry.first);
    m_jobLog.append(record);
    while (m_jobLog.size() > JobLogSize)
        m_jobLog.removeFirst();
    // The next record then tells only of positions written after this answer.
    m_positionsWritten = false;
    if (!m_holdJobRequest)
        m_jobRequest = 0;
    if (commandWord != JobDownloaded)
        return;
    // The PLC starts the job it asked for: each task runs its first program.
    for (int task = 1; task <= UnitModel::Tasks; ++task) {
        // The map is sorted, so with programs 5 and 12 in one task, 5 starts; 12 is tried only if
        // 5 fails to start.
        for (const auto &[number, program] : m_ram.programs) {
            if (program.task == task && startProgram(number))
                break;
        }
    }
}

// A unit with the default firmware gives, for example, "RN700-MV481 MC UNIT v3.02".
QByteArray UnitState::controllerData() const
{
    return (m_model.name + QStringLiteral(" MC UNIT v") + m_firmware).toLatin1();
}

} // namespace velumo::sim
