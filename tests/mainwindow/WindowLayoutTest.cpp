// Every window and dialog of the program, built in each of its languages as the program builds
// it and open while the user chooses another language: each shows all it holds. No shown control
// reaches out of its window or lies over another, no caption is cut, no dialog is narrower than
// its title, and the main window's tool bar shows every tool at the first start's size.
#include "core/ProgramValues.h"
#include "core/ui/FrmTutorial.h"
#include "core/ui/Frmflags.h"
#include "core/ui/frmAboutBox.h"
#include "core/ui/frmGang.h"
#include "core/ui/frmOptions.h"
#include "core/ui/frmStartV3.h"
#include "gcode/clsGCodeProgram.h"
#include "gcode/ui/frmCueCard.h"
#include "gcode/ui/frmGCodeFind.h"
#include "gcode/ui/frmGCodeProgram.h"
#include "gcode/ui/frmMnemonics.h"
#include "gcode/ui/frmProgProps.h"
#include "mainwindow/ProgramStart.h"
#include "mainwindow/frmMDI.h"
#include "mainwindow/frmSelHalvon.h"
#include "model/ui/FrmSelectMC.h"
#include "model/ui/frmSetMC.h"
#include "online/clsDododArida.h"
#include "online/ui/FrmDododArida.h"
#include "online/ui/FrmDododArida2.h"
#include "online/ui/FrmMCecode.h"
#include "online/ui/FrmProgDel.h"
#include "online/ui/FrmTransfer1.h"
#include "online/ui/FrmVerify.h"
#include "online/ui/frmCustomConfirmMsgBox.h"
#include "online/ui/frmErrorLog.h"
#include "online/ui/frmFALStatus.h"
#include "online/ui/frmFlashWrite.h"
#include "online/ui/frmIOStatus.h"
#include "online/ui/frmMCErrCodes.h"
#include "online/ui/frmMCProgramSelection.h"
#include "online/ui/frmPVDisplay.h"
#include "online/ui/frmTaskMonitor2.h"
#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"
#include "platform/menubar/MenuBand.h"
#include "platform/menubar/MenuBarModel.h"
#include "platform/ui/BrowserHelp.h"
#include "platform/ui/DialogFit.h"
#include "platform/ui/HelpBrowser.h"
#include "platform/ui/PlcEntryDialog.h"
#include "platform/ui/QtPrompts.h"
#include "positions/clsPosData.h"
#include "positions/ui/frmPositions.h"
#include "positions/ui/frmPrintPos.h"
#include "project/TreeClass.h"
#include "project/ui/FrmTitleDesc.h"
#include "scripts/clsScript.h"
#include "scripts/ui/frmScriptProps.h"
#include "tests/core/ui/WindowFixture.h"
#include "tests/mainwindow/ParameterSetsInMain.h"
#include "tests/mainwindow/UnitScene.h"
#include "tests/support/LayoutFaults.h"
#include "tests/support/MnemonicClashes.h"
#include "tests/support/RecordingHelp.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <functional>
#include <iterator>

