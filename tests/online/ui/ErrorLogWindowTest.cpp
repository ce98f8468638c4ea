// The error-log window against the unit simulator over loopback: the entries of both unit
// series, the clear (button and F3), the end of reading, and the simulator's faults.
#include "online/ui/frmErrorLog.h"

#include "MonitorExchange.h"
#include "MonitorTestSupport.h"

#include "platform/StringTable.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

using namespace velumo;
using velumo::online::frmErrorLog;
using velumo::testing::duringAPass;
using velumo::testing::waitFor;

namespace {

class ErrorLogWindow : public velumo::testing::MonitorExchange<frmErrorLog>
{
protected:
    void SetUp() override
    {
        MonitorExchange::SetUp();
        if (HasFatalFailure())
            return;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }
    void TearDown() override
    {
        MonitorExchange::TearDown();
        QLocale::setDefault(QLocale::c());
    }

    // Entries `first` to `first + count - 1`, entry i of code 0x100 + i.
    void addEntries(int unit, int count, int first = 0)
    {
        for (int i = first; i < first + count; ++i)
            control(QStringLiteral("error-log %1 %2 99-12-25 14:05:%3")
                            .arg(unit)
                            .arg(0x100 + i, 4, 16, QLatin1Char('0'))
                            .arg(i % 60, 2, 10, QLatin1Char('0')));
    }
    static QString entryCode(int i)
    {
        return QStringLiteral("%1").arg(0x100 + i, 4, 16, QLatin1Char('0')).toUpper();
    }
    // The codes the window lists, in its order.
    static QStringList codes(const frmErrorLog &w)
    {
        QStringList listed;
        for (int i = 0; i < w.ListView1->topLevelItemCount(); ++i)
            listed << w.ListView1->topLevelItem(i)->text(0);
        return listed;
    }
    static QStringList entryCodes(int count)
    {
        QStringList expected;
        for (int i = 0; i < count; ++i)
            expected << entryCode(i);
        return expected;
    }
    // The window has read what it reads and waits for the user.
    static bool idle(const frmErrorLog &w)
    {
        return w.bFirstPassDone && !w.MonitorTimer->isActive() && w.ButtonOk->isEnabled();
    }
    static QStringList row(const frmErrorLog &w, int index)
    {
        const QTreeWidgetItem *item = w.ListView1->topLevelItem(index);
        return item ? QStringList{item->text(0), item->text(1), item->text(2)} : QStringList{};
    }
    // Entries the unit still holds, as a fresh window lists them.
    int entriesInUnit()
    {
        window.reset();
        EXPECT_TRUE(CommsNew::OpenUnitLink(QStringLiteral("test")));
        frmErrorLog &w = open();
        EXPECT_TRUE(waitFor([&] { return idle(w); }));
        return w.ListView1->topLevelItemCount();
    }
};

TEST_F(ErrorLogWindow, ListsTheUnitsEntriesAndClearsThem)
{
    for (const bool lq : {false, true}) {
        SCOPED_TRACE(lq ? "LQ unit" : "other unit");
        const int unit = lq ? 2 : 0;
        if (lq)
            useLqUnit();
        control(QStringLiteral("error-log %1 0019 99-12-25 14:05:09").arg(unit));
        control(QStringLiteral("error-log %1 A5F0 24-01-02 03:04:05").arg(unit));
        frmErrorLog &w = open();
        ASSERT_TRUE(waitFor([&] { return idle(w); }));
        EXPECT_EQ(w.windowTitle(), QStringLiteral("MC Error Log"));
        ASSERT_EQ(w.ListView1->topLevelItemCount(), 2);
        EXPECT_EQ(row(w, 0), (QStringList{"0019", "25-Dec-1999", "14:05:09"}));
        EXPECT_EQ(row(w, 1), (QStringList{"A5F0", "02-Jan-2024", "03:04:05"}));
        EXPECT_TRUE(w.ButtonClear->isEnabled());
        EXPECT_EQ(shellFake.lamps.back(), 0);
        EXPECT_TRUE(status(unit).contains(QLatin1String("access=none")) || lq);

        // An LQ unit clears without answering; its answer to the next command makes it count.
        w.ButtonClear->click();
        EXPECT_EQ(w.ListView1->topLevelItemCount(), 0);
        EXPECT_TRUE(w.ButtonClear->isEnabled());
        EXPECT_TRUE(w.ButtonOk->isEnabled());
        EXPECT_EQ(entriesInUnit(), 0);
        EXPECT_FALSE(window->ButtonClear->isEnabled());
        window.reset();
        ASSERT_TRUE(CommsNew::OpenUnitLink(QStringLiteral("test")));
    }
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(ErrorLogWindow, F3ClearsTheLogButNotWhileAReadIsUnderWay)
{
    control(QStringLiteral("error-log 0 0019 99-12-25 14:05:09"));
    control(QStringLiteral("fault delay 300 code=2102 times=1"));
    frmErrorLog &w = open();
    bool listedDuringRead = true;
    duringAPass(w, [&] {
        QTest::keyClick(&w, Qt::Key_F3);
        w.ButtonClear->click();
        listedDuringRead = w.bPolling;
    });
    ASSERT_TRUE(waitFor([&] { return idle(w); }));
    EXPECT_TRUE(listedDuringRead);
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 1) << "a clear during the read was sent";

    // Idle: F3 clears, whatever the button.
    w.ButtonClear->setEnabled(false);
    QTest::keyClick(&w, Qt::Key_F3);
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(entriesInUnit(), 0);
}

TEST_F(ErrorLogWindow, AUnitOutsideTheLqSeriesIsReadUntilItsLogEnds)
{
    // Each read goes on where the last one ended, so a log of any length is listed once, whole:
    // one page, one page and a part, and more pages (the log grows from case to case). A unit
    // that never reports the end of its log (every read answered 0000) is read until a read
    // brings nothing, and at the latest up to the read from page 20, instead of without end.
    const struct
    {
        int entries;
        bool endless;
        int readsWithMore;
        int listed;
        int noEndLogged;
    } cases[] = {{20, false, 0, 20, 0},
                 {25, false, 1, 25, 0},
                 {45, false, 2, 45, 0},
                 {45, true, 3, 45, 1},
                 {430, true, 20, 420, 2}};
    int held = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.entries << (c.endless ? " endless" : ""));
        addEntries(0, c.entries - held, held);
        held = c.entries;
        window.reset();
        ASSERT_TRUE(CommsNew::OpenUnitLink(QStringLiteral("test")));
        if (c.endless)
            control(QStringLiteral("fault endcode 0000 code=2102"));
        frmErrorLog &w = open();
        ASSERT_TRUE(waitFor([&] { return idle(w); }, 20000));
        control(QStringLiteral("clear"));
        EXPECT_EQ(codes(w), entryCodes(c.listed));
        EXPECT_EQ(w.nReadCount, c.readsWithMore);
        EXPECT_EQ(logCount(QStringLiteral("frmErrorLog Crv2102 no end of log")), c.noEndLogged);
        EXPECT_EQ(shellFake.lamps.back(), 0);
    }
}

