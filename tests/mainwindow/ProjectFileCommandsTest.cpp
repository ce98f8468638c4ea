// File > Export, File > Print of the project, Close Project's communications entries and the
// import of a document into a unit, in the real main window.
#include "comms/CorvaneInterface.h"
#include "gcode/clsGCodeProgram.h"
#include "mainwindow/ImportFile.h"
#include "mainwindow/NewPLC.h"
#include "platform/RecordingPrintSurface.h"
#include "platform/StringTable.h"
#include "platform/TextFile.h"
#include "project/ui/TreeController.h"
#include "scripts/UnitDocumentAdapters.h"
#include "scripts/clsJobs.h"
#include "scripts/clsScript.h"
#include "tests/mainwindow/LoadedMainWindow.h"

#include <QFileInfo>

namespace velumo::testing {
namespace {

// Documents that record where they were asked to export themselves.
class ExportLog
{
public:
    // Each entry reads "what:folder", so a document told to export without a folder leaves "set:".
    // Entries stand in the order of the calls, and a comparison with the list checks that order
    // too.
    QStringList entries;
    void add(const QString &what, const QString &folder) { entries << what + u':' + folder; }
};

// Exporting writes nothing to disk: the call is noted and reported as a success. The log is held
// by reference, so it must outlive every document built on it.
class LoggedSet final : public IParameterSet
{
public:
    explicit LoggedSet(ExportLog &log)
        : m_log(log)
    {}
    int KillParameterSubClasses() override { return 0; }
    bool IsMyFormShown() const override { return false; }
    void ShowMyForm() override {}
    void ResetCaptions() override {}
    QString Title() const override { return QStringLiteral("Set"); }
    // The second argument is ignored, so the log tells the folder the set was given but not the
    // file name.
    bool ExportToFile(const QString &folder, const QString &) override
    {
        m_log.add(QStringLiteral("set"), folder);
        return true;
    }

private:
    ExportLog &m_log;
};

class LoggedTable final : public IPositionData
{
public:
    explicit LoggedTable(ExportLog &log)
        : m_log(log)
    {}
    bool IsMyFormShown() const override { return false; }
    QString sTitle() const override { return QStringLiteral("Table"); }
    bool ExportToFile(const QString &folder) override
    {
        m_log.add(QStringLiteral("table"), folder);
        return true;
    }

private:
    ExportLog &m_log;
};

// Logs under its own title instead of a fixed word, so an entry tells which program was asked. Its
// export answers with the number 1 where the set and the table answer true.
class LoggedProgram final : public IGCodeProgram
{
public:
    LoggedProgram(ExportLog &log, QString name)
        : m_log(log)
        , m_name(std::move(name))
    {}
    bool IsMyFormShown() const override { return false; }
    int MyGCodesFormHandle() const override { return 0; }
    QString sTitle() const override { return m_name; }
    QString sCode() const override { return {}; }
    void setSCode(const QString &) override {}
    int GCodeProgramId() const override { return m_id; }
    void setGCodeProgramId(int id) override { m_id = id; }
    void UpdateMyGCodeClass() override {}
    void CloseMyForm() override {}
    void ResetCaptions() override {}
    int ExportToFile(const QString &folder) override
    {
        m_log.add(m_name, folder);
        return 1;
    }

private:
    ExportLog &m_log;
    QString m_name;
    int m_id = 1;
};

// The program's printer: names the jobs started, or starts none.
class JobLog final : public PrintService
{
public:
    // The object is the program's print service for as long as it lives. A test that leaves early
    // through an ASSERT still takes it out again, as the destructor runs at the end of the scope.
    JobLog() { setPrintService(this); }
    ~JobLog() override { setPrintService(nullptr); }
    std::unique_ptr<PrintSurface> startJob(const QString &documentName) override
    {
        // Noted before the refusal is decided, so a job that is refused counts in the list as
        // well.
        jobs << documentName;
        return refuse ? nullptr : std::make_unique<RecordingPrintSurface>();
    }
    std::optional<QString> printerName() const override { return QStringLiteral("Laser"); }

