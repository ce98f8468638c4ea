// Journey: monitors and trace. A program runs in a simulated LQ unit while the task, present
// value, I/O, alarm and error log windows follow it (the status bar's lamp on line while they
// poll); then a servo trace is taken, saved, opened again from its file and printed.
#include "core/TextHelpers.h"
#include "core/ui/ClickLabel.h"
#include "mainwindow/StatusBarPanel.h"
#include "mainwindow/frmMDI.h"
#include "online/ui/FrmDododArida.h"
#include "online/ui/FrmDododArida2.h"
#include "online/ui/frmErrorLog.h"
#include "online/ui/frmFALStatus.h"
#include "online/ui/frmIOStatus.h"
#include "online/ui/frmPVDisplay.h"
#include "online/ui/frmTaskMonitor2.h"
#include "platform/StringTable.h"
#include "tests/journeys/EditSteps.h"
#include "tests/journeys/Journey.h"
#include "tests/journeys/ProjectSteps.h"
#include "tests/journeys/WindowScript.h"
#include "tests/support/SimulatorProcess.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>

namespace velumo::journeys {
namespace {

using namespace velumo::online;

// Drives the program's on-line windows against a simulated unit and checks what they show. The
// test sends the simulator text commands that change the unit, and scripts attached to the windows
// wait for the change to appear before they click on. Handlers are registered before the menu
// command that opens their window, and they write what they saw into locals of the test, which
// checks them once the dialogs are done. The simulated unit is shared from one window to the next,
// so a run or an alarm is ended before the next window is looked at.
class Monitors : public Journey
{
protected:
    // A running program with one LQ unit "Spindle" (unit 1) of the simulated PLC selected, and
    // a program of five moving blocks stored in the unit.
    void startWithUnit()
    {
        ASSERT_TRUE(sim.start({QStringLiteral("--unit"), QStringLiteral("1"),
                               QStringLiteral("--model"), QStringLiteral("LQ5W-MV481")}))
                << sim.errorString().toStdString();
        // Stored before the program starts, so the later run commands have something to execute; a
        // refusal ends the setup here.
        ASSERT_TRUE(control(QStringLiteral("program 1 1 5")));
        laterStart(*this);
        ASSERT_NE(startProgram(), nullptr);
        newPlc(*this, QStringLiteral("Press"), sim.port(), QStringLiteral("LQ5H"));
        // The last argument is the row of the model list to pick, and the helper returns the model
        // it got. Row 2 has to be the model the simulator was started with.
        ASSERT_EQ(newUnit(*this, QStringLiteral("Press"), QStringLiteral("Spindle"),
                          QStringLiteral("1"), 2),
                  QStringLiteral("LQ5W-MV481"));
        // The monitor commands in the menu act on the node selected in the tree, so the unit must
        // be the one left selected.
        clickNode(QStringLiteral("Spindle"));
    }
    bool control(const QString &command)
    {
        // Just the start of the answer is compared, so text after OK does no harm. A refusal is
        // recorded without ending the test, which lets scripts call this from inside their steps;
        // a caller that cannot go on wraps the call in ASSERT_TRUE.
        const QString answer = sim.control(command);
        EXPECT_TRUE(answer.startsWith(QStringLiteral("OK")))
                << command.toStdString() << ": " << answer.toStdString();
        return answer.startsWith(QStringLiteral("OK"));
    }
    // Opens the monitor of that menu command, plays the script `fill` builds on it, and waits
    // until the script has closed it.
    template<typename Window>
    void watch(const QString &command, const QString &name,
               const std::function<void(Window &, WindowScript &)> &fill, int timeoutMs = 40000)
    {
        // Registered before the menu command opens the window. `fill` is captured by value, but
        // the function it holds refers to locals of the test, which is why watch waits for the
        // window to be finished.
        onDialog(name, [this, fill](QWidget &widget) {
            // The cast is unchecked: `name` must be the name of a window of type Window, or the
            // script works on the wrong object.
            auto &window = static_cast<Window &>(widget);
            // On the heap, so the script outlives this handler; a local one would be gone as soon
            // as the handler returned.
            auto *script = new WindowScript(*this, widget);
            fill(window, *script);
        });
        menu(command);
        EXPECT_TRUE(waitUntil([&] { return dialogsDone(); }, timeoutMs)) << name.toStdString();
    }
    // The step that closes a monitor with its OK button once it is done.
    static std::function<void()> closeWith(QPushButton *ok)
    {
        // Holds the bare pointer, so the window that owns the button must still exist when the
        // step runs.
        return [ok] { QTest::mouseClick(ok, Qt::LeftButton); };
    }

