#pragma once

#include "platform/Twips.h"

#include <QLabel>
#include <QWidget>
#include <algorithm>

// Places the controls of a window whose layout is given in twips.
namespace velumo::TwipsLayout {

inline void place(QWidget *widget, int left, int top, int width, int height)
{
    widget->setGeometry(Twips::toPixels(QRect(left, top, width, height)));
}

// A control that sizes itself: only its position is given.
inline void placeAt(QWidget *widget, int left, int top)
{
    widget->move(Twips::toPixels(QPoint(left, top)));
    widget->adjustSize();
}

inline void setFixedClientSize(QWidget *window, int width, int height)
{
    window->setFixedSize(Twips::toPixels(QSize(width, height)));
}

// A window whose twips size is its outer one, title bar and frame included: its client area
// keeps that width and reaches below its lowest control, shown now or later, by a margin (and
// past its rightmost one). Call it once every control is placed.
inline void setFixedSizeAroundControls(QWidget *window, int outerWidth, int marginTwips = 120)
{
    QRect controls;
    for (QObject *object : window->children()) {
        auto *control = qobject_cast<QWidget *>(object);
        if (control && !control->isWindow())
            controls |= control->geometry();
    }
    const int margin = Twips::toPixels(marginTwips);
    window->setFixedSize(std::max(Twips::toPixels(outerWidth), controls.right() + 1 + margin),
                         controls.bottom() + 1 + margin);
}

// A label whose text may need more lines than its twips height holds in this system's font:
// it grows downwards, never shrinks.
inline void growToFit(QLabel *label)
{
    const int needed = label->heightForWidth(label->width());
    if (needed > label->height())
        label->resize(label->width(), needed);
}

// A one-line label whose text is wider than its twips width while another control stands
// beside it: it wraps and grows downwards instead.
inline void wrapToFit(QLabel *label)
{
    if (label->sizeHint().width() <= label->width())
        return;
    label->setWordWrap(true);
    growToFit(label);
}

// A control whose caption is wider than its twips width with nothing beside it: it widens to
// the right, keeping a window margin, never shrinks.
inline void widenToFit(QWidget *control)
{
    const int room = control->parentWidget()->width() - control->x() - Twips::toPixels(120);
    const int needed = std::min(control->sizeHint().width(), room);
    if (needed > control->width())
        control->resize(needed, control->height());
}

} // namespace velumo::TwipsLayout
