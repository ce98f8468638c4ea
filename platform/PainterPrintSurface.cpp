/*
 * Draws printed pages with a QPainter on a paged device, converting between twips and device
 * units. begin() opens the painter, notes the page size and applies the current font; drawing and
 * page changes do nothing unless the painter is active, and stop() closes it. Text is measured and
 * drawn with the same device font metrics, so layout and output agree.
 */
#include "platform/PainterPrintSurface.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPagedPaintDevice>

namespace velumo {

namespace {
const QString courierNew = QStringLiteral("Courier New");

int lineCount(const QString &text)
{
    return int(text.count(QLatin1Char('\n'))) + 1;
}
} // namespace

QFont PainterPrintSurface::resolveFont(const QString &name, qreal points, bool bold)
{
    QFont font(name);
    font.setPointSizeF(points > 0 ? points : 10);
    font.setBold(bold);
    // An alias such as "Courier New" is not a family of its own; the hint keeps whatever the
    // font configuration picks for it fixed-pitch.
    if (!QFontDatabase::hasFamily(name)) {
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
    }
    return font;
}

bool PainterPrintSurface::begin(QPagedPaintDevice *device)
{
    // Only the pointer is kept. Measuring, drawing and startPage() use it later, so the device
    // must stay alive meanwhile.
    m_device = device;
    if (!m_painter.begin(device))
        return false;
    m_dpi = device->logicalDpiX();
    m_pageWidth = toTwips(device->width());
    m_pageHeight = toTwips(device->height());
    // A painter starts with its device's default font, so a font chosen before begin() has to be
    // set on it now.
    applyFont();
    return true;
}

bool PainterPrintSurface::stop()
{
    if (!m_painter.isActive())
        return false;
    return m_painter.end();
}

QStringList PainterPrintSurface::fontNames() const
{
    QStringList names = QFontDatabase::families();
    if (!names.contains(courierNew, Qt::CaseInsensitive))
        names.prepend(courierNew);
    return names;
}

void PainterPrintSurface::applyFont()
{
    m_font = resolveFont(fontName(), fontSize(), fontBold());
    if (m_painter.isActive())
        m_painter.setFont(m_font);
}

int PainterPrintSurface::textWidth(const QString &text) const
{
    const QFontMetricsF metrics(m_font, m_device);
    qreal widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return toTwips(widest);
}

int PainterPrintSurface::textHeight(const QString &text) const
{
    return lineCount(text) * toTwips(QFontMetricsF(m_font, m_device).height());
}

void PainterPrintSurface::drawText(int x, int y, const QString &text)
{
    if (!m_painter.isActive())
        return;
    const QFontMetricsF metrics(m_font, m_device);
    qreal top = toDevice(y);
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // The given y is the top of the text, but QPainter draws on the baseline, hence the
        // ascent.
        m_painter.drawText(QPointF(toDevice(x), top + metrics.ascent()), line);
        top += metrics.height();
    }
}

void PainterPrintSurface::drawLine(int x1, int y1, int x2, int y2)
{
    if (m_painter.isActive())
        m_painter.drawLine(QPointF(toDevice(x1), toDevice(y1)),
                           QPointF(toDevice(x2), toDevice(y2)));
}

void PainterPrintSurface::startPage()
{
    // Painting begins on the first page, so only later pages need this call.
    if (m_painter.isActive())
        m_device->newPage();
}

} // namespace velumo
