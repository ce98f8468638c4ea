// The servo trace document: the set-up bytes, the decoding of the unit's trace bytes, and a
// whole trace written and uploaded through the unit simulator, with its faults.
#include "online/clsDododArida.h"

#include "comms/CorvaneInterface.h"
#include "sim/ServoTrace.h"
#include "tests/comms/OnlineFixture.h"

using namespace velumo;

namespace {

// The text is six four-digit words: three that are the same in these cases, then mode, trigger and
// sampling. The mode's decimal digits stand as hex digits, so 8001 is written 8001 and not 1F41.
// The sampling is halved, a tie going to the even number, and written in hex: 3 gives 1.5 and so
// 2, 5 gives 2.5 and also 2, 7 gives 3.5 and so 4, and 100 gives 50, which is 0032.
TEST(ServoTraceSetUp, TheSetUpWriteCarriesModeTriggerAndSamplingWord)
{
    struct Case
    {
        qint16 mode, trigger, sampling;
        const char *text;
    };
    const Case cases[] = {
            {8001, 5, 10, "600000008006800100050005"}, {8000, 0, 2, "600000008006800000000001"},
            {8000, 0, 3, "600000008006800000000002"},  {8000, 0, 5, "600000008006800000000002"},
            {8000, 0, 7, "600000008006800000000004"},  {8000, 0, 100, "600000008006800000000032"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(clsDododArida::SetUpText(c.mode, c.trigger, c.sampling),
                  QString::fromLatin1(c.text))
                << c.mode << " " << c.trigger << " " << c.sampling;
}

// Target and velocity are signed big-endian words, scaled by a little under one and rounded:
// 0x7FFF is 32767 and gives 31580, 0x8000 is -32768 and gives -31581, while -1, 1 and 2 round back
// to themselves. The error is a signed 32-bit value taken unscaled, so both its extremes must
// survive.
TEST(ServoTraceDecode, TargetAndVelocityAreScaledErrorsAreKept)
{
    const struct
    {
        quint8 bytes[8];
        qint32 target, velocity, error;
    } cases[] = {
            {{0x7F, 0xFF, 0x80, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}, 31580, -31581, -1},
            {{0xFF, 0xFF, 0x00, 0x01, 0x80, 0x00, 0x00, 0x00}, -1, 1, INT32_MIN},
            {{0x00, 0x00, 0x00, 0x02, 0x7F, 0xFF, 0xFF, 0xFF}, 0, 2, INT32_MAX},
    };
    for (const auto &c : cases) {
        // Four axes of 4000 bytes. An axis holds 500 two-byte targets, 500 two-byte velocities
        // from offset 1000 and 500 four-byte errors from offset 2000, which puts sample 500 at
        // 998, 1998 and 3996.
        QByteArray trace(16000, '\0');
        // Axis Y, sample 500: the last slot of each quantity.
        const int y = 4000;
        trace[y + 998] = char(c.bytes[0]);
        trace[y + 999] = char(c.bytes[1]);
        trace[y + 1998] = char(c.bytes[2]);
        trace[y + 1999] = char(c.bytes[3]);
        for (int i = 0; i < 4; ++i)
            trace[y + 3996 + i] = char(c.bytes[4 + i]);
        const auto table = clsDododArida::decodeTrace(trace);
        // Channels and samples count from 1 and an axis takes three channels, so Y has 4 to 6.
        EXPECT_EQ(table[4][500], c.target);
        EXPECT_EQ(table[5][500], c.velocity);
        EXPECT_EQ(table[6][500], c.error);
        // The sample before stays zero, which fails if the decoder reads one slot too late.
        EXPECT_EQ(table[4][499], 0);
    }
}

TEST(ServoTraceDocument, ResultsOutsideTheTableAreZero)
{
    // GetResult takes only the sample; its channel is the one last set by ColumnPointer. The
    // values tried lie just outside channels 1 to 12 and samples 1 to 500.
    clsDododArida trace;
    EXPECT_EQ(trace.GetResult(1), 0.0f) << "channel 0 before any ColumnPointer";
    trace.ColumnPointer(13);
    EXPECT_EQ(trace.GetResult(1), 0.0f);
    trace.ColumnPointer(1);
    EXPECT_EQ(trace.GetResult(0), 0.0f);
    EXPECT_EQ(trace.GetResult(501), 0.0f);
}

// Records what the document does to the set-up window.
class SetupWindow : public ServoTraceSetupView
{
public:
    void setButtonEnabled(Button button, bool enabled) override { state[int(button)] = enabled; }
    void unloadWindow() override { ++unloads; }
    QObject *dialogOwner() override { return nullptr; }
    bool state[6] = {true, true, true, true, false, false};
    int unloads = 0;
};

// A chart window that, shown, runs a step the test gives it (the upload), then closes.
class ChartWindow : public ServoTraceChartView
{
public:
    // The step may be empty; showModal then only notes that the window was shown.
    explicit ChartWindow(std::function<void()> whenShown)
        : m_whenShown(std::move(whenShown))
    {}
    void setResolutionText(const QString &text) override { resolution = text; }
    int statusWidth() const override { return 3260; }
    // Keeps the widths in order, so a test can check their number as well as the first and last.
    void setProgressWidth(int twips) override { progress.push_back(twips); }
    void stopTimer() override { timerStopped = true; }
    void unloadWindow() override { unloaded = true; }
    // Runs the step before it returns, so an upload made in it is over when StartGraph comes back.
    void showModal() override
    {
        shown = true;
        if (m_whenShown)
            m_whenShown();
    }
    void EndGraph() override {}

    QString resolution;
    std::vector<int> progress;
    bool timerStopped = false, unloaded = false, shown = false;

private:
    std::function<void()> m_whenShown;
};

// An LQ unit of the simulator with its clock stopped, so a trace completes when the test says.
class ServoTraceOnline : public velumo::testing::OnlineExchange
{
protected:
    void SetUp() override
    {
        OnlineExchange::SetUp();
        useLqUnit();
        // With the clock stopped, a recording moves on only by the "advance" command, so no test
        // depends on real time.
        ASSERT_EQ(sim.control(QStringLiteral("clock manual")), QStringLiteral("OK"));
        trace.fsgSettings = &setup;
        trace.setTMode(clsDododArida::ImmediateMode);
        trace.setTrigVal(0);
        trace.setSFreq(2);
    }

    // Starts a trace whose chart window, once shown, lets the recording finish and uploads it.
    bool startAndUpload()
    {
        // Stays false if the chart is never shown, so a refused start and a failed upload look the
        // same to the caller. The factory below refers to this local, so it is good for this call
        // only: a test that starts again must set makeChart anew.
        bool uploaded = false;
        trace.makeChart = [&](clsDododArida &) {
            return std::make_unique<ChartWindow>([&] {
                // The recording has to be complete before Upload asks for it.
                sim.control(QStringLiteral("advance 2000"));
                uploaded = trace.Upload();
            });
        };
        trace.StartGraph();
        return uploaded;
    }

    clsDododArida trace;
    SetupWindow setup;
};

TEST_F(ServoTraceOnline, AnImmediateTraceIsWrittenRecordedAndUploaded)
{
    ASSERT_TRUE(startAndUpload()) << logTexts().join(u'\n').toStdString();
    // The cast holds because the factory in startAndUpload makes a ChartWindow.
    auto *chart = static_cast<ChartWindow *>(trace.fsgParent());
    ASSERT_NE(chart, nullptr);
    // A sampling of 2 gives 2.0752 ms between samples, or 1.0376 ms per unit of sampling.
    EXPECT_EQ(chart->resolution, QStringLiteral("x 2.0752ms"));
    ASSERT_EQ(chart->progress.size(), 32u);
    EXPECT_EQ(chart->progress.front(), 3200 / 32);
    EXPECT_EQ(chart->progress.back(), 3200);

    // The first three arguments match the words the set-up writes for these settings: mode 8000 as
    // 0x8000, trigger 0, and sampling 2 halved to 1. Decoding the simulator's own samples gives
    // the expected table without going over the line.
    const auto expected = clsDododArida::decodeTrace(sim::ServoTrace::samples(0x8000, 0, 1, 2));
    for (int channel = 1; channel <= clsDododArida::Channels; ++channel) {
        for (int sample : {1, 2, 250, 500})
            EXPECT_EQ(trace.value(channel, sample), expected[size_t(channel)][size_t(sample)])
                    << "channel " << channel << " sample " << sample;
    }
    // Without this, a table of zeros on both sides would pass the comparison above.
    EXPECT_NE(trace.value(1, 250), 0) << "the simulator records a move on X";
    EXPECT_TRUE(setup.state[int(ServoTraceSetupView::Button::Cancel)]);
    EXPECT_FALSE(setup.state[int(ServoTraceSetupView::Button::Start)])
            << "Start comes back when the chart window unloads";
}

TEST_F(ServoTraceOnline, AFailedReadLeavesThePreviousTraceWhole)
{
    ASSERT_TRUE(startAndUpload());
    // A cell known to be non-zero after a good upload, so a table wiped by the failed one would
    // show.
    const qint32 before = trace.value(1, 250);
    // The area read now fails: refused by the unit, or damaged on the line (no reply).
    for (const char *rule : {"endcode 2300 code=0201", "corrupt check code=0201"}) {
        SCOPED_TRACE(rule);
        // Drops the rule of the round before, so that one fault at a time is in force.
        ASSERT_EQ(sim.control(QStringLiteral("clear")), QStringLiteral("OK"));
        fault(QString::fromLatin1(rule));
        trace.setSFreq(4);
        EXPECT_FALSE(startAndUpload());
        EXPECT_EQ(trace.value(1, 250), before);
        EXPECT_TRUE(logTexts().contains(QStringLiteral("clsDododArida Upload Crv0201 fail")));
    }
}

TEST_F(ServoTraceOnline, ACancelledUploadChangesNothing)
{
    trace.makeChart = [&](clsDododArida &) {
        return std::make_unique<ChartWindow>([&] {
            sim.control(QStringLiteral("advance 2000"));
            // The recording is already complete here, so the cancel is the one thing that can make
            // Upload return false.
            trace.SetCancel(true);
            EXPECT_FALSE(trace.Upload());
        });
    };
    trace.StartGraph();
    // This cell is non-zero after a good upload with the same settings, so zero means nothing was
    // stored.
    EXPECT_EQ(trace.value(1, 250), 0);
}

TEST_F(ServoTraceOnline, ARefusedSetUpReEnablesTheWindowAndShowsNoChart)
{
    // Refuses the set-up write, the step before a chart is made.
    fault(QStringLiteral("endcode 1100 code=0202"));
    bool chartMade = false;
    trace.makeChart = [&](clsDododArida &) {
        chartMade = true;
        return std::unique_ptr<ServoTraceChartView>();
    };
    // Stands for a close asked while the start is under way. The failed start must end the
    // deferral yet keep the request, which the two checks on DeferCancel and DoCancel tell apart.
    trace.setDeferCancel(true);
    trace.setDoCancel(true);
    trace.StartGraph();
    EXPECT_FALSE(chartMade);
    EXPECT_TRUE(logTexts().contains(QStringLiteral("clsDododArida ServoWrite Crv0202d fail")));
    using B = ServoTraceSetupView::Button;
    EXPECT_FALSE(setup.state[int(B::OK)]);
    EXPECT_TRUE(setup.state[int(B::Start)] && setup.state[int(B::Cancel)]
                && setup.state[int(B::FileRead)]);
    EXPECT_FALSE(trace.DeferCancel());
    EXPECT_TRUE(trace.DoCancel()) << "the close waits for the next start";

    // The next start that reaches the chart performs the close asked meanwhile.
    ASSERT_EQ(sim.control(QStringLiteral("clear")), QStringLiteral("OK"));
    // The trace owns the window once the factory returns it; this pointer only looks at it
    // afterwards.
    ChartWindow *chart = nullptr;
    trace.makeChart = [&](clsDododArida &) {
        auto made = std::make_unique<ChartWindow>(nullptr);
        chart = made.get();
        return made;
    };
    trace.StartGraph();
    ASSERT_NE(chart, nullptr);
    // The chart is made and then closed at once without being shown, the set-up window is unloaded
    // once, and the request is used up, so it cannot close a later trace.
    EXPECT_TRUE(chart->timerStopped && chart->unloaded);
    EXPECT_FALSE(chart->shown);
    EXPECT_EQ(setup.unloads, 1);
    EXPECT_FALSE(trace.DoCancel());
}

TEST_F(ServoTraceOnline, AStartFromAFileSendsNothing)
{
    trace.setFileRead(true);
    // The number moves on with traffic to the unit, so an equal value afterwards shows that
    // nothing was sent.
    const qint32 sent = CorvaneInterface::data().TransactionNumber;
    bool shown = false;
    trace.makeChart
            = [&](clsDododArida &) { return std::make_unique<ChartWindow>([&] { shown = true; }); };
    trace.StartGraph();
    EXPECT_TRUE(shown);
    EXPECT_EQ(CorvaneInterface::data().TransactionNumber, sent);
}

} // namespace
