/*
 * Turns tool names, tool ids and combo picks into actions on parameter sets. RunTool takes a tool
 * name through the window tools, the axis tools and a command table; the window and axis methods
 * it reaches fetch the set with currentParameters() and work on that set's ParamSetWindows. Set
 * numbers start at 1 while m_sets is indexed from 0; window ids run from 0 to 5. Loading a window
 * can change the current set through focus events, so a method that opens one must hold on to the
 * set it began with.
 */
#include "paramwindows/clsParamsMaster.h"

#include "core/ProjectFlags.h"
#include "core/modMemory.h"
#include "params/clsParameters.h"
#include "paramwindows/ParamEditorWindow.h"
#include "paramwindows/ParamSetWindows.h"
#include "paramwindows/ParamToolNames.h"
#include "paramwindows/ParamValidity.h"
#include "paramwindows/ParamWindowHost.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"
#include "platform/menubar/MenuBarModel.h"

#include <algorithm>

// The navigator's commands: pick the current set, open or bring forward its windows, arrange
// them, choose the axis, close the set and jump to the first invalid parameter.

using namespace ParamToolNames;

namespace {

constexpr int kStringLowResources = 1699;

// Gives null while the shell has no menu bar, so SetAxis tests the result before it ticks a tool.
velumo::MenuTool *tool(const char *name)
{
    velumo::MenuBarModel *model = velumo::shell().menuBar();
    return model ? model->tool(QLatin1String(name)) : nullptr;
}

// The memory check before a window opens; on low resources the user decides.
bool enoughForNewWindow()
{
    // The question comes up only when the memory check fails, and an answer other than Yes stops
    // the opening.
    if (modMemory::bCheckEnoughMemoryForNewWindow())
        return true;
    return velumo::msgBox(velumo::LoadResString(kStringLowResources), velumo::MsgButtons::YesNo,
                          velumo::MsgIcon::Exclamation)
           == velumo::MsgAnswer::Yes;
}

} // namespace

void clsParamsMaster::SetDisplaySet(int nSelection)
{
    // Picking the set that is already current ends here too, so it moves no focus.
    if (nSelection < 1 || nSelection > SetCount() || nSelection == m_currentSet)
        return;
    m_currentSet = qint16(nSelection);
    clsParameters *s = currentParameters();
    // A set whose window is closed still becomes current; nothing is opened for it.
    if (ParamEditorWindow *window = windowsOf(*s).window(CurrentWindow()))
        window->focusWindow();
}

void clsParamsMaster::displaywindow(int formid)
{
    // Fetched once and kept: loadform may make another set current, and the handle and the focus
    // below must still go to this one.
    clsParameters *s = currentParameters();
    if (s && formid >= 0 && formid < 6 && enoughForNewWindow()) {
        ParamSetWindows &windows = windowsOf(*s);
        if (!s->WinState(formid)) {
            windows.loadform(formid);
            // The focus events of the new window may have moved the current set meanwhile.
            if (OpenSet *r = row(numberOf(s)))
                r->handles[formid] = windows.handleOf(formid);
        }
        if (ParamEditorWindow *window = windows.window(formid)) {
            window->focusWindow();
            if (window->isMinimisedState())
                window->setWindowStateNormal(true);
        }
    }
    // Reached on every path, also when there is no set, the id is out of range or the user
    // declined.
    Trnx::projectFlags().g_bChildJustLoaded = false;
}

void clsParamsMaster::OpenAllWindows()
{
    // The flag must cover all the openings and the forced update. An early return added in between
    // would leave it set.
    fSetWindowsBusy = true;
    for (int id = 0; id < 6; ++id)
        displaywindow(id);
    velumo::shell().forceupdates();
    fSetWindowsBusy = false;
}

