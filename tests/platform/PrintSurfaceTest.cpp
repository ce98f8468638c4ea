/*
 * Runs the same print calls against two surfaces: a recording one, whose logged calls show where
 * text was drawn, and a PDF one, whose finished file is read back with the external pdftotext and
 * pdffonts programs. Positions and sizes are in twips, twenty to a point and 1440 to an inch. The
 * PDF tests share a fixture that gives each test a fresh folder and one target path. A job must be
 * ended before its file is read, because an aborted or dropped job leaves the old file in place.
 */
#include "platform/PdfPrintSurface.h"
#include "platform/RecordingPrintSurface.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velumo;

namespace {

// The text of a PDF as pdftotext reads it, pages separated by form feeds.
QString pdfText(const QString &path)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // A program that cannot start, runs over 20 seconds or exits with an error gives a marker
    // text. It holds no form feed, so the caller's page count check fails first.
    if (!reader.waitForFinished(20000) || reader.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(reader.readAllStandardOutput());
}

QString pdfFonts(const QString &path)
{
    QProcess reader;
    reader.start(QStringLiteral("pdffonts"), {path});
    reader.waitForFinished(20000);
    return QString::fromUtf8(reader.readAllStandardOutput());
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    // The marker keeps a file that is not there apart from one that is empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// The printer object's current position after each print step.
TEST(PrintSurface, PrintMovesTheCurrentPosition)
{
    struct Case
    {
        QString text;
        bool endLine;
        int x, y;           // where the text was drawn
        int afterX, afterY; // the position afterwards
    };
    // 10 points: characters 120 twips wide, lines 240 high. Steps run in order.
    const Case steps[] = {
            {"AB", false, 0, 0, 240, 0},         {"CD", true, 240, 0, 0, 240},
            {"", true, 0, 240, 0, 480},          {"two\nlines", true, 0, 480, 0, 960},
            {"a\nbc", false, 0, 960, 240, 1200}, {"d", true, 240, 1200, 0, 1440},
    };
    RecordingPrintSurface surface;
    // One surface runs through all rows, so each row starts where the last one ended. For "a\nbc"
    // the break moves y from 960 to 1200, and the two characters of "bc" leave x at 240.
    for (const Case &c : steps) {
        SCOPED_TRACE(c.text.toStdString());
        surface.print(c.text, c.endLine);
        const RecordingPrintSurface::Call &drawn = surface.calls().back();
        EXPECT_EQ(drawn.x, c.x);
        EXPECT_EQ(drawn.y, c.y);
        EXPECT_EQ(surface.currentX, c.afterX);
        EXPECT_EQ(surface.currentY, c.afterY);
    }
    surface.newPage();
    EXPECT_EQ(surface.currentX, 0);
    EXPECT_EQ(surface.currentY, 0);
    EXPECT_EQ(surface.pageCount(), 2);
}

struct PdfSurface : ::testing::Test
{
    QTemporaryDir dir;
    QString path;
    void SetUp() override { path = dir.filePath("listing.pdf"); }
};

TEST_F(PdfSurface, PrintedTextReadsBackPageByPage)
{
    PdfPrintSurface surface(path);
    // A4 (595 x 842 points) less a quarter inch all round.
    EXPECT_NEAR(surface.pageWidth(), 11900 - 720, 2);
    // 842 points are 16840 twips, and two margins of 360 take off 720.
    EXPECT_NEAR(surface.pageHeight(), 16840 - 720, 2);
    surface.setFont("Courier New", 10, true);
    surface.print("Velumo listing");
    surface.setFontBold(false);
    surface.print("Axis 1");
    surface.currentX = 2880;
    surface.print("two inches in");
    surface.drawBox(0, 2000, 5000, 2600);
    surface.newPage();
    surface.print("Second page");
    ASSERT_TRUE(surface.end().ok());

    // pdftotext ends each page with a form feed, so two pages may split into three parts, the last
    // one empty.
    const QStringList pages = pdfText(path).split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("Velumo listing")) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains("Axis 1"));
    EXPECT_TRUE(pages[0].contains(QRegularExpression("\\n\\s{10,}two inches in")));
    EXPECT_FALSE(pages[0].contains("Second page"));
    EXPECT_TRUE(pages[1].contains("Second page"));
}

// Listings are laid out in columns: "Courier New" must come out fixed-pitch.
TEST_F(PdfSurface, CourierNewIsAFixedPitchFont)
{
    PdfPrintSurface surface(path);
    EXPECT_TRUE(surface.fontNames().contains("Courier New"));
    for (const bool bold : {false, true}) {
        surface.setFont("Courier New", 10, bold);
        // The narrowest and the widest letters measure the same only in a fixed-pitch font.
        EXPECT_EQ(surface.textWidth("iiiiiiiiii"), surface.textWidth("WWWWWWWWWW"));
        // About 120 twips a character at 10 points.
        EXPECT_NEAR(surface.textWidth("WWWWWWWWWW"), 1200, 30);
    }
    surface.print("fixed");
    ASSERT_TRUE(surface.end().ok());
    EXPECT_TRUE(pdfFonts(path).contains("Mono")) << pdfFonts(path).toStdString();
}

TEST_F(PdfSurface, AnAbortedOrFailedJobKeepsTheOldFile)
{
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old listing");
    }
    {
        PdfPrintSurface surface(path);
        surface.print("never printed");
        surface.abort();
    }
    EXPECT_EQ(contentsOf(path), "old listing");
    {
        // No end() and no abort(): leaving the scope must discard the job too.
        PdfPrintSurface dropped(path);
        dropped.print("dropped with the job");
    }
    EXPECT_EQ(contentsOf(path), "old listing");

    PdfPrintSurface nowhere(dir.filePath("missing/listing.pdf"));
    nowhere.print("nowhere");
    EXPECT_FALSE(nowhere.end().ok());
}
