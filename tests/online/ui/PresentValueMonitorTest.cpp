// The present-value monitor against the unit simulator over loopback, on the simulator's own
// clock: nothing is sent before Start, the values follow the axes as they move, the group choice,
// the first error and its lookup, the Start failures, and the simulator's faults during polls.
#include "online/ui/frmPVDisplay.h"

#include "MonitorExchange.h"
#include "MonitorTestSupport.h"
#include "core/ProgramValues.h"
#include "core/ui/ClickLabel.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

using namespace velumo;
using velumo::online::FrmMCecode;
using velumo::online::frmPVDisplay;
using velumo::testing::duringAPass;
using velumo::testing::waitFor;

namespace {

// Adds to the shared fixture a simulator clock that stands still until an "advance" command, so a
// test decides when an axis move finishes. Rows of the window's boxes are counted as 4 * group +
// axis, both from 0: row 9 is the Y axis of the third group.
class PresentValueMonitor : public velumo::testing::MonitorExchange<frmPVDisplay>
{
protected:
    // A fatal assertion in the base SetUp only leaves that function, so the failure has to be
    // checked here before a command is sent to a simulator that may not be running.
    void SetUp() override
    {
        MonitorExchange::SetUp();
        if (HasFatalFailure())
            return;
        control(QStringLiteral("clock manual"));
    }

