/*
 * Starts and stops the polling of the download script and keeps the main window's display in step
 * with it. StartPoll checks the jobs, prepares the window, opens the link and only then starts the
 * timer; StopPoll undoes this and also serves a start that failed halfway. Whether polling runs is
 * held in a member and in two program-wide flags, which the checkpoint and other modules can read.
 * The remaining methods compose status and label texts from the script's current unit and last
 * job.
 */
#include "project/ScriptPolling.h"

#include "comms/CommsProject.h"
#include "comms/CorvaneInterface.h"
#include "comms/PlcLinkDisplay.h"
#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "gcode/clsGCodeProgram.h"
#include "model/clsPLC.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "project/ProjectFileWriter.h"
#include "project/ScriptPollView.h"
#include "project/TreeClass.h"
#include "scripts/clsScript.h"

#include <QTime>

namespace velumo {

namespace {

// The script node's images: idle and running.
constexpr int ScriptImage = 9;
constexpr int RunningScriptImage = 12;

// Both modules keep a flag of their own, so they are switched together here; setting just one
// would leave them in disagreement.
void setPollingFlags(bool running)
{
    Trnx::values().fScriptPolling = running;
    CorvaneInterface::data().bScriptRunning = running;
}

} // namespace

// The view is held by reference and must outlive this object.
ScriptPolling::ScriptPolling(ScriptPollView &view)
    : m_view(view)
{}

ScriptPolling::~ScriptPolling() = default;

std::shared_ptr<TreeClass> ScriptPolling::project() const
{
    return currentProject();
}

std::shared_ptr<clsScript> ScriptPolling::script() const
{
    // Null when no project is open or the project has no script. The shared pointer keeps the
    // script alive while a caller works with it, even if the project goes away meanwhile.
    const auto open = project();
    return open ? open->obScript() : nullptr;
}

void ScriptPolling::StartPoll()
{
    const auto polled = script();
    const auto open = project();
    if (!polled || !open)
        return;
    // Two jobs with one number cannot both be asked for: say which number, change nothing.
    for (const auto &job : polled->colJobs) {
        if (!polled->fCheckUniqueJobNumber(job->JobNumber, job->JobID)) {
            msgBox(LoadResString(1308) + QStringLiteral(" (") + QString::number(job->JobNumber)
                           + QLatin1Char(')'),
                   MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Velumo"));
            return;
        }
    }
    // From here on the window and the shared state change, so a start refused above leaves the
    // editors open.
    m_view.closeScriptWindows();
    m_view.setBusy(true);
    Trnx::ProgramValues &v = Trnx::values();
    CorvaneInterface::data().bShowCommsErrors = false;
    v.fScriptSuspended = false;
    v.fOnlineWindowOpen = false;
    m_scriptTree = std::make_unique<TreeClass>();
    m_lastJob.clear();
    // Must be set before SetMenus, which reads it to choose the tools.
    m_running = true;
    bool unused = false;
    SetMenus(unused);
    DisableEdit();
    ActiveScript();

    // The indicator is worked out afresh before it is read, so changes made to the script since
    // the last start count.
    open->fSetScriptIndicator();
    if (!open->ScriptIND()) {
        msgBox(LoadResString(1688), MsgButtons::Ok, MsgIcon::Information);
        StopPoll();
        return;
    }
    // A negative result means the link was not opened. StopPoll then restores the tools, the tree
    // and the pointer that were already changed.
    if (CorvaneInterface::CorvaneOpenProjectForScript(m_view.windowHandle()) < 0) {
        StopPoll();
        return;
    }
    // Each start begins again at the first PLC with no unit chosen; the visited list holds one
    // empty entry at index 0, and the next index is 1.
    nPollPLC = 1;
    sVisitedUnits.assign(1, QString());
    nNextVisited = 1;
    fUnitChosen = false;
    // A timer needs a positive interval: anything less than a second (a file may hold 0 or a
    // negative number) polls every second, so that a running script always polls.
    if (polled->Interval < 1)
        polled->Interval = 1;
    // The script counts in seconds and the timer in milliseconds: 5 becomes 5000.
    m_view.setPollInterval(polled->Interval * 1000);
    m_view.setPollTimerEnabled(true);
    m_view.setScriptTools(true);
    // The flags come last, so checkpoint() stays false until the start has gone through.
    setPollingFlags(true);
}

void ScriptPolling::StopPoll()
{
    m_view.setScriptStatus(LoadResString(1319));
    // The flags are cleared first, so checkpoint() already answers false while the rest is being
    // undone.
    setPollingFlags(false);
    // Cleared before SetMenus for the same reason as in StartPoll: the tools follow this member.
    m_running = false;
    bool unused = false;
    SetMenus(unused);
    m_view.setPollInterval(0);
    m_view.setPollTimerEnabled(false);
    EnableEdit();
    PassiveScript();
    addPLCsBack();
    m_view.setScriptTools(false);
    SetMenus(unused);
    m_view.setBusy(false);
}

void ScriptPolling::SetMenus(bool &unused)
{
    // The argument receives the opposite of the running state; the callers here do not use it.
    unused = !m_running;
    m_view.setScriptTools(m_running);
}

void ScriptPolling::ActiveScript()
{
    m_view.showScriptNode(RunningScriptImage, LoadResString(1315));
    // Duplicate numbers only lead to a message and a longer status text; the start goes on.
    fDuplicateProgNos = AssignJobProgramNumbers();
    if (fDuplicateProgNos) {
        msgBox(LoadResString(1967), MsgButtons::Ok, MsgIcon::None);
        m_view.setScriptStatus(LoadResString(1320) + QStringLiteral(". ") + LoadResString(1967));
    } else {
        m_view.setScriptStatus(LoadResString(1320));
    }
}

void ScriptPolling::PassiveScript()
{
    // The node gets the script's own title back in place of the running text.
    if (const auto polled = script())
        m_view.showScriptNode(ScriptImage, polled->Title());
    m_view.setScriptStatus(LoadResString(1319));
}

void ScriptPolling::DisableEdit()
{
    m_view.setLabelEditManual();
}

// Compares the programs of one job with each other, never across jobs: two different programs
// numbered 12 in one job give true, the same two in separate jobs do not. The search ends at the
// first match, so later programs may be left without a fetched number.
bool ScriptPolling::AssignJobProgramNumbers()
{
    const auto polled = script();
    if (!polled)
        return false;
    const auto numberOf = [](IGCodeProgram &program) {
        clsGCodeProgram *code = program.document();
        if (!code)
            return -1;
        // -1 stands for a number not fetched yet. The result is stored in the program, so later
        // comparisons do not fetch it again unless it is still -1.
        if (code->nProgNo == -1)
            code->nProgNo = code->GetProgNo(true);
        return int(code->nProgNo);
    };
    for (const auto &job : polled->colJobs) {
        for (const auto &p : job->colMCPrograms) {
            for (const auto &q : job->colMCPrograms) {
                // Two entries with the same key are one document listed twice and do not clash;
                // entries with an empty key cannot be matched this way and are compared by number.
                if (p == q || (!q->GCodeNodeKey.isEmpty() && q->GCodeNodeKey == p->GCodeNodeKey))
                    continue;
                const int second = numberOf(*q);
                if (numberOf(*p) == second)
                    return true;
            }
        }
    }
    return false;
}

void ScriptPolling::ShowScriptPLC()
{
    const auto polled = script();
    const auto plc = polled ? polled->obScriptPLC : nullptr;
    if (!plc)
        return;
    // The name without the project path the reader appended, brackets of its own kept.
    const QString name = ProjectFileWriter::plcNameLine(plc->PLCname);
    // The label changes only when a path was really cut off and something is left behind the tag:
    // "PLCnPress(C:\work" shows "Press", while a name without a path leaves the label as it was.
    if (plc->PLCname.startsWith(QLatin1String("PLCn")) && name != plc->PLCname && name.size() > 4)
        m_view.setMCNameLabel(name.mid(4));
    if (plc->PLCcol.startsWith(QLatin1String("Pcol")))
        m_view.setLinkLabel(plc->PLCcol.mid(4));
    // The PLC's own link, as the status bar shows it for the PLC selected in the tree: its
    // network, or its serial port when it has one (a UDP PLC has no COM port to show).
    const auto open = project();
    const PlcLinkDisplay link
            = plcLinkDisplay(open ? open->PLCCorvane.cell(plc->PLCid, 3) : QString());
    m_view.setPortLabel(link.serialPort.isEmpty() ? link.network : link.serialPort);
}

bool ScriptPolling::checkpoint() const
{
    const Trnx::ProgramValues &v = Trnx::values();
    // As events() can let a Stop through, the answer may differ before and after such a call.
    return v.fScriptPolling && !v.fScriptSuspended;
}

void ScriptPolling::events()
{
    m_view.processEvents();
}

QString ScriptPolling::unitText() const
{
    const auto polled = script();
    const auto unit = polled ? polled->obScriptMCunit : nullptr;
    if (!unit)
        return {};
    // The four-character tags are dropped, so "McUn05" shows as "05"; without a current unit the
    // text is empty.
    return unit->MCName.mid(4) + QStringLiteral("  ") + LoadResString(456) + QLatin1Char(' ')
           + unit->MCUnitNumber.mid(4);
}

void ScriptPolling::showIdleStatus(const QString &text)
{
    // The last job's outcome takes precedence over the idle text until the next start clears it.
    m_view.setScriptStatus(m_lastJob.isEmpty() ? text : m_lastJob);
}

void ScriptPolling::showJobOutcome(const QString &text)
{
    // The time is added once and kept with the text, so the idle status goes on showing when the
    // job ended, not the current time.
    m_lastJob = text + QStringLiteral(" (")
                + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + QLatin1Char(')');
    m_view.setScriptStatus(m_lastJob);
}

} // namespace velumo
