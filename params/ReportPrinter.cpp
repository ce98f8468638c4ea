/*
 * Prints report text, numbers and lines on a print surface, with positions given in character
 * columns and lines instead of twips. ReportPrinter converts the units and keeps the cursor in the
 * surface itself, so both always agree. ReportColumn sets the cursor to its column and prints
 * through PrintWithin, which shrinks a text that would cross the next border. Numbers become text
 * in NumberItem and NumberText first.
 */
#include "params/ReportPrinter.h"

#include "core/ProgramValues.h"
#include "platform/Locale.h"
#include "platform/PrintSurface.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cmath>

namespace {

// With 1440 twips to the inch this gives 12 columns and 6 lines per inch.
constexpr double kTwipsAcross = 120.0;
constexpr double kTwipsDown = 240.0;

int across(double x)
{
    // Rounds to the nearest twip: column 2.5 becomes 300.
    return int(std::lround(x * kTwipsAcross));
}

int down(double y)
{
    return int(std::lround(y * kTwipsDown));
}

} // namespace

ReportPrinter::ReportPrinter(velumo::PrintSurface &surface)
    : m_surface(surface)
{}

double ReportPrinter::ScaleWidth() const
{
    return m_surface.pageWidth() / kTwipsAcross;
}

double ReportPrinter::TextHeight(const QString &text) const
{
    return m_surface.textHeight(text) / kTwipsDown;
}

double ReportPrinter::CurrentX() const
{
    return m_surface.currentX / kTwipsAcross;
}

void ReportPrinter::setCurrentX(double x)
{
    m_surface.currentX = across(x);
}

double ReportPrinter::CurrentY() const
{
    return m_surface.currentY / kTwipsDown;
}

void ReportPrinter::setCurrentY(double y)
{
    m_surface.currentY = down(y);
}

void ReportPrinter::setFontSize(qreal points)
{
    m_surface.setFontSize(points);
}

void ReportPrinter::setFontBold(bool bold)
{
    m_surface.setFontBold(bold);
}

void ReportPrinter::Print(const QString &text, bool endLine)
{
    // An empty line is made by moving the cursor, without a call to the surface's print.
    if (text.isEmpty() && endLine) {
        PrintEmpty();
        return;
    }
    m_surface.print(text, endLine);
}

void ReportPrinter::PrintWithin(const QString &text, double room)
{
    // Blanks behind a text put no ink on the paper, so they may run past the border.
    QString inked = text;
    while (inked.endsWith(u' '))
        inked.chop(1);
    // Kept to put the font back after a shrunk text.
    const qreal points = m_surface.fontSize();
    if (m_surface.textWidth(inked) <= across(room) || inked.isEmpty()) {
        Print(text);
        return;
    }
    // Position and line height are taken at the full font size, so a shrunk text still moves down
    // one normal line and the rows stay aligned.
    const int top = m_surface.currentY;
    const int lineHeight = m_surface.textHeight(QStringLiteral("W"));
    qreal smaller = points * across(room) / m_surface.textWidth(inked);
    // Rounds down to quarter points: 10 points, a width of 1500 and room for 1000 give 6.67, so
    // 6.5.
    smaller = std::floor(smaller * 4) / 4;
    m_surface.setFontSize(smaller);
    // Text width need not shrink in step with the font size, so it is measured again after each
    // quarter point; the loop ends at one point even if the text is still too wide.
    while (smaller > 1 && m_surface.textWidth(inked) > across(room)) {
        smaller -= 0.25;
        m_surface.setFontSize(smaller);
    }
    // Printed without ending the line, because the cursor is set by hand below.
    m_surface.print(text, false);
    m_surface.setFontSize(points);
    m_surface.currentX = 0;
    m_surface.currentY = top + lineHeight;
}

void ReportPrinter::PrintEmpty()
{
    m_surface.currentX = 0;
    m_surface.currentY += m_surface.textHeight(QStringLiteral("W"));
}

void ReportPrinter::PrintNumber(double value, bool endLine)
{
    Print(NumberItem(value), endLine);
}

void ReportPrinter::Line(double x1, double y1, double x2, double y2)
{
    m_surface.drawLine(across(x1), down(y1), across(x2), down(y2));
}

void ReportPrinter::Box(double x1, double y1, double x2, double y2)
{
    m_surface.drawBox(across(x1), down(y1), across(x2), down(y2));
}

void ReportPrinter::NewPage()
{
    m_surface.newPage();
    // Borders belong to one page; kept, they would narrow the texts of the next.
    m_borders.clear();
}

double ReportPrinter::RoomRightOf(double x) const
{
    // Starts one column inside the page and moves to the nearest border right of x: borders at 40
    // and 60 give 40 for x = 20.
    double border = ScaleWidth() - 1;
    for (const double b : m_borders) {
        if (b > x && b < border)
            border = b;
    }
    return std::max(0.0, border - x - TextHeight(QStringLiteral("W")));
}

QString ReportPrinter::NumberItem(double value)
{
    // A blank stands in the sign's place, so 5 gives " 5 " and -5 gives "-5 ".
    return (value < 0 ? QString() : QStringLiteral(" ")) + NumberText(value) + u' ';
}

QString ReportPrinter::NumberText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Ten decimals, then the zeros go: 12.5 is first "12.5000000000", and 3 ends as "3" without
    // its point.
    QString text = QString::number(value, 'f', 10);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    // A tiny negative value rounds to "-0.0000000000" and would otherwise print as "-0".
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    // Replaced last, because the trimming above looks for a point.
    const QString separator = velumo::userLocale().decimalSeparator;
    if (!separator.isEmpty())
        text.replace(u'.', separator);
    return text;
}

void ReportColumn::text(const QString &text)
{
    m_printer.setCurrentX(m_x);
    m_printer.PrintWithin(text, m_printer.RoomRightOf(m_x));
}

void ReportColumn::text(int stringId)
{
    // A missing text prints nothing and leaves the cursor alone, so no line is used up.
    if (const auto found = ReportText(stringId))
        text(*found);
}

void ReportColumn::number(double value)
{
    m_printer.setCurrentX(m_x);
    m_printer.PrintWithin(ReportPrinter::NumberItem(value), m_printer.RoomRightOf(m_x));
}

void ReportColumn::blank(int lines)
{
    // Zero or fewer lines move nothing.
    for (int k = 0; k < lines; ++k)
        m_printer.PrintEmpty();
}

std::optional<QString> ReportText(int stringId)
{
    QString text = velumo::LoadResString(stringId);
    // An empty string counts as missing, so callers need one test only.
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

bool ReportLanguageIsJapanese()
{
    return Trnx::values().currentUnitLanguage == QLatin1String("JP");
}

bool ReportLanguageIsGerman()
{
    return Trnx::values().currentUnitLanguage == QLatin1String("DE");
}