TEST_F(ErrorLogWindow, AFailedReadEndsTheReadingAndTheWindowStaysUsable)
{
    const struct
    {
        bool lq;
        const char *fault;
        int boxes;
    } cases[] = {
            {false, "endcode 1101 code=2102", 0}, {false, "corrupt count code=2102", 1},
            {false, "drop code=2102", 1},         {true, "endcode 1104 code=2102", 0},
            {true, "drop code=2102", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fault);
        if (c.lq)
            useLqUnit();
        control(QStringLiteral("error-log %1 0019 99-12-25 14:05:09").arg(c.lq ? 2 : 0));
        control(QStringLiteral("fault ") + QLatin1String(c.fault) + QStringLiteral(" times=1"));
        for (int i = 0; i < c.boxes; ++i)
            prompts.answer(MsgAnswer::Ok);
        frmErrorLog &w = open();
        ASSERT_TRUE(waitFor([&] { return idle(w); }, 20000));
        EXPECT_EQ(w.ListView1->topLevelItemCount(), 0);
        EXPECT_FALSE(w.ButtonClear->isEnabled());
        EXPECT_TRUE(prompts.allAnswersUsed());
        // Nothing more is read; the window closes at once.
        QTest::qWait(50);
        EXPECT_FALSE(w.MonitorTimer->isActive());
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
        control(QStringLiteral("clear"));
        window.reset();
        ASSERT_TRUE(CommsNew::OpenUnitLink(QStringLiteral("test")));
    }
}

