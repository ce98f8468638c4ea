#pragma once

#include "tests/mainwindow/LoadedMainWindow.h"

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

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
