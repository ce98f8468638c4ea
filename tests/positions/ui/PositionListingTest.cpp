// The printed listing of a position editor: what each line holds, which rows are printed,
// the pages, and a listing printed to a PDF file read back.
#include "PositionWindowFixture.h"

#include "platform/PdfPrintSurface.h"
#include "platform/RecordingPrintSurface.h"
#include "platform/StringTable.h"
#include "tests/support/Languages.h"
#include "tests/support/PrintLayoutFaults.h"

#include <QProcess>
#include <QTemporaryDir>

using namespace velumo;
using velumo::testing::PositionWindowFixture;

namespace {

// Prints into a surface that records its calls, so a test can read the listing back as lines of
// text. The helpers rebuild those lines and cut out the table rows.
class PositionListing : public PositionWindowFixture
{
protected:
    void SetUp() override
    {
        PositionWindowFixture::SetUp();
        set.sTitle = QStringLiteral("Press table");
        open();
    }
    // The lines after the column heading and its blank line, up to "<End>" (the line before
    // it is blank and left out).
    // The printed lines of a page: a line printed in pieces is one line.
    static QStringList lines(const RecordingPrintSurface &printer, int page = 1)
    {
        QStringList out;
        // No printed line is expected at -1, so the first text starts a new line; the empty check
        // beside the comparison also keeps last() from being called on an empty list.
        int lastY = -1;
        for (const RecordingPrintSurface::Call &call : printer.calls()) {
            if (call.kind != RecordingPrintSurface::Call::Text || call.page != page)
                continue;
            if (call.y == lastY && !out.isEmpty())
                out.last() += call.text;
            else
                out.append(call.text);
            lastY = call.y;
        }
        return out;
    }
    // Returns the table rows of a page, including the blank lines between groups of rows.
    QStringList rows(const RecordingPrintSurface &printer, int page = 1) const
    {
        QStringList texts = lines(printer, page);
        const qsizetype heading = texts.indexOf(QStringLiteral("Address    Value       Label"));
        const qsizetype end = texts.indexOf(QStringLiteral("<End>"));
        return texts.mid(heading + 2, (end < 0 ? texts.size() + 1 : end) - heading - 3);
    }
    // The recording surface's line holds 96 - 8 = 88 characters.
    static constexpr int N = 88;
};

TEST_F(PositionListing, ARowHoldsAddressValueAndLabelInColumns)
{
    put(0, 1, QStringLiteral("12.5"));
    put(0, 2, QStringLiteral("A"));
    RecordingPrintSurface printer;
    // The braces hold the first address, the last address and whether empty rows are left out. The
    // empty project name is printed as "<None>".
    ASSERT_TRUE(set.PrintListing(printer, {0, 0, false}, QString()));
    EXPECT_EQ(rows(printer),
              QStringList{QStringLiteral("0000") + QString(9, u' ') + QStringLiteral("12.5")
                          + QString(6, u' ') + QStringLiteral("A")});
    EXPECT_TRUE(printer.ended());
    const QStringList texts = lines(printer);
    EXPECT_EQ(texts.first(), QStringLiteral("VELUMO:        Position data file"));
    EXPECT_TRUE(texts.contains(QStringLiteral("Project: <None>")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Title:         Press table")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Only non-zero values are shown in this list.")));
}

