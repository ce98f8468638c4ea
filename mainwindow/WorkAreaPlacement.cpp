#include "mainwindow/WorkAreaPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QObject>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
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

// How much a window of that size lacks to fit in the visible part of the area.
QSize lackOfRoom(const QSize &window, const QSize &visible)
{
    return {std::max(0, window.width() - visible.width()),
            std::max(0, window.height() - visible.height())};
}

// Grows a main window by what its work area lacks, as far as the free area of its screen allows,
// moving it up and left where its grown frame would leave the screen. False when it did not grow.
bool growBy(QWidget &main, const QSize &lack)
{
    if ((lack.width() <= 0 && lack.height() <= 0) || main.isMaximized() || main.isFullScreen()
        || !main.screen())
        return false;
    const QRect screen = main.screen()->availableGeometry();
    const QRect frame = main.frameGeometry();
    const QSize border = frame.size() - main.size();
    const QSize grown = (main.size() + lack).boundedTo(screen.size() - border);
    if (grown.width() <= main.width() && grown.height() <= main.height())
        return false;
    main.resize(grown.expandedTo(main.size()));
    QRect place(frame.topLeft(), main.size() + border);
    place.moveRight(std::min(place.right(), screen.right()));
    place.moveBottom(std::min(place.bottom(), screen.bottom()));
    main.move(std::max(place.left(), screen.left()), std::max(place.top(), screen.top()));
    return true;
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
        if (!sub)
            return false;
        // Placed once, as it first shows: a window the user moved stays where it was put.
        if (event->type() == QEvent::Show && !sub->property(kPlaced).toBool()) {
            sub->setProperty(kPlaced, true);
            // After the area has placed it itself.
            QTimer::singleShot(0, this, [this, window = QPointer<QMdiSubWindow>(sub)] {
                bringIntoView(window);
            });
        }
        // A shown window that grows by itself (its captions took more room in a language chosen
        // while it was open) is brought into view as it was when it opened; one the user drags
        // larger is left as he makes it.
        if (event->type() == QEvent::Resize && sub->property(kPlaced).toBool() && sub->isVisible()
            && QGuiApplication::mouseButtons() == Qt::NoButton) {
            const auto *resize = static_cast<QResizeEvent *>(event);
            if (resize->size().width() > resize->oldSize().width()
                || resize->size().height() > resize->oldSize().height())
                QTimer::singleShot(0, this, [this, window = QPointer<QMdiSubWindow>(sub)] {
                    bringIntoView(window);
                });
        }
        return false;
    }

private:
    // The area's room for windows when it shows no scroll bars.
    QSize roomWithoutBars() const
    {
        QSize room = m_area.viewport()->size();
        if (m_area.verticalScrollBar()->isVisible())
            room.rwidth() += m_area.verticalScrollBar()->width();
        if (m_area.horizontalScrollBar()->isVisible())
            room.rheight() += m_area.horizontalScrollBar()->height();
        return room;
    }

    // An area too small for the window grows with its main window, which lays the area out anew
    // before the window is placed in it.
    void bringIntoView(QMdiSubWindow *window)
    {
        if (!window || window->isMaximized() || window->isMinimized())
            return;
        if (growBy(*m_area.window(), lackOfRoom(window->size(), roomWithoutBars()))) {
            QTimer::singleShot(0, this, [this, window = QPointer<QMdiSubWindow>(window)] {
                placeInView(window);
            });
            return;
        }
        placeInView(window);
    }

    void placeInView(QMdiSubWindow *window)
    {
        if (!window || window->isMaximized() || window->isMinimized())
            return;
        window->move(placeInside(window->geometry(), m_area.viewport()->rect()));
        // A window the screen leaves too little room for makes the area scroll; its scroll bar
        // then takes room of its own, which the main window makes up for where it still can,
        // so that the bar hides no other window's foot or edge.
        QTimer::singleShot(0, this, [this] {
            const QScrollBar *across = m_area.horizontalScrollBar();
            const QScrollBar *down = m_area.verticalScrollBar();
            growBy(*m_area.window(), QSize(down->isVisible() ? down->width() : 0,
                                           across->isVisible() ? across->height() : 0));
        });
    }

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
