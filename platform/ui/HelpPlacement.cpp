/*
 * Works out where the help window stands and moves it there. Calculations are done on outer
 * rectangles, frame included, and the frame is taken off just before setGeometry, which expects
 * the inner one. One function fits a rectangle into an area; placing the window uses it with the
 * screen, and clearing a dialog uses it with the free strips around that dialog. The place is
 * stored as a single text value, whose writer and reader must agree on its form.
 */
#include "platform/ui/HelpPlacement.h"

#include "platform/SettingsStore.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace velumo::HelpPlacement {

namespace {

constexpr quint32 CurrentUser = 0x80000001;
const QString KeyPath = QStringLiteral("SOFTWARE\\Quelm\\Velumo v2\\Help");
const QString PlaceValue = QStringLiteral("Place");

// The rectangle's centre decides the screen; a centre on no screen falls back to the primary one.
// With no screen at all the result is invalid, which fitted and besideOf take as having no limits
// to apply.
QRect screenArea(const QRect &around)
{
    QScreen *screen = QGuiApplication::screenAt(around.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The frame a window manager draws around a window, as the window stands now.
QMargins frameOf(const QWidget &window)
{
    // Until the window has been given a frame both rectangles are equal and the margins are zero.
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

} // namespace

QRect fitted(const QRect &wanted, const QRect &screen)
{
    if (!screen.isValid())
        return wanted;
    // The size is cut first, so the moves below cannot push one edge out while bringing the
    // opposite one in. On a screen from 0 to 1919, a 900 wide window at 1500 would end at 2399; it
    // is moved to end at 1919 and so starts at 1020.
    QRect place(wanted.topLeft(), wanted.size().boundedTo(screen.size()));
    if (place.right() > screen.right())
        place.moveRight(screen.right());
    if (place.bottom() > screen.bottom())
        place.moveBottom(screen.bottom());
    if (place.left() < screen.left())
        place.moveLeft(screen.left());
    if (place.top() < screen.top())
        place.moveTop(screen.top());
    return place;
}

// Reads what keep wrote: "100 80 900 600" is a 900 by 600 window at 100, 80. A missing value, a
// count other than four or a part that is no whole number gives no place, and the window is then
// centred.
std::optional<QRect> kept()
{
    const auto stored
            = SettingsStore::read(CurrentUser, KeyPath, PlaceValue, SettingsStore::Access::Read);
    if (!stored)
        return std::nullopt;
    // A text value: "left top width height", NUL-terminated.
    const QStringList numbers
            = QString::fromUtf8(stored->data).remove(QChar(0)).split(u' ', Qt::SkipEmptyParts);
    if (numbers.size() != 4)
        return std::nullopt;
    int values[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = numbers[i].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    const QRect place(values[0], values[1], values[2], values[3]);
    // This also turns away zero and negative sizes.
    if (place.width() < 100 || place.height() < 100)
        return std::nullopt;
    return place;
}

// Takes the inner rectangle, without the frame, because place adds the frame itself.
void keep(const QRect &place)
{
    SettingsStore::write(CurrentUser, KeyPath, PlaceValue,
                         StoredValue::text(QStringLiteral("%1 %2 %3 %4")
                                                   .arg(place.x())
                                                   .arg(place.y())
                                                   .arg(place.width())
                                                   .arg(place.height())));
}

void place(QWidget &window)
{
    const std::optional<QRect> last = kept();
    // The window frame, once the window has one, lies on the screen too.
    const QMargins frame = frameOf(window);
    QRect wanted = last.value_or(QRect(QPoint(), window.size())) + frame;
    // A kept place chooses the screen by its centre; without one, the screen under the mouse
    // pointer is taken.
    const QRect screen = screenArea(last ? wanted : QRect(QCursor::pos(), QSize(1, 1)));
    if (!last && screen.isValid())
        wanted.moveCenter(screen.center());
    window.setGeometry(fitted(wanted, screen) - frame);
}

QRect besideOf(const QRect &help, const QRect &dialog, const QRect &screen)
{
    if (!help.intersects(dialog) || !screen.isValid())
        return help;
    const QSize size = help.size();
    // Each side's free room, and where the help stands in it: level with the dialog's top or
    // left edge, against the dialog.
    const struct
    {
        QRect room;
        QPoint at;
    } sides[] = {
            {QRect(QPoint(dialog.right() + 1, screen.top()), screen.bottomRight()),
             {dialog.right() + 1, dialog.top()}},
            {QRect(screen.topLeft(), QPoint(dialog.left() - 1, screen.bottom())),
             {dialog.left() - size.width(), dialog.top()}},
            {QRect(QPoint(screen.left(), dialog.bottom() + 1), screen.bottomRight()),
             {dialog.left(), dialog.bottom() + 1}},
            {QRect(screen.topLeft(), QPoint(screen.right(), dialog.top() - 1)),
             {dialog.left(), dialog.top() - size.height()}},
    };
    QRect best = help;
    qint64 bestArea = 0;
    // For a dialog spanning 400 to 999 on a screen from 0 to 1919, the right strip is 920 wide: a
    // 900 wide help window goes to 1000 if its height fits too, while a 1000 wide one is cut there
    // and the other sides are tried.
    for (const auto &side : sides) {
        if (side.room.isEmpty())
            continue;
        const QRect place = fitted(QRect(side.at, size), side.room);
        if (place.size() == size)
            return place;
        const qint64 area = qint64(place.width()) * place.height();
        // On equal areas the earlier side wins. When no side has any room, the help window stays
        // where it was.
        if (area > bestArea) {
            best = place;
            bestArea = area;
        }
    }
    return best;
}

void keepClearOf(QWidget &window, const QWidget &dialog)
{
    const QMargins frame = frameOf(window);
    const QRect outer = window.frameGeometry();
    // The dialog's screen counts, not the one the help window is on.
    const QRect place = besideOf(outer, dialog.frameGeometry(), screenArea(dialog.frameGeometry()));
    if (place != outer)
        window.setGeometry(place - frame);
}

void followModality(QWidget &window)
{
    QWidget *modal = QApplication::activeModalWidget();
    // Null without a modal dialog, when the help window is itself the modal one, or when the
    // dialog has no native window yet. Null also releases the help window from an earlier dialog.
    QWindow *owner
            = modal && modal->window() != &window ? modal->window()->windowHandle() : nullptr;
    window.winId(); // makes the window's handle
    if (window.windowHandle()->transientParent() != owner)
        window.windowHandle()->setTransientParent(owner);
}

} // namespace velumo::HelpPlacement
