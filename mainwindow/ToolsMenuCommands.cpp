/*
 * Carries out the Tools menu commands, chosen by tool name without regard to case. Renumber and
 * compile go to the program editor in the active MDI window and do nothing when there is none.
 * Options opens its dialog over the main window. Other names are ignored.
 */
#include "mainwindow/ToolsMenuCommands.h"

#include "core/ui/frmOptions.h"
#include "gcode/ui/ProgramEditorCommands.h"
#include "mainwindow/MainWindowParts.h"
#include "mainwindow/MenuState.h"
#include "platform/menubar/MenuTool.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace ToolsMenuCommands {

namespace {

bool is(const velumo::MenuTool &tool, const char *name)
{
    return tool.name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// Null when there is no MDI area, no active window, or a window of another kind.
ProgramEditorCommands *activeProgramEditor(const MainWindowParts &parts)
{
    QMdiSubWindow *active = parts.mdiArea ? parts.mdiArea->activeSubWindow() : nullptr;
    if (!active || !active->widget())
        return nullptr;
    if (active->widget()->objectName().compare(u"frmGCodeProgram", Qt::CaseInsensitive) != 0)
        return nullptr;
    // The cast crosses from the widget to the command interface and gives null when the widget
    // does not implement it, whatever its object name says.
    return dynamic_cast<ProgramEditorCommands *>(active->widget());
}

// The editor's commands are off while its program is renumbered or checked, and on again
// afterwards whatever came of it.
template<typename Run>
void onActiveProgram(const MainWindowParts &parts, Run run)
{
    ProgramEditorCommands *editor = activeProgramEditor(parts);
    if (!editor)
        return;
    parts.menuState->SetProgMenus2(false);
    run(*editor);
    parts.menuState->SetProgMenus2(true);
}

void showOptions(const MainWindowParts &parts, velumo::MenuTool &tool)
{
    // The tool stays off while exec() runs its own event loop, so the dialog cannot be asked for
    // twice.
    tool.setEnabled(false);
    frmOptions options(parts.window);
    options.exec();
    tool.setEnabled(true);
}

} // namespace

void ProcessToolMenu(const MainWindowParts &parts, velumo::MenuTool &tool)
{
    if (is(tool, "MenuToolsRenumber"))
        onActiveProgram(parts, [](ProgramEditorCommands &editor) { editor.ReNumber(); });
    else if (is(tool, "MenuToolsCompile"))
        onActiveProgram(parts, [](ProgramEditorCommands &editor) { editor.Compile(); });
    else if (is(tool, "MenuToolsOptions"))
        showOptions(parts, tool);
}

} // namespace ToolsMenuCommands