    QStringList jobs;
    bool refuse = false;
};

class ProjectFileCommands : public LoadedMainWindow
{
protected:
    // The saved project's unit "Spindle" with a set, a table and a program, and a script whose
    // job 12 has a program of its own.
    std::shared_ptr<MCClass> loadWithDocuments()
    {
        load({savedProject(QStringLiteral("Line3.mci"))});
        const std::shared_ptr<TreeClass> project = currentProject();
        auto unit
                = project->colPLCs().item(QStringLiteral("1"))->colMCunit.item(QStringLiteral("1"));
        unit->setObMCParameter(std::make_shared<LoggedSet>(log));
        unit->setObMCPositionData(std::make_shared<LoggedTable>(log));
        unit->colMCPrograms.Add(
                std::make_shared<LoggedProgram>(log, QStringLiteral("unit program")),
                QStringLiteral("1"));
        auto script = std::make_shared<clsScript>();
        auto job = std::make_shared<clsJobs>();
        // The two numbers differ on purpose: the tree's key for the job is SJ1#JOB, while the
        // window title shows the job number, 12 as 00012.
        job->JobID = 1;
        job->JobNumber = 12;
        // A real program, unlike the unit's logged one: it opens an editor window and its export
        // writes a file, so tests look for that file and not for a log entry.
        auto feed = std::make_unique<clsGCodeProgram>();
        feed->sTitle = QStringLiteral("Feed");
        feed->GCodeProgramId = 1;
        job->colMCPrograms.Add(std::make_shared<ProgramDocument>(std::move(feed)),
                               QStringLiteral("1"));
        script->colJobs.Add(job, QStringLiteral("1"));
        project->setObScript(script);
        // Comes last, so that the set, table, programs and script added above have their nodes
        // when a test selects them by key.
        project->SetTree(main->projectTree(), 1);
        return unit;
    }
    void select(const QString &key)
    {
        // The key alone only moves the selection; the click handler is then called directly, as no
        // mouse event takes part here.
        main->projectTree().setSelectedKey(key);
        main->treeController().TreeView1_NodeClick();
    }

