#pragma once

#include <functional>

class MenuState;
class QMdiArea;
class QWidget;

namespace velumo {
class MenuBarModel;
}

// The pieces of the main window that the menu command handlers work on, handed over by the
// main window (or a test's stand-in window).
struct MainWindowParts
{
    QWidget *window = nullptr;   // the main window, owner of dialogs
    QWidget *picPanel = nullptr; // the project panel
    QWidget *tree = nullptr;     // the project tree in it
    QWidget *statusBar = nullptr;
    QMdiArea *mdiArea = nullptr;
    velumo::MenuBarModel *menus = nullptr;
    MenuState *menuState = nullptr;
    // Unloads every child window but the G-code reference card (Window > Close All).
    std::function<void()> CloseAll;
};
