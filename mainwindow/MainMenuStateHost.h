#pragma once

#include "mainwindow/MenuStateHost.h"
#include "platform/Seams.h"

class QLabel;
class QWidget;

// The menu state's view of the running program: the main window's panel and indicators, the
// open project's units and the current unit's model. The tree controller, the parameter
// window coordinator and the overwrite indicator plug in through the hooks, which the main
// window's menu state connects (MainMenuState); each hook is a declared seam, so the program's
// composition test finds one left empty.
class MainMenuStateHost : public MenuStateHost
{
public:
    MainMenuStateHost(QWidget *window, QWidget *picPanel, QLabel *lblAutoLine);

    // The selected tree node's image (0: none) and its application to the panel and menus.
    velumo::Hook<int()> selectedNodeImageHook{"MainMenuStateHost::selectedNodeImage"};
    velumo::Hook<void()> applySelectedNodeHook{"MainMenuStateHost::ApplySelectedNode"};
    // The number of parameter sets whose windows are open.
    velumo::Hook<int()> openParameterSetsHook{"MainMenuStateHost::openParameterSets"};
    // The parameter coordinator's insert mode, and the overwrite indicator's text.
    velumo::Hook<void(bool)> paramsInsertHook{"MainMenuStateHost::setParamsInsert"};
    velumo::Hook<void(bool)> lblOVRtextHook{"MainMenuStateHost::lblOVRtext"};
    // The overwrite indicator of the status bar, shown in the parameter windows' context.
    QLabel *lblOVR = nullptr;
    velumo::SeamDeclaration lblOVRSeam{QStringLiteral("MainMenuStateHost::lblOVR"),
                                       [this] { return lblOVR != nullptr; }};

    bool picPanelVisible() const override;
    bool hasSelectedNode() const override;
    int selectedNodeImage() const override;
    void ApplySelectedNode() override;
    QStringList projectUnitModels() const override;
    QString currentUnitModel() const override;
    int openParameterSets() const override;
    void setLblAutoLineVisible(bool visible) override;
    void setLblOVRVisible(bool visible) override;
    bool insertState() const override;
    void setParamsInsert(bool insert) override;
    void lblOVRtext(bool insert) override;

private:
    QWidget *m_window;
    QWidget *m_picPanel;
    QLabel *m_lblAutoLine;
};