    ExportLog log;
};

// A job given a new number in the tree renames its open program window, whichever way the
// window was opened.
TEST_F(ProjectFileCommands, ANewJobNumberRenamesItsOpenProgramWindow)
{
    loadWithDocuments();
    select(QStringLiteral("SJ1G1#GCO"));
    main->treeController().OpenNodeWindow();
    QMdiSubWindow *sub = main->mdiArea()->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    // A QPointer turns null when the widget is destroyed, so the loop can tell a renamed window
    // from one that was closed, without touching a dead object.
    QPointer<QWidget> editor = sub->widget();
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("00012: Feed"));
    // Two rounds, so the second rename starts from a title that a rename has already changed:
    // 00012, then 7, then 8.
    for (const char *number : {"7", "8"}) {
        SCOPED_TRACE(number);
        select(QStringLiteral("SJ1#JOB"));
        QString text = QLatin1String(number);
        ASSERT_TRUE(main->treeController().AfterLabelEdit(text));
        ASSERT_FALSE(editor.isNull());
        EXPECT_EQ(editor->windowTitle(), text + QStringLiteral(": Feed"));
    }
    Trnx::values().bProjectChanged = false;
}

// The selected node decides what is exported; the exporters ask for the folder or the names.
TEST_F(ProjectFileCommands, ExportWritesWhatTheSelectedNodeStandsFor)
{
    loadWithDocuments();
    const QString out = programFolder() + QStringLiteral("out");
    const QString root = main->projectTree().firstKey();
    const QString feed = programFolder() + QStringLiteral("feed.mcp");
    struct Case
    {
        QString node;
        // Counts only for the root, PLC and unit nodes; the other nodes ask no folder question and
        // leave it false.
        bool chooseFolder; // answers the folder question: Yes and the folder, or No
        QStringList exported;
        QString savedAs = {}; // a real program's file, named in the save dialog
    };
    const QStringList everything{"set:" + out, "table:" + out, "unit program:" + out};
    // The root and the PLC reach all three documents of the unit but not the job's program. The
    // unit's case answers No, so each document gets an empty folder. The script and job nodes
    // export nothing and ask nothing.
    const Case cases[] = {
            {root, true, everything},
            {QStringLiteral("P1#PLC"), true, everything},
            {QStringLiteral("P1M1#MC"),
             false,
             {"set:", "table:", "unit program:"}}, // each through its own dialog
            {QStringLiteral("P1M1#PAR"), false, {"set:"}},
            {QStringLiteral("P1M1#POS"), false, {"table:"}},
            {QStringLiteral("P1M1G1#GCO"), false, {"unit program:"}},
            {QStringLiteral("SJ1G1#GCO"), false, {}, feed}, // the job's, not the unit's
            {QStringLiteral("S#SCR"), false, {}},
            {QStringLiteral("SJ1#JOB"), false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.node.toStdString());
        ASSERT_TRUE(main->projectTree().contains(c.node));
        select(c.node);
        log.entries.clear();
        const size_t before = user().asked().size();
        const bool asksFolder = c.node == root || c.node.endsWith(QLatin1String("#PLC"))
                                || c.node.endsWith(QLatin1String("#MC"));
        // The answers are queued before the click, because the questions come up while the command
        // runs. Yes needs a folder after it, No needs nothing more.
        if (asksFolder && c.chooseFolder)
            user().answer(MsgAnswer::Yes).answerFolder(out);
        else if (asksFolder)
            user().answer(MsgAnswer::No);
        if (!c.savedAs.isEmpty())
            user().answerFile(c.savedAs);
        click("MenuFileExportToFile");
        EXPECT_EQ(log.entries, c.exported);
        // Checks both ways: P1M1#PAR must ask nothing, while SJ1G1#GCO must ask although it has no
        // folder question, because of its save dialog.
        EXPECT_EQ(user().asked().size() > before, asksFolder || !c.savedAs.isEmpty());
        EXPECT_TRUE(c.savedAs.isEmpty() || QFileInfo::exists(c.savedAs));
        EXPECT_TRUE(user().allAnswersUsed());
    }
}

// In the project's and the script's contexts Print prints the project, after the printer
// dialog; a job the printer does not start is told, and the project stays marked as changed.
TEST_F(ProjectFileCommands, PrintInTheProjectAndScriptContextsPrintsTheProject)
{
    const QString file = savedProject(QStringLiteral("Line3.mci"));
    load({file});
    JobLog printer;
    // With the file gone after loading, its being there again after the print can only come from
    // the save before printing.
    QFile::remove(file);
    Trnx::values().SaveBeforePrint = true;
    Trnx::values().bProjectChanged = true;
    // Context 0 is the project's, context 4 further down is the script's; the same Print command
    // is tried in both.
    main->SetMenus(0);
    user().answerPrinter(true);
    click("MenuFilePrint");
    EXPECT_EQ(printer.jobs, QStringList{LoadResString(1712)});
    EXPECT_TRUE(QFileInfo::exists(file)) << "saved first";
    EXPECT_TRUE(Trnx::values().bProjectChanged);
    Trnx::values().SaveBeforePrint = false;

    main->SetMenus(4);
    user().answerPrinter(false);
    click("MenuFilePrint");
    EXPECT_EQ(printer.jobs.size(), 1) << "a cancelled printer dialog prints nothing";

    // The dialog is accepted this time, so the job is asked for and logged, making two, but no
    // surface comes back.
    printer.refuse = true;
    user().answerPrinter(true);
    click("MenuFilePrint");
    EXPECT_EQ(printer.jobs.size(), 2);
    // Compares the whole list, so the successful print and the cancelled one must have shown no
    // message either.
    EXPECT_EQ(user().messages(), QStringList{LoadResString(1090)});
    EXPECT_TRUE(user().allAnswersUsed());
}

// The closed project's PLCs leave the communications project with it.
TEST_F(ProjectFileCommands, CloseProjectTakesItsPlcsOutOfTheCommunicationsProject)
{
    load({savedProject(QStringLiteral("Line3.mci"))});
    // Stands in for the middleware's definition dialog: it fills in the entry and returns true, as
    // if confirmed with OK.
    middleware().setEntryEditor([](PlcEntry &entry, bool, const QByteArrayList &,
                                   const QByteArrayList &) {
        entry.name = "Oven";
        entry.device = "[DEV]DEV:RN700;CPU:CPU01;[NET]NET:TREKOS;[DRVR]HOST:127.0.0.1:9600;";
        return true;
    });
    MenuNewPLC(*main);
    // Asks the middleware anew at each call, so the same helper serves before and after the
    // project is closed.
    const auto names = [] {
        QByteArrayList listed;
        for (const PlcEntry &entry : middleware().entries(CorvaneInterface::data().ProjectHandle))
            listed << entry.name;
        return listed;
    };
    ASSERT_TRUE(names().contains("Oven"));
    // Adding the PLC marked the project as changed; without the mark, closing has no unsaved
    // change to deal with.
    Trnx::values().bProjectChanged = false;
    main->SetMenus(0);
    click("MenuFileCloseProject");
    EXPECT_FALSE(names().contains("Oven"));
    EXPECT_EQ(currentProject()->colPLCs().Count(), 0);
    // The middleware outlives this test, so the editor is taken out again and no later test gets
    // an "Oven" from it.
    middleware().setEntryEditor({});
}

// A position file imported on the unit's node replaces its table after Yes, and the tree shows
// the unit selected.
TEST_F(ProjectFileCommands, ADocumentImportedOnAUnitGoesIntoThatUnit)
{
    // Keeping the unit itself lets the checks below show that the import changed this very object,
    // not a new unit put in its place.
    const std::shared_ptr<MCClass> unit = loadWithDocuments();
    const QString file = programFolder() + QStringLiteral("places.mca");
    // The title follows "Titl" on the same line, so this table is called "Places", which tells it
    // from the unit's present one, "Table".
    ASSERT_TRUE(TextFile::saveLines(
                        file,
                        {"IdntMCA", "Desc", "", "Edsc", "TitlPlaces", "\"3\",\"7.25\",\"top\""},
                        CodePage::Windows1252)
                        .ok());
    select(QStringLiteral("P1M1#MC"));
    // The unit already holds a table, so the import asks before replacing it; this is the one
    // message expected below.
    user().answer(MsgAnswer::Yes);
    EXPECT_TRUE(ImportFile::bImportFile(*main, file));
    ASSERT_TRUE(unit->obMCPositionData());
    EXPECT_EQ(unit->obMCPositionData()->sTitle(), QStringLiteral("Places"));
    EXPECT_EQ(main->projectTree().SelectedKey(), QStringLiteral("P1M1#MC"));
    EXPECT_EQ(user().messages(), QStringList{LoadResString(1900)});
    EXPECT_TRUE(Trnx::values().bProjectChanged);
}

} // namespace
} // namespace velumo::testing
