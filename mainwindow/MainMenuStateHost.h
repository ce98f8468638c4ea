#pragma once

#include "mainwindow/MenuStateHost.h"

#include <functional>

class QLabel;
class QWidget;

// The menu state's view of the running program: the main window's panel and indicators, the
// open project's units and the current unit's model. The tree controller, the parameter
// window coordinator and the overwrite indicator plug in through the hooks as they come;
// without a hook the state reads "no selected node", "no open parameter set".
class MainMenuStateHost : public MenuStateHost
{
public:
    MainMenuStateHost(QWidget *window, QWidget *picPanel, QLabel *lblAutoLine);

    std::function<int()> selectedNodeImageHook; // 0: no node selected
    std::function<void()> applySelectedNodeHook;
    std::function<int()> openParameterSetsHook;
    std::function<void(bool)> paramsInsertHook;
    std::function<void(bool)> lblOVRtextHook;
    QLabel *lblOVR = nullptr;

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
