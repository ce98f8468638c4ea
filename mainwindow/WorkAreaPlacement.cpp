#include "mainwindow/WorkAreaPlacement.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariant>

#include <algorithm>

namespace {

// The place of a window of that size and place inside the area's visible part, moved as little
// as it can be: up and left until its far edges show, never past the area's top or left edge.
QPoint placeInside(const QRect &window, const QRect &visible)
{
    const int x = std::max(visible.left(),
                           std::min(window.left(), visible.right() + 1 - window.width()));
    const int y = std::max(visible.top(),
                           std::min(window.top(), visible.bottom() + 1 - window.height()));
    return {x, y};
}

class OpenedWindowPlacer final : public QObject
{
public:
    explicit OpenedWindowPlacer(QMdiArea &area)
        : QObject(&area)
        , m_area(area)
        , m_viewport(area.viewport())
    {
        // The child windows live on the area's viewport.
        area.viewport()->installEventFilter(this);
        for (QMdiSubWindow *sub : area.subWindowList())
            sub->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Compared, never called: the area may be on its way out.
        if (watched == m_viewport) {
            if (event->type() == QEvent::ChildAdded) {
                auto *added = static_cast<QChildEvent *>(event)->child();
                if (added->isWidgetType())
                    added->installEventFilter(this);
            }
            return false;
        }
        auto *sub = qobject_cast<QMdiSubWindow *>(watched);
        // Placed once, as it first shows: a window the user moved stays where it was put.
        if (sub && event->type() == QEvent::Show && !sub->property(kPlaced).toBool()) {
            sub->setProperty(kPlaced, true);
            // After the area has placed it itself.
            QTimer::singleShot(0, this, [this, window = QPointer<QMdiSubWindow>(sub)] {
                if (window && !window->isMaximized() && !window->isMinimized())
                    window->move(placeInside(window->geometry(), m_area.viewport()->rect()));
            });
        }
        return false;
    }

private:
    static constexpr const char *kPlaced = "velumoPlacedInView";
    QMdiArea &m_area;
    const QWidget *m_viewport;
};

} // namespace

void keepOpenedWindowsInView(QMdiArea &area)
{
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    new OpenedWindowPlacer(area);
}
