#include "mainwindow/HelpMenuCommands.h"

#include "core/ui/Menus.h"
#include "mainwindow/HelpWeb.h"
#include "mainwindow/MainWindowParts.h"
#include "platform/menubar/MenuBarModel.h"

namespace HelpMenuCommands {

namespace {

bool is(const velumo::MenuTool &tool, const char *name)
{
    return tool.name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// The Help menu's own tool stays off while its command runs (the About box is modal).
template<typename Run>
void withToolOff(const MainWindowParts &parts, const char *toolName, Run run)
{
    velumo::MenuTool *tool = parts.menus->tool(QStringLiteral("HelpMenu"), QLatin1String(toolName));
    if (tool)
        tool->setEnabled(false);
    run();
    if (tool)
        tool->setEnabled(true);
}

} // namespace

void ProcessHelpMenu(const MainWindowParts &parts, const velumo::MenuTool &tool)
{
    if (is(tool, "MenuHelpAbout"))
        withToolOff(parts, "MenuHelpAbout", [] { Menus::ShowAboutBox(); });
    else if (is(tool, "MenuHelpWeb"))
        HelpWeb::MenuHelpWeb();
    else if (is(tool, "MenuHelpSearch"))
        withToolOff(parts, "MenuHelpSearch", [&] { Menus::ShowHelpSearch(parts.window); });
    else if (is(tool, "MenuHelpContents"))
        withToolOff(parts, "MenuHelpContents", [&] { Menus::ShowHelpContents(parts.window); });
    // The G-code reference card and the unit error-code browser come with their windows;
    // until then their tools are unavailable (PendingCommands).
}

} // namespace HelpMenuCommands
