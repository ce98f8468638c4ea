/*
 * Draws each picture into a fresh pixmap with a painter, using fractions of the requested size so
 * that the shapes scale with it. The functions start from the same helper, which fills the pixmap
 * with a background, and then paint in layers where later shapes cover earlier ones. The flags are
 * built from band helpers or the layered cross design and get a common outline last. Nothing is
 * cached, so every call draws again.
 */
#include "core/ui/FormPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace velumo::FormPictures {

namespace {

// A size with a zero or negative side is raised to one pixel there, since a painter cannot work on
// a null pixmap: 0 by 10 becomes 1 by 10. Callers therefore measure the pixmap and not the size
// they were given.
QPixmap blank(QSize size, const QColor &fill)
{
    QPixmap pixmap(size.expandedTo(QSize(1, 1)));
    pixmap.fill(fill);
    return pixmap;
}

void verticalBands(QPainter &p, QSize size, std::initializer_list<QColor> colours)
{
    const int n = int(colours.size());
    int i = 0;
    for (const QColor &c : colours) {
        // Both edges come from the full width, so rounding leaves no gap and the last band reaches
        // the right side: 10 pixels in three bands give edges 0, 3, 6 and 10, hence widths of 3, 3
        // and 4.
        const int x0 = size.width() * i / n;
        const int x1 = size.width() * (i + 1) / n;
        p.fillRect(x0, 0, x1 - x0, size.height(), c);
        ++i;
    }
}

// The number beside each colour is its share of the height, not a pixel count. Shares 1, 2 and 1
// on a height of 40 put the edges at 10, 30 and 40. The shares must not add up to zero, because
// their total is the divisor.
void horizontalBands(QPainter &p, QSize size, std::initializer_list<std::pair<QColor, int>> bands)
{
    int total = 0;
    for (const auto &band : bands)
        total += band.second;
    int y = 0;
    int sum = 0;
    for (const auto &[colour, share] : bands) {
        sum += share;
        // Using the running sum instead of adding rounded heights makes the last edge equal the
        // full height.
        const int y1 = size.height() * sum / total;
        p.fillRect(0, y, size.width(), y1 - y, colour);
        y = y1;
    }
}

void unionFlag(QPainter &p, QSize size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    p.fillRect(QRectF(0, 0, w, h), QColor(1, 33, 105));
    // The order of the layers matters: white diagonals, thinner red ones over them, then the white
    // upright cross, then the red one. At a height of 90 the diagonals are 18 and 6 pixels wide,
    // leaving 6 of white on either side of the red.
    p.setPen(QPen(Qt::white, h / 5));
    p.drawLine(QPointF(0, 0), QPointF(w, h));
    p.drawLine(QPointF(0, h), QPointF(w, 0));
    p.setPen(QPen(QColor(200, 16, 46), h / 15));
    p.drawLine(QPointF(0, 0), QPointF(w, h));
    p.drawLine(QPointF(0, h), QPointF(w, 0));
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(w * 0.42, 0, w * 0.16, h), Qt::white);
    p.fillRect(QRectF(0, h * 0.36, w, h * 0.28), Qt::white);
    // Narrower than the white bar beneath, from 0.45 to 0.55 against 0.42 to 0.58, so a white edge
    // of 0.03 of the width remains on each side.
    p.fillRect(QRectF(w * 0.45, 0, w * 0.10, h), QColor(200, 16, 46));
    p.fillRect(QRectF(0, h * 0.40, w, h * 0.20), QColor(200, 16, 46));
}

} // namespace

