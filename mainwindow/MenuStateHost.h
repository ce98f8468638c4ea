#pragma once

#include <QString>
#include <QStringList>

// What the menu state reads of the main window and its neighbours, and the few controls it sets
// besides the menu bar. The main window implements it; tests give a fake.
class MenuStateHost
{
public:
    virtual ~MenuStateHost() = default;

    // The project panel is shown.
    virtual bool picPanelVisible() const = 0;
    // The project tree has a selected node, and that node's image (1 root, 2 PLC, 3 unit,
    // 4 parameter set, 5 program, 6 positions, 9 script ...; 0 without a selection).
    virtual bool hasSelectedNode() const = 0;
    virtual int selectedNodeImage() const = 0;
    // Applies the selected node to the details panel and menus; may switch the context again.
    virtual void ApplySelectedNode() = 0;
    // The model name of every unit of the open project, PLC by PLC in collection order.
    virtual QStringList projectUnitModels() const = 0;
    // The model name of the current unit.
    virtual QString currentUnitModel() const = 0;
    // Parameter sets whose windows are open (0 also while no coordinator exists).
    virtual int openParameterSets() const = 0;

    // Status-bar indicators: automatic line numbering and parameter overwrite.
    virtual void setLblAutoLineVisible(bool visible) = 0;
    virtual void setLblOVRVisible(bool visible) = 0;
    // The insert toggle, the parameter coordinator's insert mode, and the overwrite
    // indicator's text (which for a parameter window also sets the insert mode).
    virtual bool insertState() const = 0;
    virtual void setParamsInsert(bool insert) = 0;
    virtual void lblOVRtext(bool insert) = 0;
};