namespace velumo::testing {
namespace windowlayout {

struct Language
{
    const char *code;
    int offset;
};
const Language kLanguages[] = {{"GB", 0}, {"FR", 2000}, {"DE", 4000}, {"ES", 6000}, {"IT", 8000}};

// The first start's main window: 12000 twips wide, 10000 high.
const QSize kFirstStartTwips(12000, 10000);

// Controls that stand over others by their design: the task monitor's current line strip over
// the edges of the two listing panes around it, the present values' size button set into each
// group's title field (the title's text is checked to end left of it), the program editor's
// hidden field kept under its text.
const struct
{
    const char *window;
    const char *control;
} kOverlapsByDesign[]
        = {{"task monitor", ""}, {"present values", "cmdResize"}, {"program editor", ""}};

bool toMend(const QString &fault)
{
    return std::any_of(
            std::begin(kOverlapsByDesign), std::end(kOverlapsByDesign), [&](const auto &design) {
                return fault.contains(QLatin1String(design.window) + QStringLiteral(": "))
                       && fault.contains(QStringLiteral(" overlaps "))
                       && fault.contains(QLatin1String(design.control));
            });
}

struct WindowCase
{
    const char *name;
    std::function<QWidget *()> open;
    // Windows that start talking to a unit as they show are laid out as for showing instead.
    bool show = true;
    // Brings the window into a state in which it shows more than it opens with.
    std::function<void(QWidget &)> prepare = {};
};

class WindowLayoutTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        const QDir shipped(QStringLiteral(VELUMO_PROGRAM_DIR));
        // The databases, and the help pages that Options looks for as it changes the language.
        for (const QString &file :
             shipped.entryList({QStringLiteral("VLMO*.mdb"), QStringLiteral("VLMO*.html")})) {
            ASSERT_TRUE(QFile::copy(shipped.filePath(file), programFolder() + file));
            QFile::setPermissions(programFolder() + file, QFile::ReadOwner | QFile::WriteOwner);
        }
        program->sGCodeTextLine = {QStringLiteral("N000 P001"), QStringLiteral("N001 G79")};
        unit.model = QStringLiteral("LQ5W-MV481");
        unit.programs = {program};
        unit.positions = positions;
        target.kind = ::online::VerifyTarget::Positions;
        target.model = unit.model;
        target.positions = positions;
    }
    void TearDown() override
    {
        setLanguageOffset(0);
        WindowFixture::TearDown();
    }

    static QWidget *transfer(::online::TransferUnit &documents, bool download)
    {
        TransferDialogSetup setup;
        setup.download = download;
        setup.selectedImage = 3;
        return new FrmTransfer1(documents, setup);
    }

    std::vector<WindowCase> windowCases()
    {
        const auto showEveryLabel = [](QWidget &window) {
            for (QLabel *label : window.findChildren<QLabel *>())
                label->show();
        };
        return {
                {"splash",
                 [] {
                     // Its hand-over timer would close it while a busy machine is still
                     // checking it; the layout is what is looked at here.
                     auto *splash = new frmStartV3([] {});
                     splash->Timer1()->stop();
                     return splash;
                 }},
                {"language", [] { return new Frmflags([] {}); }},
                {"welcome", [] { return new FrmTutorial; }},
                {"about", [] { return new frmAboutBox; }},
                {"credits", [] { return new frmGang; }},
                {"options", [] { return new frmOptions; }},
                {"unit model", [] { return new FrmSelectMC; }},
                // After Device Information the dialog shows the unit's answer, time and retries.
                {"unit settings",
                 [this] {
                     auto *dialog = new frmSetMC(*scene.links);
                     dialog->SetType(QStringLiteral("LQ5"));
                     return dialog;
                 },
                 true, showEveryLabel},
                {"PLC entry",
                 [] {
                     PlcEntry entry{"K1", "LQ5PLC", "[DEV]DEV:LQ5;[DRVR]HOST:127.0.0.1:47300;",
                                    "PLC"};
                     return new PlcEntryDialog(entry, {"LQ5", "T310"});
                 }},
                {"mnemonics",
                 [this] {
                     return new frmMnemonics(programFolder() + QStringLiteral("VLMOGB.mdb"));
                 }},
                {"reference card", [] { return new frmCueCard; }},
                {"find", [] { return new frmGCodeFind; }},
                {"program editor", [this] { return new frmGCodeProgram(program); }},
                {"program properties",
                 [this] { return new frmProgProps(*program, new frmGCodeProgram(program)); }},
                {"positions", [this] { return new frmPositions(*positions); }},
                {"position print", [] { return new frmPrintPos; }},
                {"project properties", [this] { return new FrmTitleDesc(properties); }},
                {"script properties", [this] { return new frmScriptProps(*script); }},
                {"download", [this] { return transfer(unit, true); }},
                {"upload", [this] { return transfer(unit, false); }},
                {"verify", [this] { return new FrmVerify(target); }, false},
                {"flash write", [] { return new frmFlashWrite; }},
                {"program delete", [] { return new FrmProgDel; }},
                {"overwrite question", [] { return new frmCustomConfirmMsgBox; }},
                {"program selection", [] { return new frmMCProgramSelection; }},
                {"error codes", [] { return new online::frmMCErrCodes; }},
                {"error code", [] { return new online::FrmMCecode; }},
                {"task monitor", [] { return new online::frmTaskMonitor2; }},
                {"present values", [] { return new online::frmPVDisplay; }},
                {"I/O monitor", [] { return new online::frmIOStatus; }},
                {"alarm monitor", [] { return new online::frmFALStatus; }},
                {"error log", [] { return new online::frmErrorLog; }},
                {"servo trace", [] { return new FrmDododArida; }},
                {"servo graph",
                 [this] {
                     auto *chart = new FrmDododArida2(trace);
                     // Its timer asks the unit for the trace's state: only its layout counts here.
                     for (QTimer *timer : chart->findChildren<QTimer *>())
                         timer->stop();
                     return chart;
                 }},
                {"PLC choice", [this] { return new frmSelHalvon(*project); }},
                {"help", [] { return new HelpBrowser; }},
        };
    }

