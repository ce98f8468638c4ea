#pragma once

#include <QApplication>
#include <QCursor>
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

} // namespace velumo::ChildWindowEvents
