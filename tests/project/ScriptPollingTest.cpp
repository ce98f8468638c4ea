// The download script's automatic download against the unit simulator: the unit asks for a job
// through its request word, the polling downloads the job's programs and positions and answers
// with its reply word; a job that fails on the way is never answered as downloaded.
#include "project/ScriptPolling.h"

#include "core/Waiting.h"
#include "gcode/clsGCodeProgram.h"
#include "model/MCClass.h"
#include "model/clsPLC.h"
#include "positions/clsPosData.h"
#include "project/ScriptPollView.h"
#include "project/TreeClass.h"
#include "scripts/UnitDocumentAdapters.h"
#include "scripts/clsScript.h"
#include "tests/support/UnitLinkFixture.h"

#include <QRegularExpression>

using namespace velumo;

namespace {

// Keeps what the polling hands to its view, so that a test can read it after the turn. The start
// values differ from what a started poll is expected to set: interval -1 against 1000, and node
// image 0 against 12 for running or 9 for stopped.
class RecordingPollView : public ScriptPollView
{
public:
    void setScriptStatus(const QString &text) override
    {
        // The base class gets the text too, because the tests read the current status through
        // scriptStatus(), which is not overridden here. The list also keeps the texts that a later
        // one in the same turn replaces.
        ScriptPollView::setScriptStatus(text);
        statuses << text;
        // Runs inside the polling's own call, so a test can change the state in the middle of a
        // turn. The check is needed because calling an empty std::function throws.
        if (onStatus)
            onStatus(text);
    }
    void setPollInterval(int milliseconds) override { interval = milliseconds; }
    void setPollTimerEnabled(bool enabled) override { timerEnabled = enabled; }
    void showScriptNode(int image, const QString &text) override
    {
        nodeImage = image;
        nodeText = text;
    }

    QStringList statuses;
    std::function<void(const QString &)> onStatus;
    int interval = -1;
    bool timerEnabled = false;
    int nodeImage = 0;
    QString nodeText;
};

// The unit's fields hold a four-character prefix before the value, while setName takes the bare
// model. Number 3 is padded to two digits and becomes "McUn03".
std::shared_ptr<MCClass> unitOf(const QString &model, int number, const QString &title)
{
    auto unit = std::make_shared<MCClass>();
    unit->setName(model);
    unit->MCName = QStringLiteral("McNa") + model;
    unit->MCUnitNumber = QStringLiteral("McUn%1").arg(number, 2, 10, QLatin1Char('0'));
    unit->MCTitle = QStringLiteral("McTi") + title;
    unit->MCNe = QStringLiteral("McNe0");
    unit->MCno = QStringLiteral("McNo0");
    unit->MCResp = QStringLiteral("Resp1");
    return unit;
}

// The program is moved into its adapter, which owns it from then on; the job's collection shares
// only the adapter.
std::shared_ptr<IGCodeProgram> programOf(const QStringList &source)
{
    auto program = std::make_unique<clsGCodeProgram>();
    program->sTitle = QStringLiteral("Cycle");
    program->sGCodeTextLine = source;
    return std::make_shared<ProgramDocument>(std::move(program));
}

// Sets the value at index 0 alone. The table goes into its adapter in the same way as a program
// does.
std::shared_ptr<IPositionData> positionsOf(const QString &first)
{
    auto table = std::make_unique<clsPosData>();
    table->sTitle = QStringLiteral("Places");
    table->setPosvalue(0, first);
    return std::make_shared<PositionDocument>(std::move(table));
}

// The header line carries the program number: P012 is what the simulator later lists as
// "programs=12". The program that must fail uses P013, so the two cannot be mistaken for each
// other.
const QStringList goodProgram{QStringLiteral("N000 P012 XY"), QStringLiteral("N001 G01 X10 Y5"),
                              QStringLiteral("N002 G79")};

// Units 3 (LQ5W-MV281) and 4 (LQ5W-MV481) of the simulated PLC, in a project whose only PLC is
// the link fixture's "Cell"; the script's job 12 holds one program and a position table.
class ScriptPollingTest : public velumo::testing::UnitLinkFixture
{
protected:
    // The base set-up comes first, since the link's device string is read below. The project is
    // made current only at the end, when its PLC, link table row and script are complete.
    void SetUp() override
    {
        UnitLinkFixture::SetUp();
        Trnx::values().currentUnitDatabase = QStringLiteral(VELUMO_PROGRAM_DIR "/VLMOGB.mdb");
        Trnx::values().sDatabasePath = Trnx::values().currentUnitDatabase;
        project = std::make_shared<TreeClass>();
        auto plc = std::make_shared<clsPLC>();
        plc->PLCid = 1;
        plc->PLCname = QStringLiteral("PLCnCell(/p.mci");
        // The project holds this one unit, so the requests in these tests are all made through
        // unit 3.
        plc->colMCunit.Add(unitOf(QStringLiteral("LQ5W-MV281"), 3, QStringLiteral("A")),
                           QStringLiteral("1"));
        project->colPLCs().Add(plc, QStringLiteral("1"));
        project->PLCCorvane.resizeRows(1);
        // Row 1 belongs to the only PLC: column 3 takes the device string and column 4 the link
        // name. Null characters are taken out so that the cell holds plain text.
        project->PLCCorvane.setCell(
                1, 3,
                QString::fromLatin1(CorvaneInterface::data().EntryDeviceString).remove(QChar(0)));
        project->PLCCorvane.setCell(1, 4, QStringLiteral("Cell"));
        script = std::make_shared<clsScript>();
        project->setObScript(script);
        job12 = addJob(12);
        job12->colMCPrograms.Add(programOf(goodProgram), QStringLiteral("1"));
        job12->obMCPositionData = positionsOf(QStringLiteral("1.5"));
        setCurrentProject(project);
    }
    void TearDown() override
    {
        // A test may end with the polling still on, also after a failed assertion. It is stopped
        // while the project is still current, and the flag in the shared values does not stay set
        // for the next test.
        if (Trnx::values().fScriptPolling)
            polling.StopPoll();
        setCurrentProject(nullptr);
        UnitLinkFixture::TearDown();
    }

