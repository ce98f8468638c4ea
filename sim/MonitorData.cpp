/*
 * Packs a unit's run state into the byte layouts a monitor reads: present values, task states, the
 * status blocks 80 and 82, and the LQ forms of FAL words, tasks and signals. Each method builds
 * its bytes afresh from the RunState, with 16-bit words high byte first. Index 0 of the FAL list
 * belongs to the unit, and the entries from 1 to the task count are read as the tasks' alarms.
 */
#include "sim/MonitorData.h"

#include "sim/Command.h"
#include "sim/UnitState.h"

namespace velumo::sim {

namespace {

constexpr int Groups = 5;
constexpr int GroupBytes = 20;
constexpr quint8 UnitMm = 0;
constexpr quint8 UnitPulse = 3;
constexpr int MmDecimals = 3;
// An encoded value has 28 bits of magnitude, the sign in bit 28 and the number of decimals from
// bit 29 up.
constexpr quint32 MagnitudeMask = 0x0FFFFFFF;
constexpr quint32 SignBit = 0x10000000;
// The error counter shows the lag of a moving axis: this many pulses per mm/s of speed.
constexpr qint64 LagDivisor = 100;
// The power cycle a unit waits for shows as its own FAL number.
constexpr quint16 PowerCycleFalOther = 0x0111;
constexpr quint16 PowerCycleFalLq = 11;
// Area 80 word 0: a low byte above 8 means a system error.
constexpr quint16 SystemErrorStatus = 0x0009;
constexpr int Block80Words = 16;
constexpr int Block82Words = 48;
constexpr quint8 TaskOnBit = 0x10;
constexpr quint8 TaskCompleteBit = 0x20;

// A FAL that is present wins; the power-cycle number shows only while there is none.
quint16 unitFal(const UnitState &unit, quint16 fal, quint16 powerCycleFal)
{
    if (fal != 0)
        return fal;
    return unit.powerCycleRequired() ? powerCycleFal : 0;
}

// Group 2 is the position without the origin shift: position 12000 with shift 2000 gives 10000.
// Group 5 falls to the default and gives the shift itself.
qint64 groupValue(UnitState &unit, int group, int axis)
{
    RunState &run = unit.run();
    const qint64 position = run.position(axis, unit.now());
    switch (group) {
    case 1:
    case 3:
        return position;
    case 2:
        return position - run.originShift[axis];
    case 4:
        return run.speed(axis) / LagDivisor;
    default:
        return run.originShift[axis];
    }
}

} // namespace

// -1500 with 3 decimals gives 0x700005DC as sign and magnitude; -1 with 0 decimals gives
// 0x1FFFFFFF in two's complement.
QByteArray MonitorData::encodeValue(qint64 value, int decimals, bool twosComplement)
{
    const bool negative = value < 0;
    // Larger values stop at the mask, since extra bits would run into the sign and the decimals.
    const quint32 magnitude = quint32(qMin<qint64>(negative ? -value : value, MagnitudeMask));
    quint32 bits = 0;
    if (negative && twosComplement)
        bits = SignBit | ((~magnitude + 1) & MagnitudeMask);
    else
        bits = (negative ? SignBit : 0) | magnitude;
    bits |= quint32(decimals) << 29;
    QByteArray bytes;
    appendBe16(bytes, quint16(bits >> 16));
    appendBe16(bytes, quint16(bits & 0xFFFF));
    return bytes;
}

// One decimal digit per four bits: 1234 becomes 0x1234. The sign is dropped and only the last four
// digits stay, so 12345 becomes 0x2345.
quint16 MonitorData::bcd(int value)
{
    quint16 word = 0;
    value = qAbs(value) % 10000;
    for (int shift = 0; shift < 16; shift += 4, value /= 10)
        word |= quint16((value % 10) << shift);
    return word;
}

QByteArray MonitorData::presentValues(UnitState &unit, quint8 groupMask)
{
    QByteArray bytes;
    const bool lq = unit.model().isLq();
    for (int group = 1; group <= Groups; ++group) {
        // Mask 0x05 sends groups 1 and 3, in that order, as 40 bytes. Bits above the fifth are
        // ignored, and mask 0 gives no bytes.
        if (!((groupMask >> (group - 1)) & 1))
            continue;
        const bool pulses = group == 3 || group == 4;
        for (int axis = 0; axis < RunState::Axes; ++axis) {
            bytes.append(char(pulses ? UnitPulse : UnitMm));
            // Axes the model lacks are sent as 0, which keeps the later axes and groups at their
            // fixed offsets.
            const qint64 value = axis < unit.model().axes ? groupValue(unit, group, axis) : 0;
            bytes.append(encodeValue(value, pulses ? 0 : MmDecimals, pulses && !lq));
        }
    }
    Q_ASSERT(bytes.size() % GroupBytes == 0);
    return bytes;
}

QByteArray MonitorData::taskStatus(UnitState &unit)
{
    const RunState &run = unit.run();
    if (unit.model().isLq()) {
        quint8 bits = run.anyRunning() ? 1 : 0;
        // Task 1 sits in bit 4, so with task 1 alone running the byte is 0x11.
        for (int task = 1; task <= RunState::Tasks; ++task)
            bits |= run.task(task).running ? quint8(1 << (3 + task)) : 0;
        return QByteArray(1, char(bits));
    }
    QByteArray bytes(RunState::Tasks, '\0');
    for (int task = 1; task <= RunState::Tasks; ++task) {
        // A task that runs with an alarm reports 3, both bits set.
        const bool alarm = run.fal[task] != 0;
        bytes[task - 1] = char((run.task(task).running ? 1 : 0) | (alarm ? 2 : 0));
    }
    return bytes;
}

QByteArray MonitorData::block80(UnitState &unit)
{
    const RunState &run = unit.run();
    QByteArray block(Block80Words * 2, '\0');
    if (unitFal(unit, run.fal[0], PowerCycleFalOther) != 0)
        writeBe16(block, 0, SystemErrorStatus);
    // Inputs take the low four bits and outputs the next four: inputs 5 and outputs 2 give 0x25.
    writeBe16(block, 2, quint16((run.generalInputs & 0x0F) | ((run.generalOutputs & 0x0F) << 4)));
    for (int task = 1; task <= RunState::Tasks; ++task) {
        const TaskRun &state = run.task(task);
        writeBe16(block, 4 + 2 * (task - 1),
                  (state.running ? TaskOnBit : 0) | (state.complete ? TaskCompleteBit : 0));
    }
    // The axis words: from word 6 on T310 units, from word 7 on the others, every other word.
    const int first = unit.model().series == Series::T310K ? 12 : 14;
    // The signals go in the high byte of the word; words of axes the model lacks stay 0.
    for (int axis = 0; axis < unit.model().axes; ++axis)
        writeBe16(block, first + 4 * axis, quint16(run.reportedSignals(axis) << 8));
    return block;
}

QByteArray MonitorData::block82(UnitState &unit)
{
    const RunState &run = unit.run();
    QByteArray block(Block82Words * 2, '\0');
    writeBe16(block, 2, unitFal(unit, run.fal[0], PowerCycleFalOther));
    for (int word = 1; word < RunState::FalWords; ++word)
        writeBe16(block, 2 + 2 * word, run.fal[word]);
    for (int task = 1; task <= RunState::Tasks; ++task) {
        const TaskRun &state = run.task(task);
        // An idle task without a program keeps zero words, so a block number it may still hold
        // does not show.
        if (state.program == 0 && !state.running)
            continue;
        // Task 1 has its program at byte 44 and its block at byte 46; each further task follows 10
        // bytes later.
        writeBe16(block, 34 + 10 * task, bcd(state.program));
        writeBe16(block, 36 + 10 * task, bcd(state.block % 1000));
    }
    return block;
}

QByteArray MonitorData::lqFalWords(UnitState &unit)
{
    const RunState &run = unit.run();
    QByteArray bytes;
    appendBe16(bytes, unitFal(unit, run.fal[0], PowerCycleFalLq));
    for (int word = 1; word < RunState::FalWords; ++word)
        appendBe16(bytes, run.fal[word]);
    return bytes;
}

// Four bytes per task, idle ones included. Unlike block82(), the numbers are plain binary: block
// 100 is sent as 0x0064, not 0x0100.
QByteArray MonitorData::lqTaskState(UnitState &unit)
{
    const RunState &run = unit.run();
    QByteArray bytes;
    for (int task = 1; task <= RunState::Tasks; ++task) {
        appendBe16(bytes, run.task(task).program);
        appendBe16(bytes, quint16(run.task(task).block));
    }
    return bytes;
}

QByteArray MonitorData::lqSignals(UnitState &unit)
{
    const RunState &run = unit.run();
    QByteArray bytes;
    for (int k = 0; k < RunState::Axes; ++k) {
        bytes.append(char(k < unit.model().axes ? run.reportedSignals(k) : 0));
        // k counts axes and general signals alike: bit 0 is input k and bit 1 output k, sent even
        // where the model has no axis k.
        bytes.append(char(((run.generalInputs >> k) & 1) | (((run.generalOutputs >> k) & 1) << 1)));
    }
    return bytes;
}

} // namespace velumo::sim
