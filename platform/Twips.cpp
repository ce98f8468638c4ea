/*
 * Converts lengths between twips and pixels, and colours between BGR numbers and QColor. The
 * point, size and rectangle forms reduce to the int forms, which share one rounding helper.
 */
#include "platform/Twips.h"

#include <cmath>

namespace velumo::Twips {

namespace {
int scaled(int value, qreal numerator, qreal denominator)
{
    // The qreal factors keep the division fractional, and halves round away from zero: 8 twips at
    // 96 dpi is 0.53, so 1 pixel; 7 is 0.47, so 0.
    return int(std::lround(value * numerator / denominator));
}
} // namespace

int toPixels(int twips, qreal dpi)
{
    return scaled(twips, dpi, kPerInch);
}

int fromPixels(int pixels, qreal dpi)
{
    return scaled(pixels, kPerInch, dpi);
}

QPoint toPixels(QPoint twips, qreal dpi)
{
    return {toPixels(twips.x(), dpi), toPixels(twips.y(), dpi)};
}

QSize toPixels(QSize twips, qreal dpi)
{
    return {toPixels(twips.width(), dpi), toPixels(twips.height(), dpi)};
}

QRect toPixels(const QRect &twips, qreal dpi)
{
    return {toPixels(twips.topLeft(), dpi), toPixels(twips.size(), dpi)};
}

QPoint fromPixels(QPoint pixels, qreal dpi)
{
    return {fromPixels(pixels.x(), dpi), fromPixels(pixels.y(), dpi)};
}

QSize fromPixels(QSize pixels, qreal dpi)
{
    return {fromPixels(pixels.width(), dpi), fromPixels(pixels.height(), dpi)};
}

bool isSystemColour(quint32 bgr)
{
    return (bgr & 0x80000000u) != 0;
}

QColor colourFromBgr(quint32 bgr)
{
    if (isSystemColour(bgr))
        return {};
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

quint32 bgrFromColour(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    // Alpha is dropped and the top byte stays zero, so the result never reads as a system colour.
    return quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16);
}

} // namespace velumo::Twips