TEST_F(ErrorLogWindow, AnLqClearTheUnitDoesNotConfirmKeepsTheList)
{
    useLqUnit();
    control(QStringLiteral("error-log 2 0019 99-12-25 14:05:09"));
    frmErrorLog &w = open();
    ASSERT_TRUE(waitFor([&] { return idle(w); }));
    // The clear goes unanswered and the controller data read that should confirm it fails.
    control(QStringLiteral("fault endcode 1101 code=0501 times=1"));
    prompts.answer(MsgAnswer::Ok).answer(MsgAnswer::Ok);
    w.ButtonClear->click();
    EXPECT_TRUE(prompts.allAnswersUsed());
    EXPECT_EQ(prompts.messages().value(1), QStringLiteral("2103(001B) No Response"));
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(logCount(QStringLiteral("frmErrorLog Crv2103")), 1);
    EXPECT_TRUE(w.ButtonOk->isEnabled());
}

TEST_F(ErrorLogWindow, ACloseDuringTheReadClosesTheWindowWhenItEnds)
{
    addEntries(0, 3);
    control(QStringLiteral("fault delay 300 code=2102 times=1"));
    frmErrorLog &w = open();
    bool visibleAfterClose = false;
    duringAPass(w, [&] {
        QTest::keyClick(&w, Qt::Key_Escape);
        visibleAfterClose = w.isVisible();
    });
    ASSERT_TRUE(waitFor([&] { return !w.isVisible(); }));
    EXPECT_TRUE(visibleAfterClose);
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 3);
    EXPECT_TRUE(m_row.handleText().isEmpty());
    EXPECT_FALSE(CorvaneInterface::data().bMonitorOpen);
    EXPECT_FALSE(Trnx::values().bDialogOpen);
}

// Each column is as wide as its caption and its entries: a date keeps its year in every language
// of the program, with the month names of its locale. The time column is captioned as a time of
// day, which French, German, Spanish and Italian name apart from a duration.
TEST_F(ErrorLogWindow, EveryColumnShowsItsCaptionAndEntriesWholeInEveryLanguage)
{
    const struct
    {
        int offset;
        QLocale locale;
        const char *timeCaption;
    } languages[] = {{0, QLocale(QLocale::English, QLocale::UnitedKingdom), "Time"},
                     {2000, QLocale(QLocale::French, QLocale::France), "Heure"},
                     {4000, QLocale(QLocale::German, QLocale::Germany), "Uhrzeit"},
                     {6000, QLocale(QLocale::Spanish, QLocale::Spain), "Hora"},
                     {8000, QLocale(QLocale::Italian, QLocale::Italy), "Ora"}};
    control(QStringLiteral("error-log 0 0019 99-12-25 14:05:09"));
    control(QStringLiteral("error-log 0 A5F0 24-09-30 23:59:59"));
    for (const auto &language : languages) {
        SCOPED_TRACE(language.locale.name().toStdString());
        setLanguageOffset(language.offset);
        QLocale::setDefault(language.locale);
        frmErrorLog &w = open();
        ASSERT_TRUE(waitFor([&] { return idle(w); }));
        ASSERT_EQ(w.ListView1->topLevelItemCount(), 2);
        EXPECT_TRUE(row(w, 0)[1].endsWith(QLatin1String("-1999"))) << row(w, 0)[1].toStdString();
        EXPECT_EQ(w.ListView1->headerItem()->text(2), QLatin1String(language.timeCaption));
        const QHeaderView *header = w.ListView1->header();
        const QFontMetrics metrics(w.ListView1->font());
        // An item view leaves this margin on each side of a text it does not cut.
        const int margin = w.ListView1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr,
                                                             w.ListView1)
                           + 1;
        for (int column = 0; column < 3; ++column) {
            for (int item = 0; item < 2; ++item) {
                const QString text = row(w, item)[column];
                EXPECT_GE(w.ListView1->columnWidth(column),
                          metrics.horizontalAdvance(text) + 2 * margin)
                        << text.toStdString();
            }
            EXPECT_GE(w.ListView1->columnWidth(column), header->sectionSizeHint(column))
                    << w.ListView1->headerItem()->text(column).toStdString();
        }
        window.reset();
        ASSERT_TRUE(CommsNew::OpenUnitLink(QStringLiteral("test")));
    }
    setLanguageOffset(0);
}

} // namespace