    // The first pass is expected to be finished when click() returns, so callers need no wait
    // before they set faults or errors. It checks with EXPECT because an ASSERT cannot be used in
    // a function that returns a value.
    frmPVDisplay &start()
    {
        frmPVDisplay &w = open();
        w.BtnStart->click();
        EXPECT_TRUE(w.bFirstPassDone);
        return w;
    }
    // Compares the whole text, sign column included: a positive value starts with a space, a
    // negative one with a minus. Gives false after five seconds, leaving the caller to choose
    // between ASSERT and EXPECT.
    bool showsValue(frmPVDisplay &w, int row, const char *text)
    {
        return waitFor([&] { return w.AxisValue[row]->text() == QLatin1String(text); });
    }
    // A title on which the property was never set gives an invalid QVariant, which counts as
    // false, that is, not highlighted.
    static bool highlighted(const QLineEdit *title)
    {
        return title->property("highlighted").toBool();
    }
};

TEST_F(PresentValueMonitor, SendsNothingBeforeStartThenFollowsTheAxes)
{
    // Both moves are over before the window opens, so the first reading after Start already has
    // the end positions.
    control(QStringLiteral("move 0 x 12.34 ms=1000"));
    control(QStringLiteral("move 0 y -5 ms=1000"));
    control(QStringLiteral("advance 1000"));
    frmPVDisplay &w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Monitor MC Coordinates"));
    // Row 13 is 4 * 3 + 1, the Y axis of the fourth group.
    EXPECT_EQ(w.AxisLabel[13]->text(), QStringLiteral("Y  Axis"));
    EXPECT_EQ(w.Units[8]->text(), QStringLiteral("pulse"));
    EXPECT_EQ(w.GroupTitle[2]->text(), QStringLiteral("Reference Coordinate (pulse)"));
    EXPECT_TRUE(w.BtnStart->isEnabled() && w.ButtonOk->isEnabled());
    EXPECT_FALSE(w.ButtonNext->isEnabled() || w.GroupTitle[0]->isEnabled());
    // Leaves time for an unwanted poll to show itself; the boxes must still have their opening "0"
    // and the unit must have seen no access.
    QTest::qWait(50);
    EXPECT_EQ(w.AxisValue[0]->text(), QStringLiteral("0"));
    EXPECT_TRUE(status(0).contains(QLatin1String("access=none")));

    w.BtnStart->click();
    // Checked without a wait: the click itself must switch the buttons and take access to the
    // unit.
    EXPECT_FALSE(w.BtnStart->isEnabled());
    EXPECT_TRUE(w.ButtonNext->isEnabled() && w.GroupTitle[0]->isEnabled());
    EXPECT_FALSE(status(0).contains(QLatin1String("access=none")));
    // All five groups at once: mm with three places, pulses as whole numbers.
    ASSERT_TRUE(showsValue(w, 0, " 00012.340")) << w.AxisValue[0]->text().toStdString();
    EXPECT_EQ(w.AxisValue[1]->text(), QStringLiteral("-00005.000"));
    // The same 12.34 mm position in pulses, at 1000 pulses to the millimetre: 12340, padded to
    // eight digits after the sign column.
    EXPECT_EQ(w.AxisValue[8]->text(), QStringLiteral(" 00012340"));
    EXPECT_EQ(w.AxisValue[9]->text(), QStringLiteral("-00005000"));
    EXPECT_EQ(w.Units[0]->text(), QStringLiteral("mm"));
    EXPECT_EQ(w.Units[9]->text(), QStringLiteral("pulse"));
    EXPECT_TRUE(w.lblError->text().isEmpty());

    // The simulator's clock moves the axis on; a shifted origin moves the work-piece coordinate.
    control(QStringLiteral("origin 0 x 2"));
    control(QStringLiteral("move 0 x 20 ms=1000"));
    control(QStringLiteral("advance 1000"));
    EXPECT_TRUE(showsValue(w, 0, " 00020.000"));
    // Work-piece coordinate: position 20 less the origin shift of 2 gives 18. Row 16, the first of
    // the fifth group, shows the shift itself.
    EXPECT_TRUE(showsValue(w, 4, " 00018.000"));
    EXPECT_TRUE(showsValue(w, 16, " 00002.000"));
    for (QLineEdit *title : w.GroupTitle)
        EXPECT_FALSE(highlighted(title));
}

TEST_F(PresentValueMonitor, NextAndTheSelectButtonsChooseTheGroupRead)
{
    frmPVDisplay &w = open();
    // A select button before Start highlights its group; its tick leaves the window open.
    w.cmdResize[3]->click();
    // Groups are numbered from 1 and 0 stands for all of them, while the buttons and titles are
    // indexed from 0, so button 3 chooses group 4.
    EXPECT_EQ(frmPVDisplay::currentGroup(), 4);
    EXPECT_TRUE(highlighted(w.GroupTitle[3]));
    // The flag stays set until a tick has dealt with the click, so its clearing shows that the
    // tick ran.
    ASSERT_TRUE(waitFor([&] { return !w.bGroupClicked; }));
    QTest::qWait(20);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(status(0).contains(QLatin1String("access=none")));
    // Pressing the button of the group already chosen goes back to all groups.
    w.cmdResize[3]->click();
    EXPECT_EQ(frmPVDisplay::currentGroup(), 0);
    EXPECT_FALSE(highlighted(w.GroupTitle[3]));

    w.BtnStart->click();
    ASSERT_TRUE(showsValue(w, 4, " 00000.000"));
    // Next cycles all → 1 → … → 5 → all; only the group read is highlighted.
    for (int expected : {1, 2, 3, 4, 5, 0}) {
        w.ButtonNext->click();
        EXPECT_EQ(frmPVDisplay::currentGroup(), expected);
        // When 0 is expected no g matches, so all five titles must be plain.
        for (int g = 1; g <= 5; ++g)
            EXPECT_EQ(highlighted(w.GroupTitle[g - 1]), g == expected) << expected;
    }
    // One group alone: only its rows follow the axis.
    w.cmdResize[0]->click();
    EXPECT_EQ(frmPVDisplay::currentGroup(), 1);
    control(QStringLiteral("move 0 z 7 ms=1000"));
    control(QStringLiteral("advance 1000"));
    ASSERT_TRUE(showsValue(w, 2, " 00007.000"));
    // Gives time for further passes; if groups 2 and 3 were still being read, their Z rows, 6 and
    // 10, would have changed too.
    QTest::qWait(50);
    EXPECT_EQ(w.AxisValue[6]->text(), QStringLiteral(" 00000.000"));
    EXPECT_EQ(w.AxisValue[10]->text(), QStringLiteral(" 00000000"));
    w.cmdResize[0]->click();
    EXPECT_EQ(frmPVDisplay::currentGroup(), 0);
    // Row 10 was left at its old value while group 1 was read alone; with all groups back it
    // catches up to 7 mm, 7000 pulses.
    EXPECT_TRUE(showsValue(w, 10, " 00007000"));
}

TEST_F(PresentValueMonitor, AnLqUnitShowsItsTwoAxesAndDecimalCodes)
{
    useLqUnit();
    // An LQ unit is sent none of the other units' Start reads.
    fault(QStringLiteral("endcode 1101 code=0501"));
    // Neither fault has a "times" limit, so both stay armed throughout Start, whenever one of
    // these commands might be sent.
    fault(QStringLiteral("endcode 1101 code=0220"));
    control(QStringLiteral("move 2 y 1.5 ms=1000"));
    control(QStringLiteral("advance 1000"));
    frmPVDisplay &w = start();
    // Offsets 0 and 1 in each group are X and Y; offsets 2 and 3 must be hidden.
    for (int g = 0; g < 5; ++g) {
        EXPECT_TRUE(w.AxisValue[4 * g + 1]->isVisibleTo(&w));
        EXPECT_FALSE(w.AxisValue[4 * g + 2]->isVisibleTo(&w)
                     || w.AxisLabel[4 * g + 3]->isVisibleTo(&w)
                     || w.Units[4 * g + 2]->isVisibleTo(&w));
    }
    EXPECT_TRUE(showsValue(w, 1, " 00001.500"));
    EXPECT_TRUE(showsValue(w, 9, " 00001500"));
    // A Start read that met an armed fault would log a line such as "frmPVDisplay Crv0501". Poll
    // errors have a dash after the window's name, so this filter does not count them.
    EXPECT_EQ(logCount(QStringLiteral("frmPVDisplay Crv0")), 0);

    control(QStringLiteral("fal 2 mc 0012"));
    ASSERT_TRUE(waitFor([&] { return !w.lblError->text().isEmpty(); }));
    // This unit's codes are shown in decimal: hexadecimal 0012 is 1 * 16 + 2 = 18, padded to four
    // digits.
    EXPECT_EQ(w.lblError->text(), QStringLiteral("System Error 0018"));
    QString code;
    // Must be queued before the click, since its timer both finds the modal dialog and closes it.
    onLookupDialog([&](FrmMCecode &dialog) { code = dialog.txtCode->text(); });
    QTest::mouseClick(w.lblError, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return dialogsShown == 1; }));
    EXPECT_EQ(code, QStringLiteral("0018"));

    // A code of five digits is looked up whole.
    control(QStringLiteral("fal 2 mc 0000"));
    // Hexadecimal 9C40 is 40000 in decimal, one digit more than the usual four. The system error
    // was cleared first, so that the axis error is the one left to show.
    control(QStringLiteral("fal 2 axis y 9C40"));
    ASSERT_TRUE(
            waitFor([&] { return w.lblError->text() == QLatin1String("Y  Axis Error 40000"); }));
    onLookupDialog([&](FrmMCecode &dialog) { code = dialog.txtCode->text(); });
    QTest::mouseClick(w.lblError, Qt::LeftButton);
    // dialogsShown counts over the whole test, so the second lookup brings it to 2.
    ASSERT_TRUE(waitFor([&] { return dialogsShown == 2; }));
    EXPECT_EQ(code, QStringLiteral("40000"));
}

