#include "platform/ui/ScreenArea.h"

#include "platform/ui/HelpPlacement.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

namespace velumo::ScreenArea {

QRect freeAreaAt(const QPoint &point)
{
    QScreen *screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void keepInside(QWidget &window)
{
    // The window frame, once the window has one, lies in the area too.
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    const QRect area = freeAreaAt(outer.center());
    if (!area.isValid() || area.contains(outer))
        return;
    QRect place = HelpPlacement::fitted(outer, area) - frame;
    // A window cannot be smaller than its minimum: it keeps that and starts at the area's edge.
    place.setSize(place.size().expandedTo(window.minimumSize()));
    window.setGeometry(place);
}

} // namespace velumo::ScreenArea
