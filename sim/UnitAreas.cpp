/*
 * Maps the area codes of the two unit families to layouts and builds the bytes behind them. A
 * caller first looks up the layout for the unit's model, then passes it with the same code to get
 * the content. Parameters and positions come straight from memory, while the other contents are
 * put together at each read.
 */
#include "sim/UnitAreas.h"

#include "sim/Command.h"
#include "sim/MonitorData.h"
#include "sim/ProgramMemory.h"
#include "sim/UnitState.h"

namespace velumo::sim {

namespace {

constexpr int DirectoryEntries = 100;
constexpr int DirectoryEntrySize = 10;
constexpr int DirectoryHeader = 6;
// 6 + 100 * 10 = 1006 bytes, whatever number of programs is stored.
constexpr int DirectorySize = DirectoryHeader + DirectoryEntries * DirectoryEntrySize;
// LQ status area 5001: system error, four task errors, four axis errors.
constexpr int StatusSize = 18;
constexpr int PresentValuesSize = 5 * 20;
constexpr int CommandWordsSize = 0x10000;

// Task areas of the other units: 8011, 8021, 8041, 8081 for tasks 1 to 4.
int otherDirectoryTask(quint16 area)
{
    // The tens digit of the code has one bit per task (1, 2, 4, 8). Tasks count from 1, so 0 is
    // free to mean that the area is no directory.
    switch (area) {
    case 0x8011:
        return 1;
    case 0x8021:
        return 2;
    case 0x8041:
        return 3;
    case 0x8081:
        return 4;
    default:
        return 0;
    }
}

// The codes of LQ units, counted in single bytes. For present values the low byte must lie between
// 01 and 1F, one bit for each of five groups: 401F is accepted, 4000 and 4020 are not.
std::optional<AreaLayout> lqArea(quint16 area)
{
    if (area == 0x0000)
        return AreaLayout{AreaKind::Parameters, 1, UnitModel::ParameterImageSize};
    if (area == 0x1000)
        return AreaLayout{AreaKind::Positions, 1, UnitModel::PositionImageSize};
    // The low digit is the task: 2003 - 2000 gives task 3.
    if (area >= 0x2001 && area <= 0x2004)
        return AreaLayout{AreaKind::Directory, 1, DirectorySize, area - 0x2000};
    if (area == 0x5001)
        return AreaLayout{AreaKind::Status, 1, StatusSize};
    if (area == 0x5002)
        return AreaLayout{AreaKind::TaskState, 1, 16};
    if (area == 0x5003)
        return AreaLayout{AreaKind::Signals, 1, 8};
    if (area == 0x5004)
        return AreaLayout{AreaKind::JobRequest, 1, 2};
    // 40mm: mm is the mask of axis groups, 20 bytes per group.
    if ((area & 0xFF00) == 0x4000 && (area & 0xFF) != 0 && (area & 0xE0) == 0)
        return AreaLayout{AreaKind::PresentValues, 1, PresentValuesSize};
    if (area == 0x6000)
        return AreaLayout{AreaKind::ServoTrace, 1, ServoTrace::AreaSize};
    if (area == 0x7000)
        return AreaLayout{AreaKind::CommandWords, 1, CommandWordsSize};
    return std::nullopt;
}

std::optional<AreaLayout> otherArea(quint16 area)
{
    if (area == 0xC000)
        return AreaLayout{AreaKind::Parameters, 4, UnitModel::ParameterImageSize};
    // Directory counts are 2-byte words: five per 10-byte entry.
    if (const int task = otherDirectoryTask(area))
        return AreaLayout{AreaKind::Directory, 2, DirectorySize, task};
    return std::nullopt;
}

} // namespace

std::optional<AreaLayout> findArea(const UnitModel &model, quint16 area)
{
    return model.isLq() ? lqArea(area) : otherArea(area);
}

QByteArray directoryContent(const UnitState &unit, int task)
{
    QByteArray bytes(DirectorySize, '\0');
    int count = 0;
    for (const auto &[number, program] : unit.ram().programs) {
        // Once 100 entries are written the remaining programs are passed over, so the writes below
        // stay inside the buffer.
        if (program.task != task || count == DirectoryEntries)
            continue;
        // The first entry starts at byte 6, the second at 16, the last possible one at 996.
        const int at = DirectoryHeader + count * DirectoryEntrySize;
        writeBe16(bytes, at, number);
        writeBe16(bytes, at + 2, ProgramMemory::directoryWord(program.image));
        ++count;
    }
    // The count can only be written after the loop, since programs of other tasks are skipped.
    writeBe16(bytes, 0, quint16(count));
    return bytes;
}

QByteArray areaContent(UnitState &unit, quint16 area, const AreaLayout &layout)
{
    switch (layout.kind) {
    case AreaKind::Parameters:
        return unit.ram().parameters;
    case AreaKind::Positions:
        return unit.ram().positions;
    case AreaKind::Directory:
        return directoryContent(unit, layout.task);
    case AreaKind::Status:
        return MonitorData::lqFalWords(unit);
    case AreaKind::TaskState:
        return MonitorData::lqTaskState(unit);
    case AreaKind::Signals:
        return MonitorData::lqSignals(unit);
    case AreaKind::PresentValues:
        // The area has a fixed size of 100 bytes whatever the mask, so a shorter answer is filled
        // up with zeros.
        return MonitorData::presentValues(unit, quint8(area & 0xFF))
                .leftJustified(PresentValuesSize, '\0');
    case AreaKind::ServoTrace:
        return unit.trace().area();
    case AreaKind::JobRequest: {
        QByteArray word(2, '\0');
        writeBe16(word, 0, unit.jobRequest());
        return word;
    }
    case AreaKind::CommandWords:
        // Command words are acted on when written; they read back as zero.
        return QByteArray(layout.size, '\0');
    }
    // The switch names every kind and has no default, which lets a compiler warn when a new kind
    // is added without a case.
    return {};
}

} // namespace velumo::sim
