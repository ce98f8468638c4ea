// The chart window in file mode and its display controls: a saved trace read back into the
// chart, the files it refuses, and stepping, scrolling, resolution, style and channel keys.
#include "TraceWindowFixture.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>

using namespace velumo;
using velumo::testing::TraceWindows;
using Button = ServoTraceSetupView::Button;

namespace {

// Files go into a temporary directory of each test's own, which is removed with the fixture.
class ChartFile : public TraceWindows
{
protected:
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    void write(const QString &file, const QByteArray &bytes)
    {
        // The file is closed when `f` goes out of scope, so its bytes are written out before a
        // window reads it. A failed ASSERT here leaves only this helper, not the calling test.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Runs an Immediate trace to its end in the dialog and saves it to the file.
    void recordAndSave(FrmDododArida &dialog, const QString &file)
    {
        // Each step has a name, a condition to wait for and an action. They are set up before the
        // click because the click does not return until the chart ends: the first action moves the
        // simulator on, the second ends the graph.
        during({{"executing", [&] { return showing(dialog, 1452) && sentCommands() >= 3; },
                 [&] { sim.control(QStringLiteral("advance 2000")); }},
                {"complete", [&] { return showing(dialog, 1453); },
                 [&] { chartOf(dialog)->EndGraph(); }}});
        QTest::mouseClick(dialog.button(Button::Start), Qt::LeftButton);
        ASSERT_TRUE(allStepsRan());
        // The file name is queued first, as the Save click asks for it before it returns.
        prompts.answerFile(file);
        QTest::mouseClick(dialog.button(Button::Save), Qt::LeftButton);
        ASSERT_TRUE(QFile::exists(file));
    }

    QTemporaryDir m_dir;
};

TEST_F(ChartFile, ASavedTraceIsReadBackIntoTheChart)
{
    FrmDododArida dialog;
    dialog.show();
    const QString file = path("run.mcv");
    recordAndSave(dialog, file);
    const auto expected = expectedTrace(sim::ServoTrace::Immediate, 0, 1);

    // A second dialog that has recorded nothing, so whatever its chart shows must come from the
    // file.
    FrmDododArida reader;
    reader.show();
    prompts.answerFile(file);
    // Counted after the recording, so that only commands sent by the reading itself would make a
    // difference.
    const int sent = sentCommands();
    during({{"the file drawn",
             [&] { return chartOf(reader) && chartOf(reader)->txtStatus()->text() == file; },
             [&] {
                 FrmDododArida2 *chart = chartOf(reader);
                 EXPECT_FALSE(chart->lblStatus()->isVisible());
                 EXPECT_EQ(chart->lblRes()->text(), QStringLiteral("x 2.0752ms"));
                 EXPECT_TRUE(chart->framDisplay()->isEnabled()
                             && chart->framDispRangetc()->isEnabled());
                 EXPECT_TRUE(reader.button(Button::Save)->isEnabled());
                 // Picks boxes 2, 3, 5, 8 and 11, counted from 0, which are channels 3, 4, 6, 9
                 // and 12 counted from 1.
                 for (int i = 0; i < 12; ++i)
                     chart->chkDisplay(i)->setChecked(i % 3 == 2 || i == 3);
                 QTest::mouseClick(chart->cmdOK(), Qt::LeftButton);
                 const std::vector<int> channels = {3, 4, 6, 9, 12};
                 // Guards the indexing below, which takes one column for each chosen channel.
                 ASSERT_EQ(chart->columns().size(), channels.size());
                 // Point k is at index k - 1 of a column but at index k of the expected trace, so
                 // values[0] is compared with sample 1 and values[24] with sample 25.
                 for (size_t c = 0; c < channels.size(); ++c)
                     for (int k = 1; k <= 25; ++k)
                         EXPECT_EQ(chart->columns()[c].values[size_t(k - 1)],
                                   double(expected[size_t(channels[c])][size_t(k)]));
                 // Ends the chart so that the FileRead click below can return.
                 chart->EndGraph();
             }}});
    QTest::mouseClick(reader.button(Button::FileRead), Qt::LeftButton);
    EXPECT_TRUE(allStepsRan());
    EXPECT_EQ(sentCommands(), sent) << "reading a file sends nothing to the unit";
    EXPECT_TRUE(reader.button(Button::Start)->isEnabled());
    EXPECT_TRUE(reader.button(Button::Cancel)->isEnabled());
}

TEST_F(ChartFile, AFileThatCannotBeShownClosesTheWindow)
{
    // The first line matches no known file type, which leads to the message naming the file.
    write(path("notes.txt"), "hello, world\r\n");
    // Opens with the header of a trace file, so it is taken as one and refused only when its
    // contents are read.
    write(path("bad.mcv"),
          "IdntMCV\r\n16/12/2026,12:00:00\r\n 2 \r\n 8000 \r\n 0 \r\n\r\n\"x\"\r\n");
    // Has the header of a different file type; the window closes without a message.
    write(path("program.mcp"), "McNaMCP,1\r\n");
    const struct
    {
        const char *what;
        QString chosen;
        QString message; // empty: none
        // Compared only where it is filled in; the unknown file has a message but no title to
        // check.
        QString title;
    } cases[] = {
            {"cancelled", QString(), QString(), QString()},
            {"unknown", path("notes.txt"),
             u'\'' + path("notes.txt") + QStringLiteral("' ") + LoadResString(612), QString()},
            {"missing", path("gone.mcv"), QStringLiteral("File not found"),
             QStringLiteral("Velumo")},
            {"rejected", path("bad.mcv"), LoadResString(986), QStringLiteral("Velumo")},
            {"another type", path("program.mcp"), QString(), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FrmDododArida dialog;
        dialog.show();
        prompts.answerFile(c.chosen);
        if (!c.message.isEmpty())
            prompts.answer(MsgAnswer::Ok);
        const size_t askedBefore = prompts.asked().size();
        QTest::mouseClick(dialog.button(Button::FileRead), Qt::LeftButton);
        // The chart window has been created by then, but it must not remain on the screen.
        ASSERT_NE(chartOf(dialog), nullptr);
        EXPECT_FALSE(chartOf(dialog)->isVisible());
        EXPECT_TRUE(prompts.allAnswersUsed());
        const auto &asked = prompts.asked();
        ASSERT_GE(asked.size(), askedBefore);
        // The file choice is asked first, so a message, if there is one, is the last entry.
        // Without a message the last entry is the file choice itself.
        const bool messageShown
                = asked.back().kind == velumo::testing::ScriptedPrompts::Asked::Message;
        EXPECT_EQ(messageShown, !c.message.isEmpty());
        if (messageShown) {
            // Only the beginning is compared, so the message may go on after it.
            EXPECT_TRUE(asked.back().text.startsWith(c.message)) << asked.back().text.toStdString();
            if (!c.title.isEmpty()) {
                EXPECT_EQ(asked.back().title, c.title);
            }
        }
        // Without a trace there is nothing to save, while a new recording or another file can
        // still be started.
        EXPECT_FALSE(dialog.button(Button::Save)->isEnabled());
        EXPECT_TRUE(dialog.button(Button::Start)->isEnabled()
                    && dialog.button(Button::FileRead)->isEnabled());
    }
}

TEST_F(ChartFile, PointsWrapAroundTheFiveHundredSamples)
{
    // Point k is sample (first - 1 + (k - 1) * resolution) mod 500 + 1. From 490 by 1, point 12
    // gives 500 mod 500 + 1 = 1; from 500 by 3, point 25 gives 571 mod 500 + 1 = 72.
    const struct
    {
        int first, resolution;
        std::vector<std::pair<int, int>> points; // point k, its sample number
    } cases[] = {{490, 1, {{1, 490}, {11, 500}, {12, 1}, {25, 14}}},
                 {1, 20, {{1, 1}, {2, 21}, {25, 481}}},
                 {481, 20, {{1, 481}, {2, 1}, {25, 461}}},
                 {500, 3, {{1, 500}, {2, 3}, {25, 72}}}};
    for (const auto &c : cases) {
        for (const auto &[k, sample] : c.points)
            EXPECT_EQ(FrmDododArida2::sampleAt(c.first, k, c.resolution), sample)
                    << c.first << " by " << c.resolution << ", point " << k;
    }
    const struct
    {
        // Text that is no number, empty text and 0 become 1, and 25 is cut to the upper limit of
        // 20. A fraction such as 2.5 is kept as typed, since rounding comes only with the drawing.
        const char *typed, *corrected;
    } texts[] = {{"abc", "1"}, {"0", "1"}, {"25", "20"}, {"2.5", "2.5"}, {"20", "20"}, {"", "1"}};
    for (const auto &t : texts)
        EXPECT_EQ(FrmDododArida2::correctedResolution(QString::fromLatin1(t.typed)),
                  QString::fromLatin1(t.corrected));
}

TEST_F(ChartFile, TheDisplayControlsStepScrollRestyleAndPickChannels)
{
    FrmDododArida dialog;
    dialog.show();
    const QString file = path("run.mcv");
    recordAndSave(dialog, file);

    prompts.answerFile(file);
    // Shared between the steps below: one action stores the value and a later condition or action
    // uses it.
    int scrolledTicks = 0;
    int firstBeforeStep = 0;
    // Each action sets off the change that the next condition waits for, so the steps cannot be
    // reordered on their own.
    during({
            {"the file drawn",
             [&] { return chartOf(dialog) && chartOf(dialog)->txtStatus()->text() == file; },
             [&] {
                 FrmDododArida2 *chart = chartOf(dialog);
                 EXPECT_TRUE(chart->chkDisplay(0)->isChecked());
                 EXPECT_EQ(chart->txtResolution()->text(), QStringLiteral("1"));
                 // Resolution 2.5 draws with the spacing 2 (halves to even), 3.5 with 4.
                 chart->txtResolution()->setText(QStringLiteral("2.5"));
                 EXPECT_EQ(chart->resolution(), 2);
                 chart->txtResolution()->setText(QStringLiteral("3.5"));
                 EXPECT_EQ(chart->resolution(), 4);
                 chart->txtResolution()->setText(QStringLiteral("20"));
                 // A step back from sample 1 by 20 lands on 481, after the slider's delay.
                 chart->slider()->setValue(9);
                 // Button 0 moves back and button 1 forward. Here 1 - 20 = -19, and adding 500
                 // gives 481.
                 QTest::mouseClick(chart->cmdMove(0), Qt::LeftButton);
                 EXPECT_EQ(chart->timer2()->interval(), 20);
             }},
            {"one step back", [&] { return chartOf(dialog)->firstSample() == 481; },
             [&] {
                 FrmDododArida2 *chart = chartOf(dialog);
                 EXPECT_EQ(chart->rowLabels().front(), QStringLiteral("481"));
                 // The second point is 481 + 20 = 501, which wraps round to sample 1.
                 EXPECT_EQ(chart->rowLabels()[1], QStringLiteral("1"));
                 EXPECT_FALSE(chart->timer2()->isActive()) << "Step moves once";
                 EXPECT_TRUE(chart->cmdOK()->isEnabled() && chart->cmdHelp()->isEnabled());
                 // Scroll forward by 1 at the slowest speed until Step is chosen again.
                 chart->txtResolution()->setText(QStringLiteral("1"));
                 chart->slider()->setValue(0);
                 // Option 1 scrolls for as long as it is chosen; option 0 is Step.
                 chart->optDisp(1)->setChecked(true);
                 QTest::mouseClick(chart->cmdMove(1), Qt::LeftButton);
                 // The slider sets the speed: position 0 gives 200 ms between moves, position 9
                 // gave 20 ms. The next step waits for sample 483, two moves of 1 on from 481.
                 EXPECT_EQ(chart->timer2()->interval(), 200);
             }},
            {"scrolling", [&] { return chartOf(dialog)->firstSample() == 483; },
             [&] {
                 FrmDododArida2 *chart = chartOf(dialog);
                 EXPECT_TRUE(chart->timer2()->isActive());
                 // Stored before Step is chosen, so that the difference later counts only the
                 // moves made after the choice.
                 firstBeforeStep = chart->firstSample();
                 chart->optDisp(0)->setChecked(true);
             }},
            {"the last scroll tick",
             [&] {
                 // The tick that finds Step chosen stops the timer, then still moves.
                 FrmDododArida2 *chart = chartOf(dialog);
                 // A stopped timer alone would not show that the last move had been made, so the
                 // position has to differ as well.
                 return !chart->timer2()->isActive() && chart->firstSample() != firstBeforeStep;
             },
             [&] {
                 FrmDododArida2 *chart = chartOf(dialog);
                 // Longer than two intervals of 200 ms, so a timer still running would move the
                 // chart again and push the count above 1.
                 QTest::qWait(450); // no tick comes any more
                 // The resolution is 1, so the distance in samples equals the number of ticks.
                 scrolledTicks = chart->firstSample() - firstBeforeStep;
                 // Styles wrap at both ends and act at once.
                 for (int i = 0; i < 6; ++i)
                     QTest::mouseClick(chart->cmdType(1), Qt::LeftButton);
                 EXPECT_EQ(chart->lblStyle2()->text(), QStringLiteral("9"));
                 QTest::mouseClick(chart->cmdType(1), Qt::LeftButton);
                 EXPECT_EQ(chart->styleNumber(), 0);
                 QTest::mouseClick(chart->cmdType(0), Qt::LeftButton);
                 EXPECT_EQ(chart->styleNumber(), 9);
                 // Y and N check and clear a channel box; the chart follows at the next drawing.
                 QTest::keyClick(chart->chkDisplay(4), Qt::Key_Y);
                 QTest::keyClick(chart->chkDisplay(0), Qt::Key_N);
                 EXPECT_TRUE(chart->chkDisplay(4)->isChecked());
                 EXPECT_FALSE(chart->chkDisplay(0)->isChecked());
                 // Box 0 is already clear, yet its column X1 stays until OK draws the chart again;
                 // only then is Y2, from box 4, the single column.
                 EXPECT_EQ(chart->columns().front().label, QStringLiteral("X1"));
                 QTest::mouseClick(chart->cmdOK(), Qt::LeftButton);
                 ASSERT_EQ(chart->columns().size(), 1u);
                 EXPECT_EQ(chart->columns().front().label, QStringLiteral("Y2"));
                 // With every box clear OK draws no series.
                 QTest::keyClick(chart->chkDisplay(4), Qt::Key_N);
                 QTest::mouseClick(chart->cmdOK(), Qt::LeftButton);
                 EXPECT_TRUE(chart->columns().empty());
                 chart->EndGraph();
             }},
    });
    QTest::mouseClick(dialog.button(Button::FileRead), Qt::LeftButton);
    EXPECT_TRUE(allStepsRan());
    // The tick that notices Step stops the timer but still makes its own move, hence one and not
    // zero.
    EXPECT_EQ(scrolledTicks, 1) << "choosing Step lets one more tick move";
}

} // namespace
