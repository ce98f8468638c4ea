#pragma once

#include "platform/PrintSurface.h"

#include <QFont>
#include <QPainter>

class QPagedPaintDevice;

namespace velumo {

// A print surface that paints on a paged device (a PDF file, a printer) at the device's
// resolution. The device belongs to the subclass, which starts painting with begin() once the
// device exists and must call stop() in its destructor, before the device goes.
class PainterPrintSurface : public PrintSurface
{
public:
    int pageWidth() const override { return m_pageWidth; }
    int pageHeight() const override { return m_pageHeight; }
    QStringList fontNames() const override;
    int textWidth(const QString &text) const override;
    int textHeight(const QString &text) const override;
    void drawText(int x, int y, const QString &text) override;
    void drawLine(int x1, int y1, int x2, int y2) override;

    // The font a name resolves to: the installed family, else a fixed-pitch font, as listings
    // are laid out in columns ("Courier New" becomes its metric-compatible stand-in).
    static QFont resolveFont(const QString &name, qreal points, bool bold);

protected:
    PainterPrintSurface() = default;
    // False when the device cannot be painted on (then every step does nothing).
    bool begin(QPagedPaintDevice *device);
    // Ends painting; false when the device reports a failure.
    bool stop();
    bool painting() const { return m_painter.isActive(); }

    void applyFont() override;
    void startPage() override;

private:
    qreal toDevice(int twips) const { return twips * m_dpi / 1440.0; }
    int toTwips(qreal device) const { return qRound(device * 1440.0 / m_dpi); }

    QPagedPaintDevice *m_device = nullptr;
    QPainter m_painter;
    QFont m_font;
    qreal m_dpi = 1200;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
};

} // namespace velumo
