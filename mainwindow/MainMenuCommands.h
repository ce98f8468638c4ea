#pragma once

#include "mainwindow/MainWindowSeams.h"

#include <memory>

class ControlKeyFilter;
class ControlKeys;
class MenuState;
class frmMDI;
struct MainWindowParts;

// The program's command handlers of the menus: View, Tools, Window and Help, the window list,
// File > Exit and the Ctrl+letter shortcuts. The commands whose window or operation the program
// does not have yet are disabled (PendingCommands), so no menu offers them.
class MainMenuCommands : public MenuCommandHandlers
{
public:
    // `state`: the menu state whose program editor items the Tools commands switch.
    MainMenuCommands(frmMDI &main, MenuState &state);
    ~MainMenuCommands() override;

    void ProcessFileMenu(velumo::MenuTool &tool) override;
    void ProcessEditMenu(velumo::MenuTool &) override {}
    void ProcessViewMenu(velumo::MenuTool &tool) override;
    void ProcessToolMenu(velumo::MenuTool &tool) override;
    void ProcessOnlineMenu(velumo::MenuTool &) override {}
    void ProcessWindowMenu(velumo::MenuTool &tool) override;
    void ProcessHelpMenu(velumo::MenuTool &tool) override;
    void ProcessParamMenu(velumo::MenuTool &) override {}
    void ProcessOtherTool(velumo::MenuTool &tool) override;
    void forceupdates() override {}
    void InitControlKeys() override;
    int ProcessControlKey(int keyCode, int shift) override;
    void makecbolist(velumo::MenuTool &) override {}
    void SetDisplaySet(int) override {}
    bool StopScriptPoll() override { return false; }

private:
    MainWindowParts parts() const;

    frmMDI &m_main;
    MenuState &m_state;
    std::unique_ptr<ControlKeys> m_keys;
    ControlKeyFilter *m_keyFilter = nullptr;
};

// Gives the main window the program's menu state and command handlers (before its Load).
void installMainMenus(frmMDI &main);
