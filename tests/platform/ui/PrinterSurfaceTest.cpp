#include "platform/ui/PrinterSurface.h"

#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velumo;

// A job through the print service reaches the printer, here one that prints to a PDF file.
TEST(PrinterSurface, AJobReachesThePrinter)
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("printed.pdf"));
    QtPrintService service(printer);
    ASSERT_EQ(&printService(), &service);

    std::unique_ptr<PrintSurface> job = printService().startJob("Parameters");
    ASSERT_TRUE(job);
    EXPECT_GT(job->pageWidth(), 7 * 1440);
    job->setFont("Courier New", 10);
    job->print("Unit parameters");
    job->newPage();
    job->print("Page two");
    ASSERT_TRUE(job->end().ok());

    QProcess reader;
    reader.start("pdftotext", {dir.filePath("printed.pdf"), "-"});
    ASSERT_TRUE(reader.waitForFinished(20000));
    const QStringList pages = QString::fromUtf8(reader.readAllStandardOutput()).split('\f');
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("Unit parameters"));
    EXPECT_TRUE(pages[1].contains("Page two"));
}

TEST(PrinterSurface, WithoutAPrinterNoJobStarts)
{
    EXPECT_EQ(printService().startJob("Parameters"), nullptr);
}

// The printer dialog's bookkeeping: the program's printer is there to be set up, named by its
// device name (none while it prints to a file), and a file takes any settings. Without a print
// service there is no printer to open.
TEST(PrinterSurface, TheProgramsPrinterAsThePrinterDialogSeesIt)
{
    EXPECT_EQ(printService().printerName(), std::nullopt);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("printed.pdf"));
    QtPrintService service(printer);
    EXPECT_EQ(printService().printerName(), QString());
    EXPECT_TRUE(printService().applyChosenSettings());
}
