// Journey: the download script. A project with two LQ units on a simulated PLC gets a script of
// two jobs made in the tree (programs and positions dragged onto them, one job renumbered, the
// script's properties); polling is started from the On-line menu, each unit asks for a job
// through the simulator, the program downloads it and says so; after Stop a request is left
// unserved, and File > Exit asks about the jobs not yet in the units' flash memory. Saved and
// opened again, the script has its jobs and serves the units as before, also through a bad
// reply. With the script's node selected, the On-line commands are greyed alike in the menu and
// on the tool bar; each job's result stays readable until the next job.
#include "mainwindow/frmMDI.h"
#include "online/ui/frmFlashWrite.h"
#include "platform/StringTable.h"
#include "project/ui/ProjectTreeView.h"
#include "scripts/ui/frmScriptProps.h"
#include "tests/journeys/Journey.h"
#include "tests/journeys/OnlineSteps.h"
#include "tests/journeys/ProjectSteps.h"
#include "tests/journeys/ScriptSteps.h"
#include "tests/support/SimulatorProcess.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace velumo::journeys {
namespace {

class Script : public Journey
{
protected:
    // The simulated units' answers: the tool's latest answers to its job requests, and what
    // runs in it.
    QString jobs(int unit) { return sim.control(QStringLiteral("jobs %1").arg(unit)); }
    QString runStatus(int unit) { return sim.control(QStringLiteral("run-status %1").arg(unit)); }
    // What the status bar says of a job of unit 1 (LQ5W-MV281) or 4 (LQ5W-MV481): string 1686
    // downloaded, 1068 failed.
    static QString jobText(int unit, const QString &job, int outcome = 1686)
    {
        return QStringLiteral("LQ5W-MV%1  Unit 0%2 ").arg(unit == 1 ? 281 : 481).arg(unit)
               + LoadResString(1684) + u' ' + job + u' ' + LoadResString(outcome);
    }
    // How a command shows: enabled in the On-line menu, and its tool-bar button shown enabled.
    struct Shown
    {
        bool inMenu = false;
        bool onToolBar = false;
        bool operator==(const Shown &) const = default;
        friend void PrintTo(const Shown &s, std::ostream *out)
        {
            *out << "menu " << (s.inMenu ? "enabled" : "greyed") << ", tool bar "
                 << (s.onToolBar ? "enabled" : "greyed");
        }
    };
    Shown shown(const QString &tool) const
    {
        Shown state;
        for (const QAction *entry :
             main()->findChild<QMenu *>(QStringLiteral("OnLineMenu"))->actions())
            if (entry->objectName() == tool)
                state.inMenu = entry->isEnabled();
        const auto *bar = main()->findChild<QToolBar *>(QStringLiteral("ToolBar"));
        for (const QToolButton *button : bar->findChildren<QToolButton *>())
            if (button->defaultAction() && button->defaultAction()->objectName() == tool)
                state.onToolBar = button->isVisible() && button->isEnabled();
        return state;
    }
    // The unit commands the tool bar carries as buttons.
    inline static const char *const unitCommands[]
            = {"MenuOnLineDownload",       "MenuOnLineUpload",
               "MenuOnLineVerify",         "MenuOnLineMonitorPositionData",
               "MenuOnLineMonitorProgram", "MenuOnLineMonitorIO",
               "MenuOnLineMonitorFAL",     "MenuOnLineErrorLog",
               "MenuOnLineDododArida"};
    velumo::test::SimulatorProcess sim;
};

TEST_F(Script, TwoJobsPolledOneRequestedDownloadedAndReported)
{
    ASSERT_TRUE(
            sim.start({QStringLiteral("--unit"), QStringLiteral("1"), QStringLiteral("--model"),
                       QStringLiteral("LQ5W-MV281"), QStringLiteral("--unit"), QStringLiteral("4"),
                       QStringLiteral("--model"), QStringLiteral("LQ5W-MV481")}))
            << sim.errorString().toStdString();
    laterStart(*this);
    ASSERT_NE(startProgram(), nullptr);
    // Wide enough for the script's whole status line.
    main()->resize(1200, 700);
    newPlc(*this, QStringLiteral("Packer"), sim.port(), QStringLiteral("LQ5H"));
    const QString model = newUnit(*this, QStringLiteral("Packer"), QStringLiteral("Wrapper"),
                                  QStringLiteral("1"), 1);
    ASSERT_EQ(model, QStringLiteral("LQ5W-MV281"));
    ASSERT_EQ(newUnit(*this, QStringLiteral("Packer"), QStringLiteral("Sealer"),
                      QStringLiteral("4"), 2),
              QStringLiteral("LQ5W-MV481"));

    // Two programs typed into the unit, each in the editor File > New Program opens.
    const QStringList programs[] = {
            {QStringLiteral("N000 P001 XY"), QStringLiteral("G01 X10 Y5"), QStringLiteral("G79")},
            {QStringLiteral("N000 P012 XY"), QStringLiteral("G01 X20 Y7.5"),
             QStringLiteral("G01 X0 Y0"), QStringLiteral("G79")}};
    clickNode(QStringLiteral("Wrapper"));
    EXPECT_EQ(shown(QStringLiteral("MenuOnLineDownload")), (Shown{true, true}));
    for (const QStringList &lines : programs) {
        clickNode(QStringLiteral("Wrapper"));
        const int before = int(childTexts(QStringLiteral("Wrapper")).size());
        ASSERT_TRUE(menu(QStringLiteral("MenuFileNewProgram")));
        ASSERT_TRUE(waitUntil(
                [&] { return childTexts(QStringLiteral("Wrapper")).size() == before + 1; }));
        ASSERT_TRUE(typeIntoActiveProgram(*this, lines));
    }
    const QStringList unitDocuments = childTexts(QStringLiteral("Wrapper"));
    screenshot(QStringLiteral("programs-typed"));

    // File > New > Script, named in its Properties.
    const QString root = treeView()->topLevelItem(0)->text(0);
    clickNode(root);
    ASSERT_TRUE(menu(QStringLiteral("MenuFileNewScript")));
    ASSERT_TRUE(waitUntil([&] { return treeItem(LoadResString(1316)) != nullptr; }));
    onDialog(QStringLiteral("velumo::frmScriptProps"), [&](QWidget &widget) {
        auto &dialog = static_cast<frmScriptProps &>(widget);
        dialog.txtTitle()->selectAll();
        QTest::keyClicks(dialog.txtTitle(), QStringLiteral("Packing"));
        QTest::keyClicks(dialog.txtDescription(), QStringLiteral("Jobs the packer asks for"));
        screenshot(QStringLiteral("script-properties"));
        QTest::mouseClick(dialog.cmdOK(), Qt::LeftButton);
    });
    clickNode(LoadResString(1316));
    ASSERT_TRUE(menu(QStringLiteral("MenuFileProperties")));
    ASSERT_TRUE(waitUntil([&] { return dialogsDone(); }));
    ASSERT_NE(treeItem(QStringLiteral("Packing")), nullptr);

    // Two jobs through Edit > Add Job; the second one renumbered in the tree to 12.
    for (int i = 1; i <= 2; ++i) {
        clickNode(QStringLiteral("Packing"));
        ASSERT_TRUE(menu(QStringLiteral("MenuEditAddJob")));
    }
    ASSERT_EQ(childTexts(QStringLiteral("Jobs")),
              (QStringList{QStringLiteral("00001"), QStringLiteral("00002")}));
    ASSERT_TRUE(renameNode(*this, QStringLiteral("00002"), QStringLiteral("12")));
    ASSERT_EQ(childTexts(QStringLiteral("Jobs")),
              (QStringList{QStringLiteral("00001"), QStringLiteral("00012")}));

    // The unit's documents dragged onto the jobs: job 1 a program and the positions, job 12
    // the other program.
    ASSERT_TRUE(dragNode(*this, unitDocuments[2], QStringLiteral("00001")));
    ASSERT_TRUE(dragNode(*this, unitDocuments[1], QStringLiteral("00001")));
    ASSERT_TRUE(dragNode(*this, unitDocuments[3], QStringLiteral("00012")));
    EXPECT_EQ(childTexts(QStringLiteral("00001")),
              (QStringList{unitDocuments[1], unitDocuments[2]}));
    EXPECT_EQ(childTexts(QStringLiteral("00012")), QStringList{unitDocuments[3]});
    EXPECT_EQ(childTexts(QStringLiteral("Wrapper")), QStringList{unitDocuments[0]});
    // The programs' open editors now name their jobs.
    QStringList captions;
    for (const QMdiSubWindow *editor : main()->mdiArea()->subWindowList())
        captions << editor->windowTitle();
    captions.sort();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("00001: ") + unitDocuments[2],
                                     QStringLiteral("00012: ") + unitDocuments[3]}));
    screenshot(QStringLiteral("script-jobs"));

    // The script's node selected, no unit command can be chosen, from the menu or the tool bar.
    clickNode(QStringLiteral("Packing"));
    for (const char *tool : unitCommands)
        EXPECT_EQ(shown(QLatin1String(tool)), (Shown{false, false})) << tool;

    // Polling started from the On-line menu: the editors close first, their text in the jobs.
    ASSERT_TRUE(menu(QStringLiteral("MenuOnLineAutoDownloadStart")));
    ASSERT_TRUE(waitUntil([&] { return scriptStatus(*this) == LoadResString(1320); }))
            << scriptStatus(*this).toStdString();
    EXPECT_TRUE(main()->mdiArea()->subWindowList().isEmpty()) << "an editor stayed open";
    EXPECT_NE(treeItem(LoadResString(1315)), nullptr) << "the script node shows it runs";
    EXPECT_FALSE(action(QStringLiteral("MenuOnLineAutoDownloadStart"))->isEnabled());
    EXPECT_TRUE(action(QStringLiteral("MenuOnLineAutoDownloadStop"))->isEnabled());
    screenshot(QStringLiteral("script-running"));

    // Each unit asks for a job; each job goes down and the status bar says so.
    struct Request
    {
        int unit;
        QString word;
        QString job;
        QString unitHolds;
    };
    const Request requests[] = {{1, QStringLiteral("000C"), QStringLiteral("12"),
                                 QStringLiteral("programs=12 positions=no")},
                                {4, QStringLiteral("0001"), QStringLiteral("1"),
                                 QStringLiteral("programs=1 positions=yes")}};
    for (const Request &request : requests) {
        SCOPED_TRACE(request.job.toStdString());
        ASSERT_EQ(sim.control(QStringLiteral("job-request %1 ").arg(request.unit) + request.word),
                  QStringLiteral("OK"));
        EXPECT_TRUE(waitUntil(
                [&] { return scriptStatus(*this).startsWith(jobText(request.unit, request.job)); },
                15000))
                << scriptStatus(*this).toStdString();
        // The result, with its time, stays through the polls that follow and find no request.
        const QString result = scriptStatus(*this);
        QSignalSpy polls(main()->tmrInterval(), &QTimer::timeout);
        EXPECT_TRUE(waitUntil([&] { return polls.count() >= 2; }, 10000));
        EXPECT_EQ(scriptStatus(*this), result);
        // The unit holds the job's programs only (what it held before was deleted first).
        EXPECT_TRUE(jobs(request.unit)
                            .endsWith(QStringLiteral("job=") + request.job
                                      + QStringLiteral(" reply=0105 ") + request.unitHolds))
                << jobs(request.unit).toStdString();
        screenshot(QStringLiteral("job-") + request.job + QStringLiteral("-downloaded"));
    }
    // Each unit got its own job only, and runs it: the axes of unit 4 go where the program
    // typed for job 1 sends them.
    EXPECT_EQ(jobs(1).count(QStringLiteral("job=")), 1) << jobs(1).toStdString();
    for (const QString &shows :
         {QStringLiteral("program=1 block="), QStringLiteral("X=10.000 Y=5.000")})
        EXPECT_TRUE(waitUntil([&] { return runStatus(4).contains(shows); }, 10000))
                << runStatus(4).toStdString();

    // Stopped: the script shows its title again, and a request now is left unanswered.
    ASSERT_TRUE(menu(QStringLiteral("MenuOnLineAutoDownloadStop")));
    EXPECT_EQ(scriptStatus(*this), LoadResString(1319));
    EXPECT_NE(treeItem(QStringLiteral("Packing")), nullptr);
    EXPECT_TRUE(action(QStringLiteral("MenuOnLineAutoDownloadStart"))->isEnabled());
    const QString answered = jobs(1);
    ASSERT_EQ(sim.control(QStringLiteral("job-request 1 000C")), QStringLiteral("OK"));
    // Three poll intervals of the script pass without an answer.
    EXPECT_FALSE(waitUntil([&] { return jobs(1) != answered; }, 3000)) << jobs(1).toStdString();
    EXPECT_EQ(scriptStatus(*this), LoadResString(1319));
    screenshot(QStringLiteral("script-stopped"));

    // Saved with its script, the project comes back with the jobs as they were made.
    QTemporaryDir work;
    const QString file = work.filePath(QStringLiteral("Packing.mci"));
    clickNode(root);
    saveProjectAs(file);
    // The units hold the jobs only until their power goes: File > Exit says so first, naming
    // each unit and what it took.
    QString flashQuestion;
    onMessage(QMessageBox::Yes, &flashQuestion);
    exitProgram();
    EXPECT_EQ(flashQuestion, QStringList({LoadResString(381) + u'.',
                                          QStringLiteral("Packer / Wrapper: ") + LoadResString(102),
                                          QStringLiteral("Packer / Sealer: ") + LoadResString(102)
                                                  + QStringLiteral(", ") + LoadResString(104),
                                          LoadResString(337)})
                                     .join(u'\n'));
    laterStart(*this);
    ASSERT_NE(startProgram(), nullptr);
    ASSERT_NE(openMenu(QStringLiteral("FileMenu")), nullptr);
    closeMenus();
    ASSERT_TRUE(menu(file));
    ASSERT_TRUE(waitUntil([&] { return treeItem(QStringLiteral("Packing")) != nullptr; }));
    EXPECT_EQ(childTexts(QStringLiteral("Jobs")),
              (QStringList{QStringLiteral("00001"), QStringLiteral("00012")}));
    EXPECT_EQ(childTexts(QStringLiteral("00001")),
              (QStringList{unitDocuments[1], unitDocuments[2]}));
    EXPECT_EQ(childTexts(QStringLiteral("00012")), QStringList{unitDocuments[3]});
    screenshot(QStringLiteral("script-reopened"));

    // And it serves the units as before, through a bad reply: unit 1 now asks for job 1; the
    // first try fails and says so, the unit keeps asking, the next try goes down and runs.
    ASSERT_EQ(sim.control(QStringLiteral("job-request 1 0001")), QStringLiteral("OK"));
    ASSERT_EQ(sim.control(QStringLiteral("fault endcode 1104 code=0202 after=2 times=1")),
              QStringLiteral("OK"));
    clickNode(QStringLiteral("Packing"));
    ASSERT_TRUE(menu(QStringLiteral("MenuOnLineAutoDownloadStart")));
    const QString failed = jobText(1, QStringLiteral("1"), 1068);
    EXPECT_TRUE(waitUntil([&] { return scriptStatus(*this).startsWith(failed); }, 15000))
            << scriptStatus(*this).toStdString();
    EXPECT_TRUE(waitUntil(
            [&] { return scriptStatus(*this).startsWith(jobText(1, QStringLiteral("1"))); }, 15000))
            << scriptStatus(*this).toStdString();
    EXPECT_TRUE(waitUntil([&] { return runStatus(1).contains(QStringLiteral("X=10.000 Y=5.000")); },
                          10000))
            << runStatus(1).toStdString();
    // One answer for the two tries: the failed one was never answered as downloaded.
    EXPECT_TRUE(jobs(1).endsWith(QStringLiteral("job=12 reply=0105 programs=12 positions=no; "
                                                "job=1 reply=0105 programs=1 positions=yes")))
            << jobs(1).toStdString();
    ASSERT_TRUE(menu(QStringLiteral("MenuOnLineAutoDownloadStop")));
}

