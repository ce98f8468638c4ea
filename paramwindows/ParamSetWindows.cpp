/*
 * Creates, titles, redraws and closes the editor windows of one parameter set. An open window is
 * recorded twice, in its m_windows slot and in the set's WinState, and most steps here need both.
 * loadform fills the slot first and sets WinState once the window is shown. At a close, QuerySave
 * works out from the set's marks whether other windows remain, and only the last one can lead to
 * the question about the set's own file.
 */
#include "paramwindows/ParamSetWindows.h"

#include "core/OwnFileQuestion.h"
#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "params/clsParameters.h"
#include "paramwindows/ParamEditorWindow.h"
#include "paramwindows/ParamToolNames.h"
#include "paramwindows/ParamValidity.h"
#include "paramwindows/ParamWindowHost.h"
#include "paramwindows/clsParamsMaster.h"
#include "paramwindows/frmCoordinateParameters.h"
#include "paramwindows/frmFeedRateParameters.h"
#include "paramwindows/frmMachineParameters.h"
#include "paramwindows/frmParamsProps.h"
#include "paramwindows/frmServoParameters.h"
#include "paramwindows/frmUnitParameters.h"
#include "paramwindows/frmZoneParameters.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"
#include "platform/menubar/MenuBarModel.h"

#include <QApplication>

namespace {

// The window names in the captions, by window id.
constexpr int kCaptionStrings[6] = {1455, 1458, 1456, 1457, 1459, 1460};
// The order in which a set's windows are titled and searched for the one to focus.
constexpr int kShowOrder[6] = {0, 2, 1, 3, 4, 5};

} // namespace

ParamSetWindows::ParamSetWindows(clsParameters &set, clsParamsMaster &master)
    : m_set(set)
    , m_master(master)
{}

// The QPointer slots own nothing, so a window that still exists is not deleted along with this
// object.
ParamSetWindows::~ParamSetWindows() = default;

ParamEditorWindow *ParamSetWindows::window(int id) const
{
    // A slot can be empty because the window was never opened or because Qt cleared the pointer
    // when it was deleted. A window can also be unloaded while its object still exists; that
    // counts as closed as well.
    if (id < 0 || id > 5 || !m_windows[id] || m_windows[id]->isUnloaded())
        return nullptr;
    return m_windows[id];
}

int ParamSetWindows::handleOf(int id) const
{
    const ParamEditorWindow *w = window(id);
    return w ? w->handle() : 0;
}

ParamEditorWindow *ParamSetWindows::create(int id)
{
    switch (id) {
    case 0:
        return new frmUnitParameters;
    case 1:
        return new frmFeedRateParameters;
    case 2:
        return new frmMachineParameters;
    case 3:
        return new frmCoordinateParameters;
    case 4:
        return new frmZoneParameters;
    case 5:
        return new frmServoParameters;
    default:
        return nullptr;
    }
}

QString ParamSetWindows::captionOf(int id) const
{
    // The id indexes the table unchecked and must be 0 to 5.
    const QString name = velumo::LoadResString(kCaptionStrings[id]);
    const QString node = velumo::paramWindowHost().treeNodeText(m_set.sMyMCsNodeKey);
    const QString titled = m_set.Title() + u' ' + name;
    return node.isEmpty() ? titled : node + QStringLiteral(": ") + titled;
}

// Makes a new window without looking for an open one, whose slot it would take over; displaywindow
// and ReloadWindow therefore test WinState first.
void ParamSetWindows::loadform(int formid)
{
    ParamEditorWindow *w = create(formid);
    // This is also the range check: create gives null for an id outside 0 to 5, before m_windows
    // is indexed.
    if (!w)
        return;
    velumo::BusyCursor busy;
    m_windows[formid] = w;
    w->pdData = &m_set;
    w->setWindowTitle(captionOf(formid));
    // The unit window has no axis; the others start on the first one.
    if (formid != 0)
        m_set.setWindowAxis(formid, 0);
    w->Load();
    velumo::paramWindowHost().showChild(w);
    w->showAxisPicture();
    // Has to come before refreshDisplay, which returns at once for a window not marked as open.
    m_set.setWinState(formid, 1);
    refreshDisplay(formid);
}

void ParamSetWindows::loadforms()
{
    for (int id = 0; id < 6; ++id)
        loadform(id);
}

void ParamSetWindows::unloadform(int nFormID)
{
    if (nFormID < 0 || nFormID > 5 || !m_set.WinState(nFormID))
        return;
    if (ParamEditorWindow *w = window(nFormID))
        w->close();
}

