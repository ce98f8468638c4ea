/*
 * Before a paste or reset changes the set, the current values are saved in an undo book, and
 * m_undoKind tells Undo how to bring them back: 1 window, 2 axis, 3 axis reset, 4 reset of all
 * axes, 5 whole set. Window and axis pastes rely on the kind their copy has set; PasteSet sets its
 * own. Whole sets use separate books, so copying a window or an axis does not clear a held set.
 */
#include "paramwindows/clsParamsMaster.h"

#include "params/clsParameters.h"
#include "paramwindows/ParamToolNames.h"
#include "platform/workbook/Workbook.h"

// Copy, paste, reset and one-level undo of the current window, axis or set. An undo of a paste
// swaps: the values it takes away become the copy, so pasting again puts them back.

using namespace ParamToolNames;

void clsParamsMaster::endEdit(clsParameters &s)
{
    // In this code m_pasteState is 1 after a copy or an undone paste, 2 after a paste or reset,
    // and 0 after an undone reset.
    m_pasteState = 2;
    s.setDirty(true);
    SetWindow(activeWindowHandle());
}

// Clears both books, so it has to run before the caller copies into m_copyBook. The old undo
// values go too, which is why the callers turn the undo tool off. Callers set m_copiedWindow
// first, so it is already current when SetAxis runs.
void clsParamsMaster::startCopy(int undoKind, const clsParameters &s)
{
    m_undoKind = undoKind;
    m_pasteState = 1;
    m_copyBook->clearAll();
    m_undoBook->clearAll();
    m_copiedMCType = s.MCType();
    SetAxis(currentAxis());
}

// Has to run before the caller saves into m_undoBook, since it would wipe the saved values.
void clsParamsMaster::startReset(int undoKind)
{
    m_copyBook->clearAll();
    m_undoBook->clearAll();
    m_undoKind = undoKind;
    m_undoSet = m_currentSet;
}

// The paste tool goes off until afterUndo turns it on again. Callers that pass null leave the
// paste tools as they are.
void clsParamsMaster::afterPaste(const char *pasteTool, clsParameters &s)
{
    RefreshEditorWindows();
    if (pasteTool)
        setEditTool(pasteTool, false);
    setEditTool(kUndo, true);
    endEdit(s);
}

// The paste tool comes back because the undone values now sit in the copy book. The -1 values mean
// that no undo is pending.
void clsParamsMaster::afterUndo(const char *pasteTool)
{
    RefreshEditorWindows();
    if (pasteTool)
        setEditTool(pasteTool, true);
    setEditTool(kUndo, false);
    m_undoAxis = -1;
    m_undoSet = -1;
}

// The axis copy and paste calls name a window and no axis, so each step first switches the
// window's axis. The user's own axis is put back at the end.
void clsParamsMaster::forEachAxis(clsParameters &s, int w,
                                  const std::function<void(int axis)> &step)
{
    const qint16 kept = s.WindowAxis(w);
    for (int i = 0; i < 4; ++i) {
        s.setWindowAxis(w, qint16(i));
        step(i);
    }
    s.setWindowAxis(w, kept);
}

void clsParamsMaster::copy()
{
    clsParameters *s = currentParameters();
    if (!s)
        return;
    m_copiedWindow = CurrentWindow();
    startCopy(1, *s);
    s->copy(m_copiedWindow, *m_copyBook);
    setEditTool(kPasteWindow, true);
    setEditTool(kUndo, false);
}

void clsParamsMaster::paste()
{
    clsParameters *s = currentParameters();
    if (!s)
        return;
    const int w = CurrentWindow();
    m_undoSet = m_currentSet;
    m_undoAxis = qint16(currentAxis());
    // The old values must be saved before the paste below; in the other order the undo book would
    // hold the pasted ones.
    s->copy(w, *m_undoBook);
    s->paste(w, *m_copyBook);
    afterPaste(kPasteWindow, *s);
}

void clsParamsMaster::CopyAxis()
{
    clsParameters *s = currentParameters();
    if (!s)
        return;
    m_copiedWindow = CurrentWindow();
    startCopy(2, *s);
    // The last argument is the place in the book. A single axis uses 1, while ResetAllAxes uses 2
    // to 5.
    s->CopyAxis(m_copiedWindow, *m_copyBook, 1);
    setEditTool(kPasteAxis, true);
    setEditTool(kUndo, false);
}

void clsParamsMaster::PasteAxis()
{
    clsParameters *s = currentParameters();
    if (!s)
        return;
    const int w = CurrentWindow();
    m_undoSet = m_currentSet;
    m_undoAxis = qint16(currentAxis());
    s->CopyAxis(w, *m_undoBook, 1);
    s->PasteAxis(w, *m_copyBook, 1);
    afterPaste(kPasteAxis, *s);
}