    UnitScene scene;
    std::shared_ptr<clsGCodeProgram> program = std::make_shared<clsGCodeProgram>();
    std::shared_ptr<clsPosData> positions = std::make_shared<clsPosData>();
    std::shared_ptr<clsScript> script = std::make_shared<clsScript>();
    std::shared_ptr<TreeClass> project = std::make_shared<TreeClass>();
    ProjectProperties properties{QStringLiteral("/home/u/Rig.mci"), QStringLiteral("Rig"),
                                 QStringLiteral("one\r\ntwo"), false, false};
    ::online::TransferUnit unit;
    ::online::VerifyTarget target;
    clsDododArida trace;
};

// A window laid out as showing it lays it out, without its show starting anything.
void layOutUnshown(QWidget &window)
{
    window.ensurePolished();
    if (!window.testAttribute(Qt::WA_Resized))
        window.adjustSize();
    DialogFit::fit(window);
}

// A window opened as its case says, laid out as it shows.
std::unique_ptr<QWidget> openLaidOut(const WindowCase &c)
{
    std::unique_ptr<QWidget> window(c.open());
    if (c.show) {
        window->show();
        QApplication::processEvents();
    } else
        layOutUnshown(*window);
    if (c.prepare)
        c.prepare(*window);
    return window;
}

QStringList faultsOf(QWidget &window, const QString &where)
{
    QStringList faults;
    for (const QString &fault : test::layoutFaults(window)) {
        const QString found = where + QStringLiteral(": ") + fault;
        if (!toMend(found))
            faults << found;
    }
    for (const QString &clash : test::mnemonicClashes(window)) {
        if (!test::givenByTheEnglishTexts(where.section(u' ', 0, 0), clash))
            faults << where + QStringLiteral(": ") + clash;
    }
    return faults;
}

// What keeps a window from lying inside the area it opened in.
QStringList placeFaults(const QWidget &window, const QString &where)
{
    const QString beyond = test::beyondItsArea(window);
    return beyond.isEmpty() ? QStringList() : QStringList{where + QStringLiteral(": ") + beyond};
}

// Where each parameter window lies: inside the main window's work area.
QStringList parameterWindowPlaces(const ParameterSetsInMain &sets, const QString &in)
{
    QStringList faults;
    for (const ParameterSetsInMain::Window &w : sets.windows()) {
        if (w.window)
            faults << placeFaults(*w.window->frame(), in + w.name);
    }
    return faults;
}

// Every parameter window as the main window's work area holds it: all it holds shows.
QStringList parameterWindowFaults(const ParameterSetsInMain &sets, const QString &in)
{
    QStringList faults;
    for (const ParameterSetsInMain::Window &w : sets.windows()) {
        const QString where = in + w.name;
        if (!w.window) {
            faults << where + QStringLiteral(": closed");
            continue;
        }
        faults << faultsOf(*w.window->frame(), where);
    }
    return faults;
}

