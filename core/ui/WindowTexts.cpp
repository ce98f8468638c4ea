#include "core/ui/WindowTexts.h"

#include "platform/Shell.h"
#include "platform/ui/DialogFit.h"

#include <QApplication>
#include <QDialog>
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

// A document window is asked through the form interface that every one of them implements, so
// its LoadRes is reached without being declared to the meta-object as well; any other window
// is asked by name.
bool runLoadRes(QWidget *window)
{
    if (auto *form = dynamic_cast<FormEntry *>(window)) {
        form->languageChanged();
        return true;
    }
    return QMetaObject::invokeMethod(window, "LoadRes", Qt::DirectConnection);
}

} // namespace

bool hasLoadRes(const QWidget *window)
{
    return window
           && (dynamic_cast<const FormEntry *>(window)
               || window->metaObject()->indexOfMethod("LoadRes()") >= 0);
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
        if (!window || !runLoadRes(window.data()))
            continue;
        ++ran;
        // Its captions now stand in the new language: a shown dialog makes room for them as it
        // did when it was shown.
        auto *dialog = qobject_cast<QDialog *>(window.data());
        if (dialog && dialog->isVisible() && !dialog->inherits("QMessageBox"))
            DialogFit::fit(*dialog);
    }
    return ran;
}

} // namespace velumo::WindowTexts
