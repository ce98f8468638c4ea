/*
 * Turns a plain F1 press into a help call through a single event filter on the application object,
 * using the widget that received the key to find the window whose topic applies.
 */
#include "core/ui/HelpKey.h"

#include "core/ui/Menus.h"
#include "platform/Help.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace Menus {

namespace {

// Watches every key press of the program for a plain F1.
class HelpKeyFilter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
            return false;
        auto *control = qobject_cast<QWidget *>(watched);
        // Qt sends a key to the QWindow before the focus widget; passing the first one on lets the
        // press arrive at the widget.
        if (!control)
            return false;
        ShowFormHelp(HelpWindowFor(control));
        return true;
    }
};

// Becomes null when the application deletes the filter, so InstallHelpKey can install a new one
// for a later application.
QPointer<HelpKeyFilter> installed;

} // namespace

void InstallHelpKey()
{
    if (installed || !qApp)
        return;
    installed = new HelpKeyFilter(qApp);
    qApp->installEventFilter(installed);
}

QWidget *HelpWindowFor(QWidget *control)
{
    for (QWidget *w = control; w; w = w->parentWidget()) {
        if (velumo::helpContextIdOf(w) != 0)
            return w;
        if (w->isWindow())
            return w;
    }
    return control;
}

} // namespace Menus
