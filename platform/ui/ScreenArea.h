#pragma once

#include <QRect>

class QWidget;

namespace velumo::ScreenArea {

// The free area (without the desktop's panels) of the screen that holds the point, or of the
// primary screen when no screen does; empty without any screen.
QRect freeAreaAt(const QPoint &point);

// Moves a top-level window, its frame included, wholly into the free area of the screen its
// centre lies on: left or up as far as its far edges need, never past the area's left or top
// edge; a window larger than the area is made as small as the area, as far as its minimum size
// allows.
void keepInside(QWidget &window);

} // namespace velumo::ScreenArea
