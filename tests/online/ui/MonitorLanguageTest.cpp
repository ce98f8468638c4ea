// The on-line monitor windows follow a language chosen in Tools > Options while they are open,
// against the unit simulator over loopback: after the change each shows what the same window
// opened afresh in that language shows, with its unit's states, names and values kept.
#include "online/ui/frmErrorLog.h"
#include "online/ui/frmFALStatus.h"
#include "online/ui/frmIOStatus.h"
#include "online/ui/frmPVDisplay.h"
#include "online/ui/frmTaskMonitor2.h"

#include "MonitorTestSupport.h"
#include "TraceWindowFixture.h"
#include "core/ui/ClickLabel.h"
#include "core/ui/frmOptions.h"
#include "platform/SettingsStore.h"
#include "platform/StringTable.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <functional>
#include <map>
#include <memory>

using namespace velumo;
using velumo::online::MonitorWindow;
using velumo::testing::waitFor;

namespace {

// Every text a window shows, by control: its title, captions, boxes, tabs and list.
std::map<QString, QString> shownTexts(const QWidget &window)
{
    std::map<QString, QString> texts{{QStringLiteral("(title)"), window.windowTitle()}};
    const auto keep = [&](const QObject *control, const QString &text) {
        texts[QLatin1String(control->metaObject()->className()) + u' ' + control->objectName()
              + u' ' + QString::number(quintptr(control), 16)]
                = text;
    };
    for (const QLabel *label : window.findChildren<QLabel *>())
        keep(label, label->text());
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>())
        keep(button, button->text());
    for (const QGroupBox *box : window.findChildren<QGroupBox *>())
        keep(box, box->title());
    for (const QLineEdit *box : window.findChildren<QLineEdit *>())
        keep(box, box->text());
    for (const QTabWidget *tabs : window.findChildren<QTabWidget *>()) {
        for (int i = 0; i < tabs->count(); ++i)
            texts[QStringLiteral("tab %1").arg(i)] = tabs->tabText(i);
    }
    for (const QTreeWidget *list : window.findChildren<QTreeWidget *>()) {
        QStringList rows;
        for (int c = 0; c < list->columnCount(); ++c)
            rows << list->headerItem()->text(c);
        for (int r = 0; r < list->topLevelItemCount(); ++r) {
            for (int c = 0; c < list->columnCount(); ++c)
                rows << list->topLevelItem(r)->text(c);
        }
        texts[QStringLiteral("list")] = rows.join(u'|');
    }
    return texts;
}

// One line per control, sorted: a window opened afresh has other controls' addresses.
std::string inOrder(const std::map<QString, QString> &texts)
{
    QStringList list;
    for (const auto &[control, text] : texts)
        list << control.section(u' ', 0, 1) + u'=' + text;
    list.sort();
    return list.join(u'\n').toStdString();
}

// Options finds the German help file and database in the program folder and stores its choice
// in a settings folder of the test's own.
void prepareGerman(const QTemporaryDir &program)
{
    for (const char *file : {"VLMOGB.mdb", "VLMODE.mdb", "VLMOGB.html", "VLMODE.html"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELUMO_PROGRAM_DIR "/") + QLatin1String(file),
                                program.filePath(QLatin1String(file))));
    SettingsStore::setFolder(program.filePath(QStringLiteral("settings")));
}

// German chosen in Tools > Options and OK.
void chooseGermanInOptions()
{
    frmOptions options;
    options.show();
    options.findChild<QComboBox *>(QStringLiteral("CboLanguage"))->setCurrentIndex(2);
    options.findChild<QAbstractButton *>(QStringLiteral("cmdOK"))->click();
    ASSERT_EQ(languageOffset(), 4000);
}

class MonitorLanguage : public velumo::testing::OnlineExchange
{
protected:
    void SetUp() override
    {
        OnlineExchange::SetUp();
        if (HasFatalFailure())
            return;
        CorvaneInterface::data().ResponseTimeout = 0.5;
        prepareGerman(m_program);
        control(QStringLiteral("clock manual"));
    }
    void TearDown() override
    {
        SettingsStore::setFolder(QString());
        OnlineExchange::TearDown();
    }

    void control(const QString &command)
    {
        ASSERT_TRUE(sim.control(command).startsWith(QLatin1String("OK"))) << command.toStdString();
    }
    static void useLanguage(const QString &code, int offset)
    {
        setLanguageOffset(offset);
        Trnx::values().currentUnitLanguage = code;
        Trnx::values().currentUnitDatabase
                = Trnx::values().sProgramFolder + QStringLiteral("VLMO") + code + ".mdb";
    }
    struct Monitor
    {
        const char *name;
        std::function<std::unique_ptr<MonitorWindow>()> make;
        // Started as the user starts it, once shown.
        std::function<void(MonitorWindow &)> start;
        // Shows what it read of the unit.
        std::function<bool(MonitorWindow &)> shows;
    };

