#pragma once

#include <functional>

#include "core/GeneralCode.h"

#include <QString>
#include <QtGlobal>
#include <map>
#include <memory>
#include <vector>

class clsParameters;
class ParamSetWindows;
namespace velumo {
class MenuTool;
class Workbook;
} // namespace velumo

// The one coordinator of the parameter sets whose windows are open: the list of open sets and
// their windows, the current set, window and axis, the parameter navigator, the Edit and Tools
// items of the parameter context, and copy, paste, reset and one-level undo through four buffer
// books. Window ids: 0 unit, 1 feed rate, 2 machine, 3 coordinate, 4 zone, 5 servo.
//
// Sets are numbered 1 to SetCount in the order registered; closing a set moves the last one into
// its place. Windows are known by a handle that is never reused and is forgotten when its window
// closes, and the operations that close or forget a set can name it, so a stale handle or a
// current set moved by a missed focus event never picks the wrong set.
class clsParamsMaster : public GeneralCode::ParamsMasterLink
{
public:
    clsParamsMaster();
    ~clsParamsMaster() override;
    clsParamsMaster(const clsParamsMaster &) = delete;
    clsParamsMaster &operator=(const clsParamsMaster &) = delete;

    // The program-wide coordinator made by GeneralCode::InitMDIObjects once install() ran.
    static clsParamsMaster *instance();
    static void install();

    // Insert mode of the parameter fields: true keeps the caret on focus, false selects all.
    bool fInsert = false;
    // Raised by a window around its unload steps: SetWindow does nothing meanwhile.
    bool fBalls = false;
    // Raised while a whole set's windows open or close.
    bool fSetWindowsBusy = false;

    qint16 SetCount() const { return qint16(m_sets.size()); }
    qint16 CurrentSet() const { return m_currentSet; }
    void setCurrentSet(int nNewSet);
    // Makes a registered set current at once (no focus event needed).
    void makeCurrent(const clsParameters *set);
    qint16 CurrentWindow() const;
    // Set n (1 to SetCount), null outside.
    clsParameters *set(int n) const;
    clsParameters *currentParameters() const { return set(m_currentSet); }
    // The number of a registered set, 0 when it is not registered.
    int numberOf(const clsParameters *set) const;

    // The window side of a set (made on first use, dropped with the set's registration).
    ParamSetWindows &windowsOf(clsParameters &set);
    ParamSetWindows *findWindows(const clsParameters *set) const;

    // --- the list of open sets ---
    bool Register(clsParameters *clsNewPointer);
    // Closes every window of the set (the current one without an argument) and forgets it.
    void DeleteSet();
    void DeleteSet(clsParameters *set);
    void deregisterall();
    void Deregister();
    void Deregister(clsParameters *set);
    void makecbolist(velumo::MenuTool *combo) const;
    void SetWindow(int handle) override;
    void setFInsert(bool insert) override { fInsert = insert; }
    void UpdateDisplay();
    // Another open window of the set becomes its current one as window nClosingWindow closes.
    void ResetCurrentWindow(int nClosingWindow);
    void ResetCurrentWindow(clsParameters *set, int nClosingWindow);
    int nNextFreeWindow(const clsParameters &set) const;
    void UpdateTreeWhileSetOpen(clsParameters *&obParam);
    // A window closed: its handle no longer names it.
    void forgetWindow(int handle);
    // The program's exit was abandoned after every window agreed to close: the closing marks
    // those questions left are cleared, so the sets behave as before the question.
    void AbandonExit();

    // --- navigator and window display ---
    void SetDisplaySet(int nSelection);
    void displaywindow(int formid);
    void OpenAllWindows();
    // A Window menu entry's id names a set's window; false when no open set has that tag.
    bool ReloadWindow(int toolId);
    void ChangeSetWindowState(int nNewState);
    void RefreshEditorWindows();
    void GotoError();
    void SetAxis(int nNewValue);
    // Reads a tool's name as a Window menu caption ("&k: title name Parameters"): the window
    // id by the name's last word (-1 for another) and the open set whose title is the text
    // after the first ":" as it stands (0 for none).
    void FindParameters(const QString &toolName, int &nSetNumber, int &nFormID) const;

    // --- copy, paste, reset and undo of the current window, axis or set ---
    void copy();
    void paste();
    void CopyAxis();
    void PasteAxis();
    void ResetAxis();
    void ResetAllAxes();
    void CopyParamSet();
    void PasteSet();
    void Undo();

    // Runs the navigator, Tools or Edit tool of that name (any case); false for another name.
    bool RunTool(const QString &toolName);
    // The navigator combo: the list is about to drop down / an entry (0-based) was picked.
    void comboDropDown();
    void comboPicked(int index);

    // The state of copy and undo, for the menu state and for tests.
    qint16 PasteState() const { return m_pasteState; }
    qint16 UndoKind() const { return m_undoKind; }
    qint16 CopiedWindow() const { return m_copiedWindow; }
    QString CopiedMCType() const { return m_copiedMCType; }
    qint16 UndoAxis() const { return m_undoAxis; }
    qint16 UndoSet() const { return m_undoSet; }
    int windowHandle(int n, int id) const;

private:
    struct OpenSet
    {
        clsParameters *set = nullptr;
        qint16 currentWindow = 0;
        int handles[6] = {};
    };

    OpenSet *row(int n);
    const OpenSet *row(int n) const;
    void removeRow(int n);
    void refillCombo(int selected) const;
    void ShowNavigator();
    void HideNavigator();
    void CheckWindowTool(int id);
    void UpdateEditMenuState();
    void showValidity(bool valid);
    void recalcMenuBar() const;
    // The main window's active child (the current window without a main window).
    int activeWindowHandle() const;
    // The window that has the keyboard focus.
    int focusWindowHandle() const;
    int currentAxis() const;
    bool sameSeries(const QString &model) const;
    bool perAxisWindow(int w) const { return w == 1 || w == 2 || w == 4 || w == 5; }
    void setEditTool(const char *name, bool enabled) const;
    void endEdit(clsParameters &s);
    // The steps every copy, paste, reset and undo shares.
    void startCopy(int undoKind, const clsParameters &s);
    void startReset(int undoKind);
    void afterPaste(const char *pasteTool, clsParameters &s);
    void afterUndo(const char *pasteTool);
    // Runs `step(axis)` with each of the four axes shown in window `w`, then shows the first again.
    static void forEachAxis(clsParameters &s, int w, const std::function<void(int axis)> &step);

    void UndoWindowPaste();
    void UndoAxisPaste();
    void UndoAxisReset();
    void UndoAllAxesReset();
    void UndoSetPaste();

    std::vector<OpenSet> m_sets;
    qint16 m_currentSet = 0;
    std::map<const clsParameters *, std::unique_ptr<ParamSetWindows>> m_windows;

    std::unique_ptr<velumo::Workbook> m_copyBook;
    std::unique_ptr<velumo::Workbook> m_undoBook;
    std::unique_ptr<velumo::Workbook> m_setCopyBook;
    std::unique_ptr<velumo::Workbook> m_setUndoBook;
    qint16 m_pasteState = 0;
    qint16 m_undoKind = 0;
    qint16 m_copiedWindow = -1;
    QString m_copiedMCType;
    qint16 m_undoAxis = -1;
    qint16 m_undoSet = -1;
    bool m_setCopyFourAxis = false;
    bool m_setUndoFourAxis = false;
    // A set copy the user made is held, and the model it came from (Paste Set is offered only
    // for it, never for the model of a later window or axis copy).
    bool m_setCopyHeld = false;
    QString m_setCopyMCType;
};
