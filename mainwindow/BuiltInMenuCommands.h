#pragma once

#include "mainwindow/MainWindowSeams.h"

class frmMDI;

// The commands the main window carries out itself until the program installs the full command
// handlers: Tools > Options, the Window arrangements and Close All, the Help menu and File >
// Exit. Every other tool does nothing here, as no menu offers it yet.
class BuiltInMenuCommands : public MenuCommandHandlers
{
public:
    explicit BuiltInMenuCommands(frmMDI &main)
        : m_main(main)
    {}

    void ProcessFileMenu(velumo::MenuTool &tool) override;
    void ProcessEditMenu(velumo::MenuTool &) override {}
    void ProcessViewMenu(velumo::MenuTool &) override {}
    void ProcessToolMenu(velumo::MenuTool &tool) override;
    void ProcessOnlineMenu(velumo::MenuTool &) override {}
    void ProcessWindowMenu(velumo::MenuTool &tool) override;
    void ProcessHelpMenu(velumo::MenuTool &tool) override;
    void ProcessParamMenu(velumo::MenuTool &) override {}
    void ProcessOtherTool(velumo::MenuTool &) override {}
    void forceupdates() override {}
    void InitControlKeys() override {}
    int ProcessControlKey(int, int) override { return 0; }
    void makecbolist(velumo::MenuTool &) override {}
    void SetDisplaySet(int) override {}
    bool StopScriptPoll() override { return false; }

private:
    frmMDI &m_main;
};

// The menu state until the program installs the full one: remembers the context and switches
// the File menu's title.
class BuiltInMenuState : public MenuStateHandlers
{
public:
    explicit BuiltInMenuState(frmMDI &main)
        : m_main(main)
    {}

    void SetMenus(int context) override { m_context = context; }
    void resetContext() override { m_context = -1; }
    int currentContext() const override { return m_context; }
    void SetOnlineMenus(bool, bool) override {}
    void SetModeLbls(int) override {}
    void EnableFileMenu(bool enabled) override;

private:
    frmMDI &m_main;
    int m_context = -1;
};