    // Opens the window in English until it shows the unit, turns to German through Options, and
    // compares with the window opened afresh in German.
    void followsGerman(const Monitor &monitor)
    {
        SCOPED_TRACE(monitor.name);
        useLanguage(QStringLiteral("GB"), 0);
        const auto opened = [&] {
            std::unique_ptr<MonitorWindow> window = monitor.make();
            window->show();
            if (monitor.start)
                monitor.start(*window);
            EXPECT_TRUE(waitFor([&] { return monitor.shows(*window); }))
                    << "the unit's reading is not shown";
            // A further tick reads the same again.
            QTest::qWait(30);
            return window;
        };
        std::unique_ptr<MonitorWindow> window = opened();
        const auto english = inOrder(shownTexts(*window));
        chooseGermanInOptions();
        QTest::qWait(30);
        const auto followed = inOrder(shownTexts(*window));
        window.reset();
        window = opened();
        const auto german = inOrder(shownTexts(*window));
        window.reset();
        EXPECT_NE(english, german) << "the window has German texts";
        EXPECT_EQ(followed, german);
    }
};

template<typename Window>
Window &as(MonitorWindow &window)
{
    return static_cast<Window &>(window);
}

TEST_F(MonitorLanguage, EveryMonitorOpenWhenGermanIsChosenShowsWhatItShowsOpenedInGerman)
{
    control(QStringLiteral("io 0 input 2 on"));
    control(QStringLiteral("io 0 axis X origin on"));
    control(QStringLiteral("program 0 17 lines N000 P017 XYZU|*** Pick and place|N002 G01 X1"));
    control(QStringLiteral("run 0 17 task=2 block-ms=100000"));
    control(QStringLiteral("move 0 y -5 ms=1000"));
    control(QStringLiteral("advance 1000"));
    control(QStringLiteral("fal 0 mc 0101"));
    control(QStringLiteral("fal 0 task 2 00A5"));
    control(QStringLiteral("error-log 0 0101 99-12-25 14:05:01"));
    const Monitor monitors[] = {
            {"I/O",
             [] { return std::make_unique<velumo::online::frmIOStatus>(); },
             {},
             [](MonitorWindow &w) {
                 return as<velumo::online::frmIOStatus>(w).Text2[1]->text() == LoadResString(563);
             }},
            {"task", [] { return std::make_unique<velumo::online::frmTaskMonitor2>(); },
             [](MonitorWindow &w) {
                 // The first group of present values, with its units.
                 waitFor([&] { return w.bFirstPassDone; });
                 as<velumo::online::frmTaskMonitor2>(w).ButtonNext->click();
             },
             [](MonitorWindow &w) {
                 auto &task = as<velumo::online::frmTaskMonitor2>(w);
                 return task.lblTaskProgram->text() == QLatin1String("P017 -Pick and place")
                        && !task.StatusText[1]->text().isEmpty()
                        && !task.AxisUnits[1]->text().isEmpty();
             }},
            {"present value", [] { return std::make_unique<velumo::online::frmPVDisplay>(); },
             [](MonitorWindow &w) {
                 // Every group read once, then the first group alone: the other rows keep
                 // what they read.
                 auto &values = as<velumo::online::frmPVDisplay>(w);
                 values.BtnStart->click();
                 waitFor([&] { return values.AxisValue[9]->text() == QLatin1String("-00005000"); });
                 values.ButtonNext->click();
             },
             [](MonitorWindow &w) {
                 return velumo::online::frmPVDisplay::currentGroup() == 1
                        && as<velumo::online::frmPVDisplay>(w).AxisValue[9]->text()
                                   == QLatin1String("-00005000");
             }},
            {"error log",
             [] { return std::make_unique<velumo::online::frmErrorLog>(); },
             {},
             [](MonitorWindow &w) {
                 return as<velumo::online::frmErrorLog>(w).ListView1->topLevelItemCount() == 1;
             }},
            {"alarm status",
             [] { return std::make_unique<velumo::online::frmFALStatus>(); },
             {},
             [](MonitorWindow &w) {
                 return as<velumo::online::frmFALStatus>(w).TaskFal[1]->text().endsWith(
                         QLatin1String(" 00A5"));
             }},
    };
    for (const Monitor &monitor : monitors)
        followsGerman(monitor);
}

class ChartLanguage : public velumo::testing::TraceWindows
{
protected:
    void SetUp() override
    {
        TraceWindows::SetUp();
        if (!HasFatalFailure())
            prepareGerman(m_program);
    }
    void TearDown() override
    {
        SettingsStore::setFolder(QString());
        TraceWindows::TearDown();
    }
};

// The chart of a completed trace still says so after German is chosen, in German.
TEST_F(ChartLanguage, ACompletedTraceStaysCompleteInTheLanguageChosen)
{
    FrmDododArida dialog;
    dialog.show();
    QString followed;
    during({{"executing", [&] { return showing(dialog, 1452) && sentCommands() >= 3; },
             [&] { sim.control(QStringLiteral("advance 2000")); }},
            {"complete", [&] { return showing(dialog, 1453); },
             [&] {
                 chooseGermanInOptions();
                 followed = chartOf(dialog)->lblStatus()->text();
                 chartOf(dialog)->EndGraph();
             }}});
    QTest::mouseClick(dialog.button(ServoTraceSetupView::Button::Start), Qt::LeftButton);
    ASSERT_TRUE(allStepsRan());
    EXPECT_EQ(followed.toStdString(), LoadResString(1453).toStdString());
    EXPECT_EQ(languageOffset(), 4000);
}

} // namespace
