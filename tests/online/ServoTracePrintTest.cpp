// The printed trace: the header with the settings, the X and Y table, then the Z and U table
// from a new page, each row stamped with its time and the values in their columns.
#include "online/clsDododArida.h"

#include "core/ProgramValues.h"
#include "platform/Locale.h"
#include "platform/RecordingPrintSurface.h"
#include "platform/StringTable.h"
#include "tests/support/Languages.h"
#include "tests/support/PrintLayoutFaults.h"
#include "tests/support/ScriptedPrompts.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace velumo;

namespace {

// Hands every job's output to one recording surface the test keeps.
class KeptSurface final : public PrintSurface
{
public:
    // The document owns the surface of its job and may destroy it when the job ends, so the output
    // goes to a recorder that must outlive it.
    explicit KeptSurface(RecordingPrintSurface &into)
        : m_into(into)
    {}
    int pageWidth() const override { return m_into.pageWidth(); }
    int pageHeight() const override { return m_into.pageHeight(); }
    QStringList fontNames() const override { return m_into.fontNames(); }
    int textWidth(const QString &text) const override { return m_into.textWidth(text); }
    int textHeight(const QString &text) const override { return m_into.textHeight(text); }
    void drawText(int x, int y, const QString &text) override { m_into.drawText(x, y, text); }
    void drawLine(int x1, int y1, int x2, int y2) override { m_into.drawLine(x1, y1, x2, y2); }
    Result<void> end() override { return m_into.end(); }
    void abort() override { m_into.abort(); }

protected:
    // The recorder measures text with its own font, so a font set on this surface has to be passed
    // on, or widths and heights would be those of another font.
    void applyFont() override { m_into.setFont(fontName(), fontSize(), fontBold()); }
    void startPage() override { m_into.newPage(); }

private:
    RecordingPrintSurface &m_into;
};

class KeepingPrintService final : public PrintService
{
public:
    // Registers itself for the whole process and takes itself out on destruction, so the document
    // finds it without being given it, and only one should exist at a time.
    KeepingPrintService() { setPrintService(this); }
    ~KeepingPrintService() override { setPrintService(nullptr); }
    std::unique_ptr<PrintSurface> startJob(const QString &) override
    {
        // Jobs are counted because they share the one surface, where two jobs would otherwise run
        // together.
        ++jobs;
        return std::make_unique<KeptSurface>(surface);
    }
    std::optional<QString> printerName() const override { return QStringLiteral("Office"); }

    RecordingPrintSurface surface;
    int jobs = 0;
};

class ServoTracePrint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setLanguageOffset(0);
        Trnx::values() = Trnx::ProgramValues{};
    }
    // The printed texts of a page, with the character column each begins at.
    QStringList page(int number) const
    {
        // Empty texts are left out, so positions in the list count only what can be seen. The
        // column is the position divided by the cell width, plus one: x 1680 is column 15. Integer
        // division puts a text that starts inside a cell in that cell's column.
        QStringList out;
        const int cell = 120; // the recording font's character cell at 10 points
        for (const auto &call : printer.surface.calls()) {
            if (call.kind == RecordingPrintSurface::Call::Text && call.page == number
                && !call.text.isEmpty())
                out << QStringLiteral("%1@%2").arg(call.text).arg(call.x / cell + 1);
        }
        return out;
    }

    KeepingPrintService printer;
    velumo::testing::ScriptedPrompts user;
    clsDododArida trace;
};

