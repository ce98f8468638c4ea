#pragma once

#include "sim/UnitModel.h"

#include <QByteArray>
#include <optional>

namespace velumo::sim {

class UnitState;

// What an area of the area commands (0201/0202) holds.
enum class AreaKind {
    Parameters,    // the parameter memory
    Positions,     // the position memory (LQ units; the others reach it by 0101/0102)
    Directory,     // a task's program directory, made from the stored programs
    Status,        // LQ status words (errors, power cycle)
    TaskState,     // LQ program and block of each task (5002)
    Signals,       // LQ axis and general I/O signals (5003)
    PresentValues, // LQ present values of the axis groups in the mask (40mm)
    JobRequest,    // LQ job request word of the download script (5004)
    ServoTrace,    // LQ servo trace: set-up and status words, then the samples (6000)
    CommandWords,  // LQ command words: abort, flash write ...
};

// One area of a unit: its kind, how many bytes one step of a count covers and how many bytes
// it holds. Addresses are always byte offsets.
struct AreaLayout
{
    AreaKind kind = AreaKind::Parameters;
    int countUnit = 1;
    int size = 0;
    int task = 0; // directories: 1 to 4
};

// The areas of a unit model by area code; nothing for a code the model does not have.
std::optional<AreaLayout> findArea(const UnitModel &model, quint16 area);

// The whole content of a readable area as the unit would send it.
// Reading may move the unit's run state up to the simulator's clock.
QByteArray areaContent(UnitState &unit, quint16 area, const AreaLayout &layout);

// The directory of one task: program count at bytes 0-1, then from byte 6 one 10-byte entry per
// program (number, directory word, six unused bytes), at most 100 entries.
QByteArray directoryContent(const UnitState &unit, int task);

} // namespace velumo::sim
