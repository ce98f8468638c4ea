/*
 * Keeps the list of open parameter sets and works out which set and window are current as focus
 * moves, windows close and sets come and go. Register adds a row and makes it current, SetWindow
 * follows the focus by window handle, and DeleteSet unloads a set's windows before Deregister
 * drops its row. The navigator combo lists titles in row order, so its index is the set number
 * less one. The menu helpers tolerate a missing menu bar or tool, so the list works without them.
 */
#include "paramwindows/clsParamsMaster.h"

#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "core/clsKeyboard.h"
#include "params/clsParameters.h"
#include "paramwindows/ParamEditorWindow.h"
#include "paramwindows/ParamSetWindows.h"
#include "paramwindows/ParamToolNames.h"
#include "paramwindows/ParamValidity.h"
#include "paramwindows/ParamWindowHost.h"
#include "platform/Shell.h"
#include "platform/menubar/MenuBarModel.h"
#include "platform/workbook/Workbook.h"

#include <QApplication>
#include <algorithm>

using namespace ParamToolNames;

namespace {

velumo::MenuBarModel *bar()
{
    return velumo::shell().menuBar();
}

velumo::MenuTool *tool(const char *name)
{
    velumo::MenuBarModel *model = bar();
    return model ? model->tool(QLatin1String(name)) : nullptr;
}

void setBandVisible(const char *name, bool visible)
{
    velumo::MenuBarModel *model = bar();
    if (velumo::MenuBand *band = model ? model->band(QLatin1String(name)) : nullptr)
        band->setVisible(visible);
}

} // namespace

clsParamsMaster::clsParamsMaster()
    : m_copyBook(std::make_unique<velumo::Workbook>())
    , m_undoBook(std::make_unique<velumo::Workbook>())
    , m_setCopyBook(std::make_unique<velumo::Workbook>())
    , m_setUndoBook(std::make_unique<velumo::Workbook>())
{
    setBandVisible(kNavigatorBand, false);
    if (velumo::MenuTool *combo = tool(kSetCombo))
        combo->setStyle(velumo::ToolStyle::Combo);
    clsKeyboard keyboard;
    fInsert = !keyboard.InsState();
    velumo::paramWindowHost().lblOVRtext(fInsert);
}

// Defined here because the header only forward-declares Workbook and ParamSetWindows, and their
// unique_ptr members need the complete types to be destroyed.
clsParamsMaster::~clsParamsMaster() = default;

// The cast gives null both before the coordinator is made and when the program-wide link is of
// another type, so callers test the result.
clsParamsMaster *clsParamsMaster::instance()
{
    return dynamic_cast<clsParamsMaster *>(GeneralCode::obParamsMaster());
}

void clsParamsMaster::install()
{
    GeneralCode::setParamsMasterFactory([] { return std::make_unique<clsParamsMaster>(); });
}

// Turns a set number into a list index: set 1 is m_sets[0]. Number 0, which stands for no current
// set, gives null like every other number out of range. The pointer holds only until the list
// grows or shrinks.
clsParamsMaster::OpenSet *clsParamsMaster::row(int n)
{
    return n >= 1 && n <= SetCount() ? &m_sets[n - 1] : nullptr;
}

const clsParamsMaster::OpenSet *clsParamsMaster::row(int n) const
{
    return n >= 1 && n <= SetCount() ? &m_sets[n - 1] : nullptr;
}

clsParameters *clsParamsMaster::set(int n) const
{
    const OpenSet *r = row(n);
    return r ? r->set : nullptr;
}

// Returns 0 for null as well, since Register refuses a null set and no row can hold one.
int clsParamsMaster::numberOf(const clsParameters *set) const
{
    for (int n = 1; n <= SetCount(); ++n) {
        if (m_sets[n - 1].set == set)
            return n;
    }
    return 0;
}

int clsParamsMaster::windowHandle(int n, int id) const
{
    const OpenSet *r = row(n);
    return r && id >= 0 && id < 6 ? r->handles[id] : 0;
}

qint16 clsParamsMaster::CurrentWindow() const
{
    const OpenSet *r = row(m_currentSet);
    return r ? r->currentWindow : 0;
}

// Creates the window side when there is none, even for a set not yet registered, because Edit
// needs it before Register runs. The reference ends when Deregister erases the entry; findWindows
// is the lookup that never creates.
ParamSetWindows &clsParamsMaster::windowsOf(clsParameters &set)
{
    auto &entry = m_windows[&set];
    if (!entry)
        entry = std::make_unique<ParamSetWindows>(set, *this);
    return *entry;
}

ParamSetWindows *clsParamsMaster::findWindows(const clsParameters *set) const
{
    const auto found = m_windows.find(set);
    return found == m_windows.end() ? nullptr : found->second.get();
}

