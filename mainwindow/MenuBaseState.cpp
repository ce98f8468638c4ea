/*
 * Lays down the common starting state of the menus and tool bar as one table of settings, written
 * top to bottom through MenuSettings::apply. SetMenus runs it on a change of context, before the
 * File, Edit, Tools and View tables of the new context, so a row here holds only until one of
 * those writes the same property. For a context outside 0 to 7 it is the whole state, apart from
 * what SetModeLbls sets. The layout is not recalculated here; SetMenus does that once, after the
 * last write.
 */
#include "mainwindow/MenuState.h"

#include "core/ProgramValues.h"
#include "mainwindow/MenuSettings.h"

using namespace MenuSettings;

// The state every context starts from: the common items shown and enabled, the node clipboard
// and Add Job items put away, the validity items hidden, the Copy tools' group lines cleared,
// and the script's Start or Stop offered by whether it polls. Nothing else is touched: check
// marks, captions, the File title (so a File lock in force stays) and the unit commands.
void MenuState::ResetMenus()
{
    // Read once, so the Start and Stop rows at the end of the table cannot disagree: while the
    // script polls, Start is disabled and Stop enabled, otherwise the other way round. The rows
    // follow the flag as it stands at this call, so a later change of polling needs another write.
    const bool polling = Trnx::values().fScriptPolling;
    // Show and hide act on the named band's copy alone, while enable, disable and group act on the
    // one tool behind every band. Items put away therefore need both rows: hiding MenuEditAddJob
    // in EditMenu alone would leave a copy on another band usable. Rows that only show a tool,
    // such as MenuEditCopySet or MenuFileSaveProject, leave its enabled state as the previous
    // context had it until a later table writes it. MenuOnLineAutoDownload is also only shown
    // here; SetModeLbls enables it at the end of the switch, for context 4 alone.
    apply(m_model, {enable("Menu", "MenuEdit"),

                    enable("FileMenu", "MenuFileNew"),
                    enable("FileMenu", "MenuFileOpen"),
                    show("FileMenu", "MenuFileSaveProject"),
                    show("FileMenu", "MenuFileSaveProjectAs"),
                    enable("FileMenu", "MenuFilePrint"),
                    enable("FileMenu", "MenuFileProperties"),
                    show("FileMenu", "MenuFileCloseFile"),
                    enable("FileMenu", "MenuFileCloseFile"),
                    show("FileMenu", "MenuFileCloseProject"),
                    enable("FileMenu", "MenuFileCloseProject"),

                    enable("FileNewMenu", "MenuFileNewScript"),

                    show("EditMenu", "MenuEditUndo"),
                    enable("EditMenu", "MenuEditUndo"),
                    show("EditMenu", "MenuEditCut"),
                    enable("EditMenu", "MenuEditCut"),
                    show("EditMenu", "MenuEditCopy"),
                    enable("EditMenu", "MenuEditCopy"),
                    group("EditMenu", "MenuEditCopy", false),
                    show("EditMenu", "MenuEditPaste"),
                    enable("EditMenu", "MenuEditPaste"),
                    show("EditMenu", "MenuEditClear"),
                    enable("EditMenu", "MenuEditClear"),
                    show("EditMenu", "MenuEditSelectAll"),
                    enable("EditMenu", "MenuEditSelectAll"),
                    show("EditMenu", "MenuEditNewPLC"),
                    enable("EditMenu", "MenuEditNewPLC"),
                    show("EditMenu", "MenuEditNewMC"),
                    enable("EditMenu", "MenuEditNewMC"),
                    hide("EditMenu", "MenuEditAddJob"),
                    disable("EditMenu", "MenuEditAddJob"),
                    hide("EditMenu", "MenuEditCopyNode"),
                    disable("EditMenu", "MenuEditCopyNode"),
                    hide("EditMenu", "MenuEditCutNode"),
                    disable("EditMenu", "MenuEditCutNode"),
                    hide("EditMenu", "MenuEditPasteNode"),
                    disable("EditMenu", "MenuEditPasteNode"),
                    show("EditMenu", "MenuEditRemove"),
                    enable("EditMenu", "MenuEditRemove"),
                    show("EditMenu", "MenuEditFind"),
                    enable("EditMenu", "MenuEditFind"),
                    show("EditMenu", "MenuEditCopySet"),
                    show("EditMenu", "MenuEditPasteSet"),
                    show("EditMenu", "MenuEditCopyAxis"),
                    enable("EditMenu", "MenuEditCopyAxis"),
                    show("EditMenu", "MenuEditPasteAxis"),
                    enable("EditMenu", "MenuEditPasteAxis"),
                    show("EditMenu", "MenuEditResetAxis"),
                    enable("EditMenu", "MenuEditResetAxis"),
                    show("EditMenu", "MenuEditResetAllAxes"),
                    enable("EditMenu", "MenuEditResetAllAxes"),
                    show("EditMenu", "MenuEditCopyWindow"),
                    enable("EditMenu", "MenuEditCopyWindow"),
                    show("EditMenu", "MenuEditPasteWindow"),
                    enable("EditMenu", "MenuEditPasteWindow"),

                    show("ViewMenu", "MenuViewNavigator"),
                    enable("ViewMenu", "MenuViewNavigator"),

                    enable("ToolsMenu", "MenuToolsOptions"),
                    show("ToolsMenu", "MenuPXAxis"),
                    show("ToolsMenu", "MenuPYAxis"),
                    show("ToolsMenu", "MenuPZAxis"),
                    show("ToolsMenu", "MenuPUAxis"),
                    hide("ToolsMenu", "MenuPValid"),
                    hide("ToolsMenu", "MenuPInValid"),
                    show("ToolsMenu", "MenuPMinSet"),
                    show("ToolsMenu", "MenuPParamRestore"),
                    show("ToolsMenu", "MenuPOpenAllSet"),
                    show("ToolsMenu", "MenuPCloseParamSet"),

                    show("ToolBar", "MenuToolsRenumber"),
                    enable("ToolBar", "MenuToolsRenumber"),
                    show("ToolBar", "MenuToolsCompile"),
                    enable("ToolBar", "MenuToolsCompile"),
                    group("ToolBar", "MenuEditCopy", false),
                    show("ToolBar", "MenuOnLineDododArida"),

                    show("OnLineMenu", "MenuOnLineAutoDownload"),

                    enable("AutoDownLoadMenu", "MenuOnLineAutoDownloadStart", !polling),
                    enable("AutoDownLoadMenu", "MenuOnLineAutoDownloadStop", polling)});
}
