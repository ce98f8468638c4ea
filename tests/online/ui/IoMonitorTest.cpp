// The I/O monitor against the unit simulator over loopback: the points of both unit series as
// the simulator holds them, following a change, and the simulator's faults.
#include "online/ui/frmIOStatus.h"

#include "MonitorExchange.h"
#include "MonitorTestSupport.h"
#include "core/ProgramValues.h"
#include "platform/StringTable.h"
#include "platform/ui/DialogFit.h"
#include "tests/support/Languages.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <cstdlib>

using namespace velumo;
using velumo::online::frmIOStatus;
using velumo::testing::duringAPass;
using velumo::testing::waitFor;

namespace {

// Sets points in the simulator with control(), opens the monitor and waits until its polling
// brings the expected pattern to the indicators. Commands sent before open() give the starting
// state, later ones a change or a fault that the running window has to follow. Tests wait on one
// row of indicators and read the others straight after. Unit 0 is the four-axis case and unit 2,
// chosen with useLqUnit(), the two-axis one. The layout test needs no simulator: it builds the
// window in each language and compares positions.
class IoMonitor : public velumo::testing::MonitorExchange<frmIOStatus>
{
protected:
    // "1" ON, "0" OFF, "-" grey and empty, one character per indicator.
    template<std::size_t N>
    static QString shown(const std::array<QLineEdit *, N> &boxes, int first = 0, int count = 4)
    {
        QString text;
        // The arrays are flat, four boxes to a row: first = 12 reads boxes 12 to 15, the fourth
        // row. The caller keeps first + count within N.
        for (int i = first; i < first + count; ++i) {
            const QString state = boxes[i]->text();
            // Any text other than ON and OFF gives "-", so the grey colour needs its own check
            // through background().
            text += state == QLatin1String("ON")    ? u'1'
                    : state == QLatin1String("OFF") ? u'0'
                                                    : u'-';
        }
        return text;
    }
    static QColor background(const QLineEdit *box) { return box->palette().color(QPalette::Base); }
};

TEST_F(IoMonitor, ShowsTheUnitsPointsAndFollowsAChange)
{
    control(QStringLiteral("io 0 input 2 on"));
    control(QStringLiteral("io 0 output 4 on"));
    control(QStringLiteral("io 0 axis X origin on"));
    control(QStringLiteral("io 0 axis U sensor on"));
    control(QStringLiteral("io 0 axis Z estop on"));
    control(QStringLiteral("program 0 12 50"));
    // The long block keeps program 12 running for the whole test, so task 3 stays ON as "0010".
    control(QStringLiteral("run 0 12 task=3 block-ms=100000"));
    frmIOStatus &w = open();
    ASSERT_TRUE(waitFor([&] { return shown(w.Text2) == QLatin1String("0100"); }));
    EXPECT_EQ(shown(w.Text3), QStringLiteral("0001"));
    EXPECT_EQ(shown(w.Text1, 0), QStringLiteral("1000"));  // origin proximity
    EXPECT_EQ(shown(w.Text1, 12), QStringLiteral("0010")); // emergency stop
    EXPECT_EQ(shown(w.Text5, 8), QStringLiteral("0001"));  // sensor ON
    EXPECT_EQ(shown(w.Text4, 0), QStringLiteral("0010"));  // memory run
    EXPECT_EQ(background(w.Text2[1]), QColor(0, 0x80, 0));
    EXPECT_EQ(background(w.Text2[0]), QColor(0xFF, 0, 0));
    EXPECT_EQ(w.AxisName1[3]->text(), QStringLiteral("U"));
    EXPECT_EQ(w.TaskOutputName[1]->text(), QStringLiteral("Memory Run Complete"));
    EXPECT_EQ(shellFake.lamps.back(), 1);

    // The wait below is on the second of these two changes, so the input is already off in the
    // simulator when the row matches.
    control(QStringLiteral("io 0 input 2 off"));
    control(QStringLiteral("io 0 axis X ccw on"));
    ASSERT_TRUE(waitFor([&] { return shown(w.Text1, 8) == QLatin1String("1000"); }));
    EXPECT_EQ(shown(w.Text2), QStringLiteral("0000"));
}

TEST_F(IoMonitor, LqUnitShowsItsTwoAxesAndTheStoppedTasks)
{
    useLqUnit();
    control(QStringLiteral("io 2 input 4 on"));
    control(QStringLiteral("io 2 axis Y alarm on"));
    control(QStringLiteral("program 2 7 50"));
    control(QStringLiteral("run 2 7 task=2 block-ms=100000"));
    frmIOStatus &w = open();
    // The caption depends on the unit series and is right as soon as the window opens, before any
    // read is waited for.
    EXPECT_EQ(w.TaskOutputName[1]->text(), QStringLiteral("Memory Run Stopped"));
    ASSERT_TRUE(waitFor([&] { return shown(w.Text4, 0) == QLatin1String("01--"); }))
            << shown(w.Text4, 0).toStdString() << " "
            << sim.control(QStringLiteral("run-status 2")).toStdString();
    // The stopped row is the reverse of the running row: task 2 runs, giving "01--", so task 1
    // alone counts as stopped, giving "10--".
    EXPECT_EQ(shown(w.Text4, 4), QStringLiteral("10--"));
    EXPECT_EQ(shown(w.Text2), QStringLiteral("0001"));
    EXPECT_EQ(shown(w.Text1, 16), QStringLiteral("01--")); // alarm input
    // The points the model lacks stay grey and empty; their headings are hidden.
    EXPECT_EQ(background(w.Text1[2]), QColor(0x80, 0x80, 0x80));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(w.AxisName1[i]->isVisibleTo(&w), i < 2) << i;
        // Asked relative to its frame, so the answer does not depend on whether that frame itself
        // is on show.
        EXPECT_EQ(w.TaskName[i]->isVisibleTo(w.AxisFrame[2]), i < 2) << i;
    }
    EXPECT_EQ(w.AxisName2[1]->text(), QStringLiteral("Y"));
}