bool clsParamsMaster::Register(clsParameters *clsNewPointer)
{
    if (!clsNewPointer)
        return false;
    OpenSet entry;
    entry.set = clsNewPointer;
    if (const int unit = windowsOf(*clsNewPointer).handleOf(0))
        entry.handles[0] = unit;
    m_sets.push_back(entry);
    m_currentSet = SetCount();
    if (velumo::MenuTool *combo = tool(kSetCombo)) {
        combo->addComboItem(clsNewPointer->Title());
        combo->setListIndex(SetCount() - 1);
    }
    // A paste state other than 0 drops back to 1 whenever the list changes, here and in
    // Deregister; 0 stays 0.
    if (m_pasteState != 0)
        m_pasteState = 1;
    if (SetCount() == 1)
        ShowNavigator();
    return true;
}

void clsParamsMaster::DeleteSet()
{
    DeleteSet(currentParameters());
}

void clsParamsMaster::DeleteSet(clsParameters *s)
{
    if (!s || numberOf(s) == 0)
        return;
    // The changed flag is raised before the unloading starts, so edits in the set still mark the
    // project as changed once its windows are gone.
    if (s->Dirty())
        Trnx::values().bProjectChanged = true;
    s->IsMyFormShown = false;
    s->Unloading = true;
    // While this is up SetWindow returns at once, so focus passing between closing windows cannot
    // change the current set or refresh a set that is half closed.
    fSetWindowsBusy = true;
    if (ParamSetWindows *windows = findWindows(s)) {
        for (int id = 0; id < 6; ++id)
            windows->unloadform(id);
    }
    fSetWindowsBusy = false;
    s->Unloading = false;
    Deregister(s);
}

void clsParamsMaster::deregisterall()
{
    // Runs from the last number down, so each removal takes the last row and no other set is
    // renumbered during the loop.
    for (int n = SetCount(); n >= 1; --n) {
        m_currentSet = qint16(n);
        DeleteSet();
    }
}

void clsParamsMaster::Deregister()
{
    Deregister(currentParameters());
}

void clsParamsMaster::Deregister(clsParameters *s)
{
    const int n = numberOf(s);
    if (n == 0)
        return;
    // The current set stays current when the last set moves into the freed row.
    const bool currentMoves = m_currentSet == SetCount() && n != SetCount();
    removeRow(n);
    m_windows.erase(s);
    if (currentMoves)
        m_currentSet = qint16(n);
    else if (m_currentSet > SetCount())
        m_currentSet = SetCount();
    refillCombo(SetCount() - 1);
    if (m_pasteState != 0)
        m_pasteState = 1;
    if (SetCount() == 0) {
        HideNavigator();
        m_currentSet = 0;
    }
}

// Fills the gap with the last row instead of shifting the rest, so at most one remaining set
// changes its number.
void clsParamsMaster::removeRow(int n)
{
    if (n != SetCount())
        m_sets[n - 1] = m_sets.back();
    m_sets.pop_back();
}

void clsParamsMaster::refillCombo(int selected) const
{
    velumo::MenuTool *combo = tool(kSetCombo);
    if (!combo)
        return;
    makecbolist(combo);
    combo->setListIndex(selected);
}

void clsParamsMaster::makecbolist(velumo::MenuTool *combo) const
{
    if (!combo)
        return;
    QStringList titles;
    for (const OpenSet &entry : m_sets)
        titles.append(entry.set->Title());
    combo->setComboItems(titles);
}

// Follows a focus change to the window with this handle. An unknown handle, or 0, leaves the
// current set and window as they are, but the menus, the window tool checks and the validity
// display are still brought up to date for the current set.
void clsParamsMaster::SetWindow(int handle)
{
    if (fBalls || fSetWindowsBusy)
        return;
    clsParameters *s = currentParameters();
    if (!s)
        return;
    velumo::ParamWindowHost &host = velumo::paramWindowHost();
    // After Remove the focus belongs to the tree, as for every editor window.
    int &treeFocusReturn = Trnx::projectFlags().g_nTreeFocusReturn;
    // The request is cleared before the focus is moved, so it is used up once and the focus change
    // it causes does not find it still set.
    if (treeFocusReturn == 1) {
        treeFocusReturn = 0;
        host.focusProjectTree();
        return;
    }
    bool found = false;
    for (int id = 0; id < 6 && !found && handle != 0; ++id) {
        for (int n = 1; n <= SetCount(); ++n) {
            if (m_sets[n - 1].handles[id] != handle)
                continue;
            m_currentSet = qint16(n);
            m_sets[n - 1].currentWindow = qint16(id);
            found = true;
            break;
        }
    }
    s = currentParameters();
    if (found) {
        if (velumo::MenuTool *combo = tool(kSetCombo))
            combo->setListIndex(m_currentSet - 1);
        recalcMenuBar();
        windowsOf(*s).RefreshAllWindows();
    }
    if (host.menuContext() != 2)
        host.setMenus(2);
    UpdateEditMenuState();
    CheckWindowTool(CurrentWindow());
    showValidity(ParamValidity::Validate(*s));
    recalcMenuBar();
}

