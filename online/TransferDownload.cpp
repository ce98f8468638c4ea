// The download half of the transfer: parameters, the unit's power-cycle question, positions and
// programs in that fixed order, each step tested against a stop, with the flash writes that
// follow them when Flash Memory Write is ticked.
#include "comms/AccessRight.h"
#include "comms/CommsNew.h"
#include "comms/CorvaneInterface.h"
#include "core/ProgramValues.h"
#include "gcode/clsGCodeProgram.h"
#include "online/FalStatusReads.h"
#include "online/FlashWrite.h"
#include "online/ProgramCompileMemo.h"
#include "online/ProgramDelete.h"
#include "online/TransferSession.h"
#include "params/clsParameters.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"
#include "positions/clsPosData.h"

#include <algorithm>

namespace online {

namespace {

using CorvaneInterface::data;
using velumo::LoadResString;
using velumo::MsgAnswer;
using velumo::MsgButtons;
using velumo::MsgIcon;

using velumo::FlashArea;

constexpr int HighestProgram = 999;

} // namespace

bool TransferSession::unitStep(bool ok)
{
    if (!ok && !m_cancel) {
        m_unitFailed = true;
        downloadStopped();
    }
    return ok;
}

void TransferSession::downloadStopped()
{
    if (m_download && m_actionRunning && !m_errorsLoggedAfterStop)
        m_errorsLoggedAfterStop.emplace();
}

void TransferSession::stopUnsaved(int notStartedText)
{
    if (m_cancel)
        return;
    const bool nothingSent = std::all_of(m_planned.begin(), m_planned.end(), [](const auto &p) {
        return p.outcome == PlannedDocument::Outcome::NotSent;
    });
    if (nothingSent) {
        velumo::msgBox(LoadResString(notStartedText), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    m_stoppedUnsaved = true;
    downloadStopped();
}

void TransferSession::planDownload()
{
    m_planned.clear();
    m_unitFailed = false;
    m_stoppedByUser = false;
    m_stoppedUnsaved = false;
    m_programsLeftOut = false;
    m_powerCycleDeclined = false;
    m_flashNotWritten.clear();
    const bool all = m_choice.what == TransferChoice::AllFiles;
    if (m_unit.parameters && (all || m_choice.what == TransferChoice::Parameters))
        m_planned.push_back({m_unit.parameters.get(), nullptr, 404});
    if (m_unit.positions && (all || m_choice.what == TransferChoice::Positions))
        m_planned.push_back({m_unit.positions.get(), nullptr, 526});
    if (!all && m_choice.what != TransferChoice::Programs)
        return;
    for (const auto &program : m_unit.programs) {
        if (all || m_choice.allPrograms || program->GCodeProgramId == m_choice.selectedProgramId)
            m_planned.push_back({program.get(), program.get()});
    }
}

void TransferSession::noteOutcome(const void *document, bool confirmed, quint32 writesBefore)
{
    const bool unitMayHoldPart = data().WritesMaybeTaken != writesBefore;
    for (PlannedDocument &planned : m_planned) {
        if (planned.document != document)
            continue;
        if (confirmed)
            planned.outcome = PlannedDocument::Outcome::Confirmed;
        else if (unitMayHoldPart)
            planned.outcome = PlannedDocument::Outcome::InPart;
    }
}

void TransferSession::noteUnitMemory(FlashArea area, quint32 writesBefore)
{
    if (m_unit.pendingFlash)
        m_unit.pendingFlash->noteDownload(area, m_unit.model,
                                          data().WritesMaybeTaken != writesBefore);
}

int TransferSession::programNumber(const PlannedDocument &planned) const
{
    if (planned.number >= 0)
        return planned.number;
    // Reading the first line sets the program's number as a side effect; the program is left
    // as it was, so its next compile (and the compiles kept for it) sees it unchanged.
    velumo::clsGCodeProgram &program = *planned.program;
    const qint16 kept = program.nProgNo;
    const int number = program.GetProgNo(true);
    program.nProgNo = kept;
    return number;
}

QString TransferSession::plannedName(const PlannedDocument &planned) const
{
    if (!planned.program)
        return LoadResString(planned.nameId);
    const int number = programNumber(planned);
    return LoadResString(407)
           + (number >= 0 ? QStringLiteral("P%1").arg(number, 3, 10, QChar(u'0'))
                          : planned.program->GCodeNodeName);
}

// "Download Complete", naming what the unit took and what it did not when programs were left
// out. When everything was left out, the unit got nothing and the user's answers were the last
// word.
void TransferSession::reportCompleteDownload()
{
    QStringList sent;
    QStringList leftOut;
    for (const PlannedDocument &planned : m_planned) {
        if (planned.outcome == PlannedDocument::Outcome::Confirmed)
            sent << plannedName(planned);
        else
            leftOut << plannedName(planned);
    }
    QString text = LoadResString(1961);
    if (!leftOut.isEmpty()) {
        if (sent.isEmpty())
            return;
        const QString separator = QStringLiteral(", ");
        text += u'\n' + LoadResString(1824).arg(sent.join(separator)) + u'\n'
                + LoadResString(1826).arg(leftOut.join(separator));
    }
    const QStringList notes = unitMemoryNotes();
    velumo::msgBox(QStringList(QStringList{text} + notes).join(u'\n'), MsgButtons::Ok,
                   notes.isEmpty() ? MsgIcon::Information : MsgIcon::Exclamation);
    m_downloadCompleteShown = notes.isEmpty();
}

// Said once, after the unit failed a step or the user stopped the download: which documents
// the unit now holds from this download, which it may hold in part (or took without
// confirming), and which it holds as they were before. A download that sent everything has
// nothing to add.
void TransferSession::reportStoppedDownload()
{
    QStringList confirmed;
    QStringList inPart;
    QStringList notSent;
    for (const PlannedDocument &planned : m_planned) {
        const QString name = plannedName(planned);
        switch (planned.outcome) {
        case PlannedDocument::Outcome::Confirmed:
            confirmed << name;
            break;
        case PlannedDocument::Outcome::InPart:
            inPart << name;
            break;
        case PlannedDocument::Outcome::NotSent:
            notSent << name;
            break;
        }
    }
    const QString separator = QStringLiteral(", ");
    QStringList said;
    if (!inPart.isEmpty()) {
        said << LoadResString(1823);
        if (!confirmed.isEmpty())
            said << LoadResString(1824).arg(confirmed.join(separator));
        said << LoadResString(1825).arg(inPart.join(separator));
        if (!notSent.isEmpty())
            said << LoadResString(1826).arg(notSent.join(separator));
    } else if (!notSent.isEmpty()) {
        said << (confirmed.isEmpty() ? LoadResString(1898).arg(notSent.join(separator))
                                     : LoadResString(1897).arg(confirmed.join(separator),
                                                               notSent.join(separator)));
    }
    // A download that sent everything may still leave something to say of what the unit holds.
    said << unitMemoryNotes();
    if (!said.isEmpty())
        velumo::msgBox(said.join(u'\n'), MsgButtons::Ok, MsgIcon::Exclamation);
}

QStringList TransferSession::unitMemoryNotes() const
{
    QStringList notes;
    if (m_powerCycleDeclined)
        notes << LoadResString(1836);
    if (!m_flashNotWritten.isEmpty())
        notes << LoadResString(1837).arg(m_flashNotWritten.join(QStringLiteral(", ")));
    return notes;
}

void TransferSession::tellDownloadResult(bool stepOk)
{
    if (stepOk)
        reportCompleteDownload();
    else if (m_unitFailed || m_cancel || m_stoppedByUser || m_stoppedUnsaved)
        m_summaryOwed = true;
    else if (m_programsLeftOut)
        reportCompleteDownload();
}

bool TransferSession::releaseAndAcquire()
{
    bool ok = releaseRight();
    if (ok && !m_cancel)
        ok = CorvaneInterface::CrvAccessAcq();
    return ok;
}

bool TransferSession::flashWrite(FlashArea area)
{
    const bool written = bSendFlashCommand(flashCommandText(area, isLq5()), isLq5());
    if (!written)
        m_flashNotWritten << velumo::flashAreaName(area);
    else if (m_unit.pendingFlash)
        m_unit.pendingFlash->lower(area);
    return written;
}

bool TransferSession::downloadBranch(bool linkResult)
{
    auto &values = Trnx::values();
    bool ok = linkResult;
    bool programStepRan = false;
    values.fOnlineWindowOpen = false;
    m_filesTotal = 0;
    m_filesDone = 0;
    planDownload();
    // The word on the step waits for the program area's flash write, so that it can say
    // whether the unit keeps what it took over a power-off.
    bool wordOwed = false;
    bool stepOk = false;
    const auto tellResult = [this, &ok, &wordOwed, &stepOk] {
        wordOwed = true;
        stepOk = ok && !m_cancel;
    };
    const auto finishStep = [this, &tellResult] {
        m_view.showProgressArea(false);
        velumo::shell().SetlblColor(0);
        tellResult();
    };
    switch (m_choice.what) {
    case TransferChoice::AllFiles:
        m_filesTotal = int(m_unit.programs.size()) + (m_unit.parameters ? 1 : 0)
                       + (m_unit.positions ? 1 : 0);
        if (m_filesTotal > 0 && ok && !m_cancel) {
            m_view.showProgressArea(true);
            ok = downloadAll();
            programStepRan = true;
            finishStep();
        }
        break;
    case TransferChoice::Parameters:
        if (!m_unit.parameters)
            break;
        m_filesTotal = 1;
        if (ok && !m_cancel) {
            m_view.showProgressArea(true);
            ok = downloadParameters();
            if (ok && !m_cancel)
                ok = powerCycleQuery();
            finishStep();
            if (ok) {
                ok = releaseRight();
                if (ok && !m_cancel)
                    ok = CommsNew::CloseUnitLink(Caller);
                if (ok && !m_cancel)
                    ok = CommsNew::OpenUnitLink(Caller);
            }
        }
        break;
    case TransferChoice::Programs:
        m_filesTotal = m_choice.allPrograms ? int(m_unit.programs.size()) : 1;
        if (m_unit.programs.empty())
            break;
        if (ok && !m_cancel) {
            m_view.showProgressArea(true);
            ok = downloadPrograms();
            programStepRan = true;
            if (!m_cancel)
                m_view.showProgressArea(false);
            velumo::shell().SetlblColor(0);
            tellResult();
        }
        break;
    case TransferChoice::Positions:
        if (!m_unit.positions)
            break;
        m_filesTotal = 1;
        if (ok && !m_cancel) {
            m_view.showProgressArea(true);
            ok = downloadPositions();
            finishStep();
        }
        break;
    case TransferChoice::Nothing:
        break;
    }
    if (ok)
        ok = releaseAndAcquire();
    // The program area is written even after a failed program download: the programs that did
    // arrive are kept.
    if (!m_cancel && m_choice.flashWrite && programStepRan)
        flashWrite(FlashArea::Programs);
    if (wordOwed)
        tellDownloadResult(stepOk);
    values.fOnlineWindowOpen = true;
    return ok;
}

bool TransferSession::downloadAll()
{
    bool ok = downloadParameters();
    if (m_unit.parameters && ok && !m_cancel)
        ok = powerCycleQuery();
    if (ok)
        ok = downloadPositions();
    return ok && downloadPrograms();
}

// Asks the unit whether the new parameters need a power cycle; the user either cycles the unit
// and goes on (the link and the access right are taken again) or stops the download.
bool TransferSession::powerCycleQuery()
{
    bool required = false;
    bool ok = unitStep(isLq5() ? CommsNew::bDoesLQ5MCRequirePowerCycle(required)
                               : CommsNew::bDoesMCRequirePowerCycle(required));
    if (!ok || !required || m_cancel)
        return ok;
    if (velumo::msgBox(LoadResString(1954), MsgButtons::OkCancel, MsgIcon::Information)
        != MsgAnswer::Ok) {
        m_stoppedByUser = true;
        m_powerCycleDeclined = true;
        downloadStopped();
        return false;
    }
    ok = unitStep(releaseRight());
    if (ok && !m_cancel) {
        ok = unitStep(CommsNew::CloseUnitLink(Caller));
        if (ok)
            ok = unitStep(CommsNew::OpenUnitLink(Caller));
    }
    data().bAccessRightHeld = false;
    setDestinationToUnit();
    if (ok && !m_cancel)
        ok = unitStep(CommsNew::CheckAccessRight(Caller));
    return ok;
}

bool TransferSession::downloadParameters()
{
    clsParameters *set = m_unit.parameters.get();
    if (set && !m_cancel)
        set->bTemporaryUpload = m_choice.keepAbsEncValue;
    m_transferType = 4;
    if (!set || m_cancel)
        return true;
    showFileCounter();
    if (set->Dirty() && !set->Save()) {
        // A set that cannot be written is most often one holding a value beyond its limits:
        // that is said as for any invalid set; any other failure with its reason, and that
        // the download did not start.
        if (!m_cancel) {
            if (set->SaveFailure() && !set->Validate()) {
                velumo::msgBox(LoadResString(1549), MsgButtons::Ok, MsgIcon::Exclamation);
            } else {
                set->ReportSaveFailure();
                stopUnsaved(1827);
            }
        }
        return false;
    }
    if (!set->Validate()) {
        if (!m_cancel)
            velumo::msgBox(LoadResString(1549), MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    velumo::ProgressLabel &bar = m_view.progressBar();
    bar.setWidth(20);
    set->CmdLink(m_cancel);
    set->ProgressInd([&bar](int width) { bar.setWidth(width); });
    set->ProgressLen(m_view.progressLength());
    m_view.setFileName(set->ParametersNodename);
    m_transferBusy = true;
    bool result = false;
    const quint32 writesBefore = data().WritesMaybeTaken;
    if (!m_cancel)
        result = unitStep(set->Dload());
    m_transferBusy = false;
    set->ProgressInd({});
    ++m_filesDone;
    noteOutcome(set, result, writesBefore);
    noteUnitMemory(FlashArea::Parameters, writesBefore);
    if (result && m_choice.flashWrite)
        result = unitStep(flashWrite(FlashArea::Parameters));
    return result;
}

bool TransferSession::downloadPositions()
{
    m_transferType = 6;
    velumo::clsPosData *set = m_unit.positions.get();
    if (!set || m_cancel)
        return true;
    velumo::ProgressLabel &bar = m_view.progressBar();
    bar.setWidth(20);
    showFileCounter();
    // The table's own question or message has said why it could not be saved.
    if (!set->QuerySave()) {
        stopUnsaved(1838);
        return false;
    }
    set->CmdLink(m_cancel);
    set->ProgressInd(&bar);
    set->ProgressLen(qint16(m_view.progressLength() + 15));
    m_view.setFileName(set->PosDataNodeName);
    m_transferBusy = true;
    const quint32 writesBefore = data().WritesMaybeTaken;
    bool result = unitStep(set->Dload());
    m_transferBusy = false;
    set->ProgressInd(nullptr);
    ++m_filesDone;
    noteOutcome(set, result, writesBefore);
    noteUnitMemory(FlashArea::Positions, writesBefore);
    if (result && m_choice.flashWrite)
        result = unitStep(flashWrite(FlashArea::Positions));
    return result;
}

// Before a program that is already in an LQ5 unit goes down again, the unit's copy is deleted.
// Only the link and access steps decide the result: a program the unit no longer holds is fine.
bool TransferSession::deleteBeforeDownload(int programNumber)
{
    setDestinationToUnit();
    bool result = true;
    if (!m_cancel)
        result = CommsNew::OpenUnitLink(Caller);
    if (result && !m_cancel)
        result = CommsNew::CheckAccessRight(Caller);
    velumo::shell().processEvents();
    if (data().EndCode != u"0000")
        result = false;
    if (result && isLq5() && !m_cancel)
        result = CorvaneInterface::CrvAbort();
    if (data().EndCode == u"0000" && result && !m_cancel)
        Trnx::bDeleteMCPrograms(QString::number(programNumber), Trnx::UnitFamily::LQ5);
    return result;
}

bool TransferSession::downloadPrograms()
{
    bool ok = true;
    m_transferType = 5;
    bool yesToAll = false;
    const bool allPrograms = m_choice.allPrograms;
    if (!allPrograms)
        ok = m_choice.selectedProgramId >= 0;
    const int count = int(m_unit.programs.size());
    for (int i = 0; i < count; ++i) {
        const std::shared_ptr<velumo::clsGCodeProgram> program = m_unit.programs[size_t(i)];
        const bool last = i == count - 1;
        bool yes = false;
        bool skip = false;
        if (!allPrograms && ok && !m_cancel)
            skip = program->GCodeProgramId != m_choice.selectedProgramId;
        if (skip || !ok || m_cancel)
            continue;
        velumo::ProgressLabel &bar = m_view.progressBar();
        bar.setWidth(20);
        showFileCounter();
        program->QuerySave();
        program->CmdLink(m_cancel);
        program->ProgressInd(&bar);
        program->ProgressLen(qint16(m_view.progressLength()));
        m_view.setFileName(program->GCodeNodeName);
        const bool compiled = compileForUnit(*program, m_unit.model, m_unit.compileMemo);
        // The number is the one this compile took from the program's first line, as the
        // editor's check does; the editor's own first line may be an empty one.
        const int number = program->nProgNo;
        for (PlannedDocument &planned : m_planned) {
            if (planned.program == program.get() && compiled)
                planned.number = number;
        }
        if (!compiled) {
            if (!m_cancel)
                reportUncompiled(*program);
            if (last || !allPrograms)
                ok = false;
            m_programsLeftOut = true;
            program->ProgressInd(nullptr);
            continue;
        }
        // A number outside the unit's three digits would address another program.
        if (number < 0 || number > HighestProgram) {
            reportUncompiled(*program);
            ok = false;
            m_programsLeftOut = true;
            program->ProgressInd(nullptr);
            continue;
        }
        bool exists = false;
        // The delete of the unit's copy counts with the program's own writes.
        const quint32 writesBefore = data().WritesMaybeTaken;
        m_transferBusy = true;
        if (ok && !m_cancel)
            ok = unitStep(CommsNew::bDoesProgramExistInMCUnit(qint16(number), exists));
        m_transferBusy = false;
        if (exists && !yesToAll && ok && !m_cancel) {
            const QString question = LoadResString(1927).replace(
                    u'*', QStringLiteral("'P%1'").arg(number, 3, 10, QChar(u'0')));
            int answer = Cancel;
            if (count > 1 && allPrograms)
                answer = m_view.askOverwrite(question);
            else
                answer = int(velumo::msgBox(question, MsgButtons::YesNoCancel, MsgIcon::Question));
            // Only the four answers are understood; anything else (a box closed some other
            // way) is a Cancel, so nothing is overwritten without consent.
            if (answer == YesToAll) {
                yesToAll = true;
            } else if (answer == Yes) {
                yes = true;
            } else if (answer == No) {
                skip = true;
                m_programsLeftOut = true;
                if (!allPrograms || last)
                    ok = false;
            } else {
                // Cancel stops the download as the dialog's Cancel does; the question comes
                // only before any stop, so this is never a second one.
                requestStop();
                ok = false;
            }
        }
        if (exists && !m_cancel && (yes || yesToAll)) {
            m_transferBusy = true;
            if (isLq5() && ok)
                ok = unitStep(deleteBeforeDownload(number));
            m_transferBusy = false;
        }
        m_transferBusy = true;
        m_xferProgram = program;
        if (ok && !m_cancel && !skip) {
            ok = unitStep(program->Dload(QStringLiteral("D")));
            noteOutcome(program.get(), ok, writesBefore);
        } else {
            noteOutcome(program.get(), false, writesBefore);
        }
        noteUnitMemory(FlashArea::Programs, writesBefore);
        m_xferProgram.reset();
        m_transferBusy = false;
        program->ProgressInd(nullptr);
        if (ok)
            ok = unitStep(releaseAndAcquire());
        ++m_filesDone;
    }
    return ok;
}

} // namespace online
