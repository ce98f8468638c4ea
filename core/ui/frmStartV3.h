#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QTimer;

// The splash window shown while the program starts. Its once-only timer hands over to the main
// window, or on the first run (no language stored yet) to the language question. Closed before
// that (the window manager's close), it gives up the start and the program ends.
class frmStartV3 : public QWidget
{
    Q_OBJECT

public:
    // loadMainWindow loads and shows the main window; the splash keeps it for the hand-over.
    explicit frmStartV3(std::function<void()> loadMainWindow, QWidget *parent = nullptr);

    QTimer *Timer1() const { return m_timer; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Timer1_Timer();

    std::function<void()> m_loadMainWindow;
    QLabel *m_image = nullptr;
    QLabel *m_lblVersion = nullptr;
    QLabel *m_lblCopyrightDate = nullptr;
    QLabel *m_lblCopyright = nullptr;
    QTimer *m_timer = nullptr;
    bool m_handedOver = false;
};
