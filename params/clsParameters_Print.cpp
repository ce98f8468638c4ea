/*
 * Prints a set as a report on a print surface. PrintMe sets the font and line width, then goes
 * through the pages in a fixed order; PrintHeader starts each page and keeps the page number in
 * m_printPage. The axis tables share printTable, which draws a grid and calls back once for the
 * label column and once for each axis. Positions are worked out from the height of a text line,
 * and m_lastTableTop lets a second table follow on the same page.
 */
#include "params/clsParameters.h"

#include "core/PrinterFont.h"
#include "params/ReportPrinter.h"
#include "params/clsCoordinateParameters.h"
#include "params/clsFeedRateParameters.h"
#include "params/clsMachineParameters.h"
#include "params/clsServoParameters.h"
#include "params/clsUnitParameters.h"
#include "params/clsZoneParameters.h"
#include "platform/Locale.h"
#include "platform/PrintSurface.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"

#include <QDateTime>
#include <cmath>

// The printed report of a set: five pages, each with the page header, then the unit report,
// the machine table, the coordinate and feed-rate tables, the zone table and the servo table.

namespace {

constexpr int kLabelWidth = 15;
constexpr int kDescriptionMargin = 12;

// Rounds as the printer object's coordinates were rounded (halves to even).
double roundEven(double v)
{
    return std::nearbyint(v);
}

} // namespace

QString clsParameters::LeftJustify(const QString &text)
{
    // Short text is padded to 15 characters, so that the values behind the labels line up. Text of
    // 15 or more comes back unchanged, with no blank added.
    if (text.size() >= kLabelWidth)
        return text;
    return text + QString(kLabelWidth - text.size(), u' ');
}

bool clsParameters::PrintMe(const QString &projectTitle)
{
    auto job = velumo::printService().startJob(m_title);
    if (!job)
        return false;
    return PrintMe(*job, projectTitle).ok();
}

velumo::Result<void> clsParameters::PrintMe(velumo::PrintSurface &surface,
                                            const QString &projectTitle)
{
    if (!hasGroups())
        return velumo::Error{5, QStringLiteral("Parameter set not built")};
    const velumo::BusyCursor busy;
    // The lower limit of 1 keeps the division below from dividing by zero when the surface reports
    // no text width.
    const int w = std::max(1, surface.textWidth(QStringLiteral("w")));
    // With a page 2400 wide and a "w" of 20, this gives 120 - 8 = 112 characters.
    const qint16 charsPerLine = qint16(roundEven(double(surface.pageWidth()) / w - 8));
    if (!Trnx::SetPrinterFont(surface))
        return {};
    ReportPrinter printer(surface);
    printer.setFontSize(8);
    m_printPage = 1;
    // Only the first header is printed without a page break. The later ones start a new page
    // themselves, so the tables need no breaks of their own.
    PrintHeader(printer, true, charsPerLine, projectTitle);
    Print_Unit(printer);
    PrintHeader(printer, false, charsPerLine, projectTitle);
    Print_Machine(printer);
    PrintHeader(printer, false, charsPerLine, projectTitle);
    Print_Coordinate(printer);
    Print_Feedrate(printer);
    PrintHeader(printer, false, charsPerLine, projectTitle);
    Print_Zone(printer);
    PrintHeader(printer, false, charsPerLine, projectTitle);
    Print_Servo(printer);
    return surface.end();
}

