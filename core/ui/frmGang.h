#pragma once

#include <QDialog>

class QLabel;
class QTimer;

// The credits: a line that scrolls one character to the left every 200 ms and starts again.
class frmGang : public QDialog
{
    Q_OBJECT

public:
    explicit frmGang(QWidget *parent = nullptr);

    QString shownText() const;
    void tmrTimer_Timer();

private:
    QString m_text;
    int m_position = 1;
    int m_width = 20;
    QLabel *m_lblScroller = nullptr;
    QTimer *m_timer = nullptr;
};
