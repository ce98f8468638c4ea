// The File and Edit commands of the main window on a parameter window's set.
#include "core/ProjectFlags.h"
#include "params/clsParameters.h"
#include "paramwindows/ParamEditorWindow.h"
#include "paramwindows/ParamField.h"
#include "paramwindows/ParamSetWindows.h"
#include "paramwindows/clsParamsMaster.h"

#include <QApplication>

namespace {

// Null when either the coordinator or the set is missing, so callers have one test to make before
// they act.
ParamSetWindows *windowsOf(clsParameters *set)
{
    clsParamsMaster *master = clsParamsMaster::instance();
    return master && set ? master->findWindows(set) : nullptr;
}

} // namespace

bool ParamEditorWindow::SaveFile()
{
    if (!pdData)
        return false;
    // The result of the save is held while the failure report runs, and the caller gets that
    // result, not the report's.
    const bool saved = pdData->Save();
    pdData->ReportSaveFailure();
    return saved;
}

bool ParamEditorWindow::SaveFileAs()
{
    if (!pdData)
        return false;
    const bool saved = pdData->SaveFileAs();
    pdData->ReportSaveFailure();
    return saved;
}

void ParamEditorWindow::FilePrint()
{
    if (pdData)
        pdData->PrintMe(Trnx::projectFlags().g_sProjTitle);
}

void ParamEditorWindow::OpenProperties()
{
    if (ParamSetWindows *windows = windowsOf(pdData))
        windows->OpenProps();
}

void ParamEditorWindow::Undo()
{
    if (clsParamsMaster *master = clsParamsMaster::instance())
        master->Undo();
}

void ParamEditorWindow::commitPendingEdit()
{
    // A field left for a popup menu skips its commit, so a command chosen there needs this call
    // first to store the typed text. A focused field that belongs to another window is left alone.
    auto *field = qobject_cast<ParamField *>(QApplication::focusWidget());
    if (field && isAncestorOf(field))
        field->commit();
}

void ParamEditorWindow::RefreshAllWindows()
{
    if (ParamSetWindows *windows = windowsOf(pdData))
        windows->RefreshAllWindows();
}
