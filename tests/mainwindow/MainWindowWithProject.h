#pragma once

#include "tests/mainwindow/LoadedMainWindow.h"
#include "tests/support/TextPrinter.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <ostream>

namespace velumo::testing {

// The loaded main window with a look at its project tree and its child windows.
class MainWindowWithProject : public LoadedMainWindow
{
protected:
    QString databasePath() const { return programFolder() + QStringLiteral("VLMOGB.mdb"); }
    KeyedTree &tree() const { return main->projectTree(); }
    // The first child node of a node, empty when it has none.
    QString firstChild(const QString &key) const
    {
        const QStringList children = tree().children(key);
        return children.isEmpty() ? QString() : children.first();
    }
    // Runs `act` on the first dialog of that class to show (a modal one blocks the caller).
    template<typename Dialog>
    static void whenShown(std::function<void(Dialog &)> act)
    {
        auto *poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *dialog = qobject_cast<Dialog *>(w);
                if (dialog && dialog->isVisible()) {
                    poll->deleteLater();
                    poll->stop();
                    act(*dialog);
                    return;
                }
            }
        });
        poll->start(10);
    }
    // The class names of the windows in the main window's area, in the order they opened.
    QStringList childWindows() const
    {
        QStringList names;
        for (QMdiSubWindow *sub : main->mdiArea()->subWindowList(QMdiArea::CreationOrder))
            names << (sub->widget() ? sub->widget()->objectName() : QString());
        return names;
    }
};

} // namespace velumo::testing
