// The download script left to run on its own in the program as it starts, against the unit
// simulator: a unit that goes silent in the middle of a job stops nothing behind a box; the
// status line says what became of the job and polling goes on.
#include "gcode/clsGCodeProgram.h"
#include "mainwindow/StatusBarPanel.h"
#include "platform/StringTable.h"
#include "project/TreeClass.h"
#include "scripts/UnitDocumentAdapters.h"
#include "scripts/clsScript.h"
#include "tests/mainwindow/StartedProgram.h"
#include "tests/support/SimulatorProcess.h"

#include <QFile>
#include <QLabel>
#include <QTest>

namespace velumo::testing {
namespace {

// A project whose PLC "Packer" reaches the simulator over UDP and holds the LQ5W-MV281 unit 01;
// its script's job 1 holds one program.
class ScriptUnattended : public StartedProgram
{
protected:
    void SetUp() override
    {
        StartedProgram::SetUp();
        ASSERT_TRUE(sim.start({"--unit", "1", "--model", "LQ5W-MV281"}))
                << sim.errorString().toStdString();
        const QString device = QStringLiteral("[DEV]DEV:LQ5H;CPU:CPU01;[NET]NET:TREKOS;TMO:2000;"
                                              "FRAME:542;[DRVR]HOST:127.0.0.1:%1;")
                                       .arg(sim.port());
        startProgramOn(savedProject(QStringLiteral("Packer.mci"), QStringLiteral("LQ5H"),
                                    QStringLiteral("01"),
                                    [&](TreeClass &project, clsPLC &plc, MCClass &unit) {
                                        plc.PLCcol = QStringLiteral("PcolH");
                                        unit.setName(QStringLiteral("LQ5W-MV281"));
                                        unit.MCName = QStringLiteral("McNaLQ5W-MV281");
                                        unit.ResponseTime = 1;
                                        project.UpdateCorvaneArray(3, plc.PLCid, device);
                                    }));
        ASSERT_FALSE(HasFatalFailure());
        auto program = std::make_unique<clsGCodeProgram>();
        program->sTitle = QStringLiteral("Cycle");
        program->sGCodeTextLine = {QStringLiteral("N000 P001 XY"),
                                   QStringLiteral("N001 G01 X10 Y5"), QStringLiteral("N002 G79")};
        auto job = std::make_shared<clsJobs>();
        job->JobID = 1;
        job->JobNumber = 1;
        job->colMCPrograms.Add(std::make_shared<ProgramDocument>(std::move(program)),
                               QStringLiteral("1"));
        auto script = std::make_shared<clsScript>();
        script->colJobs.Add(job, QStringLiteral("1"));
        currentProject()->setObScript(script);
    }
    void TearDown() override
    {
        if (main && Trnx::values().fScriptPolling)
            click("MenuOnLineAutoDownloadStop");
        // The jobs went into the unit's memory only: the exit's question about it.
        user().answer(MsgAnswer::Yes);
        StartedProgram::TearDown();
        sim.stop();
    }

    QString scriptStatus() const { return main->statusBarPanel()->lblScriptStatus()->text(); }
    // Waits (long enough for a few unanswered commands) until the status line begins with
    // `text`.
    bool statusBecomes(const QString &text, int limitMs = 60000)
    {
        return QTest::qWaitFor([&] { return scriptStatus().startsWith(text); }, limitMs);
    }
    QString jobText(int outcome) const
    {
        return QStringLiteral("LQ5W-MV281  Unit 01 ") + LoadResString(1684) + QStringLiteral(" 1 ")
               + LoadResString(outcome);
    }
    QString eventLog() const
    {
        Trnx::WriteEventLog();
        QFile file(programFolder() + QStringLiteral("VLMO.LOG"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }
    void control(const QString &command)
    {
        ASSERT_EQ(sim.control(command), QStringLiteral("OK")) << command.toStdString();
    }

    test::SimulatorProcess sim;
};

// The unit stops answering in the middle of the job and at the start of the next poll: no box
// waits for anyone, the status line says the job failed, the log keeps why, and the next poll
// serves the job the unit still asks for.
TEST_F(ScriptUnattended, AnUnansweringUnitStopsNoBoxAndPollingGoesOn)
{
    click("MenuOnLineAutoDownloadStart");
    ASSERT_TRUE(Trnx::values().fScriptPolling);
    control(QStringLiteral("job-request 1 0001"));
    // The abort and the delete of every program pass; the program block, the abort after it
    // and the next poll's abort get no answer.
    control(QStringLiteral("fault drop code=0202 after=2 times=3"));

    EXPECT_TRUE(statusBecomes(jobText(1068))) << scriptStatus().toStdString();
    EXPECT_TRUE(statusBecomes(jobText(1686))) << scriptStatus().toStdString();
    EXPECT_EQ(user().messages(), QStringList());
    const QString log = eventLog();
    EXPECT_TRUE(log.contains(QStringLiteral("MCDialogue - Job failed 1")));
    EXPECT_EQ(log.count(QStringLiteral("Timeout waiting for callback")), 3) << log.toStdString();
    EXPECT_TRUE(Trnx::values().fScriptPolling);
}

} // namespace
} // namespace velumo::testing
