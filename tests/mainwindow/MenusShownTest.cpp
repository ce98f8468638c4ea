// What the menus show on the screen after a context switch, where a tool-bar button and a menu
// entry of the same command are hidden by different tables: hiding the button must leave the
// entry, and the entry shows greyed where its table only disables it.
#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/MenuState.h"
#include "platform/menubar/MenuBarModel.h"
#include "platform/ui/MenuBarBinding.h"
#include "tests/mainwindow/BoundMainMenus.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>
#include <gtest/gtest.h>

namespace velumo::testing {
namespace {

class MenusShown : public BoundMainMenus
{
protected:
    // The entry as its widget shows it: shown or not, and greyed or not.
    struct Entry
    {
        bool shown = false;
        bool enabled = false;
    };
    Entry entry(QWidget *widget, const char *tool) const
    {
        for (const QAction *each : widget->actions()) {
            if (each->objectName().compare(QLatin1String(tool), Qt::CaseInsensitive) == 0)
                return {each->isVisible(), each->isEnabled()};
        }
        ADD_FAILURE() << tool << " is not in " << widget->objectName().toStdString();
        return {};
    }
};

TEST_F(MenusShown, AHiddenToolBarButtonLeavesItsMenuEntry)
{
    struct Case
    {
        int context;
        const char *tool;
        const char *menu;
        Entry inMenu;
        bool onToolBar;
    };
    const Case cases[] = {
            // The project tree greys the editing entries while their buttons go; its own Cut,
            // Copy and Paste stand in for the editors'.
            {0, "MenuEditUndo", "EditMenu", {true, false}, false},
            {0, "MenuEditCut", "EditMenu", {false, false}, false},
            {0, "MenuEditCopy", "EditMenu", {false, false}, false},
            {0, "MenuEditPaste", "EditMenu", {false, false}, false},
            {0, "MenuEditFind", "EditMenu", {true, false}, false},
            // The script keeps New PLC and New MC in its Edit menu.
            {4, "MenuEditNewPLC", "EditMenu", {true, true}, false},
            {4, "MenuEditNewMC", "EditMenu", {true, true}, false},
            // The Tools menu's own Renumber and Compile stay wherever the buttons go.
            {0, "MenuToolsRenumber", "ToolsMenu", {true, false}, false},
            {2, "MenuToolsCompile", "ToolsMenu", {true, false}, false},
            {4, "MenuToolsRenumber", "ToolsMenu", {true, true}, false},
            {5, "MenuToolsCompile", "ToolsMenu", {true, true}, false},
            {6, "MenuToolsRenumber", "ToolsMenu", {true, false}, false},
            {1, "MenuToolsRenumber", "ToolsMenu", {true, true}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "context " << c.context << " " << c.tool);
        Trnx::values().nMenuContext = 8; // any other one, so the switch runs in full
        menus.SetMenus(c.context);
        const Entry inMenu = entry(binding->menu(QLatin1String(c.menu)), c.tool);
        EXPECT_EQ(inMenu.shown, c.inMenu.shown);
        EXPECT_EQ(inMenu.enabled, c.inMenu.enabled);
        EXPECT_EQ(entry(binding->toolBar(QStringLiteral("ToolBar")), c.tool).shown, c.onToolBar);
    }
}

} // namespace
} // namespace velumo::testing
