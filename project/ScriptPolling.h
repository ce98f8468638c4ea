#pragma once

#include <QString>
#include <memory>
#include <vector>

namespace velumo {

class ScriptPollView;
class TreeClass;
class clsScript;
class clsJobs;

// The automatic download of the open project's download script: while it runs, each tick of the
// main window's poll timer serves one LQ5-series unit of the project in turn. The tick asks the
// unit which job it wants (its job request word), downloads that job's programs and positions
// into the unit and answers with a reply word. Each PLC it serves moves from the main link
// project into the script's own for the run; each tick opens the unit's PLC connection and
// closes it at its end. The project is the open one (currentProject()).
class ScriptPolling
{
public:
    explicit ScriptPolling(ScriptPollView &view);
    ~ScriptPolling();
    ScriptPolling(const ScriptPolling &) = delete;
    ScriptPolling &operator=(const ScriptPolling &) = delete;

    // Starts polling; does nothing (after a warning) when two jobs share a number.
    void StartPoll();
    void StopPoll();
    // One polling turn, run by the poll timer.
    void MCDialogue();
    // Asks the unit being served for its job request word; true when the link took the read.
    bool ReadJobRequest();
    // Set by the poll timer around each turn.
    bool InFlight = false;
    bool ImRunning() const { return m_running; }

    // The running state shown: the tools, the script node, the status line.
    void SetMenus(bool &unused);
    void ActiveScript();
    void PassiveScript();
    void DisableEdit();
    void EnableEdit() {}
    // True when a job holds two programs with one program number (numbers read as needed).
    bool AssignJobProgramNumbers();
    void ShowScriptPLC();
    bool fDuplicateProgNos = false;

    // The unit walk and the script's links.
    int NextScriptUnit();
    bool SetScriptUnitComms();
    bool AddScriptPLC();
    bool OpenScriptPLC(const QString &caller);
    void ClosePLC();
    void CloseAllPLCs();
    QString sScriptModel;

private:
    struct Tick;
    std::shared_ptr<TreeClass> project() const;
    std::shared_ptr<clsScript> script() const;
    bool checkpoint() const;
    void events();
    QString unitText() const;
    // The status of a turn that serves no job: it leaves the last job's outcome showing, so
    // that the user can read what became of it until the next job.
    void showIdleStatus(const QString &text);
    void showJobOutcome(const QString &text);
    bool runTick(Tick &tick);
    bool serveJob(Tick &tick, clsJobs &job);
    void answer(const Tick &tick);
    void endTick(Tick &tick);
    void reply(const QString &commandWord);
    void addPLCsBack();
    int scriptRowOf(int plcId);

    ScriptPollView &m_view;
    bool m_running = false;
    // The link table of the running script: one row per PLC id (column 1 the PLC's key in the
    // script's link project, 2 its open connection handle, 4 its name there).
    std::unique_ptr<TreeClass> m_scriptTree;
    // The walk: the PLC whose units come next, the titles of its units taken in this pass.
    int nPollPLC = 1;
    std::vector<QString> sVisitedUnits;
    int nNextVisited = 1;
    bool fUnitChosen = false;
    // The last job's outcome with the time it came, shown until the next job; empty before.
    QString m_lastJob;
};

} // namespace velumo