    // The ID is the job's place counted from 1 and also its key in the collection; the number is
    // what a unit asks for. Job 12 from the set-up has ID 1 and key "1", so a job added by a test
    // gets key "2".
    std::shared_ptr<clsJobs> addJob(int number)
    {
        auto job = std::make_shared<clsJobs>();
        job->JobID = qint16(script->colJobs.Count() + 1);
        job->JobNumber = qint16(number);
        script->colJobs.Add(job, QString::number(job->JobID));
        return job;
    }
    // The word is hexadecimal: "000C" asks for job 12. A failed assertion here leaves only this
    // helper, and the calling test goes on.
    void request(const QString &word)
    {
        ASSERT_EQ(sim.control(QStringLiteral("job-request 3 ") + word), QStringLiteral("OK"));
    }
    // The simulator's record of the answers unit 3 has received, with "; " between the entries and
    // "job=" in each. It grows during a test, so later checks look at the last entry or at the
    // count.
    QString jobs() { return sim.control(QStringLiteral("jobs 3")); }
    // The status line without the time a job's outcome carries at its end (" (hh:mm:ss)").
    QString shownStatus() const
    {
        static const QRegularExpression time(QStringLiteral(" \\(\\d\\d:\\d\\d:\\d\\d\\)$"));
        return QString(view.scriptStatus()).remove(time);
    }

