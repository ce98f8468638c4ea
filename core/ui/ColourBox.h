#pragma once

#include <QFrame>

namespace velumo::ui {

// A box that shows a colour as its background: it takes the focus (drawn without a border while
// it has it), reports a click, a double-click and Enter, and can carry a short text at its top
// left corner.
class ColourBox : public QFrame
{
    Q_OBJECT

public:
    explicit ColourBox(QWidget *parent = nullptr);

    // The colour as a BGR number.
    quint32 colour() const { return m_colour; }
    void setColour(quint32 bgr);
    QString mark() const { return m_mark; }
    void setMark(const QString &text);

signals:
    void clicked();
    void doubleClicked();
    void enterPressed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    quint32 m_colour = 0;
    QString m_mark;
};

} // namespace velumo::ui