TEST_F(PositionListing, OnlyRowsWithAValueOrALabelAndABlankLineAfterEveryFive)
{
    for (int address = 0; address < 14; ++address)
        put(address, 1, QString::number(address + 1));
    // Three edge cases for the filter: address 2 has a zero and no label and is left out, address
    // 3 has just a label and stays, and address 4 holds "0.0", which is not the plain text "0" and
    // stays too.
    put(2, 1, QStringLiteral("0"));
    put(3, 1, QString());
    put(3, 2, QStringLiteral("label only"));
    put(4, 1, QStringLiteral("0.0"));
    RecordingPrintSurface printer;
    ASSERT_TRUE(set.PrintListing(printer, {0, 20, true}, QStringLiteral("Line 4")));
    const QStringList printed = rows(printer);
    // Fourteen addresses were filled and one is left out, which gives 13 rows; a blank line
    // follows the fifth and the tenth. Addresses 14 to 20 are in the range but empty, and add
    // nothing.
    ASSERT_EQ(printed.size(), 13 + 2);
    EXPECT_TRUE(printed[0].startsWith(QStringLiteral("0000 ")));
    // Address 2 is missing, so the third printed line already belongs to address 3.
    EXPECT_TRUE(printed[2].startsWith(QStringLiteral("0003 "))
                && printed[2].endsWith("label only"));
    EXPECT_TRUE(printed[3].startsWith(QStringLiteral("0004 "))) << "0.0 is printed";
    // Index 5 follows the rows at 0 to 4, and index 11 follows the rows at 6 to 10. The count runs
    // over printed rows, not over addresses.
    EXPECT_EQ(printed[5], QString()) << "after the fifth printed row";
    EXPECT_EQ(printed[11], QString()) << "after the tenth";
    EXPECT_TRUE(printed.last().startsWith(QStringLiteral("0013 ")));
    EXPECT_TRUE(lines(printer).contains(
            QStringLiteral("Only non-zero values are shown in this list.")));
    EXPECT_TRUE(lines(printer).contains(QStringLiteral("Project:       Line 4")));
}

TEST_F(PositionListing, ValuesAreRightAlignedOrMarkedWhenTooLong)
{
    // Short values are padded on the left and keep two spaces behind them. A text of 17 characters
    // is replaced by marks instead of being cut, since a cut number would read as a different one.
    const struct
    {
        const char *value;
        const char *shown;
    } cases[] = {{"12.5", "        12.5  "},
                 {"1234567890123", "1234567890123  "},
                 {"12345678901234567", "################"},
                 {"", "              "}};
    for (const auto &c : cases)
        EXPECT_EQ(clsPosData::VFormat(QString::fromUtf8(c.value)), QString::fromUtf8(c.shown));
    // With this language code the value ends flush right, 12 spaces and 4 characters making 16,
    // and the space behind the input is dropped. The base SetUp resets the code for the next test.
    Trnx::values().sLanguageCode = QStringLiteral("JP");
    EXPECT_EQ(clsPosData::VFormat(QStringLiteral("12.5 ")), QString(12, u' ') + "12.5");
}

TEST_F(PositionListing, ALongLabelContinuesUnderItsColumn)
{
    // A line holds 88 characters and the label column starts after 27, so 61 letters fit. The
    // label has 62, and the "b" is the one that must move to the next line.
    put(7, 2, QString(N - 27, u'a') + u'b');
    RecordingPrintSurface printer;
    ASSERT_TRUE(set.PrintListing(printer, {7, 7, true}, QString()));
    const QStringList printed = rows(printer);
    ASSERT_EQ(printed.size(), 2);
    EXPECT_TRUE(printed[0].endsWith(QString(N - 27, u'a')));
    EXPECT_EQ(printed[1], QString(27, u' ') + u'b');
}

TEST_F(PositionListing, TheDescriptionKeepsItsLinesIndented)
{
    // The heading "Description:   " is 15 characters long and stands on a line of its own; the
    // lines of the text are indented by the same 15 to stand under one another.
    set.sComment = QStringLiteral("first line\r\nsecond line");
    RecordingPrintSurface printer;
    ASSERT_TRUE(set.PrintListing(printer, {0, 0, true}, QString()));
    const QStringList texts = lines(printer);
    const qsizetype at = texts.indexOf(QStringLiteral("Description:   "));
    ASSERT_GE(at, 0);
    EXPECT_EQ(texts[at + 1], QString(15, u' ') + "first line");
    EXPECT_EQ(texts[at + 2], QString(15, u' ') + "second line");
}

