#pragma once

#include "platform/Seams.h"

#include <QString>
#include <functional>
#include <memory>

namespace velumo {

class MenuBarModel;
class IGCodeProgram;
class IPositionData;
class IParameterSet;

// What the project tree's handlers need of the main window that hosts them: its menu state,
// details panel and status labels, the communications record, its commands and its flags. The
// main window implements it; tests use a recording double. Every member has a harmless default.
class TreeHost
{
public:
    virtual ~TreeHost() = default;

    // Menu state: the context (0 tree, 1 program, 3 positions, 4 script, 6 no child window).
    virtual void SetMenus(int context) { (void)context; }
    virtual int menuContext() const { return 0; }
    virtual MenuBarModel *menuBar() const { return nullptr; }
    // A Ctrl+letter key (65..90): true when it fired an enabled command.
    virtual bool ProcessControlKey(int keyCode) { return (void)keyCode, false; }
    // Keys offered to the menu bar's shortcuts; true when one acted.
    virtual bool menuKeyDown(int keyCode, int shift) { return (void)keyCode, (void)shift, false; }
    virtual bool menuKeyUp(int keyCode, int shift) { return (void)keyCode, (void)shift, false; }
    virtual void SetOnlineMenus(bool enable, bool errorLog) { (void)enable, (void)errorLog; }

    // Details panel, status labels and the communications record.
    virtual void ClearMDILbls() {}
    virtual void SetMDILbls() {}
    virtual void RefreshNodeDetails(int unitNumber) { (void)unitNumber; }
    virtual int nShownUnit() const { return 0; }
    virtual void SetCommsPLC() {}
    virtual void SetCommsFromSelectedMC() {}
    // Makes the node's PLC the link's current PLC; by default the shell's (as the build uses).
    virtual bool SetPLC(const QString &plcNodeKey);
    virtual void clearScriptStatus() {}
    // lblMCName and LblMCtype together; empty texts clear them.
    virtual void setUnitLabels(const QString &text) { (void)text; }
    // The label above the tree ("Project" or "Files").
    virtual void setProjectLabel(const QString &text) { (void)text; }
    // The bottom tab strip's current tab (0 "Project", 1 "Files").
    virtual int bottomTab() const { return 0; }

    // Edit > Remove on a node (asks nothing; the callers ask first where they must).
    virtual void RemoveNode(const QString &key) { (void)key; }

    // Program-wide flags the tree reads.
    virtual bool treeReady() const { return true; }
    virtual bool scriptRunning() const { return false; }
    virtual bool commandDone() const { return true; }
    virtual bool suiteLinked() const { return false; }
    virtual bool paramWindowsBusy() const { return false; }
    virtual bool childJustLoaded() const { return false; }
    virtual void setChildJustLoaded(bool loaded) { (void)loaded; }
    // The memory check before a new window; false when the limits are not met.
    virtual bool enoughMemoryForNewWindow() { return true; }
};

// Who opens the window behind a document node. The windows come from other folders, so the
// main window fills this in as they exist; a kind left empty tells the user the window is not
// available. Each opener answers the new window's handle, or 0 when nothing opened. A program's
// opener shows the program in a new editor captioned as given and leaves the program knowing
// its window (shown, handle); the tree keeps a table's handle in the table's unit or job.
struct NodeWindowOpeners
{
    // Opens the set's windows (asking for its model when it has none) and registers it with the
    // parameter-window coordinator; false when the user backed out.
    Hook<bool(const std::shared_ptr<IParameterSet> &set)> parameters{
            "NodeWindowOpeners::parameters"};
    Hook<int(const std::shared_ptr<IGCodeProgram> &program, const QString &caption)> program{
            "NodeWindowOpeners::program"};
    Hook<int(const std::shared_ptr<IPositionData> &table, const QString &caption)> positions{
            "NodeWindowOpeners::positions"};
};

} // namespace velumo
