#pragma once

#include <QObject>

class ControlKeys;
class QWidget;

// Catches Ctrl+letter in the main window and its child windows before the focused control
// claims it (text fields take Ctrl+C, V, X, Z and A for themselves), and hands it to the
// shortcut table. A key the table fires is consumed; any other goes on as usual. Keys in
// other top-level windows (modal dialogs), and the paste of a parameter window's field, are
// left alone.
class ControlKeyFilter : public QObject
{
    Q_OBJECT

public:
    ControlKeyFilter(ControlKeys &keys, QWidget *mainWindow);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ControlKeys &m_keys;
    QWidget *m_mainWindow;
};
