#include "sim/ServoTrace.h"

#include "sim/Command.h"
#include "sim/EndCodes.h"

#include <cmath>

namespace velumo::sim {

namespace {

constexpr quint16 MaxSamplingWord = 50;
constexpr int Triggers = 8;
// The traced move: peak demand in pulses per millisecond for axis X; Y, Z and U move slower.
constexpr double PeakPulsesPerMs = 200.0;
constexpr double AxisShare[4] = {1.0, 0.75, 0.5, 0.25};
// The follower closes this share of the gap between demand and feedback at each sample.
constexpr double FollowGain = 0.3;

// The demand profile over the samples: up in the first fifth, level, down in the fourth
// fifth, at rest in the last.
double profile(int sample)
{
    const int fifth = ServoTrace::Samples / 5;
    if (sample < fifth)
        return double(sample) / fifth;
    if (sample < 3 * fifth)
        return 1.0;
    if (sample < 4 * fifth)
        return double(4 * fifth - sample) / fifth;
    return 0.0;
}

void writeBe32(QByteArray &bytes, int index, qint32 value)
{
    const quint32 bits = quint32(value);
    writeBe16(bytes, index, quint16(bits >> 16));
    writeBe16(bytes, index + 2, quint16(bits & 0xFFFF));
}

} // namespace

quint16 ServoTrace::setUp(quint16 mode, quint16 trigger, quint16 samplingWord, qint64 now)
{
    if ((mode != Immediate && mode != AxisRun) || trigger >= Triggers || samplingWord == 0
        || samplingWord > MaxSamplingWord)
        return endcode::ParameterConflict;
    m_mode = mode;
    m_trigger = trigger;
    m_samplingWord = samplingWord;
    m_data.clear();
    m_startMs = now;
    m_phase = mode == Immediate ? Phase::Recording : Phase::Waiting;
    return endcode::Ok;
}

void ServoTrace::update(qint64 now, const TriggerTest &triggered)
{
    if (m_phase == Phase::Waiting && triggered(m_trigger))
        trigger(now);
    if (m_phase == Phase::Recording && now - m_startMs >= durationMs()) {
        m_phase = Phase::Complete;
        m_data = samples(m_mode, m_trigger, m_samplingWord, m_axes);
    }
}

bool ServoTrace::trigger(qint64 now)
{
    if (m_phase != Phase::Waiting)
        return false;
    m_phase = Phase::Recording;
    m_startMs = now;
    return true;
}

quint16 ServoTrace::status() const
{
    switch (m_phase) {
    case Phase::Waiting:
        return AxisRun;
    case Phase::Recording:
        return m_mode == Immediate ? Immediate : Triggered;
    case Phase::Idle:
    case Phase::Complete:
        break;
    }
    return 0;
}

QByteArray ServoTrace::area() const
{
    QByteArray bytes(SetUpSize, '\0');
    writeBe16(bytes, 0, status());
    writeBe16(bytes, 2, m_trigger);
    writeBe16(bytes, 4, m_samplingWord);
    bytes.append(m_data.isEmpty() ? QByteArray(DataSize, '\0') : m_data);
    return bytes;
}

qint64 ServoTrace::durationMs() const
{
    return qint64(std::ceil(Samples * m_samplingWord * 2 * SampleUnitMs));
}

QByteArray ServoTrace::samples(quint16 mode, quint16 trigger, quint16 samplingWord, int axes)
{
    QByteArray bytes(DataSize, '\0');
    const double periodMs = samplingWord * 2 * SampleUnitMs;
    for (int axis = 0; axis < qMin(axes, 4); ++axis) {
        // An Axis Run trace on an axis trigger shows that axis moving; the others stand still.
        if (mode == AxisRun && trigger < 4 && trigger != axis)
            continue;
        const int section = axis * AxisSection;
        const double peak = PeakPulsesPerMs * AxisShare[axis] * periodMs;
        qint64 feedback = 0;
        qint64 error = 0;
        for (int k = 0; k < Samples; ++k) {
            const qint64 demand = std::llround(peak * profile(k));
            feedback += std::llround((demand - feedback) * FollowGain);
            error += demand - feedback;
            writeBe16(bytes, section + 2 * k, quint16(qint16(demand)));
            writeBe16(bytes, section + 1000 + 2 * k, quint16(qint16(feedback)));
            writeBe32(bytes, section + 2000 + 4 * k, qint32(error));
        }
    }
    return bytes;
}

} // namespace velumo::sim