void clsParamsMaster::showValidity(bool valid)
{
    if (velumo::MenuTool *invalid = tool(kInvalid))
        invalid->setVisible(!valid);
    if (velumo::MenuTool *validTool = tool(kValid))
        validTool->setVisible(valid);
}

void clsParamsMaster::recalcMenuBar() const
{
    if (velumo::MenuBarModel *model = bar())
        model->RecalcLayout();
}

// Takes the current set and window from the window that has the focus. When its handle is in no
// row, std::find ends at index 6, the id < 6 test fails and the current set stays as it was.
void clsParamsMaster::UpdateDisplay()
{
    const int handle = focusWindowHandle();
    for (int n = 1; n <= SetCount() && handle != 0; ++n) {
        const int id = int(std::find(std::begin(m_sets[n - 1].handles),
                                     std::end(m_sets[n - 1].handles), handle)
                           - std::begin(m_sets[n - 1].handles));
        if (id < 6) {
            m_currentSet = qint16(n);
            m_sets[n - 1].currentWindow = qint16(id);
            break;
        }
    }
    refillCombo(m_currentSet - 1);
    recalcMenuBar();
}

void clsParamsMaster::ResetCurrentWindow(int nClosingWindow)
{
    ResetCurrentWindow(currentParameters(), nClosingWindow);
}

// Picks the lowest open window id other than the closing one: with 0, 2 and 5 open, closing 0
// selects 2. When no other window is open the result is 0.
void clsParamsMaster::ResetCurrentWindow(clsParameters *s, int nClosingWindow)
{
    OpenSet *r = row(numberOf(s));
    if (!r)
        return;
    r->currentWindow = 0;
    for (int id = 0; id < 6; ++id) {
        if (id != nClosingWindow && s->WinState(id)) {
            r->currentWindow = qint16(id);
            return;
        }
    }
}

void clsParamsMaster::setCurrentSet(int nNewSet)
{
    if (nNewSet < 1 || nNewSet > SetCount() || nNewSet == m_currentSet)
        return;
    m_currentSet = qint16(nNewSet);
    UpdateDisplay();
}

void clsParamsMaster::makeCurrent(const clsParameters *s)
{
    if (const int n = numberOf(s))
        m_currentSet = qint16(n);
}

int clsParamsMaster::nNextFreeWindow(const clsParameters &set) const
{
    for (int id = 0; id < 6; ++id) {
        if (set.WinState(id))
            return id;
    }
    return 0;
}

// obParam is written only when the current set has unsaved changes; otherwise the caller's pointer
// keeps its value.
void clsParamsMaster::UpdateTreeWhileSetOpen(clsParameters *&obParam)
{
    clsParameters *s = currentParameters();
    if (!s || !s->Dirty())
        return;
    obParam = s;
    Trnx::values().bProjectChanged = true;
}

void clsParamsMaster::forgetWindow(int handle)
{
    // Zero marks an empty handle slot, so there is nothing to clear for it.
    if (handle == 0)
        return;
    for (OpenSet &entry : m_sets) {
        for (int &h : entry.handles) {
            if (h == handle)
                h = 0;
        }
    }
}

// Clears the delete mark of all six windows of each set, then recomputes IsMyFormShown from the
// windows that are really open, so it becomes false for a set with none.
void clsParamsMaster::AbandonExit()
{
    for (OpenSet &entry : m_sets) {
        clsParameters &s = *entry.set;
        bool shown = false;
        for (int id = 0; id < 6; ++id) {
            s.setDeleteWindow(id, false);
            shown = shown || s.WinState(id);
        }
        s.fkillkill = false;
        s.IsMyFormShown = shown;
    }
}

void clsParamsMaster::ShowNavigator()
{
    setBandVisible(kNavigatorBand, true);
    if (velumo::MenuTool *view = tool(kViewNavigator)) {
        view->setVisible(true);
        view->setChecked(true);
    }
    recalcMenuBar();
    UpdateEditMenuState();
}

void clsParamsMaster::HideNavigator()
{
    setBandVisible(kNavigatorBand, false);
    if (velumo::MenuTool *view = tool(kViewNavigator))
        view->setVisible(false);
    recalcMenuBar();
}

void clsParamsMaster::CheckWindowTool(int id)
{
    for (int i = 0; i < 6; ++i) {
        if (velumo::MenuTool *t = tool(kWindowTools[i]))
            t->setChecked(i == id);
    }
}

int clsParamsMaster::activeWindowHandle() const
{
    if (const velumo::FormEntry *form = velumo::shell().activeForm())
        return form->handle();
    // Without a main window the current window of the current set is the active one.
    return windowHandle(m_currentSet, CurrentWindow());
}

// Prefers the editor window around the focused widget and falls back to the shell's active form,
// then to the current window of the current set.
int clsParamsMaster::focusWindowHandle() const
{
    const ParamEditorWindow *window = ParamEditorWindow::containing(QApplication::focusWidget());
    return window ? window->handle() : activeWindowHandle();
}