QPixmap splash(QSize size)
{
    QPixmap pixmap = blank(size, Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, pixmap.height());
    sky.setColorAt(0, QColor(18, 52, 110));
    sky.setColorAt(1, QColor(120, 170, 220));
    p.fillRect(pixmap.rect(), sky);
    // A stylised motion path across the upper half.
    QPainterPath path;
    const qreal w = pixmap.width();
    const qreal h = pixmap.height();
    path.moveTo(w * 0.05, h * 0.40);
    path.cubicTo(w * 0.30, h * 0.05, w * 0.55, h * 0.60, w * 0.95, h * 0.15);
    // The partly transparent white lets the gradient show through, and the line thickens with the
    // height: 10 pixels at a height of 400.
    p.setPen(QPen(QColor(255, 255, 255, 170), h / 40));
    p.drawPath(path);
    QFont title(QStringLiteral("Sans Serif"));
    // Set in pixels and not points, so the title keeps its proportion to the picture whatever the
    // screen resolution.
    title.setPixelSize(int(h / 6));
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRectF(w * 0.06, h * 0.08, w * 0.9, h * 0.3), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Velumo"));
    return pixmap;
}

QPixmap programIcon(QSize size)
{
    QPixmap pixmap = blank(size, Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // One pixel is left free on each side so that the smoothed edge of the disc is not cut off; a
    // 16 pixel icon gets a disc of 14.
    const QRectF r = QRectF(pixmap.rect()).adjusted(1, 1, -1, -1);
    p.setBrush(QColor(18, 52, 110));
    p.setPen(Qt::NoPen);
    p.drawEllipse(r);
    p.setPen(QPen(Qt::white, r.width() / 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPolygonF v{QPointF(r.left() + r.width() * 0.28, r.top() + r.height() * 0.28),
                      QPointF(r.center().x(), r.top() + r.height() * 0.74),
                      QPointF(r.left() + r.width() * 0.72, r.top() + r.height() * 0.28)};
    p.drawPolyline(v);
    return pixmap;
}

QIcon programWindowIcon()
{
    QIcon icon;
    // Each size is drawn separately, so the strokes are computed for it and not scaled from
    // another picture.
    for (int side : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(programIcon(QSize(side, side)));
    return icon;
}

QPixmap flag(const QString &languageCode, QSize size)
{
    // A code that matches none of the branches leaves this white ground, with just the grey
    // outline.
    QPixmap pixmap = blank(size, Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QSize s = pixmap.size();
    if (languageCode == u"GB")
        unionFlag(p, s);
    else if (languageCode == u"FR")
        verticalBands(p, s, {QColor(0, 35, 149), Qt::white, QColor(237, 41, 57)});
    else if (languageCode == u"DE")
        horizontalBands(p, s, {{Qt::black, 1}, {QColor(221, 0, 0), 1}, {QColor(255, 206, 0), 1}});
    else if (languageCode == u"ES")
        horizontalBands(
                p, s,
                {{QColor(170, 21, 27), 1}, {QColor(241, 191, 0), 2}, {QColor(170, 21, 27), 1}});
    else if (languageCode == u"IT")
        verticalBands(p, s, {QColor(0, 146, 70), Qt::white, QColor(206, 43, 55)});
    p.setPen(QPen(Qt::gray, 1));
    p.setBrush(Qt::NoBrush);
    // A one pixel outline extends a pixel beyond its rectangle's width and height, so without the
    // reduction the right and bottom edges would fall outside the pixmap.
    p.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return pixmap;
}

QPixmap pointer(QSize size)
{
    QPixmap pixmap = blank(size, Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = pixmap.width();
    const qreal h = pixmap.height();
    // The points run clockwise from the tip at the top centre; the head ends at half height and
    // the shaft takes the middle 0.36 of the width.
    const QPolygonF arrow{QPointF(w / 2, 0),    QPointF(w, h * 0.5),  QPointF(w * 0.68, h * 0.5),
                          QPointF(w * 0.68, h), QPointF(w * 0.32, h), QPointF(w * 0.32, h * 0.5),
                          QPointF(0, h * 0.5)};
    p.setBrush(QColor(0, 0, 255));
    p.setPen(QPen(Qt::black, 1));
    p.drawPolygon(arrow);
    return pixmap;
}

} // namespace velumo::FormPictures
