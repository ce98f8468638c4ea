#pragma once

#include "mainwindow/MainWindowSeams.h"

#include <memory>

class frmMDI;
class MainMenuStateHost;
class MenuState;

// The program's menu state behind the main window's seam: the context switch and the state
// tables of MenuState over the main window's menus, panel and indicators.
class MainMenuState : public MenuStateHandlers
{
public:
    explicit MainMenuState(frmMDI &main);
    ~MainMenuState() override;

    void SetMenus(int context) override;
    void resetContext() override;
    int currentContext() const override;
    void SetOnlineMenus(bool unitShown, bool hasErrorLog) override;
    void SetModeLbls(int context) override;
    void EnableFileMenu(bool enabled) override;

    MenuState &state() { return *m_state; }
    MainMenuStateHost &host() { return *m_host; }

private:
    std::unique_ptr<MainMenuStateHost> m_host;
    std::unique_ptr<MenuState> m_state;
};
