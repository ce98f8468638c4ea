#pragma once

#include <QString>

struct MainWindowParts;
class QMdiArea;
namespace velumo {
class MenuTool;
}

// The Window menu: the child windows arranged (cascade, tiled across, tiled side by side,
// minimised ones lined up), all closed, and the project panel brought forward.
namespace WindowMenuCommands {

enum class Arrangement { Cascade = 0, TileHorizontal = 1, TileVertical = 2, ArrangeIcons = 3 };

void ProcessWindowMenu(const MainWindowParts &parts, const velumo::MenuTool &tool);
void Arrange(QMdiArea &area, Arrangement arrangement);
// Closes every child window but the one of the given name (the G-code reference card).
void closeAllBut(QMdiArea &area, const QString &keptName);

} // namespace WindowMenuCommands
