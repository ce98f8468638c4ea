#pragma once

#include <QByteArray>
#include <functional>

namespace velumo::sim {

// The servo trace of an LQ unit (its area 6000): a set-up of three words written by the tool,
// a status word the tool polls, and 16000 bytes of samples once the trace is complete.
// The set-up's first word doubles as the status word: 8000 (Immediate) or A001 (Axis Run,
// triggered) while recording, 8001 while an Axis Run trace waits for its trigger, 0 when the
// trace is complete (or none was asked for).
class ServoTrace
{
public:
    static constexpr int Samples = 500;
    static constexpr int AxisSection = 4000;
    static constexpr int DataSize = 4 * AxisSection;
    static constexpr int SetUpSize = 6;
    static constexpr int AreaSize = SetUpSize + DataSize;
    static constexpr quint16 Immediate = 0x8000;
    static constexpr quint16 AxisRun = 0x8001;
    static constexpr quint16 Triggered = 0xA001;
    // One sample every sampling word x 2 x this many milliseconds.
    static constexpr double SampleUnitMs = 1.0375975;

    // Whether a trigger (0 to 3: axis X to U moves; 4 to 7: general input 1 to 4 is on) holds.
    using TriggerTest = std::function<bool(int trigger)>;

    // axes: how many axes the unit has; the others are traced as zeros.
    explicit ServoTrace(int axes = 4)
        : m_axes(axes)
    {}

    // A new set-up at time now; the end code (1100 for a mode, trigger or sampling word the
    // unit does not know).
    quint16 setUp(quint16 mode, quint16 trigger, quint16 samplingWord, qint64 now);
    // Moves the trace on to time now: an Axis Run trace starts when its trigger holds, a
    // recording trace completes after its 500 samples.
    void update(qint64 now, const TriggerTest &triggered);
    // Starts a waiting Axis Run trace as if its trigger had come.
    bool trigger(qint64 now);
    void reset() { *this = ServoTrace(m_axes); }

    quint16 status() const;
    // The whole area: status, trigger and sampling words, then the samples (zeros until the
    // trace is complete).
    QByteArray area() const;
    // How long the 500 samples take.
    qint64 durationMs() const;

    // The samples of one trace: per axis section (X, Y, Z, U) 500 targets and 500 velocities of
    // 2 bytes, then 500 errors of 4 bytes, all big-endian. Axes the unit lacks stay zero.
    static QByteArray samples(quint16 mode, quint16 trigger, quint16 samplingWord, int axes);

private:
    enum class Phase { Idle, Waiting, Recording, Complete };

    Phase m_phase = Phase::Idle;
    quint16 m_mode = 0;
    quint16 m_trigger = 0;
    quint16 m_samplingWord = 0;
    qint64 m_startMs = 0;
    int m_axes = 4;
    QByteArray m_data;
};

} // namespace velumo::sim
