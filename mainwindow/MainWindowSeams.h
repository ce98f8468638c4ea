#pragma once

#include <QString>

class QTimer;

namespace velumo {
class MenuTool;
} // namespace velumo

// The command handlers of the menus, as the main window's dispatch calls them. The dispatch
// chooses the handler by the first five characters of the tool's name ("MenuF" File, "MenuE"
// Edit, "MenuV" View, "MenuT" Tools, "MenuO" On-line, "MenuW" Window, "MenuH" Help, "MenuP" the
// parameter navigator, anything else ProcessOtherTool). The main window owns one set; the
// program installs the full set at start-up (frmMDI::setMenuHandlers).
class MenuCommandHandlers
{
public:
    virtual ~MenuCommandHandlers() = default;

    virtual void ProcessFileMenu(velumo::MenuTool &tool) = 0;
    virtual void ProcessEditMenu(velumo::MenuTool &tool) = 0;
    virtual void ProcessViewMenu(velumo::MenuTool &tool) = 0;
    virtual void ProcessToolMenu(velumo::MenuTool &tool) = 0;
    virtual void ProcessOnlineMenu(velumo::MenuTool &tool) = 0;
    virtual void ProcessWindowMenu(velumo::MenuTool &tool) = 0;
    virtual void ProcessHelpMenu(velumo::MenuTool &tool) = 0;
    virtual void ProcessParamMenu(velumo::MenuTool &tool) = 0;
    virtual void ProcessOtherTool(velumo::MenuTool &tool) = 0;

    // Commits an edit in progress in the active child window before a command runs.
    virtual void forceupdates() = 0;
    // Fills the Ctrl+letter table; the main window's Load calls it first.
    virtual void InitControlKeys() = 0;
    // Fires the tool bound to Ctrl+letter (key codes 65 to 90) when it is enabled: 1 when a
    // tool was fired, else 0.
    virtual int ProcessControlKey(int keyCode, int shift) = 0;
    // The parameter navigator's combo: fill its list before it drops down, and show the set
    // chosen (1-based; 0 or less, the current set and numbers past the open sets change nothing).
    virtual void makecbolist(velumo::MenuTool &combo) = 0;
    virtual void SetDisplaySet(int setNumber) = 0;
    // Stops the download script's polling: true when the project had a script.
    virtual bool StopScriptPoll() = 0;
    // Brings one data file into the selected part of the project; true when it was taken. The
    // import command calls it for each chosen file.
    virtual bool bImportFile(const QString &fileName);
};

// The enabled, checked and visible state of the menus and tools for each menu context (0 project
// tree, 1 program editor, 2 parameters, 3 positions, 4 script, 5 and 7 servo graphs, 6 no child
// window). The main window owns one; the program installs the full one at start-up
// (frmMDI::setMenuState).
class MenuStateHandlers
{
public:
    virtual ~MenuStateHandlers() = default;

    // Does nothing when the context is the one set last.
    virtual void SetMenus(int context) = 0;
    // Forgets the context set last, so the next SetMenus applies whatever context it gets.
    virtual void resetContext() = 0;
    virtual int currentContext() const = 0;
    virtual void SetOnlineMenus(bool unitShown, bool hasErrorLog) = 0;
    virtual void SetModeLbls(int context) = 0;
    // Enables or disables the File menu's title "MenuFile" on the menu bar.
    virtual void EnableFileMenu(bool enabled) = 0;
};

// One polling cycle of the project's download script, as the main window's poll timer runs it.
// The script's polling installs it (frmMDI::setScriptPoller).
class ScriptPoller
{
public:
    virtual ~ScriptPoller() = default;
    // The open project has a script to poll.
    virtual bool hasScript() const = 0;
    // A cycle talks to a unit.
    virtual void setInFlight(bool inFlight) = 0;
    // One polling cycle; returns when it is done.
    virtual void MCDialogue() = 0;
};
