#include "mainwindow/MenuState.h"

#include "mainwindow/MenuSettings.h"
#include "mainwindow/MenuStateHost.h"

using namespace MenuSettings;

// The navigator item is offered while a parameter set is open; in the project tree the Edit
// menu is finished for the tree (what tells context 0 from context 6).
void MenuState::SetViewMenuState(int context)
{
    apply(m_model,
          {disable("ViewMenu", "MenuViewNavigator"), hide("ViewMenu", "MenuViewNavigator")});
    if (m_host.openParameterSets() != 0) {
        apply(m_model,
              {enable("ViewMenu", "MenuViewNavigator"), show("ViewMenu", "MenuViewNavigator")});
    }
    if (context != 0)
        return;
    apply(m_model, {enable("EditMenu", "MenuEditRemove"), hide("EditMenu", "MenuEditClear"),
                    hide("EditMenu", "MenuEditSelectAll"), hide("EditMenu", "MenuEditResetAxis"),
                    hide("EditMenu", "MenuEditResetAllAxes")});
}