TEST_F(PresentValueMonitor, TheFirstErrorIsShownAndLookedUpAfterThePoll)
{
    frmPVDisplay &w = start();
    control(QStringLiteral("fal 0 axis y 1F40"));
    ASSERT_TRUE(waitFor([&] { return !w.lblError->text().isEmpty(); }));
    EXPECT_EQ(w.lblError->text(), QStringLiteral("Y  Axis Error 1F40"));
    // The task error replaces the axis error on the label although it came later: the choice goes
    // by kind of error, not by time. Once it is cleared, the axis error, still present, shows
    // again.
    control(QStringLiteral("fal 0 task 3 0002"));
    ASSERT_TRUE(waitFor([&] { return w.lblError->text() == QLatin1String("Task Error  0002"); }));

    // A click while a poll waits for its reply opens the dialog after that poll, once, and no
    // poll runs while it is open.
    control(QStringLiteral("fal 0 task 3 0000"));
    ASSERT_TRUE(waitFor([&] { return w.lblError->text().startsWith(u'Y'); }));
    QString code;
    // Starts as true so that the check below fails if the dialog is never inspected.
    bool pollingWhileOpen = true;
    onLookupDialog([&](FrmMCecode &dialog) {
        code = dialog.txtCode->text();
        // Runs the event loop inside the dialog, giving a timer left active the chance to start a
        // poll.
        QTest::qWait(30);
        pollingWhileOpen = w.bPolling || w.MonitorTimer->isActive();
    });
    duringAPass(w, [&] { QTest::mouseClick(w.lblError, Qt::LeftButton); });
    ASSERT_TRUE(waitFor([&] { return dialogsShown == 1; }));
    EXPECT_EQ(code, QStringLiteral("1F40"));
    EXPECT_FALSE(pollingWhileOpen);
    QTest::qWait(50);
    EXPECT_EQ(dialogsShown, 1);
    // Between passes the timer is active and during a pass bPolling is set, so either one shows
    // that polling has resumed.
    EXPECT_TRUE(waitFor([&] { return w.MonitorTimer->isActive() || w.bPolling; }));

    control(QStringLiteral("fal 0 axis y 0000"));
    ASSERT_TRUE(waitFor([&] { return w.lblError->text().isEmpty(); }));
    QTest::mouseClick(w.lblError, Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_EQ(dialogsShown, 1);
}

TEST_F(PresentValueMonitor, AFailedStartStopsOrAllowsAnotherTry)
{
    const struct
    {
        // "times=1" spends the fault on the first Start, so that a second try can succeed.
        const char *fault;
        const char *logLine; // nullptr: the link or access failed, Start may be tried again
    } cases[] = {
            {"endcode 1101 code=0501 times=1", "frmPVDisplay Crv0501"},
            {"endcode 1101 code=0220 times=1", "frmPVDisplay Crv0220"},
            {"endcode 1101 code=0201 times=1", "frmPVDisplay Crv0201"},
            {"endcode 1101 code=0C01 times=1", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fault);
        fault(QLatin1String(c.fault));
        // A null logLine must not reach the filter: it would become an empty text, which matches
        // every line.
        const int before = c.logLine ? logCount(QLatin1String(c.logLine)) : 0;
        frmPVDisplay &w = open();
        w.BtnStart->click();
        // bRunning stays set after a failed Start, so it does not by itself mean that the unit is
        // being polled.
        EXPECT_TRUE(w.bRunning);
        EXPECT_FALSE(w.bPolling || w.bFirstPassDone || w.MonitorTimer->isActive());
        EXPECT_TRUE(w.ButtonOk->isEnabled());
        EXPECT_FALSE(w.ButtonNext->isEnabled());
        EXPECT_EQ(w.BtnStart->isEnabled(), c.logLine == nullptr);
        if (c.logLine) {
            EXPECT_EQ(logCount(QLatin1String(c.logLine)), before + 1);
        }
        // Later commands go to the unit, not to the PLC CPU.
        EXPECT_EQ(CorvaneInterface::data().CommandBuffer.destination(), 0);
        // A select button now highlights its group but does not start polling a unit whose Start
        // failed.
        w.cmdResize[1]->click();
        // Time for a tick to act on the select button. A poll would replace the opening "0" in row
        // 4, the first row of the group just chosen.
        QTest::qWait(50);
        EXPECT_EQ(logCount(QStringLiteral("GetPositions")), 0);
        EXPECT_EQ(logCount(QStringLiteral("CheckErrors")), 0);
        EXPECT_EQ(w.AxisValue[4]->text(), QStringLiteral("0"));
        if (!c.logLine) {
            // The second try succeeds.
            w.BtnStart->click();
            EXPECT_TRUE(w.bFirstPassDone);
            EXPECT_TRUE(showsValue(w, 4, " 00000.000"));
        }
        w.ButtonOk->click();
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(status(0).contains(QLatin1String("access=none")));
        window.reset();
        control(QStringLiteral("clear"));
        // The choice is kept in Trnx, not in the window, so it is put back by hand to let each
        // case start from all groups.
        Trnx::values().currentUnitGroup = 0;
    }
}

TEST_F(PresentValueMonitor, AFailedOrShortReadKeepsWhatIsShown)
{
    const struct
    {
        const char *fault;
        const char *logLine;
        // Number of message boxes the case must raise; an answer is queued for each before the
        // fault is set.
        int boxes;
    } cases[] = {
            // Reads that bring less than they show: an earlier command's bytes, never shown.
            {"short 99 code=0125", "frmPVDisplay- GetPositions Crv0125", 0},
            {"short 19 code=0101", "frmPVDisplay- CheckErrors Crv0101", 0},
            {"endcode 1101 code=0125", "frmPVDisplay- GetPositions Crv0125", 0},
            {"drop code=0125 times=1", "frmPVDisplay- GetPositions Crv0125", 1},
            {"corrupt count code=0101 times=1", "frmPVDisplay- CheckErrors Crv0101", 1},
    };
    frmPVDisplay &w = start();
    ASSERT_TRUE(showsValue(w, 0, " 00000.000"));
    // The window stays open for all cases, so each one moves X on by 3 and the new position always
    // differs from the one shown.
    double target = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fault);
        for (int i = 0; i < c.boxes; ++i)
            prompts.answer(MsgAnswer::Ok);
        const int before = logCount(QLatin1String(c.logLine));
        const QString shown = w.AxisValue[0]->text();
        fault(QLatin1String(c.fault));
        target += 3;
        control(QStringLiteral("move 0 x %1 ms=1").arg(target));
        control(QStringLiteral("advance 10"));
        // More than before, not exactly one more: faults without "times" fail on each pass until
        // they are cleared.
        ASSERT_TRUE(waitFor([&] { return logCount(QLatin1String(c.logLine)) > before; }));
        EXPECT_EQ(w.AxisValue[0]->text(), shown);
        control(QStringLiteral("clear"));
        // Builds the box's format: for 3 it gives " 00003.000", with five padded digits after the
        // sign column.
        const QString moved = QStringLiteral(" %1.000").arg(int(target), 5, 10, QLatin1Char('0'));
        ASSERT_TRUE(waitFor([&] { return w.AxisValue[0]->text() == moved; }, 10000))
                << w.AxisValue[0]->text().toStdString();
        // An answer left over would mean that an expected message box never appeared.
        EXPECT_TRUE(prompts.allAnswersUsed());
    }
    EXPECT_TRUE(w.isVisible());
}

