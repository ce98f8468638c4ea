#pragma once

#include "online/ServoTraceViews.h"
#include "platform/Seams.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace velumo {

// One servo trace: the unit's recording of 500 samples of target, velocity and error for the
// four axes (12 channels), with the settings it was made with. It writes the trace set-up into
// the unit, uploads and decodes the recorded bytes, reads and writes the trace file (.mcv) and
// prints the samples. The set-up window owns it and the chart window draws it.
class clsDododArida
{
public:
    static constexpr int Channels = 12;
    static constexpr int SampleCount = 500;
    // One sample every SFreq times this many milliseconds; target and velocity are stored
    // divided by it.
    static constexpr double SampleUnitMs = 1.0375975;
    static constexpr qint16 ImmediateMode = 8000;
    static constexpr qint16 AxisRunMode = 8001;
    // The twelve channel names of the trace file, in channel order.
    static const std::array<const char *, Channels> ChannelNames;

    clsDododArida() = default;
    clsDododArida(const clsDododArida &) = delete;
    clsDododArida &operator=(const clsDododArida &) = delete;

    QString sFilename;
    ServoTraceSetupView *fsgSettings = nullptr;
    // Makes the chart window of each start; set by the set-up window that makes the trace.
    Hook<std::unique_ptr<ServoTraceChartView>(clsDododArida &)> makeChart{
            "clsDododArida::makeChart"};
    // The chart window of the last start (kept after it closed).
    ServoTraceChartView *fsgParent() const { return m_lastChart.get(); }

    bool FileRead() const { return m_fileRead; }
    void setFileRead(bool fileRead) { m_fileRead = fileRead; }
    qint16 TMode() const { return m_mode; }
    void setTMode(qint16 mode) { m_mode = mode; }
    qint16 TrigVal() const { return m_trigger; }
    void setTrigVal(qint16 trigger) { m_trigger = trigger; }
    qint16 SFreq() const { return m_sampling; }
    void setSFreq(qint16 sampling) { m_sampling = sampling; }
    qint16 TheSampleFreq() const { return m_sampling; }
    QString FileName() const { return sFilename; }
    void setFileName(const QString &name) { sFilename = name; }

    void ColumnPointer(int channel) { m_channel = channel; }
    // The sample of the current channel; 0 outside the table.
    float GetResult(int sample) const;
    // The stored value of a channel (1 to 12) at a sample (1 to 500); 0 outside the table.
    qint32 value(int channel, int sample) const;

    void StartGraph();
    // Reads the 16000 trace bytes in 32 blocks and decodes them; false (the table unchanged)
    // when a read fails, a reply is short or the upload is cancelled.
    bool Upload();
    void SetCancel(bool cancel) { m_cancel = cancel; }
    void DataGot(bool got);
    bool dataGot() const { return m_dataGot; }
    bool DeferCancel() const { return m_deferCancel; }
    void setDeferCancel(bool defer) { m_deferCancel = defer; }
    bool DoCancel() const { return m_doCancel; }
    void setDoCancel(bool cancel) { m_doCancel = cancel; }
    void EnableButtons();
    void EndGraph();

    // The trace file.
    bool LoadFile();
    bool SaveData();
    void SaveFile();
    void SaveFileAs();

    void PrintMe();
    static QString LeftJustify(const QString &text);

    // The set-up write's 24 hex digits: area, address, count, mode, trigger, sampling word.
    static QString SetUpText(qint16 mode, qint16 trigger, qint16 sampling);
    // One sample's eight bytes (target, velocity, error, most significant byte first) as the
    // three signed values the unit sent.
    struct Sample
    {
        qint32 target, velocity, error;
    };
    static Sample DecodeSample(const quint8 *bytes);
    // The 16000 trace bytes decoded into a sample table.
    using Table = std::array<std::array<qint32, SampleCount + 1>, Channels + 1>;
    static Table decodeTrace(const QByteArray &bytes);

private:
    friend class ServoTraceFile;
    bool ServoWrite();
    bool readBlock(int block, QByteArray &into);
    void setButton(ServoTraceSetupView::Button button, bool enabled);

    bool m_fileRead = false;
    qint16 m_mode = 0;
    qint16 m_trigger = 0;
    qint16 m_sampling = 0;
    Table m_data{};
    int m_channel = 0;
    bool m_dataGot = false;
    bool m_cancel = false;
    bool m_deferCancel = false;
    bool m_doCancel = false;
    ServoTraceSetupView *m_startSettings = nullptr;
    ServoTraceChartView *m_startChart = nullptr;
    std::unique_ptr<ServoTraceChartView> m_lastChart;
};

} // namespace velumo
