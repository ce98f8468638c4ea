#include "core/ui/WindowTexts.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QMetaMethod>
#include <QPointer>
#include <QWidget>

namespace velumo::WindowTexts {

namespace {

// A loaded window: a top-level one, or the content of a child window of the main window.
bool isLoadedWindow(const QWidget *widget)
{
    if (widget->isWindow())
        return true;
    return qobject_cast<const QMdiSubWindow *>(widget->parentWidget()) != nullptr;
}

} // namespace

bool hasLoadRes(const QWidget *window)
{
    return window && window->metaObject()->indexOfMethod("LoadRes()") >= 0;
}

int LoadResOnEveryWindow()
{
    // Collected first: a LoadRes may create or drop widgets while the list is walked.
    QList<QPointer<QWidget>> windows;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (isLoadedWindow(widget) && hasLoadRes(widget))
            windows.append(widget);
    }
    int ran = 0;
    for (const QPointer<QWidget> &window : windows) {
        if (window && QMetaObject::invokeMethod(window.data(), "LoadRes", Qt::DirectConnection))
            ++ran;
    }
    return ran;
}

} // namespace velumo::WindowTexts
