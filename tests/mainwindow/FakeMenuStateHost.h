#pragma once

#include "mainwindow/MenuStateHost.h"

#include <functional>

namespace velumo::testing {

// A main window as the menu state sees it: the project panel, the selected node, the units and
// the indicators, with a record of what the state set.
struct FakeMenuStateHost : MenuStateHost
{
    bool panelVisible = true;
    int nodeImage = 0; // 0: no selected node
    QStringList unitModels;
    QString currentModel;
    int parameterSets = 0;
    bool insert = false;
    std::function<void()> onApplySelectedNode;

    int applied = 0;
    bool lblAutoLineVisible = true;
    bool lblOVRVisible = true;
    int paramsInsert = -1; // -1 never set
    int ovrText = -1;

    bool picPanelVisible() const override { return panelVisible; }
    bool hasSelectedNode() const override { return nodeImage != 0; }
    int selectedNodeImage() const override { return nodeImage; }
    void ApplySelectedNode() override
    {
        ++applied;
        if (onApplySelectedNode)
            onApplySelectedNode();
    }
    QStringList projectUnitModels() const override { return unitModels; }
    QString currentUnitModel() const override { return currentModel; }
    int openParameterSets() const override { return parameterSets; }
    void setLblAutoLineVisible(bool visible) override { lblAutoLineVisible = visible; }
    void setLblOVRVisible(bool visible) override { lblOVRVisible = visible; }
    bool insertState() const override { return insert; }
    void setParamsInsert(bool on) override { paramsInsert = on; }
    void lblOVRtext(bool on) override { ovrText = on; }
};

} // namespace velumo::testing