    std::shared_ptr<TreeClass> project;
    std::shared_ptr<clsScript> script;
    std::shared_ptr<clsJobs> job12;
    // Declared before the polling that refers to it, so the view is built first and destroyed
    // last.
    RecordingPollView view;
    ScriptPolling polling{view};
};

// The turns are run by calling MCDialogue directly. The view only records the timer's state and
// interval, so no turn comes from a timer and the test decides when each one happens.
TEST_F(ScriptPollingTest, ARequestedJobIsDownloadedAndAnswered)
{
    polling.StartPoll();
    ASSERT_TRUE(Trnx::values().fScriptPolling);
    EXPECT_EQ(view.interval, 1000);
    EXPECT_TRUE(view.timerEnabled);
    EXPECT_EQ(view.nodeImage, 12);

    request(QStringLiteral("000C"));
    polling.MCDialogue();
    // The full text with its time is kept, so that the check after the next turn also notices a
    // status that was written again with a later time.
    const QString downloaded = view.scriptStatus();
    EXPECT_EQ(shownStatus(), QStringLiteral("LQ5W-MV281  Unit 03 Job 12 Downloaded"))
            << view.statuses.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(jobs().contains(QStringLiteral("job=12 reply=0105 programs=12 positions=yes")))
            << jobs().toStdString();
    EXPECT_TRUE(view.timerEnabled);
    EXPECT_TRUE(logTexts().contains(QStringLiteral("MCDialogue - Job downloaded 12")));

    // The unit took its request back: the next turn finds none, writes nothing and leaves the
    // job's outcome showing.
    const QString before = jobs();
    polling.MCDialogue();
    EXPECT_EQ(view.scriptStatus(), downloaded);
    EXPECT_EQ(jobs(), before);

    polling.StopPoll();
    EXPECT_FALSE(Trnx::values().fScriptPolling);
    EXPECT_EQ(view.scriptStatus(), LoadResString(1319));
    EXPECT_EQ(view.nodeImage, 9);
    EXPECT_FALSE(view.timerEnabled);
}

// None of these requests may touch the unit's programs, and each gets the reply 0106 instead of
// 0105. In hexadecimal 0007 is 7, which no job has, and 0028 is 40, the empty job. 8005 is 32773;
// without its top bit it would be 5.
TEST_F(ScriptPollingTest, RequestsWithoutAJobToServeAreAnsweredNotFound)
{
    addJob(40); // an empty job
    struct Case
    {
        const char *word;
        const char *status;
    };
    const QString unit = QStringLiteral("LQ5W-MV281  Unit 03");
    const Case cases[] = {
            {"0007", "Paused: LQ5W-MV281  Unit 03   Job 7 Not Found"},
            {"0028", "Job 40: No files to download"},
            {"2711", nullptr}, // 10001
            {"8005", nullptr}, // 32773, not job 5
    };
    // Program 30 is a witness: the answers must still show it as the unit's whole list, which the
    // space after "programs=30" makes certain.
    ASSERT_TRUE(sim.control(QStringLiteral("program 3 30")).startsWith(u"OK"));
    polling.StartPoll();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.word);
        request(QString::fromLatin1(c.word));
        polling.MCDialogue();
        const QString last = jobs().section(QStringLiteral("; "), -1);
        EXPECT_TRUE(last.contains(QStringLiteral("reply=0106 programs=30 "))) << last.toStdString();
        // Cases without a status text are checked by their reply only.
        if (c.status) {
            EXPECT_EQ(shownStatus(), QString::fromLatin1(c.status));
        }
    }
    EXPECT_TRUE(logTexts().contains(QStringLiteral("MCDialogue - Job Request out of range 32773")));
}

// Each case takes two turns, one that fails and one that serves the same request. The cases run in
// sequence on one unit, and the last relies on program 12 that the earlier ones left there.
TEST_F(ScriptPollingTest, AFailedJobIsNeverAnsweredAsDownloadedAndPollingGoesOn)
{
    // Faults on the way of the job's download: a dropped reply and a wrong end code at the first
    // program block, and a program that does not compile (which deletes nothing).
    struct Case
    {
        const char *fault;
        bool badProgram;
    };
    const Case cases[] = {{"drop code=0202 after=2 times=1", false},
                          {"endcode 1104 code=0202 after=2 times=1", false},
                          {nullptr, true}};
    polling.StartPoll();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault ? c.fault : "does not compile");
        if (c.fault)
            fault(QString::fromLatin1(c.fault));
        // The bad program joins the job as its second one, behind a program that compiles. So the
        // unit keeps its programs only if the whole job is compiled before anything is deleted.
        auto bad = programOf({QStringLiteral("N000 P013 XY"), QStringLiteral("N001 BOGUS 7")});
        if (c.badProgram) {
            // The unit keeps every program it held: 12 from the last job, and 30.
            ASSERT_TRUE(sim.control(QStringLiteral("program 3 30")).startsWith(u"OK"));
            job12->colMCPrograms.Add(bad, QStringLiteral("2"));
        }
        // Counted before the turn, because from the second case on the record already holds the
        // successful answers of earlier cases. A failed job must not add one.
        const int answers = jobs().count(QStringLiteral("job="));
        request(QStringLiteral("000C"));
        polling.MCDialogue();
        EXPECT_EQ(jobs().count(QStringLiteral("job=")), answers) << jobs().toStdString();
        EXPECT_EQ(shownStatus(),
                  QStringLiteral("LQ5W-MV281  Unit 03 Job 12 ") + LoadResString(1068));
        EXPECT_TRUE(Trnx::values().fScriptPolling);
        EXPECT_TRUE(view.timerEnabled);
        if (c.badProgram) {
            // Here "programs=" is a count, programs 12 and 30, whereas in the record of answers it
            // lists the numbers.
            EXPECT_TRUE(status(3).contains(QStringLiteral(" programs=2 ")))
                    << status(3).toStdString();
            // Removed so that the second turn finds a job that compiles.
            job12->colMCPrograms.Remove(QStringLiteral("2"));
        }
        ASSERT_EQ(sim.control(QStringLiteral("clear")), QStringLiteral("OK"));
        // The request is still there: the next turn serves it.
        polling.MCDialogue();
        EXPECT_EQ(shownStatus(), QStringLiteral("LQ5W-MV281  Unit 03 Job 12 Downloaded"));
    }
}

