#include "mainwindow/ProgramStart.h"
#include "comms/CorvaneInterface.h"
#include "comms/DataWords.h"
#include "core/LanguageChange.h"
#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "core/ui/FormPictures.h"
#include "core/ui/Frmflags.h"
#include "model/MCClass.h"
#include "model/clsPLC.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"
#include "platform/menubar/MenuBarModel.h"
#include "platform/menubar/MenuTool.h"
#include "platform/middleware/Middleware.h"
#include "platform/ui/PlcEntryDialog.h"
#include "project/TreeClass.h"
#include "project/ui/TreeController.h"
#include "tests/core/ui/WindowFixture.h"
#include "tests/support/RecordingHelp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

namespace velumo::testing {
namespace {

class ProgramStartTest : public WindowFixture
{
protected:
    void TearDown() override
    {
        // What the start installed (the middleware's PLC dialog among it) goes with it, as at
        // the program's end; later tests of this program must not meet it.
        m_start.reset();
        WindowFixture::TearDown();
    }
    // Starts the program as main() does and runs its event loop until the main window shows
    // (or a time limit passes); answers the language question with OK when it comes.
    frmMDI *startAndWait(bool *languageAsked = nullptr)
    {
        installDatabase();
        // The start lives as long as the program, as in main().
        m_start = std::make_unique<ProgramStart>();
        ProgramStart &start = *m_start;
        QEventLoop loop;
        QObject::connect(&start, &ProgramStart::mainWindowShown, &loop, &QEventLoop::quit);
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (QWidget *flags = shownWindow(QStringLiteral("Frmflags"))) {
                if (languageAsked)
                    *languageAsked = true;
                click(flags, QStringLiteral("CmdOK"));
            }
        });
        answer.start(50);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        start.run(programFolder());
        EXPECT_TRUE(shownWindow(QStringLiteral("frmStartV3")) != nullptr);
        loop.exec();
        EXPECT_NE(dynamic_cast<CommsUnitDialogLinks *>(&unitDialogLinks()), nullptr)
                << "the unit dialogs work on the communications layer's values";
        return start.mainWindow();
    }
    // The main window starts only over a database that holds the axes table.
    void installDatabase()
    {
        const QString database = programFolder() + QStringLiteral("VLMOGB.mdb");
        if (!QFile::exists(database)) {
            EXPECT_TRUE(QFile::copy(QStringLiteral(VELUMO_PROGRAM_DIR "/VLMOGB.mdb"), database));
            QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    // Menu clicks count once the start-up has finished.
    static void waitForStartUp(const frmMDI *main)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !main->fStartingUp(); }, 5000));
    }

    std::unique_ptr<ProgramStart> m_start;
};

TEST_F(ProgramStartTest, FirstRunAsksForTheLanguageThenShowsTheMainWindow)
{
    user().answer(MsgAnswer::Ok); // the scratch program folder has no help pages
    // The welcome is another test's; here it stays off (the language is still unknown).
    store(QStringLiteral("TutorialFlag"), QStringLiteral("0"));
    bool asked = false;
    frmMDI *main = startAndWait(&asked);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(main->isVisible());
    // No project named on the command line: a new default project.
    EXPECT_TRUE(main->windowTitle().startsWith(QStringLiteral("Velumo: ") + LoadResString(1260)));
    EXPECT_NE(main->mdiArea(), nullptr);
    EXPECT_EQ(&velumo::shell(), static_cast<velumo::Shell *>(main));
    EXPECT_EQ(shownWindow(QStringLiteral("frmStartV3")), nullptr);
    EXPECT_EQ(stored(QStringLiteral("Language")), QStringLiteral("GB"));
    EXPECT_EQ(user().messages().size(), 1); // the missing language file
    main->close();
}

TEST_F(ProgramStartTest, LaterRunsShowTheMainWindowWithoutTheQuestion)
{
    store(QStringLiteral("Language"), QStringLiteral("GB"));
    store(QStringLiteral("OffSet"), QStringLiteral("0"));
    store(QStringLiteral("TutorialFlag"), QStringLiteral("0"));
    addProgramFile(QStringLiteral("VLMOGB.html"), "<html></html>");
    bool asked = false;
    frmMDI *main = startAndWait(&asked);
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(asked);
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(user().messages().isEmpty());
    // The program stays up: events keep flowing with the main window shown.
    QTest::qWait(100);
    EXPECT_TRUE(main->isVisible());
    main->close();
}