TEST_F(PositionListing, EveryPageStartsWithTheHeaderAndTheColumnHeading)
{
    // Filling the whole table forces many page breaks, where a header could be missed or a row
    // lost.
    for (int address = 0; address < 2000; ++address)
        put(address, 1, QString::number(address));
    RecordingPrintSurface printer;
    ASSERT_TRUE(set.PrintListing(printer, {0, 1999, false}, QString()));
    ASSERT_GT(printer.pageCount(), 30);
    for (int page = 1; page <= printer.pageCount(); ++page) {
        const QStringList texts = lines(printer, page);
        EXPECT_EQ(texts.first(), QStringLiteral("VELUMO:        Position data file")) << page;
        EXPECT_TRUE(texts.contains(QStringLiteral("Address    Value       Label"))) << page;
    }
    EXPECT_EQ(lines(printer, printer.pageCount()).last(), QStringLiteral("<End>"));
    int printed = 0;
    for (int page = 1; page <= printer.pageCount(); ++page) {
        // A table row is known by its four-digit address with a space behind it; headings and
        // blank lines fail that test. The length is checked first because line[4] may not be read
        // on a short line. A row dropped or printed twice at a page break would change the total
        // of 2000.
        for (const QString &line : lines(printer, page))
            printed += line.size() > 5 && line[4] == u' ' && line.left(4).toInt() >= 0
                       && line.left(4).front().isDigit();
    }
    EXPECT_EQ(printed, 2000);
}

TEST_F(PositionListing, AFirstAddressAboveTheLastPrintsNoRows)
{
    put(0, 1, QStringLiteral("1"));
    RecordingPrintSurface printer;
    // Empty rows are not filtered out here, so swapping the bounds would print addresses 5 to 10.
    // The listing still succeeds, without rows.
    ASSERT_TRUE(set.PrintListing(printer, {10, 5, false}, QString()));
    EXPECT_TRUE(rows(printer).isEmpty());
}

TEST_F(PositionListing, AListingPrintedToAPdfReadsBack)
{
    put(0, 1, QStringLiteral("12.5"));
    put(0, 2, QStringLiteral("Home"));
    put(1999, 1, QStringLiteral("-39999999"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("positions.pdf"));
    {
        // The block ends the surface's life before the reader opens the file, so that the PDF is
        // no longer being written when it is read.
        PdfPrintSurface surface(pdf);
        ASSERT_TRUE(set.PrintListing(surface, {0, 1999, true}, QStringLiteral("Cell B")));
    }
    QProcess reader;
    // The layout option keeps the columns of a row on one text line, which the patterns below rely
    // on, and the final dash sends the text to standard output.
    reader.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(reader.waitForFinished(20000)) << "pdftotext (poppler-utils) is needed";
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Position data file")));
    EXPECT_TRUE(text.contains(QStringLiteral("Cell B")));
    // The number of spaces between columns depends on how the reader lays out the page, so the
    // patterns accept one or more.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("0000\\s+12\\.5\\s+Home"))));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("1999\\s+-39999999"))));
    EXPECT_TRUE(text.contains(QStringLiteral("<End>")));
}

// The address, value and label columns stand apart and on the page in every language, with a
// long label, a long value and the non-zero note.
TEST_F(PositionListing, EveryLanguageKeepsItsColumnsApart)
{
    put(0, 1, QStringLiteral("-1234567.1234"));
    put(0, 2, QString(40, u'L'));
    put(1, 1, QStringLiteral("2.5"));
    set.sComment = QStringLiteral("Press table of line 4");
    for (const test::Language &language : test::kAllLanguages) {
        SCOPED_TRACE(language.code);
        // The offset is set before printing because the listing takes its texts in the language of
        // that moment. The trace above names the language when a check fails.
        setLanguageOffset(language.offset);
        RecordingPrintSurface printer;
        ASSERT_TRUE(set.PrintListing(printer, {0, 1999, true}, QStringLiteral("Cell B")));
        const QStringList faults = test::printLayoutFaults(printer);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
    setLanguageOffset(0);
}

} // namespace
