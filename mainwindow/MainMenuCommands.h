#pragma once

#include "mainwindow/MainWindowSeams.h"
#include "mainwindow/MenuCommandTable.h"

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
    void ProcessEditMenu(velumo::MenuTool &tool) override;
    void ProcessViewMenu(velumo::MenuTool &tool) override;
    void ProcessToolMenu(velumo::MenuTool &tool) override;
    void ProcessOnlineMenu(velumo::MenuTool &tool) override;
    void ProcessWindowMenu(velumo::MenuTool &tool) override;
    void ProcessHelpMenu(velumo::MenuTool &tool) override;
    void ProcessParamMenu(velumo::MenuTool &tool) override { runRegistered(tool); }
    void ProcessOtherTool(velumo::MenuTool &tool) override;
    void forceupdates() override;
    void InitControlKeys() override;
    int ProcessControlKey(int keyCode, int shift) override;
    // The parameter navigator's combo (ParamMenuCommands.cpp).
    void makecbolist(velumo::MenuTool &combo) override;
    void SetDisplaySet(int setNumber) override;
    bool StopScriptPoll() override;
    bool bImportFile(const QString &fileName) override;

private:
    MainWindowParts parts() const;
    // Runs the tool's registered command: true when there was one.
    bool runRegistered(velumo::MenuTool &tool) { return m_table.run(tool); }

    frmMDI &m_main;
    MenuState &m_state;
    // The commands the program's topics register by tool name; they come before the handlers.
    MenuCommandTable m_table;
    std::unique_ptr<ControlKeys> m_keys;
    ControlKeyFilter *m_keyFilter = nullptr;
};

// Gives the main window the program's menu state and command handlers (before its Load).
void installMainMenus(frmMDI &main);
