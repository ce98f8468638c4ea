#pragma once

#include "model/UnitDocuments.h"
#include "paramwindows/ParamWindowHost.h"

class frmMDI;

// The main window as the parameter windows see it: the windows open in its MDI area, the menu
// context is its menu state, the node texts and focus are its project tree's, Ctrl+letter keys
// go through its shortcuts, the axis pictures are its own, and the exit's flags follow its own. It
// also stands for the coordinator where the project model closes a set's windows. Constructing it
// installs the program's one coordinator (made by the main window's load); destroying it takes both
// back.
class ParamWindowsHost final : public velumo::ParamWindowHost, public velumo::IParamsMaster
{
public:
    explicit ParamWindowsHost(frmMDI &main);
    ~ParamWindowsHost() override;
    ParamWindowsHost(const ParamWindowsHost &) = delete;
    ParamWindowsHost &operator=(const ParamWindowsHost &) = delete;

    void showChild(QWidget *window) override;
    int loadedWindowCount() const override;
    int menuContext() const override;
    void setMenus(int context) override;
    QString treeNodeText(const QString &key) const override;
    void setTreeNodeText(const QString &key, const QString &text) override;
    void focusProjectTree() override;
    void lblOVRtext(bool b) override;
    int processControlKey(int keyCode) override;
    // The main window's own picture of the axis, the one its axis tool shows.
    QPixmap axisPicture(int axis) const override;

    // IParamsMaster: closes the current set's windows and forgets it.
    void DeleteSet() override;

    // The exit: every window agreed to close (raised) or the exit was abandoned (lowered).
    void exitStarted();
    void exitAbandoned();

private:
    frmMDI &m_main;
};