void clsParameters::PrintHeader(ReportPrinter &printer, bool firstTime, qint16 charsPerLine,
                                const QString &projectTitle)
{
    if (firstTime)
        m_printPage = 1;
    else
        printer.NewPage();
    printer.setFontSize(8);
    printer.Print(QString(50, u' ') + velumo::LoadResString(748) + u' '
                  + QString::number(m_printPage) + velumo::LoadResString(749));
    printer.setFontSize(10);
    printer.setFontBold(true);
    printer.Print(LeftJustify(QStringLiteral("VELUMO:")) + velumo::LoadResString(759));
    printer.setFontBold(false);
    printer.PrintEmpty();
    printer.Print(LeftJustify(velumo::LoadResString(971))
                  + velumo::generalDate(QDateTime::currentDateTime()));
    printer.PrintEmpty();
    printer.Print(LeftJustify(velumo::LoadResString(1250))
                  + (projectTitle.isEmpty() ? velumo::LoadResString(760) : projectTitle));
    PrintComment(printer, charsPerLine);
    printer.Print(LeftJustify(velumo::LoadResString(998)) + m_mcType);
    printer.PrintEmpty();
    printer.setFontSize(8);
    const double y = roundEven(printer.CurrentY());
    printer.Line(0, y, printer.ScaleWidth() - 1, y);
    // Raised after the number has been printed, so the next header shows the following page.
    ++m_printPage;
    printer.Print(QStringLiteral(" "));
}

// Breaks the description into lines indented by the label width. A carriage return ends a line and
// a line feed is dropped, so a CR LF pair counts once. Long lines are cut by character count, not
// at words: with 112 characters per line, 100 fit and the next one opens a new line.
void clsParameters::PrintComment(ReportPrinter &printer, qint16 charsPerLine) const
{
    const QString indent = LeftJustify(QStringLiteral(" "));
    QString line;
    bool empty = true;
    for (const QChar c : m_description) {
        if (c == u'\n')
            continue;
        if (c == u'\r') {
            printer.Print(indent + line);
            line.clear();
            empty = true;
        } else if (line.size() < charsPerLine - kDescriptionMargin) {
            line += c;
            empty = false;
        } else {
            printer.Print(indent + line);
            line = c;
            empty = false;
        }
    }
    // A description that ends in a carriage return has nothing left here, so no empty line follows
    // it.
    if (!empty)
        printer.Print(velumo::LoadResString(110) + indent + line);
}

// Draws the frame and headings and returns the top edge, from which printTable places the rows.
// The caller's cols receives the text start of the five columns.
double clsParameters::Print_Grid(ReportPrinter &printer, int lines,
                                 std::array<qint16, 5> &cols) const
{
    const double w = printer.ScaleWidth();
    const double h = printer.TextHeight(QStringLiteral("W"));
    std::array<double, 5> x{};
    // The labels take about a quarter of the width and the four axes share the rest. For a width
    // of 1000 the borders are 249, 437, 624 and 812; the third is 624.5 before rounding, and
    // halves go to the even number.
    x[1] = roundEven(w / 4 - 1);
    for (int k = 2; k <= 4; ++k)
        x[k] = roundEven((w - x[1]) / 4 * (k - 1) + x[1]);
    const double top = roundEven(printer.CurrentY());
    const double bottom = top + h * lines;
    printer.Box(0, top, w - 1, bottom);
    for (int k = 1; k <= 4; ++k)
        printer.Line(x[k], top, x[k], bottom);
    printer.Line(0, top + 3 * h, w - 1, top + 3 * h);
    // The text starts one line height to the right of its border, which keeps it off the vertical
    // line.
    for (int k = 0; k <= 4; ++k)
        cols[k] = qint16(roundEven(x[k] + h));
    printer.setColumnBorders({x[1], x[2], x[3], x[4]});

    printer.setCurrentY(top + h);
    const int headings[] = {754, 755, 756, 757, 758};
    // Up to two axes get the label heading and two axis headings; with more, all five are printed.
    // The grid itself has four axis columns in both cases.
    const int shown = m_numberOfAxes > 2 ? 5 : 3;
    for (int k = 0; k < shown; ++k) {
        printer.setCurrentX(cols[k]);
        printer.Print(velumo::LoadResString(headings[k]), k == 4);
    }
    // The flag in the loop is true only for the fifth heading, so with three headings this call
    // finishes the row instead.
    if (shown < 5)
        printer.PrintEmpty();
    return top;
}

