#include "mainwindow/MenuState.h"
#include "mainwindow/ScriptPolling.h"

#include "mainwindow/MenuSettings.h"

using namespace MenuSettings;

// The File menu, its New submenu and the tree's node clipboard items for a context. It mostly
// disables; Save Project is offered only in the project tree.
void MenuState::SetFileMenuState(int context)
{
    switch (context) {
    case 6: // no project yet: nothing to save, close, print or describe
        apply(m_model,
              {disable("FileMenu", "MenuFileCloseFile"), disable("FileMenu", "MenuFileSaveProject"),
               disable("FileMenu", "MenuFileSaveProjectAs"),
               disable("FileMenu", "MenuFileCloseProject"), disable("FileMenu", "MenuFilePrint"),
               disable("FileMenu", "MenuFileProperties")});
        return;
    case 0:
        apply(m_model,
              {disable("FileMenu", "MenuFileCloseFile"), enable("FileMenu", "MenuFileSaveProject"),
               enable("FileMenu", "MenuFileSaveProjectAs"),
               disable("FileNewMenu", "MenuFileNewProgram"),
               disable("FileNewMenu", "MenuFileNewParameters"),
               disable("FileNewMenu", "MenuFileNewPositions"),
               disable("FileNewMenu", "MenuFileNewScript"), show("EditMenu", "MenuEditCutNode"),
               show("EditMenu", "MenuEditCopyNode"), show("EditMenu", "MenuEditPasteNode")});
        return;
    case 5:
        apply(m_model,
              {disable("FileMenu", "MenuFileSaveFile"), disable("FileMenu", "MenuFileSaveFileAs")});
        [[fallthrough]]; // the rest as for the second servo graph
    case 7:
        apply(m_model,
              {disable("FileMenu", "MenuFileNew"), disable("FileMenu", "MenuFileOpen"),
               disable("FileMenu", "MenuFileCloseFile"), disable("FileMenu", "MenuFileSaveProject"),
               disable("FileMenu", "MenuFileSaveProjectAs"),
               disable("FileMenu", "MenuFileCloseProject"), disable("FileMenu", "MenuFilePrint"),
               disable("FileMenu", "MenuFileProperties")});
        return;
    case 4: // the script keeps the project open and its files where they are
        apply(m_model,
              {disable("FileMenu", "MenuFileOpen"), disable("FileMenu", "MenuFileCloseFile"),
               disable("FileMenu", "MenuFileSaveProject"),
               disable("FileMenu", "MenuFileSaveProjectAs"),
               disable("FileMenu", "MenuFileCloseProject"),
               disable("FileMenu", "MenuFileImportFromFile"),
               show("FileMenu", "MenuFileImportFromFile"),
               disable("FileMenu", "MenuFileExportToFile"),
               disable("FileNewMenu", "MenuFileNewProgram"),
               disable("FileNewMenu", "MenuFileNewParameters"),
               disable("FileNewMenu", "MenuFileNewPositions"),
               disable("FileNewMenu", "MenuFileNewScript"), show("EditMenu", "MenuEditCutNode"),
               show("EditMenu", "MenuEditCopyNode"), show("EditMenu", "MenuEditPasteNode")});
        return;
    default: // the editors, and any other number
        apply(m_model, {disable("FileMenu", "MenuFileSaveProject"),
                        disable("FileMenu", "MenuFileSaveProjectAs"),
                        disable("FileMenu", "MenuFileCloseProject"),
                        disable("FileNewMenu", "MenuFileNewScript")});
        return;
    }
}

// The File menu lock: its title on the menu bar. Not counted, so the last write stands; but
// while the download script polls the title stays off, so no command that ends unlocks Open
// or Close Project under the running script.
void MenuState::EnableFileMenu(bool enabled)
{
    apply(m_model, MenuSettings::enable("Menu", "MenuFile", enabled && !scriptPolling()));
}