bool ParamSetWindows::Edit()
{
    if (m_set.MCType().isEmpty()) {
        const std::optional<QString> model = velumo::paramWindowHost().chooseUnitModel();
        if (!model) {
            CleanUp();
            return false;
        }
        m_set.setMCType(*model);
        // Groups the set already has are kept; only a set without any gets new ones.
        if (!m_set.hasGroups())
            m_set.NewParameters();
    }
    loadform(0);
    RefreshAllWindows();
    return true;
}

void ParamSetWindows::refreshDisplay(int nWindowType)
{
    if (nWindowType < 0 || nWindowType > 5 || !m_set.WinState(nWindowType))
        return;
    if (ParamEditorWindow *w = window(nWindowType))
        w->refreshDisplay();
}

void ParamSetWindows::RefreshAllWindows()
{
    // While fBalls is set, neither the windows nor the two validity tools are brought up to date.
    if (m_master.fBalls)
        return;
    for (int id = 0; id < 6; ++id)
        refreshDisplay(id);
    const bool valid = ParamValidity::Validate(m_set);
    velumo::MenuBarModel *bar = velumo::shell().menuBar();
    if (!bar)
        return;
    if (velumo::MenuTool *invalid = bar->tool(QLatin1String(ParamToolNames::kInvalid)))
        invalid->setVisible(!valid);
    if (velumo::MenuTool *validTool = bar->tool(QLatin1String(ParamToolNames::kValid)))
        validTool->setVisible(valid);
    // Comes after both visibility changes, so that one new layout covers the two.
    bar->RecalcLayout();
}

void ParamSetWindows::ResetCaptions()
{
    for (int id : kShowOrder) {
        if (ParamEditorWindow *w = window(id); w && m_set.WinState(id))
            w->setWindowTitle(captionOf(id));
    }
    velumo::paramWindowHost().setTreeNodeText(m_set.ParametersNodeKey, m_set.Title());
    m_master.UpdateDisplay();
}

bool ParamSetWindows::ShowMyForm()
{
    for (int id : kShowOrder) {
        ParamEditorWindow *w = window(id);
        if (!w || !m_set.WinState(id))
            continue;
        // Number 0 means the master does not list this set, so it cannot become the current one.
        if (m_master.numberOf(&m_set) == 0)
            return false;
        // The set becomes current by itself, not through a focus event that may be dropped.
        m_master.makeCurrent(&m_set);
        w->focusWindow();
        m_master.SetWindow(w->handle());
        return true;
    }
    m_set.IsMyFormShown = false;
    return true;
}

bool ParamSetWindows::QuerySave(int nWind)
{
    // Cleared on each attempt, so that true can only come from the last path below, where the last
    // window closes.
    m_set.fkillkill = false;
    // The set as a whole is being unloaded: no question is asked, and unsaved changes only mark
    // the project as changed.
    if (m_set.Unloading) {
        if (m_set.Dirty())
            Trnx::values().bProjectChanged = true;
        m_set.setDeleteWindow(nWind, true);
        m_set.IsMyFormShown = false;
        return false;
    }
    if (OtherWindowOpen(nWind)) {
        // The mark makes OtherWindowOpen pass over this window even while its WinState is still
        // set. With windows 0 and 4 open, closing 4 finds 0 and marks 4; closing 0 then skips 4
        // and is treated as the last.
        m_set.setDeleteWindow(nWind, true);
        return false;
    }
    // Asked before the marks below change, so a refused close leaves the set recorded as shown.
    if (!MayCloseOwnFile())
        return true;
    m_set.IsMyFormShown = false;
    if (m_set.Dirty())
        Trnx::values().bProjectChanged = true;
    m_set.fkillkill = true;
    return false;
}

bool ParamSetWindows::MayCloseOwnFile()
{
    // At the exit every window has been asked already; then the windows only close.
    if (!m_set.OpenedFromOwnFile || !m_set.Dirty() || Trnx::projectFlags().g_bClosingForExit)
        return true;
    return velumo::mayCloseOwnFile(m_set.FileName(), [this] {
        // The result goes back to mayCloseOwnFile; ReportSaveFailure is called after a good save
        // as well as a failed one.
        const bool saved = m_set.Save();
        m_set.ReportSaveFailure();
        return saved;
    });
}

bool ParamSetWindows::OtherWindowOpen(int id) const
{
    for (int j = 0; j < 6; ++j) {
        if (j != id && m_set.WinState(j) && !m_set.DeleteWindow(j))
            return true;
    }
    return false;
}

void ParamSetWindows::CleanUp()
{
    m_set.KillParameterSubClasses();
}

void ParamSetWindows::OpenProps()
{
    frmParamsProps::OpenProps(m_set);
}