void clsParameters::Print_Unit(ReportPrinter &printer) const
{
    qint16 axes = m_numberOfAxes;
    m_unitGroup->PrintMe(printer, axes);
}

// The callback gets -1 for the labels and otherwise the axis number, with the left edge to print
// at. The number of lines is the height of the box, so it has to leave room for the headings and
// for everything the callback prints.
template<typename Print>
void clsParameters::printTable(ReportPrinter &printer, int titleId, int lines, Print column) const
{
    printer.setFontBold(true);
    printer.Print(velumo::LoadResString(titleId));
    printer.setFontBold(false);
    printer.Print(QStringLiteral(" "));
    std::array<qint16, 5> cols{};
    const double top = Print_Grid(printer, lines, cols);
    const double h = printer.TextHeight(QStringLiteral("W"));
    printer.setCurrentY(top + 4 * h);
    column(-1, cols[0]);
    for (int a = 0; a < m_numberOfAxes; ++a) {
        // The column before has moved the print position down, so each axis goes back to the first
        // row under the headings.
        printer.setCurrentY(top + 4 * h);
        column(a, cols[a + 1]);
    }
    m_lastTableTop = top;
}

void clsParameters::Print_Machine(ReportPrinter &printer) const
{
    const bool lq5 = m_mcType.startsWith(QLatin1String("LQ"));
    // The labels come from the group of axis 0, because the rows are the same for every axis. LQ
    // models get a taller box.
    printTable(printer, 1456, lq5 ? 65 : 55, [&](int a, qint16 x) {
        if (a < 0)
            MachineGroup(0)->PrintLabels(printer, x);
        else
            MachineGroup(a)->PrintMe(printer, x);
    });
}

void clsParameters::Print_Coordinate(ReportPrinter &printer) const
{
    printTable(printer, 1457, 10, [&](int a, qint16 x) {
        // The display unit is kept in the machine group, so it is taken from the same axis as the
        // coordinates.
        if (a < 0)
            CoordinateGroup(0)->PrintLabels(printer, x);
        else
            CoordinateGroup(a)->PrintMe(printer, x, MachineGroup(a)->DisplayUnit());
    });
    const double h = printer.TextHeight(QStringLiteral("W"));
    // The feed-rate table follows on the same page. The box is 10 lines high, so 12 lines below
    // its top leaves two free, wherever the last column stopped.
    printer.setCurrentY(m_lastTableTop + 12 * h);
    printer.setCurrentX(0);
}

void clsParameters::Print_Feedrate(ReportPrinter &printer) const
{
    const bool lq5 = m_mcType.startsWith(QLatin1String("LQ"));
    printTable(printer, 1458, lq5 ? 46 : 37, [&](int a, qint16 x) {
        if (a < 0)
            FeedRateGroup(0)->PrintLabels(printer, x);
        else
            FeedRateGroup(a)->PrintMe(printer, x, MachineGroup(a)->DisplayUnit());
    });
}

void clsParameters::Print_Zone(ReportPrinter &printer) const
{
    const bool lq5 = m_mcType.startsWith(QLatin1String("LQ"));
    printTable(printer, 1459, lq5 ? 55 : 52, [&](int a, qint16 x) {
        if (a < 0)
            ZoneGroup(0)->PrintLabels(printer, x);
        else
            ZoneGroup(a)->PrintMe(printer, x);
    });
}

void clsParameters::Print_Servo(ReportPrinter &printer) const
{
    const bool lq5 = m_mcType.startsWith(QLatin1String("LQ"));
    printTable(printer, 1460, lq5 ? 24 : 17, [&](int a, qint16 x) {
        if (a < 0)
            ServoGroup(0)->PrintLabels(printer, x);
        else
            ServoGroup(a)->PrintMe(printer, x);
    });
}
