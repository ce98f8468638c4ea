#pragma once

namespace velumo {
class MenuBarModel;
}
class MenuStateHost;

// The menu and tool-bar state of the main window, without a widget: the menu contexts and the
// switch between them, and the state tables of each menu. Each table lives in its own source
// file (MenuBaseState, FileMenuState, EditMenuState, ToolsMenuState, ViewMenuState,
// OnlineMenuState, ProgramEditorMenuState, ScriptRunMenuState).
//
// Contexts: 0 project tree, 1 program editor, 2 parameters, 3 positions, 4 script, 5 servo
// graph, 6 no project yet, 7 second servo graph. The current one is Trnx::values().nMenuContext.
//
// There is one tool per name in the menu-bar model, so an enabled state or group line written
// through one band shows on every band that lists the tool; visibility written through a band
// is that band's copy's alone. Where two tables write the same tool (the same copy, for
// visibility) in one switch, the later table's value stands (base, File, Edit, Tools, View,
// On-line).
class MenuState
{
public:
    MenuState(velumo::MenuBarModel &model, MenuStateHost &host);

    // Switches the whole menu state to a context; a request of the current one does nothing.
    void SetMenus(int context);
    int nMenuContext() const;

    // The per-context procedures (the switch is their only caller).
    void SetProjMenus();
    void SetProgMenus();
    void SetParamMenus();
    void SetPosMenus();
    void SetScriptMenus();
    void SetServoMenus(int context);
    void SetMDIMenus();
    // The status-bar mode indicators and the AutoDownload item.
    void SetModeLbls(int context);

    // The tables.
    void ResetMenus();
    void SetFileMenuState(int context);
    void EnableFileMenu(bool enabled);
    void SetEditMenuState(int context);
    bool bHasLQ5Unit() const;
    void SetToolsMenuState(int context);
    void SetViewMenuState(int context);
    void SetOnlineMenus(bool fOnline, bool fErrorLog);
    void SetProgMenus2(bool fSwitch);
    void SetScriptRunMenus();

private:
    velumo::MenuBarModel &m_model;
    MenuStateHost &m_host;
};
