/*
 * Carries out menu commands by comparing the clicked tool's name, without regard to case, and
 * calling the main window or the Menus functions. A name that matches no branch does nothing. On
 * the state side, only the File title is switched, through the main window's menu bar.
 */
#include "mainwindow/BuiltInMenuCommands.h"

#include "core/ui/Menus.h"
#include "core/ui/frmOptions.h"
#include "mainwindow/frmMDI.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/menubar/MenuBarModel.h"

#include <QMdiArea>

namespace {

bool is(const velumo::MenuTool &tool, QStringView name)
{
    return QStringView(tool.name()).compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace

bool MenuCommandHandlers::bImportFile(const QString &fileName)
{
    (void)fileName;
    // Without the import of this program's handlers nothing is taken in; say so.
    velumo::msgBox(velumo::LoadResString(1895), velumo::MsgButtons::Ok,
                   velumo::MsgIcon::Information);
    return false;
}

void BuiltInMenuCommands::ProcessFileMenu(velumo::MenuTool &tool)
{
    // The close runs the exit check of the window's query-unload.
    if (is(tool, u"MenuFileExit"))
        m_main.close();
}

void BuiltInMenuCommands::ProcessToolMenu(velumo::MenuTool &tool)
{
    if (!is(tool, u"MenuToolsOptions"))
        return;
    // The command stays off while its dialog is open.
    tool.setEnabled(false);
    // exec() runs its own event loop until the dialog closes, so other clicks can arrive in the
    // meantime and the tool is switched on again only afterwards.
    frmOptions options(&m_main);
    options.exec();
    tool.setEnabled(true);
}

void BuiltInMenuCommands::ProcessWindowMenu(velumo::MenuTool &tool)
{
    QMdiArea *area = m_main.mdiArea();
    // QMdiArea has a single tiling, so both Tile commands give the same arrangement.
    if (is(tool, u"MenuWindowCascade"))
        area->cascadeSubWindows();
    else if (is(tool, u"MenuWindowTileHorizontal") || is(tool, u"MenuWindowTileVertical"))
        area->tileSubWindows();
    else if (is(tool, u"MenuWindowCloseAll"))
        m_main.CloseAll();
}

void BuiltInMenuCommands::ProcessHelpMenu(velumo::MenuTool &tool)
{
    if (is(tool, u"MenuHelpAbout"))
        Menus::ShowAboutBox();
    else if (is(tool, u"MenuHelpContents"))
        Menus::ShowHelpContents(&m_main);
    else if (is(tool, u"MenuHelpSearch"))
        Menus::ShowHelpSearch(&m_main);
}

void BuiltInMenuState::EnableFileMenu(bool enabled)
{
    // With no menu bar, or no File title on it, the call does nothing.
    if (velumo::MenuBarModel *menus = m_main.menuBar()) {
        if (velumo::MenuTool *title
            = menus->tool(QStringLiteral("Menu"), QStringLiteral("MenuFile")))
            title->setEnabled(enabled);
    }
}
