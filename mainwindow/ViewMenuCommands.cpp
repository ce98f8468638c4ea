/*
 * Shows or hides the parts around the work area when a View menu item is clicked. ProcessViewMenu
 * matches the tool's name, ignoring case, and runs one toggle, which flips its part and then sets
 * the item's check mark to the new state. The two bands also need a layout pass afterwards. A tool
 * of another name changes nothing.
 */
#include "mainwindow/ViewMenuCommands.h"

#include "core/ProgramValues.h"
#include "mainwindow/MainWindowParts.h"
#include "platform/menubar/MenuBarModel.h"

#include <QWidget>

namespace ViewMenuCommands {

namespace {

bool is(const velumo::MenuTool &tool, const char *name)
{
    return tool.name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

void check(const MainWindowParts &parts, const char *toolName, bool checked)
{
    if (velumo::MenuTool *tool = parts.menus->tool(QLatin1String(toolName)))
        tool->setChecked(checked);
}

void toggleProjectPanel(const MainWindowParts &parts)
{
    // Asked relative to the main window, so the answer is right even while that window is itself
    // hidden.
    parts.picPanel->setVisible(!parts.picPanel->isVisibleTo(parts.window));
    const bool shown = parts.picPanel->isVisibleTo(parts.window);
    if (shown && parts.tree)
        parts.tree->setFocus();
    check(parts, "MenuViewProjectPanel", shown);
}

void toggleToolBar(const MainWindowParts &parts)
{
    // A reference into the program values: flipping it changes the stored setting, which decides
    // the state even when the model has no such band.
    bool &visible = Trnx::values().ToolBarVisible;
    visible = !visible;
    if (velumo::MenuBand *bar = parts.menus->band(QStringLiteral("ToolBar")))
        bar->setVisible(visible);
    check(parts, "MenuViewToolBar", visible);
    parts.menus->RecalcLayout();
}

void toggleStatusBar(const MainWindowParts &parts)
{
    parts.statusBar->setVisible(!parts.statusBar->isVisibleTo(parts.window));
    check(parts, "MenuViewStatusBar", parts.statusBar->isVisibleTo(parts.window));
}

void toggleNavigator(const MainWindowParts &parts)
{
    velumo::MenuBand *navigator = parts.menus->band(QStringLiteral("bndParameterNavigator"));
    const bool show = !(navigator && navigator->visible());
    if (navigator)
        navigator->setVisible(show);
    check(parts, "MenuViewNavigator", show);
    parts.menus->RecalcLayout();
}

} // namespace

void ProcessViewMenu(const MainWindowParts &parts, const velumo::MenuTool &tool)
{
    if (is(tool, "MenuViewProjectPanel"))
        toggleProjectPanel(parts);
    else if (is(tool, "MenuViewToolBar"))
        toggleToolBar(parts);
    else if (is(tool, "MenuViewStatusBar"))
        toggleStatusBar(parts);
    else if (is(tool, "MenuViewNavigator"))
        toggleNavigator(parts);
}

} // namespace ViewMenuCommands