bool clsParamsMaster::ReloadWindow(int toolId)
{
    // The low three bits of a tool id hold the window id plus 1: for 13 (binary 1101) they are 5,
    // so w is 4, the zone window. Low bits of 0 or 7 give -1 or 6 and are turned away.
    const int w = (toolId & 7) - 1;
    if (w < 0 || w > 5)
        return false;
    for (int n = 1; n <= SetCount(); ++n) {
        clsParameters *s = m_sets[n - 1].set;
        // The whole id is compared, since the low bits name only the kind of window and not the
        // set.
        if (s->GetMyTag(w) != toolId)
            continue;
        ParamSetWindows &windows = windowsOf(*s);
        if (!s->WinState(w))
            windows.loadform(w);
        m_sets[n - 1].currentWindow = qint16(w);
        m_sets[n - 1].handles[w] = windows.handleOf(w);
        windows.RefreshAllWindows();
        return true;
    }
    return false;
}

// 0 puts the open windows of the set into the normal state, another value takes them out of it;
// RunTool passes 1 to minimise. Closed windows are skipped.
void clsParamsMaster::ChangeSetWindowState(int nNewState)
{
    clsParameters *s = currentParameters();
    if (!s)
        return;
    ParamSetWindows &windows = windowsOf(*s);
    for (int id : {3, 0, 2, 1, 5, 4}) {
        ParamEditorWindow *window = windows.window(id);
        if (s->WinState(id) && window)
            window->setWindowStateNormal(nNewState == 0);
    }
}

// Redraws only. Unlike ParamSetWindows::RefreshAllWindows, it neither validates the set again nor
// switches the valid and invalid tools.
void clsParamsMaster::RefreshEditorWindows()
{
    clsParameters *s = currentParameters();
    if (!s)
        return;
    ParamSetWindows &windows = windowsOf(*s);
    for (int id = 0; id < 6; ++id)
        windows.refreshDisplay(id);
}

void clsParamsMaster::GotoError()
{
    clsParameters *s = currentParameters();
    if (!s || ParamValidity::Validate(*s))
        return;
    const ParamValidity::ErrorPlace error = ParamValidity::NextError(*s);
    // Validate also fails for a set without groups, while NextError skips groups that are null.
    // The place found then has window -1, and there is nothing to jump to.
    if (error.window < 0 || error.window > 5)
        return;
    // SetAxis works on the window that is current now, which need not be the one with the error;
    // that window gets its axis further down.
    if (error.axis >= 0 && error.axis < s->NumberOfAxes())
        SetAxis(error.axis);
    displaywindow(error.window);
    // Must follow displaywindow, because loadform puts a newly opened axis window on axis 0. For
    // an error on axis 2 of a closed zone window, loading gives 0, this line makes it 2 and the
    // refresh then shows that axis.
    s->setWindowAxis(error.window, qint16(error.axis));
    RefreshEditorWindows();
    // Null when the user declined to open the window on low resources.
    if (ParamEditorWindow *window = windowsOf(*s).window(error.window))
        window->DisplayControl(error.name);
}

void clsParamsMaster::SetAxis(int nNewValue)
{
    clsParameters *s = currentParameters();
    if (!s || nNewValue < 0 || nNewValue >= s->NumberOfAxes())
        return;
    const int w = CurrentWindow();
    s->setWindowAxis(w, qint16(nNewValue));
    ParamSetWindows &windows = windowsOf(*s);
    if (ParamEditorWindow *window = windows.window(w))
        window->showAxisPicture();
    windows.refreshDisplay(w);
    UpdateEditMenuState();
    // Ticks the tool of the new axis and unticks the others, so the four behave like one choice.
    for (int i = 0; i < 4; ++i) {
        if (velumo::MenuTool *t = tool(kAxisTools[i]))
            t->setChecked(i == nNewValue);
    }
}

void clsParamsMaster::comboDropDown()
{
    makecbolist(tool(kSetCombo));
}

void clsParamsMaster::comboPicked(int index)
{
    // Combo rows count from 0 and sets from 1. An index of -1, no row, becomes 0, which
    // SetDisplaySet ignores.
    SetDisplaySet(index + 1);
}