void clsParamsMaster::ResetAxis()
{
    clsParameters *s = currentParameters();
    if (!s)
        return;
    const int w = CurrentWindow();
    startReset(3);
    m_undoAxis = qint16(currentAxis());
    s->CopyAxis(w, *m_undoBook, 1);
    s->ResetAxis(w);
    afterPaste(nullptr, *s);
}

void clsParamsMaster::ResetAllAxes()
{
    clsParameters *s = currentParameters();
    if (!s)
        return;
    const int w = CurrentWindow();
    startReset(4);
    s->copy(0, *m_undoBook);
    // The four axes go to places 2 to 5 of the book that already holds window 0. UndoAllAxesReset
    // reads them back with the same axis + 2, so both have to change together.
    forEachAxis(*s, w, [&](int axis) { s->CopyAxis(w, *m_undoBook, axis + 2); });
    s->ResetAll();
    afterPaste(nullptr, *s);
}

void clsParamsMaster::CopyParamSet()
{
    clsParameters *s = currentParameters();
    if (!s)
        return;
    startCopy(5, *s);
    s->CopySet(*m_setCopyBook, m_setCopyFourAxis);
    m_setCopyHeld = true;
    m_setCopyMCType = s->MCType();
    setEditTool(kCopyWindow, true);
    setEditTool(kPasteSet, true);
    // startCopy has emptied the window and axis books, so the tools that depend on them go off.
    for (const char *name : {kEditCopy, kUndo, kEditPaste, kPasteAxis})
        setEditTool(name, false);
}

void clsParamsMaster::PasteSet()
{
    clsParameters *s = currentParameters();
    // Nothing happens without a held set, or when the held set's type is of another series than
    // sameSeries accepts.
    if (!s || !m_setCopyHeld || !sameSeries(m_setCopyMCType))
        return;
    m_undoSet = m_currentSet;
    // The undo that follows reverses this paste, whatever was copied or reset before it.
    m_undoKind = 5;
    s->CopySet(*m_setUndoBook, m_setUndoFourAxis);
    s->PasteSet(*m_setCopyBook, m_setCopyFourAxis);
    afterPaste(nullptr, *s);
    RefreshEditorWindows();
}

// The two reset kinds return m_undoKind to 0 when undone, so a second call restores nothing. The
// paste kinds keep their number, so pasting again can be undone again.
void clsParamsMaster::Undo()
{
    switch (m_undoKind) {
    case 1:
        UndoWindowPaste();
        break;
    case 2:
        UndoAxisPaste();
        break;
    case 3:
        UndoAxisReset();
        break;
    case 4:
        UndoAllAxesReset();
        break;
    case 5:
        UndoSetPaste();
        break;
    default:
        break;
    }
    SetWindow(activeWindowHandle());
}

void clsParamsMaster::UndoWindowPaste()
{
    clsParameters *s = currentParameters();
    if (!s)
        return;
    const int w = CurrentWindow();
    m_pasteState = 1;
    // The pasted values go to the copy book before the old ones return. Reversed, the copy would
    // hold the restored values and the swap would be lost.
    s->copy(w, *m_copyBook);
    s->paste(w, *m_undoBook);
    afterUndo(kPasteWindow);
}

void clsParamsMaster::UndoAxisPaste()
{
    clsParameters *s = currentParameters();
    if (!s)
        return;
    const int w = CurrentWindow();
    m_pasteState = 1;
    s->CopyAxis(w, *m_copyBook, 1);
    s->PasteAxis(w, *m_undoBook, 1);
    afterUndo(kPasteAxis);
}

void clsParamsMaster::UndoAxisReset()
{
    clsParameters *s = currentParameters();
    if (!s)
        return;
    // startReset emptied the copy book, so there is no copy to go back to.
    m_pasteState = 0;
    s->PasteAxis(CurrentWindow(), *m_undoBook, 1);
    afterUndo(nullptr);
    m_undoKind = 0;
}

void clsParamsMaster::UndoAllAxesReset()
{
    clsParameters *s = currentParameters();
    if (!s)
        return;
    const int w = CurrentWindow();
    m_pasteState = 0;
    s->paste(0, *m_undoBook);
    forEachAxis(*s, w, [&](int axis) { s->PasteAxis(w, *m_undoBook, axis + 2); });
    RefreshEditorWindows();
    setEditTool(kUndo, false);
    m_undoSet = -1;
    m_undoKind = 0;
}

void clsParamsMaster::UndoSetPaste()
{
    clsParameters *s = currentParameters();
    if (!s)
        return;
    m_pasteState = 1;
    s->CopySet(*m_setCopyBook, m_setCopyFourAxis);
    // The set just undone becomes the held copy, so its type has to be recorded with it; PasteSet
    // checks that type before it pastes.
    m_setCopyMCType = s->MCType();
    s->PasteSet(*m_setUndoBook, m_setUndoFourAxis);
    RefreshEditorWindows();
    setEditTool(kPasteSet, true);
    setEditTool(kUndo, false);
    m_undoSet = -1;
}
