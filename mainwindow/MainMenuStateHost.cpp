/*
 * Supplies the menu state with facts about the running program and carries its requests back to
 * the window. Queries read the widgets, the current project or a hook at the time of the call, and
 * nothing is cached. An empty hook or null widget gives 0 or false, or makes the request do
 * nothing.
 */
#include "mainwindow/MainMenuStateHost.h"

#include "core/ProgramValues.h"
#include "core/clsKeyboard.h"
#include "project/TreeClass.h"

#include <QLabel>

MainMenuStateHost::MainMenuStateHost(QWidget *window, QWidget *picPanel, QLabel *lblAutoLine)
    : m_window(window)
    , m_picPanel(picPanel)
    , m_lblAutoLine(lblAutoLine)
{}

bool MainMenuStateHost::picPanelVisible() const
{
    // isVisibleTo ignores whether the main window itself is shown, so the panel counts as visible
    // even before the window appears.
    return m_picPanel && m_picPanel->isVisibleTo(m_window);
}

bool MainMenuStateHost::hasSelectedNode() const
{
    // Image 0 stands for no selection, so a node carrying image 0 would count as unselected.
    return selectedNodeImage() != 0;
}

int MainMenuStateHost::selectedNodeImage() const
{
    return selectedNodeImageHook ? selectedNodeImageHook() : 0;
}

void MainMenuStateHost::ApplySelectedNode()
{
    if (applySelectedNodeHook)
        applySelectedNodeHook();
}

QStringList MainMenuStateHost::projectUnitModels() const
{
    QStringList models;
    const std::shared_ptr<velumo::TreeClass> project = velumo::currentProject();
    if (!project)
        return models;
    // Units are listed PLC by PLC, and a model used twice appears twice.
    for (const auto &plc : project->colPLCs()) {
        for (const auto &unit : plc->colMCunit)
            models << unit->name();
    }
    return models;
}

QString MainMenuStateHost::currentUnitModel() const
{
    return Trnx::values().currentUnitModel;
}

int MainMenuStateHost::openParameterSets() const
{
    return openParameterSetsHook ? openParameterSetsHook() : 0;
}

void MainMenuStateHost::setLblAutoLineVisible(bool visible)
{
    if (m_lblAutoLine)
        m_lblAutoLine->setVisible(visible);
}

void MainMenuStateHost::setLblOVRVisible(bool visible)
{
    if (lblOVR)
        lblOVR->setVisible(visible);
}

bool MainMenuStateHost::insertState() const
{
    return clsKeyboard().InsState();
}

void MainMenuStateHost::setParamsInsert(bool insert)
{
    if (paramsInsertHook)
        paramsInsertHook(insert);
}

void MainMenuStateHost::lblOVRtext(bool insert)
{
    if (lblOVRtextHook)
        lblOVRtextHook(insert);
}