TEST_F(ProgramStartTest, EveryWindowCarriesTheProgramIcon)
{
    QGuiApplication::setWindowIcon(QIcon());
    store(QStringLiteral("Language"), QStringLiteral("GB"));
    store(QStringLiteral("OffSet"), QStringLiteral("0"));
    store(QStringLiteral("TutorialFlag"), QStringLiteral("0"));
    addProgramFile(QStringLiteral("VLMOGB.html"), "<html></html>");
    frmMDI *main = startAndWait();
    ASSERT_NE(main, nullptr);
    // A document window inside the main window shows its icon in its own title bar.
    QMdiSubWindow *document = main->mdiArea()->addSubWindow(new QWidget);
    document->show();
    const QSize size(32, 32);
    const QImage program = FormPictures::programIcon(size).toImage();
    for (const QWidget *window :
         {static_cast<const QWidget *>(main), static_cast<const QWidget *>(document)}) {
        SCOPED_TRACE(window->metaObject()->className());
        const QImage shown = window->windowIcon().pixmap(size).toImage();
        EXPECT_TRUE(shown.convertToFormat(program.format()) == program)
                << "the window carries another icon than the program's";
    }
    main->close();
}

TEST_F(ProgramStartTest, TheWelcomeShowsOnceTheMainWindowIsUp)
{
    store(QStringLiteral("Language"), QStringLiteral("GB"));
    addProgramFile(QStringLiteral("VLMOGB.html"), "<html></html>");
    bool welcomed = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget *welcome = shownWindow(QStringLiteral("FrmTutorial"))) {
            welcomed = true;
            click(welcome, QStringLiteral("Command2"));
        }
    });
    closer.start(50);
    frmMDI *main = startAndWait();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return welcomed; }, 5000));
    EXPECT_EQ(stored(QStringLiteral("TutorialFlag")), QStringLiteral("-1"));
    main->close();
}

} // namespace
} // namespace velumo::testing

namespace velumo::testing {
namespace {

TEST_F(ProgramStartTest, ToolsOptionsOpensTheDialogWithItsCommandOff)
{
    store(QStringLiteral("Language"), QStringLiteral("GB"));
    store(QStringLiteral("TutorialFlag"), QStringLiteral("0"));
    addProgramFile(QStringLiteral("VLMOGB.html"), "<html></html>");
    frmMDI *main = startAndWait();
    ASSERT_NE(main, nullptr);
    waitForStartUp(main);
    MenuTool *options = main->menuBar()->tool(QStringLiteral("MenuToolsOptions"));
    ASSERT_NE(options, nullptr);
    bool shownWithCommandOff = false;
    QTimer::singleShot(0, [&] {
        if (QWidget *dialog = shownWindow(QStringLiteral("frmOptions"))) {
            shownWithCommandOff = !options->enabled();
            click(dialog, QStringLiteral("cmdCancel"));
        }
    });
    main->menuBar()->raiseToolClick(options);
    EXPECT_TRUE(shownWithCommandOff);
    EXPECT_TRUE(options->enabled());

    bool aboutShown = false;
    QTimer::singleShot(0, [&] {
        if (QWidget *about = shownWindow(QStringLiteral("frmAboutBox"))) {
            aboutShown = true;
            click(about, QStringLiteral("cmdOK"));
        }
    });
    main->menuBar()->raiseToolClick(main->menuBar()->tool(QStringLiteral("MenuHelpAbout")));
    EXPECT_TRUE(aboutShown);
    main->close();
}

} // namespace
} // namespace velumo::testing

