/*
 * Paints a colour with an optional mark and turns mouse and key events into signals. The setters
 * store a value and request a repaint, and the focus handlers switch the frame shape that the base
 * class draws.
 */
#include "core/ui/ColourBox.h"

#include "platform/Twips.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace velumo::ui {

ColourBox::ColourBox(QWidget *parent)
    : QFrame(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::Box);
}

void ColourBox::setColour(quint32 bgr)
{
    m_colour = bgr;
    update();
}

void ColourBox::setMark(const QString &text)
{
    m_mark = text;
    update();
}

void ColourBox::paintEvent(QPaintEvent *event)
{
    {
        // The inner block ends this painter before the base class paints the frame on the same
        // widget; two painters cannot be active on it at once.
        QPainter p(this);
        p.fillRect(rect(), Twips::colourFromBgr(m_colour));
        if (!m_mark.isEmpty()) {
            p.setPen(Qt::black);
            p.drawText(rect().adjusted(2, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, m_mark);
        }
    }
    QFrame::paintEvent(event);
}

void ColourBox::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the box cancels the click. A double-click also ends in a release, so
    // clicked is emitted around doubleClicked as well.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void ColourBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void ColourBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit enterPressed();
        return;
    }
    // Other keys go to the base class, which lets them travel on to the parent.
    QFrame::keyPressEvent(event);
}

void ColourBox::focusInEvent(QFocusEvent *event)
{
    setFrameShape(QFrame::NoFrame);
    QFrame::focusInEvent(event);
}

void ColourBox::focusOutEvent(QFocusEvent *event)
{
    setFrameShape(QFrame::Box);
    QFrame::focusOutEvent(event);
}

} // namespace velumo::ui