    // What the status bar's on-line lamp says.
    QString lampText() const { return main()->statusBarPanel()->lblOnline()->text(); }

    velumo::test::SimulatorProcess sim;
    // The expected texts come from the program's own function instead of being spelled out here,
    // so a change of wording does not break the comparisons.
    const QString on = Trnx::OnOffText(1, true);
    const QString off = Trnx::OnOffText(0, true);
};

TEST_F(Monitors, TheWindowsFollowARunningProgramAndAServoTraceIsSavedReopenedAndPrinted)
{
    startWithUnit();

    // The present values: the axis runs and its value follows.
    QSet<QString> values;
    watch<frmPVDisplay>(
            QStringLiteral("MenuOnLineMonitorPositionData"), QStringLiteral("frmPVDisplay"),
            [&](frmPVDisplay &w, WindowScript &script) {
                script.then(
                              QStringLiteral("its start button"),
                              [&w] { return w.BtnStart->isEnabled(); },
                              [&] {
                                  // The window is started first and the program after it, so the
                                  // movement falls into the time the window is showing values.
                                  QTest::mouseClick(w.BtnStart, Qt::LeftButton);
                                  control(QStringLiteral("run 1 1 task=1 block-ms=400"));
                              })
                        .then(
                                QStringLiteral("the axis values changing"),
                                [&] {
                                    // The condition also collects. A set counts a repeated text
                                    // once, so polls reading 0, 0, 5, 9 reach three at the fourth
                                    // poll: the value must really have changed twice.
                                    values << w.AxisValue[0]->text();
                                    return values.size() >= 3;
                                },
                                [&] { screenshot(QStringLiteral("present-values")); })
                        .then(
                                QStringLiteral("its OK button"),
                                [&w] { return w.ButtonOk->isEnabled(); }, closeWith(w.ButtonOk));
            });
    EXPECT_GE(values.size(), 3);
    // Ends this run before the task monitor opens, because its script starts a run of its own and
    // has to see the task come on.
    control(QStringLiteral("stop 1"));

    // The task monitor: the task comes on, the block it shows follows the program, the axes
    // it shows (once Start is clicked) move, and the task goes off at the program's end.
    QSet<QString> blocks;
    QSet<QString> axis;
    watch<frmTaskMonitor2>(
            QStringLiteral("MenuOnLineMonitorProgram"), QStringLiteral("frmTaskMonitor2"),
            [&](frmTaskMonitor2 &w, WindowScript &script) {
                // Waits for a completed first reading before anything is started, so that the task
                // coming on is a change the window picks up while polling.
                script.then(
                              QStringLiteral("its first reading"),
                              [&w] { return w.bFirstPassDone; },
                              [&] {
                                  QTest::mouseClick(w.ButtonNext, Qt::LeftButton);
                                  // Asks for 600 ms a block where the present values had 400, so
                                  // the five blocks give about 3 s instead of 2 in which three
                                  // different ones must be caught.
                                  control(QStringLiteral("run 1 1 task=1 block-ms=600"));
                              })
                        .then(QStringLiteral("task 1 on"), [&] { return w.Text1[0]->text() == on; })
                        .then(
                                QStringLiteral("the blocks and the axis following the program"),
                                [&] {
                                    // Blank labels are skipped, here and for the axis; otherwise
                                    // the empty text before a value arrives would count as one of
                                    // the three.
                                    if (!w.Label5->text().isEmpty())
                                        blocks << w.Label5->text();
                                    if (!w.AxisValue[0]->text().isEmpty())
                                        axis << w.AxisValue[0]->text();
                                    // The two sets fill independently and polling goes on until
                                    // the slower one is ready: three blocks with two axis values
                                    // is not enough.
                                    return blocks.size() >= 3 && axis.size() >= 3;
                                },
                                [&] { screenshot(QStringLiteral("task-monitor")); })
                        .then(
                                QStringLiteral("task 1 off at the end"),
                                [&] { return w.Text1[0]->text() == off; }, closeWith(w.ButtonOk));
            });
    // The texts found are printed on failure; a QSet keeps no order, so their sequence says
    // nothing about the order they appeared in.
    EXPECT_GE(blocks.size(), 3) << QStringList(blocks.values()).join(u'|').toStdString();
    EXPECT_GE(axis.size(), 3) << QStringList(axis.values()).join(u'|').toStdString();

    // The I/O monitor: an input the unit sees switched on shows on.
    watch<frmIOStatus>(QStringLiteral("MenuOnLineMonitorIO"), QStringLiteral("frmIOStatus"),
                       [&](frmIOStatus &w, WindowScript &script) {
                           // Input 1 must read off first, so that the on seen later is the effect
                           // of the command.
                           script.then(
                                         QStringLiteral("input 1 off"),
                                         [&w, this] { return w.Text2[0]->text() == off; },
                                         [&] { control(QStringLiteral("io 1 input 1 on")); })
                                   .then(
                                           QStringLiteral("input 1 on, the lamp on line"),
                                           [&w, this] {
                                               // Both must hold in the same poll. The lamp is read
                                               // here, while the window is still open and polling.
                                               return w.Text2[0]->text() == on
                                                      && lampText() == LoadResString(620);
                                           },
                                           [&] { screenshot(QStringLiteral("io-monitor")); })
                                   .then(
                                           QStringLiteral("closed"), [] { return true; },
                                           closeWith(w.ButtonOk));
                       });

    // The alarm monitor: an alarm of the X axis shows its number.
    const QString alarm = QStringLiteral("%1").arg(0x42, 4, 10, QLatin1Char('0'));
    // The command below sends 0042, while the text expected is 0x42 in decimal, 66, padded to four
    // digits: 0066. Comparing the end of the label leaves room for text in front of the number.
    watch<frmFALStatus>(
            QStringLiteral("MenuOnLineMonitorFAL"), QStringLiteral("frmFALStatus"),
            [&](frmFALStatus &w, WindowScript &script) {
                // An empty label alone proves nothing, as it may not have been filled yet; with
                // the first pass done it means no alarm.
                script.then(
                              QStringLiteral("no alarm"),
                              [&w] { return w.bFirstPassDone && w.AxisFAL[0]->text().isEmpty(); },
                              [&] { control(QStringLiteral("fal 1 axis X 0042")); })
                        .then(
                                QStringLiteral("the X axis alarm"),
                                [&] { return w.AxisFAL[0]->text().endsWith(alarm); },
                                [&] { screenshot(QStringLiteral("alarm-monitor")); })
                        .then(
                                QStringLiteral("closed"), [] { return true; },
                                closeWith(w.ButtonOk));
            });
    // Takes the alarm back, so the unit does not carry it into the steps that follow.
    control(QStringLiteral("fal 1 axis X 0000"));

    // The error log lists what the unit recorded.
    ASSERT_TRUE(control(QStringLiteral("error-log 1 0101 26-12-16 21:30:00")));
    QStringList entry;
    watch<frmErrorLog>(QStringLiteral("MenuOnLineErrorLog"), QStringLiteral("frmErrorLog"),
                       [&](frmErrorLog &w, WindowScript &script) {
                           script.then(
                                   QStringLiteral("the recorded error"),
                                   [&] { return w.ListView1->topLevelItemCount() > 0; },
                                   [&] {
                                       QTreeWidgetItem *item = w.ListView1->topLevelItem(0);
                                       // The whole row is copied while the window is still open,
                                       // since OK is clicked at the end of this step. The first
                                       // column is compared afterwards, the rest serves the
                                       // failure message.
                                       for (int c = 0; c < item->columnCount(); ++c)
                                           entry << item->text(c);
                                       screenshot(QStringLiteral("error-log"));
                                       QTest::mouseClick(w.ButtonOk, Qt::LeftButton);
                                   });
                       });
    // value(0) gives an empty string when no row was read, so that case fails the comparison
    // instead of indexing past the end.
    EXPECT_EQ(entry.value(0), QStringLiteral("0101")) << entry.join(u'|').toStdString();

    // A servo trace: taken at once, shown as a chart, saved, opened again from its file and
    // printed to a PDF file (the print dialog's file printer).
    QTemporaryDir work;
    // Neither file exists yet, and QFileInfo reports size 0 for a missing file, so a size above 0
    // later means it was written during this test.
    const QString traceFile = work.filePath(QStringLiteral("Spindle.mcv"));
    const QString pdf = work.filePath(QStringLiteral("Spindle-trace.pdf"));
    std::vector<FrmDododArida2::Column> taken;
    std::vector<FrmDododArida2::Column> reopened;
    // Builds the handler for one chart window. `ready` and `shot` are copied because the handler
    // runs after this call has returned; `kept` stays a reference, so the columns land in the
    // test's own vector.
    const auto chartSteps
            = [this](std::vector<FrmDododArida2::Column> &kept,
                     std::function<bool(FrmDododArida2 &)> ready, const QString &shot) {
                  return [this, &kept, ready, shot](QWidget &widget) {
                      auto &chart = static_cast<FrmDododArida2 &>(widget);
                      (new WindowScript(*this, widget))
                              ->then(
                                      shot, [&chart, ready] { return ready(chart); },
                                      [this, &chart, &kept, shot] {
                                          // Copied before the chart is closed, as the columns are
                                          // compared after the windows are gone.
                                          kept = chart.columns();
                                          screenshot(shot);
                                          QTest::mouseClick(chart.cmdCancel(), Qt::LeftButton);
                                      });
                  };
              };
    onDialog(QStringLiteral("FrmDododArida"), [&](QWidget &widget) {
        auto &setup = static_cast<FrmDododArida &>(widget);
        using Button = ServoTraceSetupView::Button;
        (new WindowScript(*this, widget))
                ->then(
                        QStringLiteral("its start button"),
                        [&setup] { return setup.button(Button::Start)->isEnabled(); },
                        [&setup] {
                            // The mode is chosen before Start is clicked, so the trace is taken in
                            // that mode.
                            QTest::mouseClick(setup.optMode(0), Qt::LeftButton);
                            QTest::mouseClick(setup.button(Button::Start), Qt::LeftButton);
                        })
                .then(
                        QStringLiteral("its save button"),
                        [&setup] { return setup.button(Button::Save)->isEnabled(); },
                        [&setup] { QTest::mouseClick(setup.button(Button::Save), Qt::LeftButton); })
                .then(
                        QStringLiteral("the trace saved"),
                        [&] { return QFileInfo(traceFile).size() > 0; },
                        [&setup] {
                            // Read back only once the file has content, since the open dialog is
                            // answered with the same path.
                            QTest::mouseClick(setup.button(Button::FileRead), Qt::LeftButton);
                        })
                .then(
                        QStringLiteral("its print button"),
                        [&setup] { return setup.button(Button::Print)->isEnabled(); },
                        [&setup] {
                            QTest::mouseClick(setup.button(Button::Print), Qt::LeftButton);
                        })
                .then(
                        QStringLiteral("the trace printed"),
                        [&] { return QFileInfo(pdf).size() > 0; },
                        [&setup] {
                            QTest::mouseClick(setup.button(Button::Cancel), Qt::LeftButton);
                        });
    });
    // Two handlers share this window name, and they are registered in the order the charts open:
    // the fresh trace goes to `taken`, the one read from the file to `reopened`. Swapping them
    // would make each wait for the other's status text.
    onDialog(QStringLiteral("FrmDododArida2"), chartSteps(
                                                       taken,
                                                       [](FrmDododArida2 &chart) {
                                                           return chart.lblStatus()->text()
                                                                  == LoadResString(1453);
                                                       },
                                                       QStringLiteral("servo-trace")));
    // Answers the save dialog; the second call further down answers the open dialog with the same
    // path.
    onFileDialog(traceFile);
    onDialog(QStringLiteral("FrmDododArida2"), chartSteps(
                                                       reopened,
                                                       [traceFile](FrmDododArida2 &chart) {
                                                           // The status field holding the file's path shows
                                                           // that this chart came from the file and not from
                                                           // another trace.
                                                           return chart.txtStatus()->text()
                                                                  == traceFile;
                                                       },
                                                       QStringLiteral("servo-trace-reopened")));
    onFileDialog(traceFile);
    onPrintToPdf(*this, pdf);
    // Comes last, after the handlers for the windows and dialogs it leads to. The wait is 60 s, as
    // one script takes, saves, reopens and prints the trace.
    menu(QStringLiteral("MenuOnLineDododArida"));
    EXPECT_TRUE(waitUntil([&] { return dialogsDone(); }, 60000));

    // Two empty results would compare equal below, so an empty trace has to stop the test here.
    ASSERT_FALSE(taken.empty()) << "no trace was taken";
    // One sample other than 0 in one column is enough; a chart of zeros alone would survive saving
    // and reopening unnoticed.
    EXPECT_TRUE(std::any_of(taken.begin(), taken.end(), [](const FrmDododArida2::Column &c) {
        return std::any_of(c.values.begin(), c.values.end(), [](double v) { return v != 0; });
    })) << "the chart shows no sample";
    // The loop indexes `reopened` by the size of `taken`, so unequal sizes must end the test
    // first.
    ASSERT_EQ(reopened.size(), taken.size());
    for (size_t i = 0; i < taken.size(); ++i) {
        EXPECT_EQ(reopened[i].label, taken[i].label);
        // Compared exactly, with no tolerance: the file has to give back the same numbers the
        // chart held.
        EXPECT_EQ(reopened[i].values, taken[i].values) << "column " << i;
    }
    EXPECT_GT(QFileInfo(pdf).size(), 0) << "nothing printed";
}

} // namespace
} // namespace velumo::journeys
