#pragma once

#include <QLabel>
#include <QMouseEvent>

namespace velumo::ui {

// A picture or label that reports a click, as the old controls' click event did.
class ClickLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            emit clicked();
    }
};

} // namespace velumo::ui
