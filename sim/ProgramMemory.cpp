/*
 * Keeps the rules of a unit's program memory: task ranges, size limits and the cutting into
 * blocks. Downloaded blocks gather in a ProgramTransfer through addBlock(), which hands the
 * complete image to store(); store() asks taskFor() for the task and checks the limits before it
 * changes RAM. For uploads, block() does the reverse cut with the same length word format.
 */
#include "sim/ProgramMemory.h"

#include "sim/Command.h"
#include "sim/EndCodes.h"
#include "sim/UnitState.h"

namespace velumo::sim {

namespace {

// Unit area: the first and last program number of task t at 84 + 4(t - 1) and 86 + 4(t - 1).
constexpr int TaskRanges = 84;
constexpr int TitleArea = 64;

} // namespace

std::optional<int> ProgramMemory::taskFor(const UnitState &unit, quint16 number)
{
    const QByteArray &parameters = unit.ram().parameters;
    bool anyRange = false;
    for (int task = 1; task <= UnitModel::Tasks; ++task) {
        const int first = readBe16(parameters, TaskRanges + 4 * (task - 1));
        const int last = readBe16(parameters, TaskRanges + 4 * (task - 1) + 2);
        // Two zeros mean the range is not set. For task 3 the pair lies at bytes 92 and 94.
        if (first == 0 && last == 0)
            continue;
        anyRange = true;
        // Where ranges overlap, the lowest task wins. A range whose first number exceeds its last
        // holds nothing, but still counts as set and so rules out the fallback to task 1.
        if (number >= first && number <= last)
            return task;
    }
    if (!anyRange)
        return 1;
    return std::nullopt;
}

int ProgramMemory::capacity(const UnitState &unit)
{
    switch (unit.model().series) {
    case Series::T310K:
        return 32 * 1024;
    case Series::RN700:
        return 64 * 1024;
    case Series::LQ5W:
        return 128 * 1024;
    }
    return 0;
}

quint16 ProgramMemory::store(UnitState &unit, quint16 number, const QByteArray &image)
{
    const auto task = taskFor(unit, number);
    if (!task)
        return endcode::ParameterConflict;
    auto &programs = unit.ram().programs;
    qsizetype used = image.size();
    int inTask = 1;
    for (const auto &[other, program] : programs) {
        // The program being replaced does not count, as its space and its place in the task become
        // free. Both sums start with the new image, so a task's 100th program is accepted and the
        // 101st refused.
        if (other == number)
            continue;
        used += program.image.size();
        inTask += program.task == *task ? 1 : 0;
    }
    if (used > capacity(unit) || inTask > ProgramsPerTask)
        return endcode::OutOfMemory;
    programs[number] = StoredProgram{*task, image};
    unit.noteWritten(FlashRegion::Programs);
    return endcode::Ok;
}

quint16 ProgramMemory::addBlock(UnitState &unit, std::optional<ProgramTransfer> &transfer,
                                quint16 number, int block, quint16 lengthWord, QByteArrayView bytes)
{
    // Bit 15 is the last-block flag, not length: 0x8064 is a last block of 100 bytes. A wrong
    // length is refused without touching the transfer, so the block can be sent again.
    const int length = lengthWord & ~LastBlock;
    if (length != bytes.size() || length > BlockSize)
        return endcode::FormatError;
    if (block == 0)
        transfer = ProgramTransfer{number, {}, 0};
    // Blocks must come in order without gaps or repeats, since they are simply appended; a wrong
    // index throws away what was gathered.
    if (!transfer || transfer->number != number || transfer->nextBlock != block) {
        transfer.reset();
        return endcode::FormatError;
    }
    transfer->bytes.append(bytes.data(), bytes.size());
    ++transfer->nextBlock;
    if (transfer->bytes.size() > capacity(unit)) {
        transfer.reset();
        return endcode::OutOfMemory;
    }
    if (!(lengthWord & LastBlock))
        return endcode::Ok;
    // The image is taken out before the reset destroys it. The transfer is over even if store()
    // then refuses the program.
    const QByteArray image = transfer->bytes;
    transfer.reset();
    return store(unit, number, image);
}

std::pair<quint16, QByteArray> ProgramMemory::block(const QByteArray &image, int k)
{
    const QByteArray bytes = image.mid(qsizetype(k) * BlockSize, BlockSize);
    // For 1024 bytes, block 1 is the last and its word is 0x8200; an empty image gives 0x8000 for
    // block 0.
    const bool last = qsizetype(k + 1) * BlockSize >= image.size();
    return {quint16(bytes.size() | (last ? LastBlock : 0)), bytes};
}

quint16 ProgramMemory::directoryWord(const QByteArray &image)
{
    // Each compiled line ends with a NUL, so the NULs after the title give the count, capped to
    // fit the word.
    return quint16(qMin<qsizetype>(image.mid(TitleArea).count('\0'), 0xFFFF));
}

bool ProgramMemory::deleteTasks(UnitState &unit, quint8 taskMask)
{
    auto &programs = unit.ram().programs;
    // Tasks count from 1 and bits from 0: mask 0x05 deletes the programs of tasks 1 and 3.
    const auto removed = std::erase_if(programs, [taskMask](const auto &entry) {
        return (taskMask >> (entry.second.task - 1)) & 1;
    });
    if (removed > 0)
        unit.noteWritten(FlashRegion::Programs);
    return removed > 0;
}

} // namespace velumo::sim
