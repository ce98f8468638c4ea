/*
 * Reaches open editor windows by looking up their handles in the shell's list of forms. Closing
 * follows one order: the window's content goes to the model, then the window closes. The script
 * call works through its jobs, and each job through its position table and programs.
 */
#include "project/ProjectWindows.h"

#include "platform/Shell.h"
#include "scripts/clsScript.h"

namespace velumo::ProjectWindows {

FormEntry *formOfHandle(int handle)
{
    // The list may hold null entries, which are passed over.
    for (FormEntry *form : shell().forms()) {
        if (form && form->handle() == handle)
            return form;
    }
    return nullptr;
}

bool bringToTop(int handle)
{
    FormEntry *form = formOfHandle(handle);
    if (!form)
        return false;
    form->activate();
    return true;
}

void closeProgram(IGCodeProgram &program)
{
    if (!program.IsMyFormShown())
        return;
    program.UpdateMyGCodeClass();
    program.CloseMyForm();
}

void closeJobPositions(clsJobs &job)
{
    if (!job.obMCPositionData || !job.obMCPositionData->IsMyFormShown())
        return;
    FormEntry *form = formOfHandle(job.MyPositionsFormHandle);
    // Without a loaded window the job keeps the table it has.
    if (!form)
        return;
    form->activate();
    // A window of another type is closed without taking anything from it, and a position window
    // that returns no table leaves the job's own in place.
    if (auto *positions = dynamic_cast<PositionsForm *>(form)) {
        if (auto table = positions->pdData())
            job.obMCPositionData = std::move(table);
    }
    form->close();
}

void closeJobWindows(clsJobs &job)
{
    closeJobPositions(job);
    for (const auto &program : job.colMCPrograms)
        closeProgram(*program);
}

namespace {
void setCaption(int handle, const QString &caption)
{
    // The cast also yields null when no window was found, so a stale handle or a window without a
    // caption changes nothing.
    if (auto *captioned = dynamic_cast<CaptionedForm *>(formOfHandle(handle)))
        captioned->setCaption(caption);
}
} // namespace

void captionJobWindows(const clsJobs &job, const QString &nodeText)
{
    const QString lead = nodeText + QStringLiteral(": ");
    // The handle of the position window is held by the job, while each program holds its own.
    if (job.obMCPositionData && job.obMCPositionData->IsMyFormShown())
        setCaption(job.MyPositionsFormHandle, lead + job.obMCPositionData->sTitle());
    for (const auto &program : job.colMCPrograms) {
        if (program->IsMyFormShown())
            setCaption(program->MyGCodesFormHandle(), lead + program->sTitle());
    }
}

void closeScriptWindows(clsScript &script)
{
    for (const auto &job : script.colJobs)
        closeJobWindows(*job);
}

} // namespace velumo::ProjectWindows