namespace velumo::testing {
namespace {

// The windowed program asks the middleware's PLC questions in the real dialog, opens help on
// F1 and takes its help windows down when the main window closes.
TEST_F(ProgramStartTest, StartUpInstallsTheWindowedServices)
{
    store(QStringLiteral("Language"), QStringLiteral("GB"));
    store(QStringLiteral("TutorialFlag"), QStringLiteral("0"));
    addProgramFile(QStringLiteral("VLMOGB.html"), "<html></html>");
    RecordingHelp help;
    frmMDI *main = startAndWait();
    ASSERT_NE(main, nullptr);

    Middleware &rlx = middleware();
    ASSERT_GE(rlx.RLXInitialize(), 0);
    QTemporaryDir scratch;
    qint32 project = 0;
    ASSERT_EQ(rlx.RLXOpenProject(0, 0, QFile::encodeName(scratch.filePath("p.rlx")), 5, project),
              0);
    bool dialogShown = false;
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<PlcEntryDialog *>(w); dialog && dialog->isVisible()) {
                dialogShown = true;
                dialog->reject();
            }
        }
    });
    QByteArray name(33, '\0'), device(4096, '\0'), comment(255, '\0'), key(7, '\0');
    EXPECT_NE(rlx.RLXAddPLC(project, name, device, comment, key), 0); // cancelled
    EXPECT_TRUE(dialogShown);
    rlx.RLXCloseProject(project);

    QTest::keyClick(main, Qt::Key_F1);
    EXPECT_EQ(help.calls.size(), 1u);
    EXPECT_EQ(help.closed, 0);
    main->close();
    EXPECT_EQ(help.closed, 1);
}

} // namespace
} // namespace velumo::testing

namespace velumo::testing {
namespace {

// A new language chosen in Options reaches the main window's menus and status bar at once.
TEST_F(ProgramStartTest, ALanguageChosenInOptionsReachesTheMainWindow)
{
    store(QStringLiteral("Language"), QStringLiteral("GB"));
    store(QStringLiteral("TutorialFlag"), QStringLiteral("0"));
    store(QStringLiteral("AutoLineFlag"), QStringLiteral("0"));
    addProgramFile(QStringLiteral("VLMOGB.html"), "<html></html>");
    addProgramFile(QStringLiteral("VLMODE.html"), "<html></html>");
    frmMDI *main = startAndWait();
    ASSERT_NE(main, nullptr);
    waitForStartUp(main);
    MenuBarModel *menus = main->menuBar();
    EXPECT_EQ(menus->tool(QStringLiteral("MenuTools"))->caption(), QStringLiteral("&Tools"));
    EXPECT_EQ(main->LblAutoLine()->text(), QStringLiteral("Man"));

    QTimer::singleShot(0, [&] {
        QWidget *dialog = shownWindow(QStringLiteral("frmOptions"));
        if (!dialog)
            return;
        child<QComboBox>(dialog, QStringLiteral("CboLanguage"))->setCurrentIndex(2);
        click(dialog, QStringLiteral("cmdOK"));
    });
    menus->raiseToolClick(menus->tool(QStringLiteral("MenuToolsOptions")));
    EXPECT_EQ(stored(QStringLiteral("Language")), QStringLiteral("DE"));
    EXPECT_EQ(menus->tool(QStringLiteral("MenuTools"))->caption(), QStringLiteral("E&xtras"));
    EXPECT_EQ(menus->tool(QStringLiteral("MenuWindow"))->caption(), QStringLiteral("&Fenster"));
    EXPECT_EQ(menus->tool(QStringLiteral("MenuHelpContents"))->caption(),
              QStringLiteral("&Inhalt"));
    EXPECT_EQ(main->LblAutoLine()->text(), QStringLiteral("Hand"));
    main->close();
}

} // namespace
} // namespace velumo::testing

