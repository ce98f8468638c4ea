/*
 * Sets which tool bar buttons, parameter items and set items are taken away for a numbered
 * context. Apart from the project buttons of context 0, nothing here shows a tool, so what a
 * context keeps must already be visible when SetToolsMenuState() is called. The helpers turn lists
 * of names into settings applied to the one menu model.
 */
#include "mainwindow/MenuState.h"

#include "mainwindow/MenuSettings.h"

using namespace MenuSettings;

namespace {

// Hiding leaves the enabled state as it was; hideAndDisable() is for tools that must be turned off
// as well.
void hideAll(velumo::MenuBarModel &model, const char *band,
             std::initializer_list<const char *> tools)
{
    for (const char *tool : tools)
        apply(model, hide(band, tool));
}

void hideAndDisable(velumo::MenuBarModel &model, const char *band,
                    std::initializer_list<const char *> tools)
{
    for (const char *tool : tools)
        apply(model, {hide(band, tool), disable(band, tool)});
}

// The parameter items are offered only in the parameter windows.
void hideParameterItems(velumo::MenuBarModel &model)
{
    hideAll(model, "EditMenu", {"MenuEditCopySet", "MenuEditPasteSet"});
    hideAll(model, "ToolsMenu",
            {"MenuPXAxis", "MenuPYAxis", "MenuPZAxis", "MenuPUAxis", "MenuPValid", "MenuPInValid",
             "MenuPMinSet", "MenuPParamRestore", "MenuPOpenAllSet", "MenuPCloseParamSet"});
}

void hideProjectButtons(velumo::MenuBarModel &model)
{
    hideAll(model, "ToolBar", {"MenuEditNewPLC", "MenuEditNewMC", "MenuEditRemove"});
}

} // namespace

// The tool bar, the Tools menu's parameter items and the Edit menu's set items for a context.
void MenuState::SetToolsMenuState(int context)
{
    switch (context) {
    case 0:
    case 6:
        hideProjectButtons(m_model);
        hideAll(m_model, "ToolBar",
                {"MenuEditCut", "MenuEditCopy", "MenuEditPaste", "MenuEditUndo", "MenuEditFind",
                 "MenuEditCopyAxis", "MenuEditPasteAxis"});
        hideAndDisable(m_model, "ToolBar", {"MenuToolsRenumber", "MenuToolsCompile"});
        hideParameterItems(m_model);
        // Contexts 0 and 6 share the hiding above, and 0 then brings back the three project
        // buttons. Remove is also enabled, since runSuiteStartUp() can have turned it off.
        if (context == 0) {
            apply(m_model,
                  {show("ToolBar", "MenuEditNewPLC"), show("ToolBar", "MenuEditNewMC"),
                   show("ToolBar", "MenuEditRemove"), enable("ToolBar", "MenuEditRemove")});
        }
        return;
    // The one context that leaves Cut, Find, Renumber and Compile alone.
    case 1:
        hideProjectButtons(m_model);
        hideAll(m_model, "ToolBar", {"MenuEditCopyAxis", "MenuEditPasteAxis"});
        hideParameterItems(m_model);
        return;
    // The one context that keeps the parameter items and the axis copy and paste buttons, so
    // hideParameterItems() is not called.
    case 2:
        hideProjectButtons(m_model);
        hideAll(m_model, "ToolBar", {"MenuEditCut", "MenuEditFind"});
        hideAndDisable(m_model, "ToolBar", {"MenuToolsRenumber", "MenuToolsCompile"});
        return;
    case 3:
        hideProjectButtons(m_model);
        hideAll(m_model, "ToolBar",
                {"MenuEditCut", "MenuEditFind", "MenuEditCopyAxis", "MenuEditPasteAxis"});
        // Cut is hidden, so Copy starts the group.
        apply(m_model, group("ToolBar", "MenuEditCopy"));
        hideAndDisable(m_model, "ToolBar", {"MenuToolsRenumber", "MenuToolsCompile"});
        hideParameterItems(m_model);
        return;
    // Remove is missing from this list on purpose of effect: it keeps whatever state it had, while
    // both New buttons go.
    case 4:
        hideAll(m_model, "ToolBar",
                {"MenuEditNewPLC", "MenuEditNewMC", "MenuEditCut", "MenuEditCopy", "MenuEditPaste",
                 "MenuEditUndo", "MenuEditFind", "MenuToolsRenumber", "MenuToolsCompile",
                 "MenuEditCopyAxis", "MenuEditPasteAxis"});
        hideParameterItems(m_model);
        return;
    case 5:
        hideAll(m_model, "ToolBar",
                {"MenuEditCut", "MenuEditCopy", "MenuEditPaste", "MenuEditUndo", "MenuEditFind",
                 "MenuToolsRenumber", "MenuToolsCompile", "MenuEditCopyAxis", "MenuEditPasteAxis"});
        // The editing buttons before it are hidden, so this one starts the group.
        apply(m_model, group("ToolBar", "MenuEditSetProject"));
        hideParameterItems(m_model);
        return;
    // An unknown context changes nothing.
    default:
        return;
    }
}
