/*
 * Carries out the Window menu on the child windows of the MDI area. ProcessWindowMenu matches the
 * clicked tool's name, ignoring case, and either arranges the windows, closes them or brings the
 * project panel forward. Tiling and lining up work on disjoint sets, both picked by shownWindows:
 * visible windows that are not minimised, and visible ones that are. Cascading is left to Qt.
 */
#include "mainwindow/WindowMenuCommands.h"

#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "mainwindow/MainWindowParts.h"
#include "platform/menubar/MenuBarModel.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace WindowMenuCommands {

namespace {

bool is(const velumo::MenuTool &tool, const char *name)
{
    return tool.name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

QList<QMdiSubWindow *> shownWindows(QMdiArea &area, bool minimised)
{
    QList<QMdiSubWindow *> chosen;
    for (QMdiSubWindow *sub : area.subWindowList(QMdiArea::CreationOrder)) {
        // Hidden child windows are passed over, so they take up no strip or place in a row.
        if (sub->isVisible() && sub->isMinimized() == minimised)
            chosen << sub;
    }
    return chosen;
}

// Windows share the area in strips: one above the other (across) or side by side.
void tile(QMdiArea &area, bool across)
{
    const QList<QMdiSubWindow *> windows = shownWindows(area, false);
    if (windows.isEmpty())
        return;
    const QRect room = area.viewport()->rect();
    const int count = int(windows.size());
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow *sub = windows[i];
        // Restored first, so that the strip's geometry applies to a normal window and not to a
        // maximised one.
        if (sub->isMaximized())
            sub->showNormal();
        if (across) {
            // Both edges come from the full height, so rounding leaves no gap: a height of 100
            // shared by 3 windows gives edges 0, 33, 66 and 100, the last strip being 34 high.
            const int top = room.height() * i / count;
            const int bottom = room.height() * (i + 1) / count;
            sub->setGeometry(0, top, room.width(), bottom - top);
        } else {
            const int left = room.width() * i / count;
            const int right = room.width() * (i + 1) / count;
            sub->setGeometry(left, 0, right - left, room.height());
        }
    }
}

// Minimised windows in rows from the bottom left corner.
void lineUpMinimised(QMdiArea &area)
{
    const QRect room = area.viewport()->rect();
    int x = 0;
    // Below zero means no row is set yet; the first window's height then fixes the bottom row.
    int rowTop = -1;
    for (QMdiSubWindow *sub : shownWindows(area, true)) {
        const QSize size = sub->size();
        if (rowTop < 0)
            rowTop = room.height() - size.height();
        // The test on x keeps a window wider than the area from wrapping out of a still empty row.
        // In an area 500 wide, windows 200 wide go to 0 and 200; the third would end at 600, so it
        // starts a new row above.
        if (x > 0 && x + size.width() > room.width()) {
            x = 0;
            rowTop -= size.height();
        }
        sub->move(x, rowTop);
        x += size.width();
    }
}

void showProject(const MainWindowParts &parts)
{
    if (!Trnx::projectFlags().g_bProjectContextReady)
        return;
    if (!parts.picPanel->isVisibleTo(parts.window)) {
        parts.picPanel->setVisible(true);
        if (velumo::MenuTool *check = parts.menus->tool(QStringLiteral("MenuViewProjectPanel")))
            check->setChecked(parts.picPanel->isVisibleTo(parts.window));
    }
    if (parts.tree)
        parts.tree->setFocus();
}

} // namespace

void Arrange(QMdiArea &area, Arrangement arrangement)
{
    switch (arrangement) {
    case Arrangement::Cascade:
        area.cascadeSubWindows();
        break;
    case Arrangement::TileHorizontal:
        tile(area, true);
        break;
    case Arrangement::TileVertical:
        tile(area, false);
        break;
    case Arrangement::ArrangeIcons:
        lineUpMinimised(area);
        break;
    }
}

void closeAllBut(QMdiArea &area, const QString &keptName)
{
    // The list is a copy, so closing windows does not disturb the loop.
    for (QMdiSubWindow *sub : area.subWindowList(QMdiArea::CreationOrder)) {
        const QWidget *shown = sub->widget();
        if (shown && shown->objectName().compare(keptName, Qt::CaseInsensitive) == 0)
            continue;
        // A window can refuse to close, and the loop then goes on with the next.
        sub->close();
    }
}

void ProcessWindowMenu(const MainWindowParts &parts, const velumo::MenuTool &tool)
{
    if (is(tool, "MenuWindowCascade"))
        Arrange(*parts.mdiArea, Arrangement::Cascade);
    else if (is(tool, "MenuWindowTileHorizontal"))
        Arrange(*parts.mdiArea, Arrangement::TileHorizontal);
    else if (is(tool, "MenuWindowTileVertical"))
        Arrange(*parts.mdiArea, Arrangement::TileVertical);
    else if (is(tool, "MenuWindowArrangeIcons"))
        Arrange(*parts.mdiArea, Arrangement::ArrangeIcons);
    else if (is(tool, "MenuWindowCloseAll")) {
        // A CloseAll function set in the parts takes precedence; without one, every child window
        // but the named card is asked to close.
        if (parts.CloseAll)
            parts.CloseAll();
        else
            closeAllBut(*parts.mdiArea, QStringLiteral("frmCueCard"));
    } else if (is(tool, "MenuWindowProject"))
        showProject(parts);
}

} // namespace WindowMenuCommands
