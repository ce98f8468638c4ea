#include "paramwindows/clsParamsMaster.h"

#include "params/clsParameters.h"
#include "paramwindows/ParamToolNames.h"
#include "paramwindows/ParamWindowHost.h"
#include "platform/Shell.h"
#include "platform/menubar/MenuBarModel.h"

// Which Edit items and axis tools the parameter context offers, rebuilt from the coordinator's
// copy and undo state on every focus change in a parameter window.

using namespace ParamToolNames;

namespace {

velumo::MenuTool *tool(const char *name)
{
    velumo::MenuBarModel *model = velumo::shell().menuBar();
    return model ? model->tool(QLatin1String(name)) : nullptr;
}

// The controller series: the first two characters of the model.
QString seriesOf(const QString &model)
{
    return model.left(2);
}

} // namespace

void clsParamsMaster::setEditTool(const char *name, bool enabled) const
{
    if (velumo::MenuTool *t = tool(name))
        t->setEnabled(enabled);
}

int clsParamsMaster::currentAxis() const
{
    const clsParameters *s = currentParameters();
    return s ? s->WindowAxis(CurrentWindow()) : -1;
}

bool clsParamsMaster::sameSeries(const QString &model) const
{
    const clsParameters *s = currentParameters();
    return s && !model.isEmpty() && seriesOf(s->MCType()) == seriesOf(model);
}

void clsParamsMaster::UpdateEditMenuState()
{
    const clsParameters *s = currentParameters();
    if (!s)
        return;
    velumo::ParamWindowHost &host = velumo::paramWindowHost();
    if (host.menuContext() != 2)
        host.setMenus(2);
    for (const char *name : {kPasteWindow, kUndo, kCopyAxis, kPasteAxis, kResetAxis})
        setEditTool(name, false);
    for (const char *name : kAxisTools) {
        if (velumo::MenuTool *t = tool(name)) {
            t->setEnabled(false);
            t->setChecked(false);
        }
    }
    setEditTool(kCopyWindow, true);
    setEditTool(kCopySet, true);

    const int w = CurrentWindow();
    const int a = currentAxis();
    const bool perAxis = perAxisWindow(w);
    if (perAxis) {
        setEditTool(kResetAxis, true);
        setEditTool(kCopyAxis, true);
    }

    const bool undoHere = m_pasteState == 2 && m_currentSet == m_undoSet;
    const bool samePlace = undoHere && a == m_undoAxis;
    switch (m_undoKind) {
    case 1:
        if (sameSeries(m_copiedMCType) && w == m_copiedWindow && m_pasteState != 0) {
            const bool undo = m_pasteState == 2 && samePlace;
            setEditTool(undo ? kUndo : kPasteWindow, true);
        }
        break;
    case 2:
        if (sameSeries(m_copiedMCType) && perAxis && m_pasteState != 0) {
            const bool undo = m_pasteState == 2 && samePlace;
            setEditTool(undo ? kUndo : kPasteAxis, true);
        }
        break;
    case 3:
        if (samePlace && perAxis)
            setEditTool(kUndo, true);
        break;
    case 4:
        if (undoHere)
            setEditTool(kUndo, true);
        break;
    case 5:
        if (undoHere && sameSeries(m_setCopyMCType))
            setEditTool(kUndo, true);
        break;
    default:
        break;
    }
    // Paste Set follows the set copy the user made and its own model, whatever was copied or
    // reset since, so a set is never pasted into another series.
    setEditTool(kPasteSet, m_setCopyHeld && sameSeries(m_setCopyMCType));

    if (!perAxis)
        return;
    setEditTool(kResetAxis, true);
    const int axes = s->MCType().endsWith(QLatin1String("MV481")) ? 4 : 2;
    for (int i = 0; i < axes; ++i)
        setEditTool(kAxisTools[i], true);
    if (a >= 0 && a < 4) {
        if (velumo::MenuTool *t = tool(kAxisTools[a]))
            t->setChecked(true);
    }
}
