/*
 * Switches nine tools together through one call on the menu model, seven in the edit menu and two
 * on the tool bar.
 */
#include "mainwindow/MenuState.h"

#include "mainwindow/MenuSettings.h"

using namespace MenuSettings;

// The program editor's editing and checking commands, off while Renumber or Compile runs.
void MenuState::SetProgMenus2(bool fSwitch)
{
    // Renumber and Compile are also in the PendingCommands list, which keeps them disabled even
    // when fSwitch is true.
    apply(m_model,
          {enable("EditMenu", "MenuEditUndo", fSwitch), enable("EditMenu", "MenuEditCut", fSwitch),
           enable("EditMenu", "MenuEditCopy", fSwitch),
           enable("EditMenu", "MenuEditPaste", fSwitch),
           enable("EditMenu", "MenuEditClear", fSwitch),
           enable("EditMenu", "MenuEditSelectAll", fSwitch),
           enable("EditMenu", "MenuEditFind", fSwitch),
           enable("ToolBar", "MenuToolsRenumber", fSwitch),
           enable("ToolBar", "MenuToolsCompile", fSwitch)});
}
