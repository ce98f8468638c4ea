#pragma once

#include <QPixmap>
#include <QString>
#include <optional>

class QWidget;

namespace velumo {

// What the parameter windows need of the main window beyond the shell: its program-wide flags,
// the place child windows open in, the project tree's node texts and focus, the overwrite
// indicator and the axis pictures. The main window registers its own; without one, windows
// open as top-level windows and the tree services do nothing, so the windows run on a
// parameter set alone.
class ParamWindowHost
{
public:
    virtual ~ParamWindowHost() = default;

    // The main window's flags the windows read and write. The two that every editor window
    // shares are the program-wide ones of Trnx::projectFlags(): a window's load raises
    // g_bChildJustLoaded (fChildJustLoaded), and Remove's request to give the focus back to the
    // tree is g_nTreeFocusReturn (nTreeFocusRequest), which the next window focus consumes.
    bool fShuttingDown = false;
    bool fExitStarted = false;
    bool fProjectOpen = false;

    // Shows a new child window where the main window places new children.
    virtual void showChild(QWidget *window);
    // The number of loaded windows, the main window included.
    virtual int loadedWindowCount() const;

    // The menu context now shown, and a switch to another (0 tree, 2 parameters, 6 no child).
    virtual int menuContext() const { return m_menuContext; }
    virtual void setMenus(int context);

    virtual QString treeNodeText(const QString &key) const;
    virtual void setTreeNodeText(const QString &key, const QString &text);
    virtual void focusProjectTree() {}

    // The overwrite indicator: true shows "SEL" and selects the active field's text; the
    // opposite value becomes the coordinator's insert mode.
    virtual void lblOVRtext(bool b);
    QString overwriteIndicator() const { return m_overwriteIndicator; }

    // Asks for the unit model of a set without one (the LQ models are not offered); nothing
    // when the user cancels.
    virtual std::optional<QString> chooseUnitModel();

    // The picture of an axis (0 X to 3 U) for a window's axis box.
    virtual QPixmap axisPicture(int axis) const;

    // A Ctrl+letter key (virtual-key code) fired as its Edit or File tool: 1 when an enabled
    // tool fired, else 0.
    virtual int processControlKey(int keyCode);
    // Another key offered to the menu bar: true when it used the key.
    virtual bool menuBarKeyDown(int keyCode, int shift);

protected:
    int m_menuContext = 0;
    QString m_overwriteIndicator;
};

ParamWindowHost &paramWindowHost();
// The main window (or a test) installs its host; null puts the default back.
void setParamWindowHost(ParamWindowHost *host);

} // namespace velumo
