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
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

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
                                        // What Edit > New PLC gives a UDP PLC too.
                                        plc.PLCport = QStringLiteral("Port1");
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
    // What the status line says of job 1, in the language in use.
    QString jobText(int outcome) const
    {
        return QStringLiteral("LQ5W-MV281  ") + LoadResString(456) + QStringLiteral(" 01 ")
               + LoadResString(1684) + QStringLiteral(" 1 ") + LoadResString(outcome);
    }
    // The status line's text lies wholly within the window, and what shows along it is the
    // status line, not a label over it.
    ::testing::AssertionResult statusShownWhole() const
    {
        const StatusBarPanel *bar = main->statusBarPanel();
        const QLabel *status = bar->lblScriptStatus();
        const int needed = status->fontMetrics().horizontalAdvance(status->text());
        if (status->x() + needed > bar->width())
            return ::testing::AssertionFailure() << "cut at the window's edge: " << status->x()
                                                 << " + " << needed << " > " << bar->width();
        const int middle = status->y() + status->height() / 2;
        for (int x = status->x(); x < status->x() + needed; x += 4) {
            const QWidget *shown = bar->childAt(x, middle);
            if (shown != status)
                return ::testing::AssertionFailure()
                       << "at " << x << " the bar shows "
                       << (shown ? shown->objectName().toStdString() : "nothing");
        }
        return ::testing::AssertionSuccess();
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

// The outcome of the last job stays on the status line, with the time it came, through the polls
// that find no request, whole at the window's first size and in the user's language; the link
// panel shows the PLC's own network, not a serial port it does not use.
TEST_F(ScriptUnattended, TheLastJobsOutcomeStaysReadableUntilTheNextJob)
{
    struct Case
    {
        int offset;
        const char *word;
    };
    const Case cases[] = {{0, "0001"}, {6000, "0001"}};
    click("MenuOnLineAutoDownloadStart");
    ASSERT_TRUE(Trnx::values().fScriptPolling);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.offset);
        setLanguageOffset(c.offset);
        control(QStringLiteral("job-request 1 ") + QLatin1String(c.word));
        ASSERT_TRUE(statusBecomes(jobText(1686))) << scriptStatus().toStdString();
        const QString outcome = scriptStatus();
        EXPECT_TRUE(QRegularExpression(QStringLiteral(" \\(\\d\\d:\\d\\d:\\d\\d\\)$"))
                            .match(outcome)
                            .hasMatch())
                << outcome.toStdString();
        EXPECT_TRUE(statusShownWhole());
        EXPECT_EQ(main->statusBarPanel()->lblPort()->text(), QStringLiteral("TREKOS"));

        // The unit took its request back: two more polls find none and leave the outcome.
        QSignalSpy polls(main->tmrInterval(), &QTimer::timeout);
        ASSERT_TRUE(QTest::qWaitFor([&] { return polls.count() >= 2; }, 10000));
        EXPECT_EQ(scriptStatus(), outcome);
        EXPECT_TRUE(statusShownWhole());
    }
    setLanguageOffset(0);
    EXPECT_EQ(user().messages(), QStringList());
}

} // namespace
} // namespace velumo::testing