namespace velumo::testing {
namespace {

// What the windows rely on from the program as main() composes it: the readers' messages are on
// once the command line is done, the units follow a language change, and the shell answers
// whether the project is linked to the tool suite.
TEST_F(ProgramStartTest, TheStartedProgramConnectsWhatTheWindowsRelyOn)
{
    store(QStringLiteral("Language"), QStringLiteral("GB"));
    store(QStringLiteral("TutorialFlag"), QStringLiteral("0"));
    addProgramFile(QStringLiteral("VLMOGB.html"), "<html></html>");
    Trnx::setLanguageChangeListener({});
    frmMDI *main = startAndWait();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(Trnx::values().bShowMessages);
    EXPECT_TRUE(Trnx::hasLanguageChangeListener());
    ASSERT_EQ(&shell(), static_cast<Shell *>(main));
    for (const bool linked : {true, false}) {
        Trnx::projectFlags().g_bLinkedToSuite = linked;
        EXPECT_EQ(shell().suiteLinked(), linked);
    }
    main->close();
}

// The language chosen in Options goes to the units the whole program reads it through: the
// current unit, whose coordinate groups and the monitors' unit names take the new language,
// and every unit of the project, so that a click on another unit brings the former language
// back neither to the next Options nor, through its OK, to the program.
TEST_F(ProgramStartTest, ALanguageChosenInOptionsStaysWithEveryUnit)
{
    store(QStringLiteral("Language"), QStringLiteral("GB"));
    store(QStringLiteral("TutorialFlag"), QStringLiteral("0"));
    addProgramFile(QStringLiteral("VLMOGB.html"), "<html></html>");
    addProgramFile(QStringLiteral("VLMODE.html"), "<html></html>");
    frmMDI *main = startAndWait();
    ASSERT_NE(main, nullptr);
    waitForStartUp(main);

    // Two units loaded in English, the first one current, the monitors' names read in English.
    auto plc = std::make_shared<clsPLC>();
    plc->PLCid = 1;
    plc->PLCname = QStringLiteral("PLCnRN700-CPU01");
    plc->PLCtitle = QStringLiteral("PLCtPress");
    for (int id : {1, 2}) {
        auto unit = std::make_shared<MCClass>();
        unit->MCid = id;
        unit->setName(QStringLiteral("RN700-MV481"));
        unit->MCName = QStringLiteral("McNaRN700-MV481");
        unit->MCTitle = QStringLiteral("McTiAxis%1").arg(id);
        unit->MCUnitNumber = QStringLiteral("McUn0%1").arg(id);
        plc->colMCunit.Add(unit, QString::number(id));
    }
    currentProject()->colPLCs().Add(plc, QStringLiteral("1"));
    currentProject()->SetTree(main->projectTree(), 1, true);
    auto clickUnit = [&](int index) {
        main->projectTree().setSelectedKey(plc->colMCunit.at(index)->MCNodeKey);
        main->treeController().ApplySelectedNode();
    };
    clickUnit(0);
    ASSERT_EQ(obCurrentMC(), plc->colMCunit.at(0));
    CorvaneInterface::InitDisplayUnits();
    ASSERT_EQ(CorvaneInterface::DisplayUnitName(1), QStringLiteral("inch"));

    MenuBarModel *menus = main->menuBar();
    auto options = [&](const std::function<void(QWidget *)> &act) {
        QTimer::singleShot(0, [&] {
            if (QWidget *dialog = shownWindow(QStringLiteral("frmOptions")))
                act(dialog);
        });
        menus->raiseToolClick(menus->tool(QStringLiteral("MenuToolsOptions")));
    };
    options([&](QWidget *dialog) {
        child<QComboBox>(dialog, QStringLiteral("CboLanguage"))->setCurrentIndex(2);
        click(dialog, QStringLiteral("cmdOK"));
    });
    for (const auto &unit : plc->colMCunit) {
        EXPECT_EQ(unit->Language(), QStringLiteral("DE")) << unit->MCTitle.toStdString();
        EXPECT_EQ(unit->Database(), programFolder() + QStringLiteral("VLMODE.mdb"));
    }
    EXPECT_EQ(obCurrentMC()->GroupName(1), QStringLiteral("Referenzkoordinate"));
    CorvaneInterface::InitDisplayUnits();
    EXPECT_EQ(CorvaneInterface::DisplayUnitName(1), QStringLiteral("Zoll"))
            << "a monitor opened now names its units in the new language";

    // Another unit clicked, then Options again: it shows the language in use, and its OK
    // (here for the tutorial) keeps it.
    clickUnit(1);
    QString shownLanguage;
    options([&](QWidget *dialog) {
        shownLanguage = child<QComboBox>(dialog, QStringLiteral("CboLanguage"))->currentText();
        child<QCheckBox>(dialog, QStringLiteral("chkTutorial"))->setChecked(true);
        click(dialog, QStringLiteral("cmdOK"));
    });
    EXPECT_EQ(shownLanguage, QStringLiteral("Deutsch"));
    EXPECT_EQ(stored(QStringLiteral("Language")), QStringLiteral("DE"));
    EXPECT_EQ(menus->tool(QStringLiteral("MenuTools"))->caption(), QStringLiteral("E&xtras"));
    Trnx::values().bProjectChanged = false;
    main->close();
    clearObCurrentMC();
}

} // namespace
} // namespace velumo::testing

