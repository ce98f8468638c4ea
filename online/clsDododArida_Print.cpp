// The trace printed as a table: a header with the settings, then every sample of X and Y, then
// every sample of Z and U, each row stamped with its time.
#include "online/ServoTraceFile.h"
#include "online/clsDododArida.h"

#include "core/EventLog.h"
#include "core/PrinterFont.h"
#include "core/PrinterSetupModule.h"
#include "platform/NumberRules.h"
#include "platform/PrintSurface.h"
#include "platform/StringTable.h"

#include "platform/Locale.h"
#include <QDateTime>

namespace velumo {

namespace {

// Start columns of the six values in a row, three for each of two axes; entry i belongs to channel
// firstChannel + i.
constexpr int ValueColumns[] = {14, 22, 30, 39, 47, 55};
constexpr int LeaveAtBottomTwips = 1000;

// Prints at character column n of the line (1 at the left edge) and stays on the line.
void printAt(PrintSurface &printer, int column, const QString &text)
{
    // The position is set afresh from the width of a zero, so a cell starts in the same place
    // however long the one before it was: column 14 begins 13 digit widths from the left edge.
    printer.currentX = (column - 1) * printer.textWidth(QStringLiteral("0"));
    printer.print(text, false);
}

void endLine(PrintSurface &printer)
{
    printer.print(QString());
}

void pageNumberLine(PrintSurface &printer, int page)
{
    printer.setFontSize(8);
    printer.print(QString(40, u' ') + QStringLiteral("Page No.") + u' ' + QString::number(page));
}

QString rowTime(int row, int sampling)
{
    // Row 1 is time zero: row 3 at sampling 2 gives 2 * 2 * 1.0375975, about 4.1504 ms.
    const float ms = float((row - 1) * sampling * clsDododArida::SampleUnitMs);
    return NumberRules::Format(ms, QStringLiteral("###0.0000"));
}

void headingLine(PrintSurface &printer, const char *first, const char *second)
{
    printAt(printer, 1, LoadResString(1720) + QStringLiteral("/ms"));
    // Index i / 3 picks the axis and i % 3 the quantity, so i = 4 of X and Y is headed Yp.
    const char *axes[] = {first, second};
    const char quantities[] = {'t', 'p', 'e'};
    for (int i = 0; i < 6; ++i)
        printAt(printer, ValueColumns[i] + 1,
                QLatin1String(axes[i / 3]) + QLatin1Char(quantities[i % 3]));
    endLine(printer);
}

} // namespace

QString clsDododArida::LeftJustify(const QString &text)
{
    // Text of 15 characters or more is returned uncut, so only shorter captions line up the values
    // after them.
    return text.size() < 15 ? text.leftJustified(15, u' ') : text;
}

void clsDododArida::PrintMe()
{
    if (!PrinterSetupModule::ShowPrinterDialog(fsgSettings ? fsgSettings->dialogOwner() : nullptr))
        return;
    std::unique_ptr<PrintSurface> job = printService().startJob(LoadResString(1715));
    if (!job)
        return;
    PrintSurface &printer = *job;

    Trnx::SetPrinterFont(printer);
    printer.setFontSize(8);
    printer.print(QString(40, u' ') + QStringLiteral("Page No. 1"));
    printer.setFont(printer.fontName(), 10, true);
    printer.print(LeftJustify(QStringLiteral("VELUMO: ")) + LoadResString(1715));
    printer.setFontBold(false);
    endLine(printer);
    printer.print(LeftJustify(LoadResString(971)) + generalDate(QDateTime::currentDateTime()));
    endLine(printer);
    printer.print(LeftJustify(LoadResString(1429) + u':')
                  + LoadResString(m_mode == ImmediateMode ? 1421 : 1422));
    // Triggers 0 to 3 are the axes X, Y, Z and U; from 4 on the number is printed less 3, so 5
    // appears as 2.
    const bool axisTrigger = m_trigger < 4;
    const QString trigger = axisTrigger ? QString(QLatin1Char("XYZU"[qBound(0, int(m_trigger), 3)]))
                                        : QString::number(m_trigger - 3);
    printer.print(LeftJustify(LoadResString(axisTrigger ? 1422 : 1424) + u':') + trigger);
    endLine(printer);

    int page = 2;
    // The row count runs on across page breaks inside one table, and the page number across both
    // tables. With breakAfterLast the X and Y table ends on a new page for Z and U; without it no
    // empty page follows the last row.
    const auto table
            = [&](const char *first, const char *second, int firstChannel, bool breakAfterLast) {
                  int row = 1;
                  while (row <= SampleCount) {
                      headingLine(printer, first, second);
                      endLine(printer);
                      while (row <= SampleCount) {
                          printAt(printer, 1, rowTime(row, m_sampling));
                          for (int i = 0; i < 6; ++i)
                              printAt(printer, ValueColumns[i],
                                      ServoTraceFile::printedNumber(value(firstChannel + i, row)));
                          endLine(printer);
                          ++row;
                          // Tested after the row is printed, so even a very short page takes one
                          // row and the loop still advances.
                          if (printer.currentY > printer.pageHeight() - LeaveAtBottomTwips)
                              break;
                      }
                      if (row > SampleCount && !breakAfterLast)
                          break;
                      printer.newPage();
                      pageNumberLine(printer, page++);
                      endLine(printer);
                      // pageNumberLine left the size at 8; cell positions follow the width of the
                      // current font's zero, so the table size is put back first.
                      printer.setFontSize(10);
                  }
              };
    table("X", "Y", 1, true);
    table("Z", "U", 7, false);
    if (const auto ended = job->end(); !ended)
        Trnx::LogEvent(QStringLiteral("clsDododArida PrintMe ") + ended.error().message);
}

} // namespace velumo
