// A trace run from the set-up dialog through the chart window against the simulator: the
// status texts, the upload, the chart of the unit's samples, the buttons over the run, the
// no-reply path and closes asked while the window waits for the unit.
#include "TraceWindowFixture.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QtCharts/QChart>

using namespace velumo;
using velumo::testing::TraceWindows;
using Button = ServoTraceSetupView::Button;

namespace {

// Start does not return while the chart window is open, so each test lists its steps with during()
// before clicking Start, and they run from inside that click when their condition comes true. A
// step that closes the chart lets the click return, and allStepsRan() then tells whether every
// step was reached. Status texts, known by their resource numbers, say which phase the run is in.
class TraceRun : public TraceWindows
{
protected:
    // Whether the chart's columns are the channels with the simulator's samples from the
    // first sample on.
    static void expectChartIs(const FrmDododArida2 &chart, const clsDododArida::Table &samples,
                              const std::vector<int> &channels)
    {
        // Two characters per channel, with channels counted from 1: channel 4 reads at offset 6
        // and gives Y1.
        static const char labels[] = "X1X2X3Y1Y2Y3Z1Z2Z3U1U2U3";
        // The sizes are asserted before anything is indexed. A failed ASSERT leaves only this
        // helper, and the calling step goes on.
        ASSERT_EQ(chart.columns().size(), channels.size());
        for (size_t c = 0; c < channels.size(); ++c) {
            const int channel = channels[c];
            const auto &column = chart.columns()[c];
            EXPECT_EQ(column.label, QString::fromLatin1(labels + 2 * (channel - 1), 2));
            ASSERT_EQ(column.values.size(), 25u);
            for (int k = 1; k <= 25; ++k) {
                // Rows count from 1 here but from 0 in the labels and values, hence the k - 1
                // below.
                const int sample = FrmDododArida2::sampleAt(chart.firstSample(), k, 1);
                EXPECT_EQ(chart.rowLabels()[k - 1], QString::number(sample));
                EXPECT_EQ(column.values[size_t(k - 1)],
                          double(samples[size_t(channel)][size_t(sample)]))
                        << "channel " << channel << " sample " << sample;
            }
        }
        // What the chart draws is what the columns hold.
        EXPECT_EQ(chart.chart()->series().size(), qsizetype(channels.size()));
    }
};

TEST_F(TraceRun, AnImmediateTraceIsPolledUploadedAndDrawn)
{
    FrmDododArida dialog;
    dialog.show();
    // The expected samples are worked out from the simulator's own trace for the same mode and
    // trigger, so the whole path from unit to chart is compared.
    const auto expected = expectedTrace(sim::ServoTrace::Immediate, 0, 1);
    struct Seen
    {
        bool start, fileRead, cancel, save, print;
    };
    // Filled three times in order: while the unit acquires, when the data is in, and after the
    // chart has closed.
    std::vector<Seen> seen;
    const auto record = [&] {
        seen.push_back({enabled(dialog, Button::Start), enabled(dialog, Button::FileRead),
                        enabled(dialog, Button::Cancel), enabled(dialog, Button::Save),
                        enabled(dialog, Button::Print)});
    };
    bool progressShown = false;
    during({
            {"the chart polls an executing trace",
             [&] { return showing(dialog, 1452) && sentCommands() >= 3; },
             [&] {
                 record();
                 // Simulated time has to move on for the trace to finish; until then the chart
                 // would go on polling.
                 sim.control(QStringLiteral("advance 2000"));
             }},
            {"the upload", [&] { return showing(dialog, 517); },
             [&] { progressShown = chartOf(dialog)->lblProgress()->isVisible(); }},
            {"the trace complete", [&] { return showing(dialog, 1453); },
             [&] {
                 record();
                 FrmDododArida2 *chart = chartOf(dialog);
                 // Before any box is touched the chart draws channel 1 alone.
                 expectChartIs(*chart, expected, {1});
                 EXPECT_EQ(chart->lblRes()->text(), QStringLiteral("x 2.0752ms"));
                 EXPECT_TRUE(chart->cmdOK()->isEnabled());
                 EXPECT_FALSE(chart->lblProgress()->isVisible());
                 // Every channel, redrawn by OK.
                 for (int i = 0; i < 12; ++i)
                     chart->chkDisplay(i)->setChecked(true);
                 QTest::mouseClick(chart->cmdOK(), Qt::LeftButton);
                 expectChartIs(*chart, expected, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
                 // Closing the chart ends the wait inside Start. Without it the click further down
                 // would not return.
                 QTest::mouseClick(chart->cmdCancel(), Qt::LeftButton);
             }},
    });
    // The lamp list may already hold entries from opening the dialog, so the run's first entry is
    // found by this position. It should be 1, and the last one 0.
    const int lampsBefore = int(shellFake.lamps.size());
    QTest::mouseClick(dialog.button(Button::Start), Qt::LeftButton);
    EXPECT_TRUE(allStepsRan());
    EXPECT_TRUE(progressShown);
    record();
    // This guards the indexing below: a step that did not run would leave fewer than three
    // records.
    ASSERT_EQ(seen.size(), 3u);
    // During the acquisition only Cancel works; data enables Save and Print; the closed chart
    // gives back Start and File Read.
    EXPECT_FALSE(seen[0].start || seen[0].fileRead || seen[0].save || seen[0].print);
    EXPECT_TRUE(seen[0].cancel);
    EXPECT_TRUE(seen[1].save && seen[1].print);
    EXPECT_FALSE(seen[1].start || seen[1].fileRead);
    // Save and Print stay enabled after the chart closes, because the trace object still holds the
    // data.
    EXPECT_TRUE(seen[2].start && seen[2].fileRead && seen[2].cancel && seen[2].save
                && seen[2].print);
    ASSERT_GT(int(shellFake.lamps.size()), lampsBefore);
    EXPECT_EQ(shellFake.lamps[size_t(lampsBefore)], 1);
    EXPECT_EQ(shellFake.lamps.back(), 0);

    // A new acquisition disables Save and Print again until its data is in.
    bool savedDuringRun = true;
    // The number of commands carries on from the first run, so the second run is measured from
    // here.
    const int sentBefore = sentCommands();
    during({{"the next run polls",
             [&] { return showing(dialog, 1452) && sentCommands() >= sentBefore + 2; },
             [&] {
                 savedDuringRun = enabled(dialog, Button::Save) || enabled(dialog, Button::Print);
                 QTest::mouseClick(chartOf(dialog)->cmdCancel(), Qt::LeftButton);
             }}});
    QTest::mouseClick(dialog.button(Button::Start), Qt::LeftButton);
    EXPECT_TRUE(allStepsRan());
    // The flag starts as true, so it is false only if the step ran and found both buttons
    // disabled.
    EXPECT_FALSE(savedDuringRun);
}

TEST_F(TraceRun, EachChannelBoxTicksWhereverItIsClickedAndOKDrawsTheTickedChannels)
{
    FrmDododArida dialog;
    dialog.show();
    const auto expected = expectedTrace(sim::ServoTrace::Immediate, 0, 1);
    // Clicks as the user makes them, through the window onto whatever lies at that point: in
    // the middle of a box and beside its indicator (its right edge, its top and bottom rows).
    const auto click = [](FrmDododArida2 &chart, int index, int spot) {
        QCheckBox *box = chart.chkDisplay(index);
        const QRect cell = box->rect();
        // QRect's right and bottom are the last pixels inside the rectangle, so each of these
        // points still belongs to the box.
        const QPoint spots[] = {cell.center(), QPoint(cell.right(), cell.center().y()),
                                cell.topRight(), QPoint(cell.center().x(), cell.bottom())};
        const bool before = box->isChecked();
        // The click goes to the native window and not to the box, so Qt looks up the widget under
        // that point. A neighbour overlapping the box would take the click, and the focus and tick
        // checks below would both fail.
        QTest::mouseClick(chart.windowHandle(), Qt::LeftButton, {},
                          box->mapTo(&chart, spots[spot % 4]));
        EXPECT_TRUE(box->hasFocus()) << "box " << index;
        EXPECT_NE(box->isChecked(), before) << "box " << index << " clicked at spot " << spot;
    };
    during({
            {"the chart polls an executing trace",
             [&] { return showing(dialog, 1452) && sentCommands() >= 3; },
             [&] { sim.control(QStringLiteral("advance 2000")); }},
            {"the trace complete", [&] { return showing(dialog, 1453); },
             [&] {
                 FrmDododArida2 &chart = *chartOf(dialog);
                 // Five clicks on every box, over its four spots: X demand ends clear, the
                 // others ticked.
                 for (int i = 0; i < 12; ++i) {
                     // An odd number of clicks leaves each box the opposite of how it began. The
                     // fifth, at spot 4, is the centre again, since 4 % 4 is 0.
                     for (int spot = 0; spot < 5; ++spot)
                         click(chart, i, spot);
                 }
                 // The chart takes the boxes at its next drawing.
                 expectChartIs(chart, expected, {1});
                 QTest::mouseClick(chart.cmdOK(), Qt::LeftButton);
                 expectChartIs(chart, expected, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
                 // X feedback cleared and X demand ticked again.
                 click(chart, 1, 1);
                 click(chart, 0, 2);
                 QTest::mouseClick(chart.cmdOK(), Qt::LeftButton);
                 // Box i stands for channel i + 1, so clearing box 1 drops channel 2 and ticking
                 // box 0 brings channel 1 back.
                 expectChartIs(chart, expected, {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
                 QTest::mouseClick(chart.cmdCancel(), Qt::LeftButton);
             }},
    });
    QTest::mouseClick(dialog.button(Button::Start), Qt::LeftButton);
    EXPECT_TRUE(allStepsRan());
}

TEST_F(TraceRun, AnAxisRunTraceWaitsForItsTrigger)
{
    // The mode and trigger are stored before the dialog is built, because it reads them when it
    // opens.
    Trnx::values().ServoTraceMode = QStringLiteral("A");
    Trnx::values().ServoAxisGen = 1;
    FrmDododArida dialog;
    dialog.show();
    during({
            {"awaiting the axis run", [&] { return showing(dialog, 1454); },
             [&] {
                 // The trigger stored as 1 is fired with 2 in this command. The reply is checked
                 // because a refused trigger would leave the chart waiting for the axis run.
                 EXPECT_EQ(sim.control(QStringLiteral("trace-trigger 2")), QStringLiteral("OK"));
             }},
            {"executing once triggered", [&] { return showing(dialog, 1452); },
             [&] { sim.control(QStringLiteral("advance 2000")); }},
            {"complete", [&] { return showing(dialog, 1453); },
             [&] {
                 expectChartIs(*chartOf(dialog), expectedTrace(sim::ServoTrace::AxisRun, 1, 1),
                               {1});
                 // EndGraph closes the chart from code, as the Cancel button does elsewhere, and
                 // so lets Start return.
                 chartOf(dialog)->EndGraph();
             }},
    });
    QTest::mouseClick(dialog.button(Button::Start), Qt::LeftButton);
    EXPECT_TRUE(allStepsRan());
}

TEST_F(TraceRun, AStatusReadWithoutReplyShowsNoResponseAndReadsAgain)
{
    // A short reply timeout keeps the wait for the spoiled reply brief.
    CorvaneInterface::data().ResponseTimeout = 1;
    // Only one reply is spoiled, so the read after it succeeds and the chart can go back to its
    // executing text.
    fault(QStringLiteral("corrupt check code=0201 times=1"));
    // The answer is queued beforehand, because the timeout box comes up in the middle of the run.
    prompts.answer(MsgAnswer::Ok);
    FrmDododArida dialog;
    dialog.show();
    // The first step has no action: it only requires the no-response text to be seen before the
    // second step looks for the executing text.
    during(
            {
                    {"no response", [&] { return showing(dialog, 553); }, nullptr},
                    {"read again", [&] { return showing(dialog, 1452); },
                     [&] { QTest::mouseClick(chartOf(dialog)->cmdCancel(), Qt::LeftButton); }},
            },
            30000); // the layer waits out the reply and then the callback
    QTest::mouseClick(dialog.button(Button::Start), Qt::LeftButton);
    EXPECT_TRUE(allStepsRan());
    EXPECT_TRUE(logTexts().contains(QStringLiteral("frmDododArida2 GetMCStatus Crv0201 fail")));
    EXPECT_FALSE(prompts.messages().filter(velumo::testing::TimeoutBox).isEmpty());
}

TEST_F(TraceRun, ACloseDuringTheUploadWaitsForTheCurrentBlock)
{
    FrmDododArida dialog;
    dialog.show();
    int sentAtClose = 0;
    bool stayedOpen = false;
    during({
            {"executing", [&] { return showing(dialog, 1452); },
             [&] {
                 // Each reply now takes a while: the close comes while one is awaited.
                 fault(QStringLiteral("delay 150 code=0201"));
                 // The delay is in place before time moves on, so every block of the upload that
                 // follows is slow.
                 sim.control(QStringLiteral("advance 2000"));
             }},
            {"the upload under way",
             [&] { return showing(dialog, 517) && chartOf(dialog)->lblProgress()->width() > 1; },
             [&] {
                 // A progress bar wider than 1 means the upload has got past its start, so the
                 // close falls between its first and last blocks.
                 FrmDododArida2 *chart = chartOf(dialog);
                 // The command whose reply is awaited is already in this number, so an equal count
                 // at the end means no further block was asked for.
                 sentAtClose = sentCommands();
                 QTest::mouseClick(chart->cmdCancel(), Qt::LeftButton);
                 chart->close(); // the close box too
                 // Neither close request may hide the window while a reply is awaited; it is
                 // hidden once that reply has been dealt with.
                 stayedOpen = chart->isVisible();
             }},
    });
    QTest::mouseClick(dialog.button(Button::Start), Qt::LeftButton);
    EXPECT_TRUE(allStepsRan());
    EXPECT_TRUE(stayedOpen);
    FrmDododArida2 *chart = chartOf(dialog);
    // Closing only hides the chart, and the dialog still holds it, so it can be examined after
    // Start has returned.
    ASSERT_NE(chart, nullptr);
    EXPECT_FALSE(chart->isVisible());
    // The block awaited at the close was the last command: nothing more went to the unit.
    EXPECT_EQ(sentCommands(), sentAtClose);
    // Blocks that had arrived before the close are not kept, which is also why Save stays
    // disabled.
    EXPECT_EQ(dialog.trace()->value(1, 250), 0) << "an upload given up keeps no samples";
    EXPECT_FALSE(enabled(dialog, Button::Save));
    EXPECT_TRUE(enabled(dialog, Button::Start) && enabled(dialog, Button::FileRead));
    EXPECT_EQ(shellFake.lamps.back(), 0);
}

TEST_F(TraceRun, ACloseDuringTheStatusReadClosesWhenTheReadReturns)
{
    FrmDododArida dialog;
    dialog.show();
    int sentAtClose = 0;
    during({
            {"executing", [&] { return showing(dialog, 1452); },
             [&] { fault(QStringLiteral("delay 200 code=0201")); }},
            {"a read awaited", [&] { return chartOf(dialog)->busy(); },
             [&] {
                 // The status read is already counted here, so an equal number at the end shows
                 // that no other command followed it.
                 sentAtClose = sentCommands();
                 chartOf(dialog)->EndGraph();
                 EXPECT_TRUE(chartOf(dialog)->isVisible());
             }},
    });
    QTest::mouseClick(dialog.button(Button::Start), Qt::LeftButton);
    EXPECT_TRUE(allStepsRan());
    EXPECT_FALSE(chartOf(dialog)->isVisible());
    EXPECT_EQ(sentCommands(), sentAtClose);
}

TEST_F(TraceRun, ACloseWhileTheSetUpIsWrittenClosesBothWindowsAfterIt)
{
    // The delay is on the set-up write this time, so the close arrives before the chart has begun
    // to poll.
    fault(QStringLiteral("delay 200 code=0202"));
    FrmDododArida dialog;
    dialog.show();
    bool refused = false;
    // DeferCancel is true while the write is in progress, which makes it the moment to ask for the
    // close.
    during({{"the set-up write under way", [&] { return dialog.trace()->DeferCancel(); },
             [&] {
                 dialog.close();
                 // The dialog is still visible and DoCancel is set: the close has been noted on
                 // the trace object, to be carried out when the write returns.
                 refused = dialog.isVisible() && dialog.trace()->DoCancel();
             }}});
    QTest::mouseClick(dialog.button(Button::Start), Qt::LeftButton);
    EXPECT_TRUE(allStepsRan());
    EXPECT_TRUE(refused);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.trace(), nullptr) << "the trace object is released at unload";
    // The shared modal flag has to be cleared on this path too, as it lives on after the dialog.
    EXPECT_FALSE(Trnx::values().fModalDialogShown);
}

} // namespace
