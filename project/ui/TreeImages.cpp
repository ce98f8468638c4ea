/*
 * Paints the tree's node badges and drag pointers at run time instead of loading picture files.
 * Both public functions go through picture, which sends the two drop numbers to dropPicture and
 * looks up a colour and letter for the others. A number without an entry ends as a null pixmap and
 * so an empty icon. Nothing is kept between calls: each one paints a new 16 by 16 pixmap, which
 * needs a running QGuiApplication.
 */
#include "project/ui/TreeImages.h"

#include "project/TreeNodeKeys.h"

#include <QPainter>
#include <QPixmap>

namespace velumo::TreeImages {

namespace {

using namespace TreeNodeKeys;

struct Look
{
    QColor fill;
    // 0 means the image number has no badge.
    char letter;
};

// A plain badge per kind: the pictures are our own, only their numbers are fixed.
Look lookOf(int image)
{
    switch (image) {
    case ImgRoot:
        return {QColor(0x40, 0x60, 0xa0), 'P'};
    case ImgPLC:
        return {QColor(0x30, 0x80, 0x30), 'C'};
    case ImgMC:
        return {QColor(0x20, 0x70, 0xc0), 'U'};
    case ImgParams:
        return {QColor(0xa0, 0x70, 0x20), 'A'};
    case ImgProgram:
        return {QColor(0x60, 0x60, 0x60), 'G'};
    case ImgPositions:
        return {QColor(0x90, 0x30, 0x90), 'T'};
    case ImgScript:
        return {QColor(0x50, 0x50, 0x90), 'S'};
    case ImgJobs:
        return {QColor(0x70, 0x70, 0x40), 'J'};
    case ImgInterval:
        return {QColor(0x30, 0x90, 0x90), 'I'};
    // Keeps the letter of ImgScript, so only the colour tells a running script apart; the two
    // suite images below do the same.
    case ImgScriptRunning:
        return {QColor(0xd0, 0x40, 0x20), 'S'};
    case ImgSuitePLC:
        return {QColor(0x10, 0x50, 0x10), 'C'};
    case ImgSuiteMC:
        return {QColor(0x10, 0x40, 0x80), 'U'};
    default:
        return {QColor(), 0};
    }
}

QPixmap dropPicture(bool allowed)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(allowed ? QColor(0x20, 0x90, 0x20) : QColor(0xc0, 0x20, 0x20), 2));
    if (allowed) {
        p.drawLine(3, 8, 7, 12);
        p.drawLine(7, 12, 13, 4);
    } else {
        // With the pen 2 wide the ring covers 1.5 to 14.5, so it is not cut off at the pixmap's
        // edge.
        p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
        p.drawLine(5, 11, 11, 5);
    }
    return pixmap;
}

QPixmap picture(int image)
{
    if (image == ImgDropAllowed || image == ImgDropRefused)
        return dropPicture(image == ImgDropAllowed);
    const Look look = lookOf(image);
    if (!look.letter)
        return {};
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(look.fill);
    p.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
    QFont font = p.font();
    // A size in pixels keeps the letter inside the badge whatever the screen's font scaling.
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(QLatin1Char(look.letter)));
    return pixmap;
}

} // namespace

QIcon icon(int image)
{
    const QPixmap pixmap = picture(image);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

QCursor dragCursor(int image)
{
    // The hot spot is the picture's top left corner.
    return QCursor(picture(image), 0, 0);
}

} // namespace velumo::TreeImages
