/*
 * Runs one polling turn: MCDialogue() switches the poll timer off, runTick() carries the turn from
 * the choice of a unit to the answer, and endTick() closes the connection and switches the timer
 * on again or winds the run down. The job number read from the unit is looked up in the script's
 * jobs, serveJob() compiles and sends the match, and answer() turns the flags collected in Tick
 * into a reply word and a status text. Commands and their results pass through the shared
 * CorvaneInterface::data(), so its end code has to be read before another command goes out. After
 * each events() call checkpoint() is asked again before the work goes on.
 */
#include "project/ScriptPolling.h"

#include "comms/AccessRight.h"
#include "comms/CommandWrappers.h"
#include "comms/CorvaneInterface.h"
#include "core/EventLog.h"
#include "core/ProgramValues.h"
#include "core/Waiting.h"
#include "gcode/clsGCodeProgram.h"
#include "model/MCClass.h"
#include "platform/StringTable.h"
#include "positions/clsPosData.h"
#include "project/ScriptPollView.h"
#include "project/TreeClass.h"
#include "scripts/clsScript.h"

namespace velumo {

namespace {

// The highest number is itself valid: 10000 is looked up in the script, 10001 is refused at once.
constexpr int HighestJob = 10000;
// The delete of every program of a unit takes its time.
constexpr double DeleteAllSeconds = 10;

// Sends one command through the script's link to the unit being served.
class ScriptLink
{
public:
    ScriptLink() { CorvaneInterface::data().ScriptMode = true; }
    // The flag is cleared, not put back to what it was, so a ScriptLink made inside another one
    // ends the outer one's mode too. That is why answer() closes its own block before it calls
    // reply().
    ~ScriptLink() { CorvaneInterface::data().ScriptMode = false; }
};

bool endCodeOk()
{
    return CorvaneInterface::data().EndCode == QLatin1String("0000");
}

// The program-wide current unit model, which the program and position downloads address, is
// the served unit's for as long as a job downloads.
class ServedModel
{
public:
    // The former model is kept here and restored by the destructor, so every return from
    // serveJob() puts it back.
    explicit ServedModel(const QString &model)
        : m_saved(Trnx::values().currentUnitModel)
    {
        Trnx::values().currentUnitModel = model;
    }
    ~ServedModel() { Trnx::values().currentUnitModel = m_saved; }

private:
    QString m_saved;
};

} // namespace

// What one turn has found out so far; a fresh one is made for each turn, so nothing carries over
// to the next.
struct ScriptPolling::Tick
{
    int nJob = 0;
    // Turns true as soon as the script has a job to compare with the request, whether or not the
    // number matches.
    bool bJobSeen = false;
    // Means that work on a job with contents has begun. It is already true when a failed compile
    // keeps everything from being sent.
    bool bSent = false;
    bool bEmpty = false;
    bool bNoRequest = false;
    bool bOK = false;
};

// The word is four digits set into the middle of the command: 0105 gives 7000010500020001. A
// complete job is answered with 0105; a number out of range, an unknown job and an empty one get
// 0106.
void ScriptPolling::reply(const QString &commandWord)
{
    const ScriptLink link;
    CorvaneInterface::Crv0202v(QStringLiteral("7000") + commandWord + QStringLiteral("00020001"));
}

bool ScriptPolling::ReadJobRequest()
{
    const QString unit = unitText();
    showIdleStatus(LoadResString(1680) + QLatin1Char(' ') + unit);
    auto &d = CorvaneInterface::data();
    auto &buffer = d.CommandBuffer;
    const quint8 request[] = {0x50, 0x04, 0x00, 0x00, 0x00, 0x02};
    for (int k = 0; k < 6; ++k)
        buffer.Data(k) = request[k];
    buffer.setCount(6);
    buffer.setLength(20);
    const bool sent = CorvaneInterface::Crv0201Raw();
    // The failure text stays up while the turn waits for the response timeout.
    if (!sent || !endCodeOk()) {
        m_view.setScriptStatus(unit + QStringLiteral("   ") + LoadResString(553));
        Trnx::WaitSeconds(d.ScriptResponseTimeout);
    }
    // A bad end code does not make this false, so runTick() tests endCodeOk() as well.
    return sent;
}

void ScriptPolling::MCDialogue()
{
    m_view.setBusy(false);
    // With the timer off no second turn can start from it while this one runs. Each way out while
    // polling goes on has to switch it on again: endTick() does so, and so does the exit for no
    // unit in runTick().
    m_view.setPollTimerEnabled(false);
    events();
    Tick tick;
    if (runTick(tick))
        endTick(tick);
}

// The turn up to its end steps; false when it ends without them (no unit to serve yet).
bool ScriptPolling::runTick(Tick &tick)
{
    // The shared pointer keeps the script and its job list alive for the whole turn. Returning
    // true from here on means that endTick() still cleans up.
    const auto polled = script();
    if (!checkpoint() || !polled)
        return true;
    QString checking = LoadResString(1681);
    if (fDuplicateProgNos)
        checking += QStringLiteral(". ") + LoadResString(1967);
    showIdleStatus(checking);

    // A walk that finds no unit ends the turn only while none has been chosen yet. Later the turn
    // goes on with the unit the script still holds from before.
    if (NextScriptUnit() < 1 && !fUnitChosen) {
        Trnx::LogEvent(QStringLiteral("MCDialogue - No suitable MCs to poll "));
        m_view.setScriptStatus(LoadResString(1721) + QStringLiteral(": ") + LoadResString(1682));
        // endTick() is skipped on this path, so the timer is started here.
        m_view.setPollTimerEnabled(true);
        return false;
    }
    ShowScriptPLC();
    // AddScriptPLC() fills the PLC's row in the link table, and OpenScriptPLC() opens the PLC by
    // the name in that row, so the order matters.
    if (!SetScriptUnitComms() || !AddScriptPLC())
        return true;
    events();
    if (!checkpoint() || !OpenScriptPLC(QStringLiteral("MCDialogue")))
        return true;
    events();
    if (!checkpoint())
        return true;
    bool read = false;
    {
        const ScriptLink link;
        CorvaneInterface::CrvAbort();
        if (checkpoint())
            read = ReadJobRequest();
    }
    // When checkpoint() kept the read from being sent, the end code may belong to an earlier
    // command; read is false then and ends the turn.
    if (!endCodeOk() || !read)
        return true;
    events();
    if (!checkpoint())
        return true;
    const auto &replyData = CorvaneInterface::data().ReplyBuffer;
    // The high byte comes first: bytes 1 and 44 give 1 * 256 + 44 = 300.
    tick.nJob = replyData[6] * 256 + replyData[7];
    if (tick.nJob == 0) {
        showIdleStatus(LoadResString(1965));
        tick.bNoRequest = true;
        return true;
    }
    if (tick.nJob > HighestJob) {
        reply(QStringLiteral("0106"));
        Trnx::LogEvent(QStringLiteral("MCDialogue - Job Request out of range ")
                       + QString::number(tick.nJob));
        return true;
    }
    for (const auto &job : polled->colJobs) {
        m_view.setBusy(true);
        tick.bJobSeen = true;
        if (job->JobNumber != tick.nJob)
            continue;
        // False leaves without answer(), so the unit gets no reply word for this request.
        if (!serveJob(tick, *job))
            return true;
        break;
    }
    events();
    if (checkpoint())
        answer(tick);
    return true;
}

// Tells the unit and the user how its request went.
void ScriptPolling::answer(const Tick &tick)
{
    const QString unit = unitText();
    const QString job = LoadResString(1684) + QLatin1Char(' ') + QString::number(tick.nJob);
    // Only a job that went down completely is acknowledged. The abort runs in its own block
    // because reply() opens a link of its own.
    if (tick.bSent && tick.bOK) {
        {
            const ScriptLink link;
            CorvaneInterface::CrvAbort();
        }
        reply(QStringLiteral("0105"));
        showJobOutcome(unit + QLatin1Char(' ') + job + QLatin1Char(' ') + LoadResString(1686));
        Trnx::LogEvent(QStringLiteral("MCDialogue - Job downloaded ") + QString::number(tick.nJob));
    } else if (tick.bSent) {
        // The unit keeps asking (no reply word) and the user sees that the job failed.
        {
            const ScriptLink link;
            CorvaneInterface::CrvAbort();
        }
        showJobOutcome(unit + QLatin1Char(' ') + job + QLatin1Char(' ') + LoadResString(1068));
        Trnx::LogEvent(QStringLiteral("MCDialogue - Job failed ") + QString::number(tick.nJob));
    } else {
        // Both an unknown number and an empty job end here with the same reply word; bEmpty only
        // chooses the text shown to the user.
        reply(QStringLiteral("0106"));
        Trnx::LogEvent(QStringLiteral("MCDialogue - Job Not found ") + QString::number(tick.nJob));
        if (tick.bEmpty)
            showJobOutcome(job + QStringLiteral(": ") + LoadResString(1966));
        else
            showJobOutcome(LoadResString(1721) + QStringLiteral(": ") + unit + QStringLiteral("   ")
                           + job + QLatin1Char(' ') + LoadResString(1685));
    }
}

// Serves the job: false when the script stopped or paused before anything was sent. Every
// program is compiled before the unit's programs are deleted, and the job counts as downloaded
// only when every program and the positions went down.
bool ScriptPolling::serveJob(Tick &tick, clsJobs &job)
{
    events();
    if (!checkpoint())
        return false;
    // An empty job is turned away before the delete below, so the unit keeps the programs it has.
    if (job.colMCPrograms.Count() == 0 && !job.obMCPositionData) {
        tick.bEmpty = true;
        return true;
    }
    const ServedModel served(sScriptModel);
    const QString model = script()->obScriptMCunit ? script()->obScriptMCunit->name() : QString();
    const QString processing = script()->obScriptMCunit->MCName.mid(4) + LoadResString(1701)
                               + QString::number(tick.nJob);
    std::vector<clsGCodeProgram *> programs;
    tick.bSent = true;
    tick.bOK = true;
    // A failure does not end the loop: the remaining programs are still compiled, but nothing is
    // sent.
    for (const auto &entry : job.colMCPrograms) {
        clsGCodeProgram *program = entry->document();
        if (!program) {
            tick.bOK = false;
            continue;
        }
        program->QuerySave();
        program->MCType(sScriptModel);
        if (!program->CompileWork(true, false, model))
            tick.bOK = false;
        programs.push_back(program);
    }
    // Last exit at which the unit's memory is still untouched.
    if (!tick.bOK)
        return true;

    auto &d = CorvaneInterface::data();
    // What the job may have changed in the unit waits for a flash write of that area, also when
    // the job failed or stopped part way.
    MCClass &unit = *script()->obScriptMCunit;
    // The write counter is compared with its value from before the step: 7 before and 9 after
    // reports a change, 7 and 7 does not. Testing for a difference, not for a larger value, also
    // holds when the counter wraps.
    const auto noteUnitMemory = [&d, &unit](FlashArea area, quint32 writesBefore) {
        unit.pendingFlash.noteDownload(area, unit.name(), d.WritesMaybeTaken != writesBefore);
    };
    // Taken before the delete, so that the delete counts as a change even if no program follows.
    const quint32 beforePrograms = d.WritesMaybeTaken;
    {
        const ScriptLink link;
        const double timeout = d.ScriptResponseTimeout;
        // Raises a short timeout and keeps a longer one: 2 becomes 10, 15 stays 15. The delete is
        // also sent for a job that has positions only.
        d.ScriptResponseTimeout = std::max(timeout, DeleteAllSeconds);
        CorvaneInterface::Crv0202v(QStringLiteral("7000099900020001"));
        d.ScriptResponseTimeout = timeout;
    }
    for (clsGCodeProgram *program : programs) {
        events();
        if (!checkpoint()) {
            tick.bOK = false;
            // This return skips the note after the loop, so the programs already deleted or sent
            // are noted here.
            noteUnitMemory(FlashArea::Programs, beforePrograms);
            return true;
        }
        const ScriptLink link;
        m_view.setScriptStatus(processing);
        // One failed program marks the job as failed, but the rest and the positions are still
        // sent.
        if (!program->Dload(QStringLiteral("E")))
            tick.bOK = false;
    }
    noteUnitMemory(FlashArea::Programs, beforePrograms);
    if (const auto positions = job.obMCPositionData) {
        clsPosData *table = positions->document();
        if (!table || !checkpoint()) {
            tick.bOK = false;
            return true;
        }
        const ScriptLink link;
        table->QuerySave();
        m_view.setScriptStatus(processing);
        // Counted afresh, so that program writes are not booked to the positions area.
        const quint32 beforePositions = d.WritesMaybeTaken;
        if (!table->Dload())
            tick.bOK = false;
        noteUnitMemory(FlashArea::Positions, beforePositions);
    }
    return true;
}

void ScriptPolling::endTick(Tick &tick)
{
    m_view.setBusy(false);
    ClosePLC();
    CorvaneInterface::data().ScriptMode = false;
    if (tick.nJob == 0 && tick.bNoRequest)
        showIdleStatus(LoadResString(1965));
    else if (!tick.bJobSeen && !tick.bSent)
        m_view.setScriptStatus(LoadResString(1721));
    m_view.SetlblColor(0);
    // When polling was stopped during the turn, the timer stays off and the run is wound down
    // here.
    if (Trnx::values().fScriptPolling) {
        m_view.setPollTimerEnabled(true);
        return;
    }
    m_view.setScriptStatus(LoadResString(1319));
    // Needs the handles in the link table, so it comes before the table is dropped.
    CloseAllPLCs();
    m_scriptTree.reset();
}

} // namespace velumo