TEST_F(PresentValueMonitor, ACloseDuringAPollIsCarriedOutByTheNextTick)
{
    frmPVDisplay &w = start();
    // A late reply keeps the pass waiting, so that Escape arrives while the poll is still using
    // the window.
    fault(QStringLiteral("delay 100 code=0125"));
    bool visibleAfterClose = false;
    duringAPass(w, [&] {
        QTest::keyClick(&w, Qt::Key_Escape);
        // Noted inside the pass, as the window must outlast the key press. It starts as false, so
        // the test also fails if the action never ran.
        visibleAfterClose = w.isVisible();
    });
    ASSERT_TRUE(waitFor([&] { return !w.isVisible(); }));
    EXPECT_TRUE(visibleAfterClose);
    EXPECT_FALSE(w.bRunning || w.bPolling);
    EXPECT_TRUE(m_row.handleText().isEmpty());
    EXPECT_TRUE(status(0).contains(QLatin1String("access=none")));
    EXPECT_FALSE(CorvaneInterface::data().bMonitorOpen);
}

// Each group's title says what the group shows, no two alike, and is drawn at the size of the
// values below it, in every language, at the window's first size.
TEST_F(PresentValueMonitor, EachGroupHasATitleOfItsOwnAtTheSizeOfItsValues)
{
    for (const int offset : {0, 2000, 4000, 6000, 8000}) {
        // Set before open(), so that the window is built in this language.
        Trnx::setLanguageOffset(offset);
        // open() builds the new window before it destroys the last one, and the reference from the
        // round before is then no longer valid.
        frmPVDisplay &w = open();
        QApplication::processEvents();
        QSet<QString> titles;
        for (int group = 0; group < frmPVDisplay::Groups; ++group) {
            const QLineEdit *title = w.GroupTitle[group];
            titles.insert(title->text());
            EXPECT_EQ(title->font().pointSizeF(), w.AxisValue[4 * group]->font().pointSizeF())
                    << offset << ' ' << title->text().toStdString();
        }
        // Equal titles fall together in the set, so a smaller size means that two groups share a
        // title.
        EXPECT_EQ(titles.size(), frmPVDisplay::Groups) << offset;
    }
}

