#include "mainwindow/MenuState.h"

#include "core/ProgramValues.h"
#include "mainwindow/MenuSettings.h"
#include "mainwindow/MenuStateHost.h"

#include <algorithm>

using namespace MenuSettings;

namespace {

// The items of the tree: new PLC and unit, jobs, removal.
void putAwayProjectItems(velumo::MenuBarModel &model)
{
    for (const char *tool : {"MenuEditNewPLC", "MenuEditNewMC", "MenuEditAddJob", "MenuEditRemove"})
        apply(model, {disable("EditMenu", tool), hide("EditMenu", tool)});
}

// The items of the parameter windows: sets, axes and whole windows.
void putAwayParameterItems(velumo::MenuBarModel &model)
{
    for (const char *tool :
         {"MenuEditCopySet", "MenuEditPasteSet", "MenuEditCopyAxis", "MenuEditPasteAxis",
          "MenuEditResetAxis", "MenuEditResetAllAxes", "MenuEditCopyWindow", "MenuEditPasteWindow"})
        apply(model, {disable("EditMenu", tool), hide("EditMenu", tool)});
}

void putAwayWindowItems(velumo::MenuBarModel &model)
{
    for (const char *tool : {"MenuEditCopyWindow", "MenuEditPasteWindow"})
        apply(model, {disable("EditMenu", tool), hide("EditMenu", tool)});
}

// Where the tree's own Cut, Copy and Paste show, the editors' entries of the same names give way,
// so that the menu lists each of them once.
void putAwayEditorClipboard(velumo::MenuBarModel &model)
{
    for (const char *tool : {"MenuEditCut", "MenuEditCopy", "MenuEditPaste"})
        apply(model, hide("EditMenu", tool));
}

void projectOrEmptyList(velumo::MenuBarModel &model)
{
    for (const char *tool :
         {"MenuEditUndo", "MenuEditCut", "MenuEditCopy", "MenuEditPaste", "MenuEditClear",
          "MenuEditSelectAll", "MenuEditNewPLC", "MenuEditNewMC", "MenuEditAddJob",
          "MenuEditRemove", "MenuEditFind", "MenuEditCopySet", "MenuEditPasteSet",
          "MenuEditCopyAxis", "MenuEditPasteAxis", "MenuEditResetAxis", "MenuEditResetAllAxes"})
        apply(model, disable("EditMenu", tool));
    putAwayWindowItems(model);
}

} // namespace

// The Edit menu, its title, the tool bar's Copy and the script's Start and Stop for a context.
void MenuState::SetEditMenuState(int context)
{
    switch (context) {
    case 0:
    case 6:
        projectOrEmptyList(m_model);
        if (context == 0) {
            // The tree can still remove a node; the editors' items are put away.
            apply(m_model,
                  {enable("EditMenu", "MenuEditRemove"), hide("EditMenu", "MenuEditClear"),
                   hide("EditMenu", "MenuEditSelectAll"), hide("EditMenu", "MenuEditResetAxis"),
                   hide("EditMenu", "MenuEditResetAllAxes")});
            putAwayEditorClipboard(m_model);
        }
        return;
    case 1:
        apply(m_model, group("EditMenu", "MenuEditCopy", false));
        putAwayProjectItems(m_model);
        putAwayParameterItems(m_model);
        return;
    case 2:
        apply(m_model, {disable("EditMenu", "MenuEditCut"), hide("EditMenu", "MenuEditCut"),
                        hide("EditMenu", "MenuEditPaste"), disable("EditMenu", "MenuEditClear"),
                        hide("EditMenu", "MenuEditClear"), disable("EditMenu", "MenuEditSelectAll"),
                        hide("EditMenu", "MenuEditSelectAll"), disable("EditMenu", "MenuEditFind"),
                        hide("EditMenu", "MenuEditFind"), hide("ToolBar", "MenuEditCopy")});
        putAwayProjectItems(m_model);
        return;
    case 3:
        // Cut is put away, so Copy starts the group.
        apply(m_model, {disable("EditMenu", "MenuEditCut"), hide("EditMenu", "MenuEditCut"),
                        group("EditMenu", "MenuEditCopy"), disable("EditMenu", "MenuEditFind"),
                        hide("EditMenu", "MenuEditFind")});
        putAwayProjectItems(m_model);
        putAwayParameterItems(m_model);
        return;
    case 4: {
        const bool polling = Trnx::values().fScriptPolling;
        for (const char *tool :
             {"MenuEditClear", "MenuEditSelectAll", "MenuEditResetAxis", "MenuEditResetAllAxes"})
            apply(m_model, {hide("EditMenu", tool), disable("EditMenu", tool)});
        // The script has nothing to find and no axis: these do nothing here, so they are grey.
        for (const char *tool : {"MenuEditFind", "MenuEditCopyAxis", "MenuEditPasteAxis"})
            apply(m_model, disable("EditMenu", tool));
        apply(m_model,
              {enable("EditMenu", "MenuEditAddJob"), enable("EditMenu", "MenuEditRemove"),
               enable("AutoDownLoadMenu", "MenuOnLineAutoDownloadStart", bHasLQ5Unit() && !polling),
               enable("AutoDownLoadMenu", "MenuOnLineAutoDownloadStop", polling),
               show("EditMenu", "MenuEditAddJob"), show("EditMenu", "MenuEditRemove"),
               show("AutoDownLoadMenu", "MenuOnLineAutoDownloadStart")});
        putAwayWindowItems(m_model);
        putAwayEditorClipboard(m_model);
        return;
    }
    case 5:
        apply(m_model, {disable("Menu", "MenuEdit"), disable("EditMenu", "MenuEditNewPLC"),
                        disable("EditMenu", "MenuEditNewMC")});
        putAwayWindowItems(m_model);
        return;
    default:
        return;
    }
}

// Only units of the LQ5 series take part in the download script.
bool MenuState::bHasLQ5Unit() const
{
    const QStringList models = m_host.projectUnitModels();
    return std::any_of(models.begin(), models.end(), [](const QString &model) {
        return model.left(2).compare(u"LQ", Qt::CaseInsensitive) == 0;
    });
}