bool clsParamsMaster::RunTool(const QString &toolName)
{
    // Both sides are case-folded, so upper and lower case in a tool name make no difference.
    const QString name = toolName.toCaseFolded();
    const auto is = [&name](const char *candidate) {
        return name == QString::fromLatin1(candidate).toCaseFolded();
    };
    for (int id = 0; id < 6; ++id) {
        if (is(kWindowTools[id])) {
            displaywindow(id);
            return true;
        }
    }
    for (int axis = 0; axis < 4; ++axis) {
        if (is(kAxisTools[axis])) {
            SetAxis(axis);
            return true;
        }
    }
    struct Command
    {
        const char *name;
        void (clsParamsMaster::*run)();
    };
    // Only methods without arguments or result fit this table. The cast in the DeleteSet row
    // selects the overload that takes no argument.
    static const Command kCommands[] = {
            {kOpenAllSet, &clsParamsMaster::OpenAllWindows},
            {kCloseSet, static_cast<void (clsParamsMaster::*)()>(&clsParamsMaster::DeleteSet)},
            {kInvalid, &clsParamsMaster::GotoError},
            {kCopyWindow, &clsParamsMaster::copy},
            {kPasteWindow, &clsParamsMaster::paste},
            {kCopyAxis, &clsParamsMaster::CopyAxis},
            {kPasteAxis, &clsParamsMaster::PasteAxis},
            {kResetAxis, &clsParamsMaster::ResetAxis},
            {kResetAllAxes, &clsParamsMaster::ResetAllAxes},
            {kCopySet, &clsParamsMaster::CopyParamSet},
            {kPasteSet, &clsParamsMaster::PasteSet},
            {kUndo, &clsParamsMaster::Undo},
    };
    for (const Command &command : kCommands) {
        if (is(command.name)) {
            (this->*command.run)();
            return true;
        }
    }
    if (is(kMinimiseSet) || is(kRestoreSet)) {
        ChangeSetWindowState(is(kMinimiseSet) ? 1 : 0);
        return true;
    }
    // The valid tool counts as handled although it does nothing; an unknown name gives false.
    return is(kValid);
}

// Takes a tool name apart from its end. "N:Set1 Unit and Memory Parameters" loses " Parameters",
// then " Memory", which gives form 0, then " Unit and"; what follows the colon, "Set1", is looked
// up among the titles. The two results are independent: an unknown form is -1, an unknown set 0.
void clsParamsMaster::FindParameters(const QString &toolName, int &nSetNumber, int &nFormID) const
{
    constexpr int kParametersWord = 11; // " Parameters"
    constexpr int kUnitAnd = 9;         // " Unit and" before " Memory"
    static const char *const kLastWords[]
            = {" Memory", " FeedRate", " Machine", " Coordinate", " Zone", " Servo"};
    QString text = toolName.trimmed();
    // QString::left returns the whole text for a negative length, so a name shorter than the
    // suffix is cut to nothing by way of 0.
    text = text.left(std::max<qsizetype>(0, text.size() - kParametersWord)).trimmed();
    const qsizetype lastBlank = text.lastIndexOf(u' ');
    // The blank stays in front of the word, as the entries of kLastWords have it too.
    const QString lastWord = lastBlank < 0 ? QString() : text.mid(lastBlank);
    nFormID = -1;
    for (int id = 0; id < 6; ++id) {
        if (lastWord == QLatin1String(kLastWords[id]))
            nFormID = id;
    }
    if (lastBlank >= 0)
        text = text.left(lastBlank);
    if (nFormID == 0)
        text.chop(kUnitAnd);
    const qsizetype colon = text.indexOf(u':');
    const QString title = colon < 0 ? QString() : text.mid(colon + 1);
    nSetNumber = 0;
    // When two sets share a title, the one with the lower number is found.
    for (int n = 1; n <= SetCount(); ++n) {
        if (m_sets[n - 1].set->Title() == title) {
            nSetNumber = n;
            break;
        }
    }
}