TEST_F(ScriptPollingTest, NoResponseEndsTheTurnPaused)
{
    polling.StartPoll();
    request(QStringLiteral("000C"));
    // Set after StartPoll, so that the start itself runs without the fault.
    fault(QStringLiteral("drop code=0201"));
    polling.MCDialogue();
    // Looked up among all recorded texts, because the message about the unit is replaced before
    // the turn ends by the same text a paused turn shows.
    EXPECT_TRUE(
            view.statuses.contains(QStringLiteral("LQ5W-MV281  Unit 03   ") + LoadResString(553)));
    EXPECT_EQ(view.scriptStatus(), LoadResString(1721));
    EXPECT_FALSE(jobs().contains(QStringLiteral("job=12")));
}

TEST_F(ScriptPollingTest, AnOnLineCommandPausesTheTurnAndOnlyStopAndStartResume)
{
    // The on-line command starts while the job goes down, as the window events of the turn let
    // it run.
    bool paused = false;
    // The view's hook stands in for window events: it opens the on-line window while MCDialogue is
    // still at work on the job. The flag makes it act once, and it tells the test that the point
    // was reached at all.
    view.onStatus = [&](const QString &text) {
        if (!paused && text.contains(LoadResString(1701).trimmed())) {
            paused = true;
            Trnx::SetOnlineWindowOpen(true);
        }
    };
    polling.StartPoll();
    request(QStringLiteral("000C"));
    polling.MCDialogue();
    ASSERT_TRUE(paused) << view.statuses.join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(jobs().contains(QStringLiteral("job=12"))) << jobs().toStdString();
    EXPECT_FALSE(shownStatus().endsWith(LoadResString(1686)));
    EXPECT_FALSE(logTexts().contains(QStringLiteral("MCDialogue - Job downloaded 12")));
    EXPECT_TRUE(Trnx::values().fScriptPolling);

    // A turn while paused reads nothing and answers nothing.
    const QString before = jobs();
    // The request is still waiting during this turn, so an unchanged record shows that the pause
    // held it back.
    polling.MCDialogue();
    EXPECT_EQ(view.scriptStatus(), LoadResString(1721));
    EXPECT_EQ(jobs(), before);

    // The command ends; Stop and Start resume, and the request still waiting is served.
    Trnx::SetOnlineWindowOpen(false);
    polling.StopPoll();
    polling.StartPoll();
    polling.MCDialogue();
    EXPECT_EQ(shownStatus(), QStringLiteral("LQ5W-MV281  Unit 03 Job 12 Downloaded"));
    EXPECT_TRUE(jobs().contains(QStringLiteral("job=12 reply=0105 programs=12 positions=yes")))
            << jobs().toStdString();
}

// Both refusals leave the polling flag off and show a message. The answer is queued before each
// StartPoll because the message comes up inside that call.
TEST_F(ScriptPollingTest, StartIsRefusedOnDuplicateJobNumbersAndWithoutAnLqUnit)
{
    addJob(12);
    prompts.answer(MsgAnswer::Ok);
    polling.StartPoll();
    EXPECT_FALSE(Trnx::values().fScriptPolling);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages()[0].startsWith(LoadResString(1308)));
    // The second job 12 was added under key "2"; without it the numbers are unique again and only
    // the missing unit can stop the next start.
    script->colJobs.Remove(QStringLiteral("2"));

    // Renaming the project's only unit to another series leaves none that the script can serve.
    project->colPLCs().at(0)->colMCunit.at(0)->setName(QStringLiteral("RN700-MV481"));
    prompts.answer(MsgAnswer::Ok);
    polling.StartPoll();
    EXPECT_FALSE(Trnx::values().fScriptPolling);
    EXPECT_EQ(prompts.messages().last(), LoadResString(1688));
    EXPECT_EQ(view.scriptStatus(), LoadResString(1319));
}

} // namespace
