// Deletes every window still shown at the end of a test. A window may own another top-level
// window, so each is held by a guarded pointer and one deleted with its owner is skipped.
#pragma once

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace velumo::test {

inline void deleteTopLevelWindows()
{
    QList<QPointer<QWidget>> left;
    for (QWidget *w : QApplication::topLevelWidgets())
        left.append(w);
    for (const QPointer<QWidget> &w : left)
        delete w.data();
}

} // namespace velumo::test
