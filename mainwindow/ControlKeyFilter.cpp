#include "mainwindow/ControlKeyFilter.h"

#include "mainwindow/ControlKeys.h"
#include "paramwindows/ParamEditorWindow.h"
#include "platform/menubar/MenuBarModel.h"

#include <QKeyEvent>
#include <QWidget>

ControlKeyFilter::ControlKeyFilter(ControlKeys &keys, QWidget *mainWindow)
    : QObject(mainWindow)
    , m_keys(keys)
    , m_mainWindow(mainWindow)
{}

bool ControlKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != m_mainWindow)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (ParamEditorWindow::fieldKeepsKey(widget, *key))
        return QObject::eventFilter(watched, event);
    // Only the Ctrl bit counts; Shift and Alt may be held as well.
    if (!(key->modifiers() & Qt::ControlModifier) || key->key() < Qt::Key_A
        || key->key() > Qt::Key_Z)
        return QObject::eventFilter(watched, event);
    if (type == QEvent::ShortcutOverride) {
        // Accepting the override keeps any shortcut of the window system (the child window's
        // Ctrl+W close among them) off the key; the key press that follows fires the tool.
        if (!m_keys.firesOn(key->key()))
            return QObject::eventFilter(watched, event);
        key->accept();
        return true;
    }
    if (m_keys.ProcessControlKey(key->key()) == 1) {
        key->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
