/*
 * Registers the handlers for new units, programs and position tables by tool name; the two that
 * open an editor also switch the menu context afterwards.
 */
#include "mainwindow/ItemMenuCommands.h"

#include "mainwindow/MenuCommandTable.h"
#include "mainwindow/frmMDI.h"
#include "project/ui/TreeController.h"

void addItemMenuCommands(frmMDI &main, MenuCommandTable &table)
{
    table.add(QStringLiteral("MenuEditNewMC"), [&main](velumo::MenuTool &) { main.MenuNewMC(); });
    // The openers are tested once, here, so they must be connected before this runs.
    const velumo::NodeWindowOpeners &openers = main.treeController().openers();
    if (openers.program) {
        table.add(QStringLiteral("MenuFileNewProgram"), [&main](velumo::MenuTool &) {
            main.MenuNewProgram();
            main.SetMenus(1);
        });
    }
    if (openers.positions) {
        table.add(QStringLiteral("MenuFileNewPositions"), [&main](velumo::MenuTool &) {
            main.MenuNewPositions();
            main.SetMenus(3);
        });
    }
}