// The README's recipe, step by step: a unit that asks for job 1 from a control file, a program
// and the positions put into the job by Copy and Paste, Start Script, "Job 1 Downloaded", Stop
// Script, File > Exit naming what the unit holds outside its flash memory, Copy to EEPROM with
// every area the job wrote ticked, a power cycle, and Verify finding the job in the unit.
TEST_F(Script, TheReadmeRecipeServesTheJobAControlFileAsksFor)
{
    QTemporaryDir work;
    const QString scenario = work.filePath(QStringLiteral("jobs.txt"));
    const QString flash = work.filePath(QStringLiteral("unit-flash"));
    {
        QFile file(scenario);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("# unit 1 asks for job 1 two seconds after the simulator starts\n"
                   "after 2000 job-request 1 0001\n");
    }
    ASSERT_TRUE(sim.start({QStringLiteral("--unit"), QStringLiteral("1"), QStringLiteral("--model"),
                           QStringLiteral("LQ5W-MV281"), QStringLiteral("--control-file"), scenario,
                           QStringLiteral("--state"), flash}))
            << sim.errorString().toStdString();
    laterStart(*this);
    ASSERT_NE(startProgram(), nullptr);
    main()->resize(1200, 700);
    newPlc(*this, QStringLiteral("Packer"), sim.port(), QStringLiteral("LQ5H"));
    ASSERT_EQ(newUnit(*this, QStringLiteral("Packer"), QStringLiteral("Wrapper"),
                      QStringLiteral("1"), 1),
              QStringLiteral("LQ5W-MV281"));
    clickNode(QStringLiteral("Wrapper"));
    const int before = int(childTexts(QStringLiteral("Wrapper")).size());
    ASSERT_TRUE(menu(QStringLiteral("MenuFileNewProgram")));
    ASSERT_TRUE(
            waitUntil([&] { return childTexts(QStringLiteral("Wrapper")).size() == before + 1; }));
    ASSERT_TRUE(
            typeIntoActiveProgram(*this, {QStringLiteral("N000 P001 XY"),
                                          QStringLiteral("G01 X10 Y5"), QStringLiteral("G79")}));
    const QString program = childTexts(QStringLiteral("Wrapper")).last();

    // File > New > Script with the project selected; Edit > Add Job with the script selected.
    clickNode(treeView()->topLevelItem(0)->text(0));
    ASSERT_TRUE(menu(QStringLiteral("MenuFileNewScript")));
    ASSERT_TRUE(waitUntil([&] { return treeItem(LoadResString(1316)) != nullptr; }));
    clickNode(LoadResString(1316));
    ASSERT_TRUE(menu(QStringLiteral("MenuEditAddJob")));
    ASSERT_EQ(childTexts(QStringLiteral("Jobs")), QStringList{QStringLiteral("00001")});

    // The program and the positions copied into the job; the unit keeps its own.
    const QStringList unitDocuments = childTexts(QStringLiteral("Wrapper"));
    const QString positions = unitDocuments.filter(QStringLiteral("Positions")).value(0);
    ASSERT_FALSE(positions.isEmpty()) << unitDocuments.join(u',').toStdString();
    for (const QString &document : {program, positions}) {
        const int held = int(childTexts(QStringLiteral("00001")).size());
        clickNode(document);
        ASSERT_TRUE(menu(QStringLiteral("MenuEditCopyNode")));
        clickNode(QStringLiteral("00001"));
        ASSERT_TRUE(menu(QStringLiteral("MenuEditPasteNode")));
        ASSERT_TRUE(waitUntil([&] {
            return childTexts(QStringLiteral("00001")).size() == held + 1;
        })) << childTexts(QStringLiteral("00001")).join(u',').toStdString();
    }
    EXPECT_EQ(childTexts(QStringLiteral("Wrapper")), unitDocuments);
    screenshot(QStringLiteral("recipe-job"));

    clickNode(LoadResString(1316));
    ASSERT_TRUE(menu(QStringLiteral("MenuOnLineAutoDownloadStart")));
    EXPECT_TRUE(waitUntil(
            [&] { return scriptStatus(*this).startsWith(jobText(1, QStringLiteral("1"))); }, 20000))
            << scriptStatus(*this).toStdString();
    EXPECT_TRUE(jobs(1).contains(QStringLiteral("job=1 reply=0105 programs=1 positions=yes")))
            << jobs(1).toStdString();
    screenshot(QStringLiteral("recipe-downloaded"));
    ASSERT_TRUE(menu(QStringLiteral("MenuOnLineAutoDownloadStop")));

    // Step 7: File > Exit first names the unit and what it holds only until a power-off; No
    // keeps the program open.
    QString flashQuestion;
    onMessage(QMessageBox::No, &flashQuestion);
    ASSERT_TRUE(menu(QStringLiteral("MenuFileExit")));
    ASSERT_TRUE(waitUntil([&] { return dialogsDone(); }));
    ASSERT_TRUE(main() && main()->isVisible());
    EXPECT_EQ(flashQuestion, QStringList({LoadResString(381) + u'.',
                                          QStringLiteral("Packer / Wrapper: ") + LoadResString(102)
                                                  + QStringLiteral(", ") + LoadResString(104),
                                          LoadResString(337)})
                                     .join(u'\n'));

    // Copy to EEPROM on the unit opens with every area the job wrote ticked; Transfer.
    clickNode(QStringLiteral("Wrapper"));
    const qsizetype shownBefore = messages().size();
    onDialog(QStringLiteral("frmFlashWrite"), [this](QWidget &widget) {
        auto &dialog = static_cast<frmFlashWrite &>(widget);
        EXPECT_TRUE(dialog.WritePrograms->isChecked());
        EXPECT_TRUE(dialog.WritePositionData->isChecked());
        EXPECT_FALSE(dialog.WriteParameters->isChecked()) << "the job holds no parameters";
        screenshot(QStringLiteral("recipe-flash-write"));
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        QTest::mouseClick(dialog.ButtonCancel, Qt::LeftButton);
    });
    answerOtherMessages(QMessageBox::Ok);
    ASSERT_TRUE(menu(QStringLiteral("MenuOnLineEEPROM")));
    ASSERT_TRUE(waitUntil([&] { return dialogsDone(); }, 30000));
    answerOtherMessages(0);
    EXPECT_EQ(messages().mid(shownBefore), QStringList{LoadResString(1969)});

    // A power cycle: the unit starts again from its flash memory, on the same port, and holds
    // the job.
    const quint16 port = sim.port();
    sim.stop();
    ASSERT_TRUE(sim.start({QStringLiteral("--port"), QString::number(port),
                           QStringLiteral("--unit"), QStringLiteral("1"), QStringLiteral("--model"),
                           QStringLiteral("LQ5W-MV281"), QStringLiteral("--state"), flash}))
            << sim.errorString().toStdString();
    EXPECT_EQ(verifyNode(*this, program), LoadResString(529));
    EXPECT_EQ(verifyNode(*this, positions), LoadResString(524));

    // Written to flash, nothing is left to ask about at File > Exit.
    const qsizetype atExit = messages().size();
    answerOtherMessages(QMessageBox::No); // the save question: nothing of this is kept
    exitProgram();
    for (const QString &text : messages().mid(atExit))
        EXPECT_FALSE(text.startsWith(LoadResString(381))) << text.toStdString();
}

} // namespace
} // namespace velumo::journeys
