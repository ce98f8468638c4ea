#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace velumo {

// Window layouts keep their places and sizes in twips (1440 to the inch: 15 to the pixel at
// 96 dots per inch) and their colours as BGR numbers (&H00BBGGRR, red in the low byte); these
// convert them at the widget.
namespace Twips {

constexpr int kPerInch = 1440;
constexpr qreal kStandardDpi = 96.0;

// Rounded to the nearest pixel / twip.
int toPixels(int twips, qreal dpi = kStandardDpi);
int fromPixels(int pixels, qreal dpi = kStandardDpi);
QPoint toPixels(QPoint twips, qreal dpi = kStandardDpi);
QSize toPixels(QSize twips, qreal dpi = kStandardDpi);
// A rectangle given as left, top, width, height in twips.
QRect toPixels(const QRect &twips, qreal dpi = kStandardDpi);
QPoint fromPixels(QPoint pixels, qreal dpi = kStandardDpi);
QSize fromPixels(QSize pixels, qreal dpi = kStandardDpi);

// A number with the high bit set names a system colour (&H8000000F ...), not a colour of its
// own; colourFromBgr gives an invalid QColor for it, and the widget keeps its palette's colour.
bool isSystemColour(quint32 bgr);
QColor colourFromBgr(quint32 bgr);
quint32 bgrFromColour(const QColor &colour);

} // namespace Twips

} // namespace velumo