TEST_F(IoMonitor, AFailedReadKeepsTheDisplayAndTheWindowGoesOn)
{
    // A refusal by end code is only logged, while a damaged or dropped answer also brings one
    // message box.
    const struct
    {
        bool lq;
        const char *fault;
        int boxes;
        const char *logLine;
    } cases[] = {
            {false, "endcode 1104 code=0101 times=1", 0, "frmIOStatus Crv0101"},
            {false, "corrupt count code=0101 times=1", 1, "frmIOStatus Crv0101"},
            {false, "drop code=0101 times=1", 1, "frmIOStatus Crv0101"},
            {true, "endcode 2300 code=0201 times=1", 0, "FrmIOStatus-IOTaskLQ5 Crv0201"},
            {true, "drop code=0601 times=1", 1, "FrmIOStatus-IOTaskLQ5 Crv0601"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fault);
        const int unit = c.lq ? 2 : 0;
        if (c.lq)
            useLqUnit();
        control(QStringLiteral("io %1 input 1 on").arg(unit));
        frmIOStatus &w = open();
        ASSERT_TRUE(waitFor([&] { return shown(w.Text2) == QLatin1String("1000"); }));
        // The first three cases share a log line, so each counts from what is already there.
        const int before = logCount(QLatin1String(c.logLine));
        // Queued before the fault is armed, because the window is already polling and the next
        // read may open the box.
        for (int i = 0; i < c.boxes; ++i)
            prompts.answer(MsgAnswer::Ok);
        control(QStringLiteral("fault ") + QLatin1String(c.fault));
        // Moving the signal from input 1 to input 3 makes "0010" reachable only by a good read
        // after the fault was armed, so a display that stayed frozen fails.
        control(QStringLiteral("io %1 input 1 off").arg(unit));
        control(QStringLiteral("io %1 input 3 on").arg(unit));
        ASSERT_TRUE(waitFor([&] { return shown(w.Text2) == QLatin1String("0010"); }, 20000));
        EXPECT_EQ(logCount(QLatin1String(c.logLine)), before + 1);
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(prompts.allAnswersUsed());
        control(QStringLiteral("clear"));
        // Input 1 is already off, so this leaves the row clear and a later case on the same unit
        // can match "1000" exactly.
        control(QStringLiteral("io %1 input 3 off").arg(unit));
        window.reset();
        ASSERT_TRUE(CommsNew::OpenUnitLink(QStringLiteral("test")));
    }
}

