/*
 * Sets up a servo trace on the unit, reads the recorded bytes back and turns them into a table of
 * samples by channel for a chart window. StartGraph locks the set-up window's buttons, sends the
 * settings unless the trace comes from a file, and then shows the chart modally. Upload fetches
 * the trace in blocks and replaces the table only when all have arrived; value and GetResult read
 * from it. Window events run between the blocks, and a cancel flag raised there ends the upload.
 */
#include "online/clsDododArida.h"

#include "comms/CommandWrappers.h"
#include "comms/CommsNew.h"
#include "comms/CorvaneInterface.h"
#include "core/EventLog.h"
#include "platform/NumberRules.h"
#include "platform/Shell.h"

#include <cmath>

namespace velumo {

namespace {

// The sizes belong together: 31 blocks of 512 bytes and a last one of 128 make 16000, which is
// also four axis sections of 4000.
constexpr int Blocks = 32;
constexpr int BlockBytes = 512;
constexpr int LastBlockBytes = 128;
constexpr int TraceBytes = 16000;
constexpr int AxisSection = 4000;
// Trace bytes start after the six bytes of the set-up in the unit's area.
constexpr int TraceStart = 6;
// A read's reply data: area, address and count (6 bytes), then the bytes asked for.
constexpr int ReplyHeader = 6;

// A whole number to hex digits, padded with "0" on the left to four.
QString hex4(int value)
{
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

qint32 scaled(qint32 raw)
{
    // Halves are rounded by the current floating-point mode, by default to the even neighbour.
    return qint32(std::nearbyint(raw / clsDododArida::SampleUnitMs));
}

} // namespace

const std::array<const char *, clsDododArida::Channels> clsDododArida::ChannelNames
        = {"X Target", "X P Velocity", "X Error", "Y Target", "Y P Velocity", "Y Error",
           "Z Target", "Z P Velocity", "Z Error", "U Target", "U P Velocity", "U Error"};

// Channels and samples count from 1, so index 0 of the table is unused; anything outside the range
// reads as 0.
qint32 clsDododArida::value(int channel, int sample) const
{
    if (channel < 1 || channel > Channels || sample < 1 || sample > SampleCount)
        return 0;
    return m_data[size_t(channel)][size_t(sample)];
}

float clsDododArida::GetResult(int sample) const
{
    return float(value(m_channel, sample));
}

void clsDododArida::setButton(ServoTraceSetupView::Button button, bool enabled)
{
    if (m_startSettings)
        m_startSettings->setButtonEnabled(button, enabled);
}

void clsDododArida::StartGraph()
{
    using Button = ServoTraceSetupView::Button;
    // The buttons are switched through this pointer for the whole start; once it is null,
    // setButton does nothing.
    m_startSettings = fsgSettings;
    for (Button b : {Button::OK, Button::Cancel, Button::Start, Button::FileRead})
        setButton(b, false);
    // A trace read from a file needs no set-up on the unit. If the write fails, the buttons for
    // another try come back, but OK stays disabled.
    if (!m_fileRead && !ServoWrite()) {
        for (Button b : {Button::Start, Button::Cancel, Button::FileRead})
            setButton(b, true);
        m_deferCancel = false;
        return;
    }
    setButton(Button::Cancel, true);
    if (!makeChart)
        return;
    m_lastChart = makeChart(*this);
    // m_lastChart owns the window; this plain pointer only marks that a chart is up and is cleared
    // when it goes.
    m_startChart = m_lastChart.get();
    if (!m_startChart)
        return;
    const float period = float(m_sampling * SampleUnitMs);
    m_startChart->setResolutionText(QStringLiteral("x ")
                                    + NumberRules::Format(period, QStringLiteral("###0.0000"))
                                    + QStringLiteral("ms"));
    // The request must be copied before the flag is cleared, or a close asked for during the start
    // would be lost.
    const bool closeAsked = m_doCancel;
    m_deferCancel = false;
    m_doCancel = false;
    if (closeAsked) {
        // The set-up window was asked to close while the start ran: close both now.
        m_startChart->stopTimer();
        m_startChart->unloadWindow();
        if (m_startSettings)
            m_startSettings->unloadWindow();
        m_startChart = nullptr;
        m_startSettings = nullptr;
        return;
    }
    m_startChart->showModal();
    // Once the modal chart has returned, EndGraph must no longer reach it.
    m_startChart = nullptr;
    setButton(Button::Cancel, true);
}

QString clsDododArida::SetUpText(qint16 mode, qint16 trigger, qint16 sampling)
{
    // Mode and trigger go as their four decimal digits read as hex digits (8001 -> 80 01).
    const auto digits = [](qint16 v) {
        return QStringLiteral("%1").arg(int(v), 4, 10, QLatin1Char('0')).right(4);
    };
    // Half the sampling value is sent: 4 gives "0002". An odd value ends in a half and goes to the
    // even neighbour, so 5 gives 2 and 7 gives 4.
    const int word = int(std::nearbyint(sampling / 2.0));
    return QStringLiteral("600000008006") + digits(mode) + digits(trigger) + hex4(word);
}

// Succeeds only if the link opens, the command is sent and the unit answers 0000; a link that
// doesn't open leaves no log entry here.
bool clsDododArida::ServoWrite()
{
    if (!CommsNew::OpenUnitLink(QStringLiteral("clsDododArida")))
        return false;
    const bool sent = CorvaneInterface::Crv0202d(SetUpText(m_mode, m_trigger, m_sampling));
    if (sent && CorvaneInterface::data().EndCode == QLatin1String("0000"))
        return true;
    Trnx::LogEvent(QStringLiteral("clsDododArida ServoWrite ") + QStringLiteral("Crv0202d fail"));
    return false;
}

bool clsDododArida::readBlock(int block, QByteArray &into)
{
    const int count = block == Blocks ? LastBlockBytes : BlockBytes;
    // Blocks count from 1. Block 2 starts at 6 + 512 = 518, so the text is "6000", "0206", "0200";
    // block 32 asks for "0080" at "3E06".
    const int address = TraceStart + BlockBytes * (block - 1);
    const bool sent
            = CorvaneInterface::Crv0201d(QStringLiteral("6000") + hex4(address) + hex4(count));
    auto &d = CorvaneInterface::data();
    // A reply shorter than asked would leave earlier bytes in the buffer: never a trace.
    if (!sent || d.EndCode != QLatin1String("0000")
        || d.CommandBuffer.count() < ReplyHeader + count) {
        Trnx::LogEvent(QStringLiteral("clsDododArida Upload ") + QStringLiteral("Crv0201 fail"));
        return false;
    }
    // The bytes are appended without their address, so the blocks must be read in rising order.
    into.append(reinterpret_cast<const char *>(d.ReplyBuffer.data()) + ReplyHeader, count);
    return true;
}

bool clsDododArida::Upload()
{
    QByteArray bytes;
    bytes.reserve(TraceBytes);
    for (int block = 1; block <= Blocks; ++block) {
        if (ServoTraceChartView *chart = fsgParent())
            chart->setProgressWidth((int(std::lround(chart->statusWidth() - 60)) / Blocks) * block);
        shell().processEvents();
        if (m_cancel)
            return false;
        if (!readBlock(block, bytes))
            return false;
        shell().processEvents();
        if (m_cancel)
            return false;
    }
    // Reached only with every block read, so a cancelled or failed upload keeps the previous
    // trace.
    m_data = decodeTrace(bytes);
    return true;
}

// Takes eight bytes, high byte first: target and velocity as signed 16-bit words, the error as a
// signed 32-bit one. FF FE as a target is -2.
clsDododArida::Sample clsDododArida::DecodeSample(const quint8 *b)
{
    const auto word = [](const quint8 *p) { return qint32(qint16(quint16(p[0] << 8 | p[1]))); };
    const quint32 error = quint32(b[4]) << 24 | quint32(b[5]) << 16 | quint32(b[6]) << 8 | b[7];
    return {word(b), word(b + 2), qint32(error)};
}

clsDododArida::Table clsDododArida::decodeTrace(const QByteArray &bytes)
{
    Table table{};
    // Too few bytes give a table of zeros rather than a partly filled one.
    if (bytes.size() < TraceBytes)
        return table;
    const auto *raw = reinterpret_cast<const quint8 *>(bytes.constData());
    for (int axis = 0; axis < 4; ++axis) {
        // A section holds 1000 bytes of targets, 1000 of velocities and 2000 of errors. Sample 3
        // of the Y axis has its target at byte 4004, its velocity at 5004 and its error at 6008.
        const quint8 *section = raw + AxisSection * axis;
        for (int k = 1; k <= SampleCount; ++k) {
            const quint8 eight[] = {section[2 * (k - 1)],
                                    section[2 * (k - 1) + 1],
                                    section[1000 + 2 * (k - 1)],
                                    section[1000 + 2 * (k - 1) + 1],
                                    section[2000 + 4 * (k - 1)],
                                    section[2000 + 4 * (k - 1) + 1],
                                    section[2000 + 4 * (k - 1) + 2],
                                    section[2000 + 4 * (k - 1) + 3]};
            const Sample s = DecodeSample(eight);
            // Each axis fills three channels in the order of ChannelNames, Y taking 4, 5 and 6.
            // Target and velocity are scaled; the error is stored as read.
            table[size_t(3 * axis + 1)][size_t(k)] = scaled(s.target);
            table[size_t(3 * axis + 2)][size_t(k)] = scaled(s.velocity);
            table[size_t(3 * axis + 3)][size_t(k)] = s.error;
        }
    }
    return table;
}

void clsDododArida::DataGot(bool got)
{
    m_dataGot = got;
    if (!fsgSettings)
        return;
    // Save and Print are open only while there is a trace to use.
    fsgSettings->setButtonEnabled(ServoTraceSetupView::Button::Save, got);
    fsgSettings->setButtonEnabled(ServoTraceSetupView::Button::Print, got);
}

void clsDododArida::EnableButtons()
{
    using Button = ServoTraceSetupView::Button;
    // Cancel is missing because StartGraph enables it again itself.
    for (Button b : {Button::OK, Button::Start, Button::FileRead})
        setButton(b, true);
}

void clsDododArida::EndGraph()
{
    // Does nothing unless a chart from StartGraph is still up.
    if (m_startChart)
        m_startChart->EndGraph();
}

} // namespace velumo
