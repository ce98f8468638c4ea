#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace velumo {

class MenuBarModel;

// One loaded window as the lower levels see it: what the old runtime's collection of loaded
// forms offered (name, tag, caption, a stable handle, help id, LoadRes) without a widget type.
class FormEntry
{
public:
    virtual ~FormEntry() = default;
    // The window's class name, such as "frmPositions" or "frmUnitParameters".
    virtual QString name() const = 0;
    virtual QString tag() const = 0;
    virtual QString caption() const = 0;
    // A small number that identifies the window for as long as it is loaded.
    virtual int handle() const = 0;
    virtual int helpContextId() const { return 0; }
    // Sets the window's texts from the string table; windows without texts do nothing.
    virtual void LoadRes() {}
    // The interface language changed: the texts again; a window whose texts are also made from
    // its document (a parameter window's units) shows the document again.
    virtual void languageChanged() { LoadRes(); }
    // The document the window shows, for code that finds a document through its window.
    virtual void *document() const { return nullptr; }
    // The file name of that document; empty when the window shows none.
    virtual QString documentFileName() const { return {}; }
    // For a parameter window: the title of its parameter set and the tag of the set's first
    // window (each set's six windows carry consecutive tags).
    virtual QString parameterSetTitle() const { return {}; }
    virtual int parameterSetFirstTag() const { return 0; }
    // Brings the window to the top and gives it the focus.
    virtual void activate() {}
    virtual void close() {}
};

// The main window's services that lower levels call. The main window registers itself at
// start-up; tests register a fake. Every member has a harmless default so that headless code
// runs before (or without) a main window.
class Shell
{
public:
    virtual ~Shell() = default;

    // Menu and tool-bar state for a context (0 project tree, 2 parameters, 6 no child window).
    virtual void SetMenus(int context) { (void)context; }
    // The on-line lamp: 0 off-line, 1 on-line, 2 the third state shown in grey.
    virtual void SetlblColor(int state) { (void)state; }
    // A Ctrl+letter shortcut forwarded by an editor window.
    virtual void ProcessControlKey(int keyCode, int shift) { (void)keyCode, (void)shift; }
    // Commits the active child window's pending edit.
    virtual void forceupdates() {}
    // A text in one of the status bar's panels (0 the general text).
    virtual void setStatusText(int panel, const QString &text) { (void)panel, (void)text; }
    // The loaded windows in the order they were loaded.
    virtual std::vector<FormEntry *> forms() const { return {}; }
    virtual FormEntry *activeForm() const { return nullptr; }
    // Whether the project panel is shown, and the name of the control that has the focus in the
    // active window (empty when none has).
    virtual bool projectShown() const { return false; }
    virtual QString focusedControlName() const { return {}; }
    // The status bar's line-numbering indicator ("Auto" or "Man").
    virtual void setLblAutoLine(const QString &text) { (void)text; }
    // The state the on-line lamp shows now (see SetlblColor).
    virtual int lblColorState() const { return 0; }
    // The font family of the project panel's caption, which Japanese listings print in; empty
    // without a main window.
    virtual QString projectLabelFontName() const { return {}; }
    // The main window's menus and tool bars; null before (or without) a main window.
    virtual MenuBarModel *menuBar() const { return nullptr; }
    // Lets pending window events through (the old runtime's DoEvents).
    virtual void processEvents();
    // Makes the PLC of a tree node the communications layer's current PLC, adding it to the
    // link project when it has no entry yet; false when nothing was done (a command in flight).
    virtual bool SetPLC(const QString &plcNodeKey)
    {
        (void)plcNodeKey;
        return false;
    }
    // The open project is linked to a project of the tool suite.
    virtual bool suiteLinked() const { return false; }
};

Shell &shell();
void setShell(Shell *implementation);

} // namespace velumo
