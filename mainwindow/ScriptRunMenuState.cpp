#include "mainwindow/MenuState.h"

#include "core/ProgramValues.h"
#include "mainwindow/MenuSettings.h"

using namespace MenuSettings;

// The fixed state while the download script polls: the script context, Stop offered, and the
// File and Edit menus and the tool bar's New, Add Job and Remove locked. Applied after the
// switch, so the base state cannot undo it, and also when the script context was current.
void MenuState::SetScriptRunMenus()
{
    if (!Trnx::values().fScriptPolling)
        return;
    SetMenus(4);
    apply(m_model,
          {disable("ToolBar", "MenuEditAddJob"), disable("ToolBar", "MenuEditRemove"),
           disable("AutoDownLoadMenu", "MenuOnLineAutoDownloadStart"),
           enable("AutoDownLoadMenu", "MenuOnLineAutoDownloadStop"), disable("Menu", "MenuFile"),
           disable("Menu", "MenuEdit"), disable("ToolBar", "MenuFileNew")});
}