TEST_F(PresentValueMonitor, TheWindowKeepsItsLeastSize)
{
    frmPVDisplay &w = open();
    w.resize(200, 150);
    QTest::qWait(10);
    // A twip is 1/1440 inch; at 96 dpi this size is 471 by 406 pixels, well above the size asked
    // for.
    const QSize least = Twips::toPixels(QSize(7065, 6090));
    EXPECT_GE(w.width(), least.width());
    EXPECT_GE(w.height(), least.height());
    // Wider, the two columns share the width and the buttons keep to the right edge.
    w.resize(least.width() + 300, least.height() + 200);
    QTest::qWait(10);
    // Groups 1 and 3 stand in the right-hand column and group 0 in the left-hand one.
    EXPECT_EQ(w.AxisGroup[1]->x(), w.AxisGroup[3]->x());
    EXPECT_EQ(w.AxisGroup[0]->width(), w.AxisGroup[1]->width());
    EXPECT_GT(w.AxisGroup[1]->x(), w.AxisGroup[0]->x() + w.AxisGroup[0]->width());
    // The right edges may differ by one pixel.
    EXPECT_NEAR(w.ButtonNext->x() + w.ButtonNext->width(),
                w.FrameErrors->x() + w.FrameErrors->width(), 1);
    EXPECT_LT(w.AxisGroup[1]->x() + w.AxisGroup[1]->width(), w.ButtonOk->x());
}

} // namespace