TEST_F(IoMonitor, ARefusedAddressReadKeepsTheFirstPassGoing)
{
    // Three refusals and three log lines mean the window asks again after each one, and shows
    // output 1 once they are used up.
    control(QStringLiteral("fault endcode 1101 code=0220 times=3"));
    control(QStringLiteral("io 0 output 1 on"));
    frmIOStatus &w = open();
    EXPECT_EQ(shown(w.Text3), QStringLiteral("0000"));
    ASSERT_TRUE(waitFor([&] { return shown(w.Text3) == QLatin1String("1000"); }));
    EXPECT_EQ(logCount(QStringLiteral("frmIOStatus TimerStart Crv0220")), 3);
}

TEST_F(IoMonitor, ACloseDuringAPollShowsNothingMoreAndClosesAfterIt)
{
    frmIOStatus &w = open();
    // With the first pass over, the delay falls on an ordinary poll.
    ASSERT_TRUE(waitFor([&] { return w.bFirstPassDone; }));
    control(QStringLiteral("fault delay 300 code=0101 times=1"));
    // The delayed read can bring this input; "0000" at the end shows that its result is not
    // displayed after the close.
    control(QStringLiteral("io 0 input 4 on"));
    bool visibleAfterClose = false;
    duringAPass(w, [&] {
        w.ButtonOk->click();
        // Recorded inside the pass: the click must not close the window while a read is under way.
        visibleAfterClose = w.isVisible();
    });
    ASSERT_TRUE(waitFor([&] { return !w.isVisible(); }));
    EXPECT_TRUE(visibleAfterClose);
    EXPECT_EQ(shown(w.Text2), QStringLiteral("0000"));
    EXPECT_TRUE(m_row.handleText().isEmpty());
    EXPECT_EQ(shellFake.lamps.back(), 0);
    EXPECT_TRUE(status(0).contains(QLatin1String("access=none")));
}

// Every column's heading (axis letters, input and output numbers, task numbers) stands over its
// own indicators, also where the row captions are wide enough to move the indicators right.
TEST(IoMonitorLayout, EveryHeadingStandsOverItsOwnColumnInEveryLanguage)
{
    Trnx::values().currentUnitModel = QStringLiteral("RN700-MV481");
    for (const test::Language &language : test::kAllLanguages) {
        SCOPED_TRACE(language.code);
        // Set before the window is built, so that its captions come in this language; fit() then
        // moves the widgets, and only after that are they measured.
        setLanguageOffset(language.offset);
        frmIOStatus window;
        DialogFit::fit(window);
        // geometry() is relative to the parent, so two centres compare only between widgets of one
        // parent.
        const auto centre = [](const QWidget *w) { return w->geometry().center().x(); };
        const auto overItsColumn = [&](const QLabel *heading, const QLineEdit *indicator) {
            // One pixel is allowed because centres are whole numbers: a box 20 wide at 10 covers
            // 10 to 29 and gives 19, not 19.5.
            EXPECT_LE(std::abs(centre(heading) - centre(indicator)), 1)
                    << heading->objectName().toStdString() << " \"" << heading->text().toStdString()
                    << "\" at " << centre(heading) << ", its column at " << centre(indicator);
        };
        // Indexes 0 to 3 are the first row of each flat array, and that row stands for the column.
        for (int i = 0; i < 4; ++i) {
            overItsColumn(window.AxisName1[i], window.Text1[i]);
            overItsColumn(window.AxisName2[i], window.Text5[i]);
            overItsColumn(window.TaskName[i], window.Text4[i]);
        }
    }
    // The offset is global. The checks in the loop do not end the test, so it is put back even
    // when one fails.
    setLanguageOffset(0);
}

} // namespace