namespace velumo::testing {
namespace {

// The application's own event loop, as main() runs it, until `done` ends it (with kDone) or the
// time limit does (with kTimedOut); what the program does by itself ends it with its own code.
constexpr int kDone = 42;
constexpr int kTimedOut = 43;
int runProgramLoop(const std::function<bool()> &done)
{
    QObject context;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &context, [&] {
        if (done())
            QCoreApplication::exit(kDone);
    });
    watch.start(20);
    QTimer::singleShot(15000, &context, [] { QCoreApplication::exit(kTimedOut); });
    const int code = QApplication::exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}

// The first run in the program's own event loop: however the language question is closed, the
// main window comes up and the program goes on; it ends when the main window closes.
TEST_F(ProgramStartTest, EveryWayOfClosingTheLanguageQuestionLeadsToTheMainWindow)
{
    addProgramFile(QStringLiteral("VLMOGB.html"), "<html></html>");
    installDatabase();
    const struct
    {
        const char *way;
        std::function<void(QWidget &)> close;
    } ways[] = {
            {"OK", [](QWidget &flags) { click(&flags, QStringLiteral("CmdOK")); }},
            {"Cancel", [](QWidget &flags) { click(&flags, QStringLiteral("CmdCancel")); }},
            {"close box", [](QWidget &flags) { flags.close(); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.way);
        newRun();
        store(QStringLiteral("Language"), QString());
        store(QStringLiteral("TutorialFlag"), QStringLiteral("0"));
        bool asked = false;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QWidget *flags = shownWindow(QStringLiteral("Frmflags"));
            if (flags && !asked) {
                asked = true;
                way.close(*flags);
            }
        });
        answer.start(20);
        ProgramStart start;
        start.run(programFolder());
        const int ended = runProgramLoop([&] {
            const frmMDI *main = start.mainWindow();
            return main && main->isVisible() && !main->fStartingUp();
        });
        answer.stop();
        EXPECT_TRUE(asked);
        EXPECT_EQ(ended, kDone) << (ended == 0 ? "the program ended with the language question"
                                               : "the main window did not come up");
        EXPECT_EQ(stored(QStringLiteral("Language")), QStringLiteral("GB"));
        QPointer<frmMDI> main = start.mainWindow();
        ASSERT_NE(main, nullptr);

        // File > Exit (the main window's close) ends the program.
        QTimer::singleShot(0, main, [main] { main->close(); });
        EXPECT_EQ(runProgramLoop([] { return false; }), 0)
                << "the program went on after its main window closed";
        EXPECT_TRUE(main.isNull() || !main->isVisible());
    }
    EXPECT_TRUE(user().messages().isEmpty()) << user().messages().join(u'\n').toStdString();
}

// The splash closed before it hands over (the window manager's close) gives up the start: the
// program ends rather than running on with no window.
TEST_F(ProgramStartTest, TheSplashClosedBeforeItsHandOverEndsTheProgram)
{
    store(QStringLiteral("Language"), QStringLiteral("GB"));
    ProgramStart start;
    start.run(programFolder());
    QWidget *splash = shownWindow(QStringLiteral("frmStartV3"));
    ASSERT_NE(splash, nullptr);
    QTimer::singleShot(0, splash, [splash] { splash->close(); });
    EXPECT_EQ(runProgramLoop([] { return false; }), 0);
    EXPECT_EQ(start.mainWindow(), nullptr);
}

// A start whose database check fails says so and ends the program.
TEST_F(ProgramStartTest, AStartOverAnUnusableDatabaseEndsTheProgram)
{
    store(QStringLiteral("Language"), QStringLiteral("GB"));
    store(QStringLiteral("TutorialFlag"), QStringLiteral("0"));
    addProgramFile(QStringLiteral("VLMOGB.html"), "<html></html>");
    addProgramFile(QStringLiteral("VLMOGB.mdb"), "not a database");
    user().answer(MsgAnswer::Ok);
    ProgramStart start;
    start.run(programFolder());
    EXPECT_EQ(runProgramLoop([] { return false; }), 0);
    EXPECT_EQ(user().messages(), QStringList{LoadResString(1977)});
    EXPECT_TRUE(start.mainWindow() == nullptr || !start.mainWindow()->isVisible());
}

} // namespace
} // namespace velumo::testing