// The program's own message box and file dialog, as the prompts show them.
QStringList promptFaults(const QString &where)
{
    QStringList faults;
    QtPrompts prompts;
    const auto inspect = [&](const char *kind) {
        QTimer::singleShot(0, [&faults, where, kind] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal) {
                faults << where + QStringLiteral(": no ") + QLatin1String(kind);
                return;
            }
            faults << faultsOf(*modal, where + u' ' + QLatin1String(kind));
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
        });
    };
    inspect("message box");
    // A short text under the program's title: the box must not shrink to the text.
    prompts.message({LoadResString(986), MsgButtons::Ok, MsgIcon::Critical, {}});
    inspect("input box");
    prompts.input(LoadResString(1004), {}, {});
    inspect("file dialog");
    prompts.openFile({});
    return faults;
}

TEST_F(WindowLayoutTest, EveryWindowShowsAllItHoldsInEveryLanguage)
{
    QStringList faults;
    for (const Language &language : kLanguages) {
        const QString in = QLatin1String(language.code) + u' ';
        for (const WindowCase &c : windowCases()) {
            // Some windows read the language back from the settings as they load.
            setLanguageOffset(language.offset);
            std::unique_ptr<QWidget> window = openLaidOut(c);
            // Each window opens wholly inside the free area of its screen.
            faults << faultsOf(*window, in + QLatin1String(c.name));
            faults << placeFaults(*window, in + QLatin1String(c.name));
        }
        setLanguageOffset(language.offset);
        faults << promptFaults(in + QStringLiteral("prompts"));
        setPrompts(&user());

        // The main window at the first start's size, its tool bar whole.
        frmMDI main;
        main.Load();
        // The welcome would wait for an answer; it has its own case above.
        Trnx::values().TutorialFlag = false;
        setLanguageOffset(language.offset);
        main.LoadRes();
        ASSERT_EQ(main.size(), Twips::toPixels(kFirstStartTwips));
        main.show();
        QApplication::processEvents();
        // The parameter navigator, shown with a parameter window, as well.
        main.menuBar()->band(QStringLiteral("bndParameterNavigator"))->setVisible(true);
        QApplication::processEvents();
        for (const char *name : {"ToolBar", "bndParameterNavigator"}) {
            QToolBar *bar = main.findChild<QToolBar *>(QLatin1String(name));
            ASSERT_NE(bar, nullptr) << name;
            for (const QString &tool : test::toolsOutOfReach(*bar))
                faults << in + QLatin1String(name) + QStringLiteral(": ") + tool
                                  + QStringLiteral(" out of reach");
        }
        faults << faultsOf(main, in + QStringLiteral("main window"));

        // Every parameter window, opened in the main window's area at its first size.
        ParameterSetsInMain sets;
        sets.open();
        QApplication::processEvents();
        faults << parameterWindowFaults(sets, in) << parameterWindowPlaces(sets, in);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// Chooses the language in Options, opened over the main window, and confirms, as the user does.
void chooseInOptions(frmMDI &main, const Language &language)
{
    frmOptions options(&main);
    options.show();
    auto *box = options.findChild<QComboBox *>(QStringLiteral("CboLanguage"));
    ASSERT_NE(box, nullptr);
    box->setCurrentIndex(box->findData(QLatin1String(language.code)));
    options.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    ASSERT_EQ(languageOffset(), language.offset) << language.code;
}

// F1 in any control of any window opens a topic of the help pages about that window: never the
// start page, whose text promises each window its own topic. Windows that share a topic say so
// where the topics are listed. (The splash is gone before a key can reach it, and the help
// window's own F1 shows the page it is on.)
TEST_F(WindowLayoutTest, F1InEveryWindowOpensATopicOfItsOwn)
{
    RecordingHelp help;
    QSet<int> listed;
    for (const HelpTopic &topic : HelpTopics::all)
        listed.insert(topic.contextId);
    for (const WindowCase &c : windowCases()) {
        if (QLatin1String(c.name) == QLatin1String("splash")
            || QLatin1String(c.name) == QLatin1String("help"))
            continue;
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> window = openLaidOut(c);
        const QList<QWidget *> inside = window->findChildren<QWidget *>();
        help.calls.clear();
        QTest::keyClick(inside.isEmpty() ? window.get() : inside.last(), Qt::Key_F1);
        ASSERT_EQ(help.calls.size(), 1u);
        const int topic = help.calls.front().contextId;
        EXPECT_NE(topic, 0) << "the start page instead of the window's topic";
        EXPECT_TRUE(listed.contains(topic)) << topic;
    }
}

// F1 in a dialog opens the help window beside it, however large help opens: all the dialog's
// controls stay in sight.
TEST_F(WindowLayoutTest, F1InADialogOpensHelpBesideIt)
{
    BrowserHelp help;
    Trnx::values().HelpFile = programFolder() + QStringLiteral("VLMOGB.html");
    for (const WindowCase &c : windowCases()) {
        if (QLatin1String(c.name) != QLatin1String("find")
            && QLatin1String(c.name) != QLatin1String("options"))
            continue;
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> window = openLaidOut(c);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : window.get(), Qt::Key_F1);
        ASSERT_NE(help.browser(), nullptr);
        ASSERT_TRUE(help.browser()->isVisible());
        const QRect shown = help.browser()->frameGeometry();
        EXPECT_FALSE(shown.intersects(window->frameGeometry()))
                << shown.x() << ',' << shown.y() << ' ' << shown.width() << 'x' << shown.height();
        help.closeAll();
    }
}

// Windows open while another language is chosen in Options take its captions where they stand
// and still show all they hold.
TEST_F(WindowLayoutTest, EveryWindowShowsAllItHoldsAfterTheLanguageChangesLive)
{
    std::unique_ptr<frmMDI> main(composeMainWindow({}));
    // The welcome would wait for an answer; it has its own case.
    Trnx::values().TutorialFlag = false;
    main->show();
    QStringList faults;
    const size_t count = std::size(kLanguages);
    for (size_t i = 0; i < count; ++i) {
        // Each window built in the language before, the last one's before the first's.
        setLanguageOffset(kLanguages[(i + count - 1) % count].offset);
        const std::vector<WindowCase> cases = windowCases();
        // Some windows are taken into the main window's work area, which then owns them.
        // The parameter windows first: the splash would end itself while they open.
        ParameterSetsInMain sets;
        sets.open();
        std::vector<QPointer<QWidget>> windows;
        for (const WindowCase &c : cases)
            windows.emplace_back(openLaidOut(c).release());
        QApplication::processEvents();
        const Language &language = kLanguages[i];
        chooseInOptions(*main, language);
        QApplication::processEvents();
        const QString in = QLatin1String(language.code) + QStringLiteral(" live ");
        for (size_t w = 0; w < cases.size(); ++w) {
            const QString where = in + QLatin1String(cases[w].name);
            if (!windows[w]) {
                faults << where + QStringLiteral(": closed by the language change");
                continue;
            }
            if (!cases[w].show)
                layOutUnshown(*windows[w]);
            faults << faultsOf(*windows[w], where);
            delete windows[w].data();
        }
        // The windows the new captions made larger lie inside the area again, as they would
        // had they opened in this language, once the main window has grown for them (any still
        // out of place is listed below).
        static_cast<void>(
                QTest::qWaitFor([&] { return parameterWindowPlaces(sets, in).isEmpty(); }, 10000));
        faults << parameterWindowFaults(sets, in) << parameterWindowPlaces(sets, in);
        sets.close();
        faults << faultsOf(*main, in + QStringLiteral("main window"));
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

} // namespace windowlayout
} // namespace velumo::testing
