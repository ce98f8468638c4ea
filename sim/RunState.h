#pragma once

#include <QByteArray>
#include <QList>
#include <array>
#include <optional>

namespace velumo::sim {

// The I/O signals of one axis, in the bit order the unit reports them in.
enum class AxisSignal {
    CcwLimit = 0,
    CwLimit = 1,
    OriginProximity = 2,
    EmergencyStop = 3,
    Alarm = 4,
    RunCommand = 5,
    AlarmReset = 6,
    SensorOn = 7,
};

// One task of a unit: the program it runs and the block it is at. A block lasts blockMs; the
// axes it names move in a straight line to the block's values meanwhile.
struct TaskRun
{
    quint16 program = 0;
    int block = 0;
    bool running = false;
    bool complete = false; // the program ran to its end
    qint64 blockStartMs = 0;
    int blockMs = 500;
    QList<QByteArray> lines; // the compiled lines; block n is line n + 1
    std::array<std::optional<qint64>, 4> target{};
    std::array<qint64, 4> from{};
};

// A move of one axis ordered from outside any program: straight to its target in ms.
struct AxisMove
{
    bool active = false;
    qint64 from = 0;
    qint64 target = 0;
    qint64 startMs = 0;
    int ms = 1000;
};

// What a unit is doing: its tasks, where its axes are, its FAL words and its I/O signals.
// Lengths are in micrometres (one pulse each). Time only moves forward through advance().
class RunState
{
public:
    static constexpr int Tasks = 4;
    static constexpr int Axes = 4;
    static constexpr int DefaultBlockMs = 500;
    // A present value shows eight digits: positions stay within them.
    static constexpr qint64 MaxPosition = 99'999'999;
    // FAL words: the unit's own, then tasks 1 to 4, then axes 1 to 4.
    static constexpr int FalWords = 1 + Tasks + Axes;

    // Starts task (1 to 4) on a program image (64-byte title, then NUL-ended lines) at time now.
    // False when the image holds no line or the arguments are out of range.
    bool start(int task, quint16 program, const QByteArray &image, qint64 now,
               int blockMs = DefaultBlockMs);
    // Moves an axis (0 to 3) to a position in ms, as a jog would; a running program that moves
    // the same axis takes precedence while it does. False for arguments out of range.
    bool move(int axis, qint64 target, qint64 now, int ms);
    // Stops one task (1 to 4), or every task and move for 0; the axes stay where they are.
    void stop(int task, qint64 now);
    // Runs every task up to time now.
    void advance(qint64 now);

    const TaskRun &task(int task) const { return m_tasks[task - 1]; }
    bool anyRunning() const;
    // Where axis (0 to 3) is at time now, after advance(now).
    qint64 position(int axis, qint64 now) const;
    // The axis moves in the block of a running task; its speed in micrometres per second.
    bool moving(int axis) const { return speed(axis) != 0; }
    qint64 speed(int axis) const;

    std::array<quint16, FalWords> fal{};
    quint8 generalInputs = 0;  // bit k - 1: input k
    quint8 generalOutputs = 0; // bit k - 1: output k
    std::array<quint8, Axes> axisSignals{};
    std::array<qint64, Axes> originShift{};

    // The signals of an axis as reported: the run command is on while the axis moves.
    quint8 reportedSignals(int axis) const;

    // The axis values a line names ("X12.5 Y-3" ...), in micrometres.
    static std::array<std::optional<qint64>, Axes> axisValues(QByteArrayView line);

private:
    void enterBlock(TaskRun &run, qint64 startMs);
    void finishBlock(TaskRun &run);

    std::array<TaskRun, Tasks> m_tasks{};
    std::array<AxisMove, Axes> m_moves{};
    std::array<qint64, Axes> m_position{};
};

} // namespace velumo::sim
