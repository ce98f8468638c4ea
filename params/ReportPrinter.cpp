#include "params/ReportPrinter.h"

#include "core/ProgramValues.h"
#include "platform/Locale.h"
#include "platform/PrintSurface.h"
#include "platform/StringTable.h"

#include <cmath>

namespace {

constexpr double kTwipsAcross = 120.0;
constexpr double kTwipsDown = 240.0;

int across(double x)
{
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
    if (text.isEmpty() && endLine) {
        PrintEmpty();
        return;
    }
    m_surface.print(text, endLine);
}

void ReportPrinter::PrintEmpty()
{
    m_surface.currentX = 0;
    m_surface.currentY += m_surface.textHeight(QStringLiteral("W"));
}

void ReportPrinter::PrintNumber(double value, bool endLine)
{
    const QString digits = NumberText(value);
    Print((value < 0 ? QString() : QStringLiteral(" ")) + digits + u' ', endLine);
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
}

QString ReportPrinter::NumberText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    QString text = QString::number(value, 'f', 10);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    const QString separator = velumo::userLocale().decimalSeparator;
    if (!separator.isEmpty())
        text.replace(u'.', separator);
    return text;
}

void ReportColumn::text(const QString &text)
{
    m_printer.setCurrentX(m_x);
    m_printer.Print(text);
}

void ReportColumn::text(int stringId)
{
    if (const auto found = ReportText(stringId))
        text(*found);
}

void ReportColumn::number(double value)
{
    m_printer.setCurrentX(m_x);
    m_printer.PrintNumber(value);
}

void ReportColumn::blank(int lines)
{
    for (int k = 0; k < lines; ++k)
        m_printer.PrintEmpty();
}

std::optional<QString> ReportText(int stringId)
{
    QString text = velumo::LoadResString(stringId);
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
