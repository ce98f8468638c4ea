#pragma once

#include <QApplication>
#include <QCursor>
#include <QMdiSubWindow>
#include <QWidget>

// What the main window's editor windows do alike on their own focus and mouse events.
namespace velumo::ChildWindowEvents {

// After the main window removed a tree node it asks (request 1) for the focus back on its
// project tree: the request is lowered and the tree takes the focus. False when not asked.
inline bool giveFocusBackToTree(const QWidget &from, int &request)
{
    if (!request)
        return false;
    request = 0;
    if (QWidget *tree = from.window()->findChild<QWidget *>(QStringLiteral("TreeView1")))
        tree->setFocus();
    return true;
}

// The main window's panel splitter can leave its sizing pointer set for the whole screen; a
// mouse move over an editor puts the default pointer back.
inline void resetSizingPointer()
{
    if (const QCursor *pointer = QApplication::overrideCursor();
        pointer && pointer->shape() == Qt::SizeHorCursor)
        QApplication::restoreOverrideCursor();
}

// Closes an editor window as the close button of its frame does: in the main window's window
// area the frame goes with it (the frame asks the editor first); a window without a frame
// closes by itself. Closing the editor alone would leave its empty frame behind.
inline bool closeWithFrame(QWidget &window)
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(window.parentWidget()))
        return frame->close();
    return window.close();
}

} // namespace velumo::ChildWindowEvents