TEST_F(ServoTracePrint, TheHeaderTheTablesAndTheirPages)
{
    trace.setTMode(clsDododArida::ImmediateMode);
    trace.setTrigVal(0);
    trace.setSFreq(2);
    // Accepts the printer dialog; the answer has to be queued before PrintMe asks.
    user.answerPrinter(true);
    trace.PrintMe();
    ASSERT_EQ(printer.jobs, 1);
    ASSERT_TRUE(printer.surface.ended());

    const QStringList first = page(1);
    ASSERT_GE(first.size(), 8);
    EXPECT_EQ(first[0], QString(40, u' ') + QStringLiteral("Page No. 1@1"));
    EXPECT_EQ(first[1], QStringLiteral("VELUMO:        DododArida data file@1"));
    EXPECT_TRUE(first[2].startsWith(QStringLiteral("Printed at:    "))) << first[2].toStdString();
    EXPECT_EQ(first[3], QStringLiteral("Trace Mode:    Immediate@1"));
    EXPECT_EQ(first[4], QStringLiteral("Axis Run:      X@1"));
    // The time and then target, velocity and error of X and of Y, at the columns the values below
    // must keep to.
    EXPECT_EQ(first.mid(5, 7),
              QStringList({"Time/ms@1", "Xt@15", "Xp@23", "Xe@31", "Yt@40", "Yp@48", "Ye@56"}));
    // The first sample is at time zero, so sample s is at (s - 1) * 2.0752 ms.
    EXPECT_EQ(first[12], QStringLiteral("0.0000@1"));
    // The number is printed with a leading space, so it starts at column 14 and its digit stands
    // in 15, under its title.
    EXPECT_EQ(first[13], QStringLiteral(" 0 @14"));
    // A row is a time and six values, seven texts, so the second row begins at 12 + 7.
    EXPECT_EQ(first[19], QStringLiteral("2.0752@1"));

    // The second page starts with its number; the Z and U table starts on a page of its own.
    const QStringList second = page(2);
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(second[0], QString(40, u' ') + QStringLiteral("Page No. 2@1"));
    int zuPage = 0;
    // Looks for the first page with the Z titles, as the number of pages the X and Y table fills
    // depends on the surface.
    for (int p = 2; p <= printer.surface.pageCount() && !zuPage; ++p) {
        if (page(p).contains(QStringLiteral("Zt@15")))
            zuPage = p;
    }
    // 500 rows do not fit on one page, so the X and Y table must have run on to page 2 at least.
    ASSERT_GT(zuPage, 2);
    const QStringList zu = page(zuPage);
    EXPECT_EQ(zu[0], QString(40, u' ') + QStringLiteral("Page No. %1@1").arg(zuPage));
    // Only the page number comes before the titles, so the table really begins the page.
    EXPECT_EQ(zu[1], QStringLiteral("Time/ms@1"));
    EXPECT_FALSE(page(zuPage - 1).contains(QStringLiteral("Zt@15")));
    // A page number is printed when a page starts, so one at the very end would mean a page begun
    // with no row to put on it.
    const QStringList last = page(printer.surface.pageCount());
    EXPECT_FALSE(last.last().contains(QStringLiteral("Page No.")))
            << "no page number follows the last row";
}

// The columns stand apart and on the page in every language, and the print time is the general
// date every printout gives.
TEST_F(ServoTracePrint, EveryLanguageKeepsItsColumnsApart)
{
    trace.setTMode(clsDododArida::AxisRunMode);
    trace.setTrigVal(6);
    trace.setSFreq(2);
    // The user's own conventions, whatever the process's locale.
    const ScopedLocale conventions(LocaleInfo::withSeparators(
            QStringLiteral(","), QStringLiteral("."), QStringLiteral("dd/MM/yyyy")));
    for (const test::Language &language : test::kAllLanguages) {
        SCOPED_TRACE(language.code);
        setLanguageOffset(language.offset);
        // The service goes on writing to the same surface, so without a new one the pages of the
        // language before would be checked again.
        printer.surface = RecordingPrintSurface{};
        user.answerPrinter(true);
        // The clock may pass a second during the printing. The time is taken before and after, and
        // the printed one has to equal either.
        const QString before = generalDate(QDateTime::currentDateTime());
        trace.PrintMe();
        const QString after = generalDate(QDateTime::currentDateTime());
        const QStringList faults = test::printLayoutFaults(printer.surface);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        // Built as the document builds it, from the translated label padded to fifteen characters,
        // so that the rest of the line is the date alone.
        const QString head = clsDododArida::LeftJustify(LoadResString(971));
        const QStringList texts = printer.surface.texts(1);
        QString printed;
        // The first line with that label is taken; if there is none, the comparison below fails on
        // an empty text.
        for (const QString &text : texts) {
            if (printed.isEmpty() && text.startsWith(head))
                printed = text;
        }
        EXPECT_TRUE(printed == head + before || printed == head + after) << printed.toStdString();
    }
    // The language is shared by the whole process, so it is put back for the tests that follow.
    setLanguageOffset(0);
}

TEST_F(ServoTracePrint, TheTriggerLineNamesAnInputByItsNumber)
{
    trace.setTMode(clsDododArida::AxisRunMode);
    trace.setTrigVal(6);
    trace.setSFreq(2);
    user.answerPrinter(true);
    trace.PrintMe();
    const QStringList first = page(1);
    EXPECT_EQ(first[3], QStringLiteral("Trace Mode:    Axis Run@1"));
    // The printed number is that of the input, 3, not the trigger value 6 that was set.
    EXPECT_EQ(first[4], QStringLiteral("General Input: 3@1"));
}

TEST_F(ServoTracePrint, ACancelledPrinterDialogPrintsNothing)
{
    // The dialog comes before the job, so after a cancel not even an empty job may be started.
    user.answerPrinter(false);
    trace.PrintMe();
    EXPECT_EQ(printer.jobs, 0);
}

// Padding only ever adds: the 14 characters of the label gain one space, a text of 16 stays uncut,
// and an empty text becomes 15 spaces.
TEST(ServoTraceLeftJustify, PadsToFifteen)
{
    EXPECT_EQ(clsDododArida::LeftJustify(QStringLiteral("General Input:")),
              QStringLiteral("General Input: "));
    EXPECT_EQ(clsDododArida::LeftJustify(QString(16, u'x')), QString(16, u'x'));
    EXPECT_EQ(clsDododArida::LeftJustify(QString()), QString(15, u' '));
}

} // namespace
