#include "mainwindow/MenuState.h"

#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "mainwindow/MenuSettings.h"
#include "mainwindow/MenuStateHost.h"
#include "platform/menubar/MenuBarModel.h"

MenuState::MenuState(velumo::MenuBarModel &model, MenuStateHost &host)
    : m_model(model)
    , m_host(host)
{}

int MenuState::nMenuContext() const
{
    return Trnx::values().nMenuContext;
}

void MenuState::SetMenus(int context)
{
    // Windows ask for their context on every focus; only a change of context costs anything,
    // and single tools that commands changed meanwhile keep their state.
    if (context == nMenuContext())
        return;
    ResetMenus();
    switch (context) {
    case 0:
        SetProjMenus();
        break;
    case 1:
        SetProgMenus();
        break;
    case 2:
        SetParamMenus();
        break;
    case 3:
        SetPosMenus();
        break;
    case 4:
        SetScriptMenus();
        break;
    case 5:
    case 7:
        SetServoMenus(context);
        break;
    case 6:
        SetMDIMenus();
        break;
    default:
        break; // only the base state applies
    }
    // Recorded before the indicators: applying the selected node asks for context 0 again,
    // which must return at once, or for the script's context, which runs a nested switch.
    Trnx::values().nMenuContext = qint16(context);
    SetModeLbls(context);
    m_model.RecalcLayout();
}

void MenuState::SetProjMenus()
{
    SetFileMenuState(0);
    SetEditMenuState(0);
    SetToolsMenuState(0);
    SetViewMenuState(0);
    SetOnlineMenus(false, false);
    Trnx::projectFlags().g_bProjectContextReady = true;
    if (velumo::MenuTool *panel = m_model.tool(QStringLiteral("MenuViewProjectPanel")))
        panel->setChecked(m_host.picPanelVisible());
}

void MenuState::SetProgMenus()
{
    SetFileMenuState(1);
    SetEditMenuState(1);
    SetToolsMenuState(1);
    SetViewMenuState(1);
}

void MenuState::SetParamMenus()
{
    SetFileMenuState(2);
    SetEditMenuState(2);
    SetToolsMenuState(2);
    SetViewMenuState(2);
}

void MenuState::SetPosMenus()
{
    SetFileMenuState(3);
    SetEditMenuState(3);
    SetToolsMenuState(3);
    SetViewMenuState(3);
}

void MenuState::SetScriptMenus()
{
    SetFileMenuState(4);
    SetEditMenuState(4);
    SetToolsMenuState(4);
    SetViewMenuState(4);
}

void MenuState::SetServoMenus(int context)
{
    // Both servo graph windows share the Edit, Tools and View state; only File tells them apart.
    SetFileMenuState(context == 5 ? 5 : 7);
    SetEditMenuState(5);
    SetToolsMenuState(5);
    SetViewMenuState(5);
}

void MenuState::SetMDIMenus()
{
    SetFileMenuState(6);
    MenuSettings::apply(m_model, MenuSettings::enable("Menu", "MenuEdit"));
    SetEditMenuState(6);
    SetToolsMenuState(6);
    SetViewMenuState(6);
    SetOnlineMenus(false, false);
}

void MenuState::SetModeLbls(int context)
{
    // Follows the recorded context, not the argument: Remove calls this with 0 in any context.
    MenuSettings::apply(m_model, MenuSettings::enable("OnLineMenu", "MenuOnLineAutoDownload",
                                                      nMenuContext() == 4));
    m_host.setLblAutoLineVisible(false);
    switch (context) {
    case 0:
        m_host.setLblOVRVisible(false);
        if (m_host.hasSelectedNode())
            m_host.ApplySelectedNode();
        break;
    case 1:
        m_host.setLblOVRVisible(false);
        m_host.setLblAutoLineVisible(true);
        break;
    case 2: {
        m_host.setLblOVRVisible(true);
        const bool insert = m_host.insertState();
        m_host.setParamsInsert(insert);
        m_host.lblOVRtext(insert);
        break;
    }
    default:
        m_host.setLblOVRVisible(false);
        break;
    }
}
