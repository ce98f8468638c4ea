/*
 * Works out where the axes are from the times the callers pass in, without a timer of its own.
 * start() and move() record where a motion begins, where it ends and how long it lasts; advance()
 * completes what has run out by now, and position() interpolates what is still under way.
 * m_position holds settled positions and is not updated during a motion. Queries therefore need
 * advance() with the same time first.
 */
#include "sim/RunState.h"

#include <QtMath>
#include <cmath>

namespace velumo::sim {

namespace {

constexpr int TitleArea = 64;
constexpr char AxisLetters[RunState::Axes] = {'X', 'Y', 'Z', 'U'};

// The compiled lines of a program image: each ends with a NUL; what follows the last NUL is no
// line.
QList<QByteArray> programLines(const QByteArray &image)
{
    // split() gives one piece more than there are NULs, so the last piece is dropped: "A", NUL,
    // "B", NUL, "C" leaves A and B. An image no longer than the title leaves no lines.
    QList<QByteArray> lines = image.mid(TitleArea).split('\0');
    lines.removeLast();
    return lines;
}

int axisOf(char letter)
{
    for (int axis = 0; axis < RunState::Axes; ++axis) {
        if (AxisLetters[axis] == letter)
            return axis;
    }
    return -1;
}

} // namespace

std::array<std::optional<qint64>, RunState::Axes> RunState::axisValues(QByteArrayView line)
{
    std::array<std::optional<qint64>, Axes> values{};
    // A comment line moves nothing.
    if (line.startsWith('*'))
        return values;
    const QList<QByteArray> words = line.toByteArray().simplified().split(' ');
    // "X12.5 Y-3" gives 12500 for X and -3000 for Y. Words that begin with another letter are
    // skipped, and if an axis is named twice the later value wins.
    for (const QByteArray &word : words) {
        const int axis = word.isEmpty() ? -1 : axisOf(word[0]);
        if (axis < 0)
            continue;
        bool number = false;
        const double mm = word.mid(1).toDouble(&number);
        if (!number || !std::isfinite(mm))
            continue;
        // The inner bound keeps the product small enough for llround(), the outer one keeps eight
        // digits: X200000 would be 200,000,000 and becomes 99,999,999.
        values[axis] = qBound(-MaxPosition, qint64(std::llround(qBound(-1e6, mm, 1e6) * 1000)),
                              MaxPosition);
    }
    return values;
}

bool RunState::start(int task, quint16 program, const QByteArray &image, qint64 now, int blockMs)
{
    if (task < 1 || task > Tasks || blockMs < 1)
        return false;
    // The lines are checked before the task is touched, so a start that fails leaves a running
    // program as it was.
    QList<QByteArray> lines = programLines(image);
    if (lines.isEmpty())
        return false;
    TaskRun &run = m_tasks[task - 1];
    run = TaskRun{};
    run.program = program;
    run.running = true;
    run.blockMs = blockMs;
    run.lines = std::move(lines);
    enterBlock(run, now);
    return true;
}

bool RunState::move(int axis, qint64 target, qint64 now, int ms)
{
    if (axis < 0 || axis >= Axes || ms < 1 || qAbs(target) > MaxPosition)
        return false;
    advance(now);
    // The move begins at the axis's present position, so a new order in the middle of an earlier
    // move causes no jump.
    m_moves[axis] = AxisMove{true, position(axis, now), target, now, ms};
    return true;
}

void RunState::stop(int task, qint64 now)
{
    // Blocks and moves that ended before now must be settled first, or the axes would halt in a
    // block that is long over.
    advance(now);
    if (task == 0) {
        for (int axis = 0; axis < Axes; ++axis) {
            m_position[axis] = position(axis, now);
            m_moves[axis].active = false;
        }
    }
    for (int t = 1; t <= Tasks; ++t) {
        if (task != 0 && t != task)
            continue;
        TaskRun &run = m_tasks[t - 1];
        if (!run.running)
            continue;
        // The axes halt where they are.
        for (int axis = 0; axis < Axes; ++axis) {
            // The position must be saved while the task still counts as running, because
            // position() ignores stopped tasks. complete stays false, which tells a stopped
            // program from one that ran to its end.
            if (run.target[axis])
                m_position[axis] = position(axis, now);
        }
        run.running = false;
        run.target = {};
    }
}

void RunState::advance(qint64 now)
{
    for (int axis = 0; axis < Axes; ++axis) {
        AxisMove &move = m_moves[axis];
        if (move.active && now - move.startMs >= move.ms) {
            m_position[axis] = move.target;
            move.active = false;
        }
    }
    for (TaskRun &run : m_tasks) {
        // One call may pass several blocks: with 500 ms blocks started at 0, advance(1200)
        // finishes two and stands 200 ms into the third.
        while (run.running && now - run.blockStartMs >= run.blockMs) {
            finishBlock(run);
            if (run.block + 1 >= run.lines.size()) {
                run.running = false;
                run.complete = true;
                break;
            }
            ++run.block;
            // The next block starts when the previous one ended, not at now, so late calls do not
            // stretch the program. finishBlock() has to come first, since enterBlock() takes the
            // new starting points from m_position.
            enterBlock(run, run.blockStartMs + run.blockMs);
        }
    }
}

void RunState::enterBlock(TaskRun &run, qint64 startMs)
{
    run.blockStartMs = startMs;
    run.from = m_position;
    run.target = axisValues(run.lines[run.block]);
}

void RunState::finishBlock(TaskRun &run)
{
    for (int axis = 0; axis < Axes; ++axis) {
        if (run.target[axis])
            m_position[axis] = *run.target[axis];
    }
    run.target = {};
}

bool RunState::anyRunning() const
{
    for (const TaskRun &run : m_tasks) {
        if (run.running)
            return true;
    }
    return false;
}

qint64 RunState::position(int axis, qint64 now) const
{
    for (const TaskRun &run : m_tasks) {
        if (!run.running || !run.target[axis])
            continue;
        // The bound keeps the result between start and target for times outside the block. From 0
        // to 12500 in 500 ms, the axis is at 3125 after 125 ms. The lowest running task that names
        // the axis decides.
        const qint64 elapsed = qBound(qint64(0), now - run.blockStartMs, qint64(run.blockMs));
        return run.from[axis] + (*run.target[axis] - run.from[axis]) * elapsed / run.blockMs;
    }
    const AxisMove &move = m_moves[axis];
    if (move.active) {
        const qint64 elapsed = qBound(qint64(0), now - move.startMs, qint64(move.ms));
        return move.from + (move.target - move.from) * elapsed / move.ms;
    }
    return m_position[axis];
}

// Motion is linear, so the speed is constant within a block and needs no time: 12500 in 500 ms
// gives 25000. A block that names the axis's present value gives 0, and the axis then does not
// count as moving.
qint64 RunState::speed(int axis) const
{
    for (const TaskRun &run : m_tasks) {
        if (run.running && run.target[axis])
            return (*run.target[axis] - run.from[axis]) * 1000 / run.blockMs;
    }
    const AxisMove &move = m_moves[axis];
    return move.active ? (move.target - move.from) * 1000 / move.ms : 0;
}

quint8 RunState::reportedSignals(int axis) const
{
    // The bit is added to a copy, so axisSignals keeps what was set there, and a run command set
    // by hand stays on at standstill.
    quint8 bits = axisSignals[axis];
    if (moving(axis))
        bits |= 1 << int(AxisSignal::RunCommand);
    return bits;
}

} // namespace velumo::sim
