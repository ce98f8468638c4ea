#include "mainwindow/PendingEdits.h"

#include "mainwindow/frmMDI.h"
#include "platform/DocumentWindow.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace PendingEdits {

void commit(frmMDI &main)
{
    QMdiSubWindow *sub = main.mdiArea()->activeSubWindow();
    if (!sub)
        return;
    // A field commits its text when it loses the focus: the focus leaves it and comes back,
    // both delivered before this returns.
    QPointer<QWidget> focused = QApplication::focusWidget();
    if (focused && sub->isAncestorOf(focused)) {
        focused->clearFocus();
        if (focused)
            focused->setFocus(Qt::OtherFocusReason);
    }
    if (velumo::DocumentWindow *doc = velumo::documentWindowOf(main.activeForm()))
        doc->commitPendingEdit();
}

} // namespace PendingEdits
