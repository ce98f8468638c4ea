// Every window of the program under each of its five languages: what it shows comes from the
// string table of that language, and its help opens that language's page at its own topic.
#include "comms/CommsProject.h"
#include "core/ui/FrmTutorial.h"
#include "core/ui/Frmflags.h"
#include "core/ui/Menus.h"
#include "core/ui/MiddlewareInfo.h"
#include "core/ui/ProgramInfo.h"
#include "core/ui/frmAboutBox.h"
#include "core/ui/frmGang.h"
#include "core/InterfaceLanguages.h"
#include "core/ui/frmOptions.h"
#include "core/ui/frmStartV3.h"
#include "gcode/ui/frmMnemonics.h"
#include "mainwindow/ProgramStart.h"
#include "mainwindow/frmMDI.h"
#include "model/MCClass.h"
#include "model/ui/FrmSelectMC.h"
#include "model/ui/UnitDialogLinks.h"
#include "model/ui/frmSetMC.h"
#include "platform/HelpTopics.h"
#include "platform/StringTable.h"
#include "platform/menubar/MenuBarModel.h"
#include "platform/menubar/MenuTool.h"
#include "platform/middleware/Middleware.h"
#include "platform/ui/BrowserHelp.h"
#include "platform/ui/HelpBrowser.h"
#include "platform/ui/PlcEntryDialog.h"
#include "platform/ui/QtPrompts.h"
#include "tests/core/ui/WindowFixture.h"
#include "tests/mainwindow/UnitScene.h"
#include "tests/platform/ui/DialogDriver.h"
#include "tests/support/LayoutFaults.h"
#include "tests/support/RecordingHelp.h"
#include "tests/support/ShownText.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTextBrowser>
#include <functional>
#include <set>

namespace velumo::testing {
namespace {

using velumo::test::normalisedShownText;

struct Language
{
    const char *code;
    int offset;
};
const Language kLanguages[] = {{"GB", 0}, {"FR", 2000}, {"DE", 4000}, {"ES", 6000}, {"IT", 8000}};

// The string table's texts of one language (English where it has none), compared normalised.
std::set<QString> languageTexts(int offset)
{
    std::set<QString> texts;
    const StringTable &table = StringTable::builtIn();
    for (int id = 0; id < 2000; ++id) {
        if (table.contains(id))
            texts.insert(normalisedShownText(table.text(offset + id)));
    }
    return texts;
}

// English texts that the language translates into something else and that are no text of that
// language at all: seen in a window of that language, they are English left behind.
std::set<QString> englishLeftBehind(int offset)
{
    std::set<QString> english;
    if (offset == 0)
        return english;
    const StringTable &table = StringTable::builtIn();
    const std::set<QString> own = languageTexts(offset);
    for (int id = 0; id < 2000; ++id) {
        if (!table.contains(id))
            continue;
        const QString gb = normalisedShownText(table.text(id));
        if (gb != normalisedShownText(table.text(offset + id)) && !own.count(gb))
            english.insert(gb);
    }
    return english;
}

// The main window's menus (titles and items) and its status bar's auto-line label.
std::vector<int> mainWindowTexts()
{
    return {392, 87, 3, 394, 88, 1230, 1232, 1234, Trnx::values().AutoLineFlag ? 382 : 383};
}

struct Shown
{
    QString where;
    QString text;
};

// Every caption the window shows or holds ready: its title, labels, buttons, group boxes, tabs,
// combo items, menu titles and items, and tool tips. Hidden pages count too: they show when
// their tab is chosen.
std::vector<Shown> captions(const QWidget *window)
{
    std::vector<Shown> shown;
    auto add = [&](const QObject *from, const char *what, const QString &text) {
        if (!text.trimmed().isEmpty())
            shown.push_back({from->objectName() + u' ' + QLatin1String(what), text});
    };
    add(window, "title", window->windowTitle());
    const QList<QWidget *> controls = window->findChildren<QWidget *>();
    for (const QWidget *w : controls) {
        // A window of its own inside this one (another dialog) is not this window's text.
        if (w->isWindow() && !qobject_cast<const QMenu *>(w))
            continue;
        add(w, "tool tip", w->toolTip());
        if (const auto *label = qobject_cast<const QLabel *>(w))
            add(w, "label", label->text());
        else if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            add(w, "button", button->text());
        else if (const auto *box = qobject_cast<const QGroupBox *>(w))
            add(w, "group", box->title());
        else if (const auto *tabs = qobject_cast<const QTabBar *>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                add(w, "tab", tabs->tabText(i));
        } else if (const auto *combo = qobject_cast<const QComboBox *>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                add(w, "item", combo->itemText(i));
        } else if (const auto *menu = qobject_cast<const QMenu *>(w))
            add(w, "menu", menu->title());
    }
    for (const QAction *action : window->findChildren<QAction *>()) {
        if (action->isSeparator())
            continue;
        add(action, "menu item", action->text());
        if (action->toolTip() != normalisedShownText(action->text()))
            add(action, "menu tool tip", action->toolTip());
    }
    return shown;
}

// Codes and numbers (language codes, model names, baud rates, "COM1") are data, not captions.
bool isCode(const QString &text)
{
    return text == text.toUpper();
}

struct WindowCase
{
    const char *name;
    std::function<QWidget *()> open;
    // Texts that are the same in every language on purpose (product texts, words written into
    // files); compared normalised.
    QStringList fixed;
    // Texts built from table texts and fixed parts, in the language that is current.
    std::function<QStringList()> composed;
    // How help is asked for: a button's object name, or "F1" on the window.
    const char *helpControl;
    int topic;
    // String ids whose texts, in the current language, the window must show.
    std::vector<int> shows = {};
};

// The checks on one window under one language; each fault names the control and the text.
QStringList textFaults(const QWidget *window, const WindowCase &c, const Language &language)
{
    const std::set<QString> own = languageTexts(language.offset);
    const std::set<QString> english = englishLeftBehind(language.offset);
    QStringList fixed;
    for (const QString &text : c.fixed)
        fixed << normalisedShownText(text);
    if (c.composed) {
        for (const QString &text : c.composed())
            fixed << normalisedShownText(text);
    }
    QStringList faults;
    const std::vector<Shown> shown = captions(window);
    for (const int id : c.shows) {
        const QString wanted = normalisedShownText(LoadResString(id));
        const bool found = std::any_of(shown.begin(), shown.end(), [&](const Shown &s) {
            return normalisedShownText(s.text) == wanted;
        });
        if (!found)
            faults << QStringLiteral("does not show text %1 \"%2\"").arg(id).arg(wanted);
    }
    for (const Shown &s : shown) {
        const QString text = normalisedShownText(s.text);
        const QString at = s.where + QStringLiteral(": \"") + s.text + u'"';
        if (fixed.contains(text))
            continue;
        if (english.count(text))
            faults << QStringLiteral("English left behind in ") + at;
        else if (!own.count(text) && !isCode(text))
            faults << QStringLiteral("not from the string table: ") + at;
    }
    return faults;
}

// A shown caption and its control's object name, window and language, for each control whose
// caption is cut; and each pair of shown sibling captions that cover each other.
QStringList cutCaptions(const QWidget *window, const char *name, const Language &language)
{
    QStringList faults;
    const QString where = QLatin1String(name) + u' ' + QLatin1String(language.code) + u' ';
    auto caption = [](const QWidget *w) -> QString {
        if (const auto *label = qobject_cast<const QLabel *>(w))
            return label->text();
        if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            return button->text();
        if (const auto *box = qobject_cast<const QGroupBox *>(w))
            return box->title();
        if (const auto *tabs = qobject_cast<const QTabBar *>(w))
            return tabs->count() ? tabs->tabText(0) : QString();
        return {};
    };
    std::vector<const QWidget *> shown;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (w->isWindow() || !w->isVisibleTo(window) || caption(w).trimmed().isEmpty())
            continue;
        shown.push_back(w);
        const QString cut = test::cutCaption(w);
        if (!cut.isEmpty())
            faults << where + w->objectName() + QStringLiteral(" \"") + caption(w)
                              + QStringLiteral("\": ") + cut;
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const QWidget *a = shown[i], *b = shown[j];
            if (a->parentWidget() == b->parentWidget() && a->geometry().intersects(b->geometry()))
                faults << where + a->objectName() + QStringLiteral(" and ") + b->objectName()
                                  + QStringLiteral(" cover each other");
        }
    }
    return faults;
}

// A menu command chosen in the main window.
void clickMenu(frmMDI &window, const char *tool)
{
    // Clicks count once the start-up has finished.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.fStartingUp(); }, 5000));
    MenuBarModel *model = window.menuBar();
    emit model->toolClick(model->tool(QLatin1String(tool)));
}

QString helpPage(const QString &folder, const Language &language)
{
    return folder + QStringLiteral("VLMO") + QLatin1String(language.code) + QStringLiteral(".html");
}

class WindowLanguagesTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The program folder holds what the build ships: the help pages and the databases.
        const QDir shipped(QStringLiteral(VELUMO_PROGRAM_DIR));
        for (const QString &file :
             shipped.entryList({QStringLiteral("VLMO*.html"), QStringLiteral("VLMO*.mdb")})) {
            ASSERT_TRUE(QFile::copy(shipped.filePath(file), programFolder() + file))
                    << file.toStdString();
            QFile::setPermissions(programFolder() + file, QFile::ReadOwner | QFile::WriteOwner);
        }
        main = composeMainWindow({});
        // The welcome would wait for an answer; these tests open it themselves.
        Trnx::values().TutorialFlag = false;
        QApplication::processEvents();
    }
    void TearDown() override
    {
        delete main.data();
        WindowFixture::TearDown();
    }

    // Chooses the language in Options and confirms, as the user does.
    void chooseInOptions(const Language &language)
    {
        frmOptions options(main);
        options.show();
        auto *box = child<QComboBox>(&options, QStringLiteral("CboLanguage"));
        ASSERT_TRUE(box);
        const int index = box->findData(QLatin1String(language.code));
        ASSERT_GE(index, 0);
        box->setCurrentIndex(index);
        click(&options, QStringLiteral("cmdOK"));
        ASSERT_EQ(languageOffset(), language.offset) << language.code;
        ASSERT_EQ(Trnx::values().HelpFile, helpPage(programFolder(), language));
    }

    std::vector<WindowCase> windowCases()
    {
        const QStringList product = {ProgramInfo::productName(), ProgramInfo::versionText(),
                                     ProgramInfo::noticeOfRights()};
        return {
                {"splash", [] { return new frmStartV3([] {}); }, product, {}, nullptr, 0, {20}},
                {"welcome",
                 [this] { return new FrmTutorial(main); },
                 product,
                 {},
                 "Command1",
                 HelpTopics::GettingStarted,
                 {491, 492, 493, 494}},
                {"about",
                 [this] { return new frmAboutBox(main); },
                 product + QStringList{QStringLiteral("About Velumo")},
                 [] {
                     QString discarded;
                     return QStringList{LoadResString(22) + ProgramInfo::versionText(),
                                        QStringLiteral("Pylonet ") + LoadResString(22) + u' '
                                                + CorvaneInterface::CorvaneVersion(discarded)};
                 },
                 "F1",
                 HelpTopics::AboutBox,
                 {1, 20, 1234}},
                // The credits are fixed texts, the same in every language.
                {"credits", [this] { return new frmGang(main); },
                 product
                         + QStringList{QStringLiteral("More about Velumo ..."),
                                       QStringLiteral("Brought to you by ..."),
                                       QStringLiteral("Close")},
                 [] {
                     return QStringList{child<QLabel>(shownWindow(QStringLiteral("frmGang")),
                                                      QStringLiteral("lblScroller"))
                                                ->text()};
                 },
                 nullptr, 0},
                // Each language is offered by its own name, the same in every language.
                {"options",
                 [this] { return new frmOptions(main); },
                 Trnx::interfaceLanguageNames(),
                 {},
                 "cmdHelp",
                 HelpTopics::Options,
                 {1, 2, 3, 1281, 930, 931, 600, 942, 344, 607, 608, 932, 954, 943, 953, 948, 1998}},
                {"unit model chooser",
                 [this] { return new FrmSelectMC(main); },
                 {},
                 {},
                 "CmdHelp",
                 HelpTopics::UnitModelChooser,
                 {1, 2, 3, 368, 452}},
                {"unit settings",
                 [this] {
                     auto *dialog = new frmSetMC(*m_unit->links, main);
                     dialog->SetType(QStringLiteral("LQ5"));
                     return dialog;
                 },
                 {},
                 {},
                 "HelpButton",
                 HelpTopics::UnitSettings,
                 {1, 2, 3, 450, 451, 452, 453, 454, 455, 456, 457, 458, 1960}},
                {"mnemonics",
                 [this] {
                     return new frmMnemonics(programFolder() + QStringLiteral("VLMOGB.mdb"), main);
                 },
                 {},
                 {},
                 nullptr,
                 0,
                 {1, 2, 1280}},
                {"PLC entry",
                 [this] {
                     PlcEntry entry{"K1", "LQ5PLC", "[DEV]DEV:LQ5;[DRVR]HOST:127.0.0.1:47300;",
                                    "PLC"};
                     return new PlcEntryDialog(entry, {"LQ5", "T310"}, main);
                 },
                 {},
                 {},
                 nullptr,
                 0,
                 {1, 2, 229, 431, 433, 438, 453, 1831, 1832}},
        };
    }

    QPointer<frmMDI> main;
    std::unique_ptr<UnitScene> m_unit = std::make_unique<UnitScene>();
};

// Under each language chosen in Options, each window opened shows only that language's texts,
// each whole in the room its control has, and its help opens that language's page at the
// window's topic.
TEST_F(WindowLanguagesTest, EveryWindowSpeaksTheChosenLanguageAndOpensItsHelp)
{
    for (const Language &language : kLanguages) {
        SCOPED_TRACE(language.code);
        chooseInOptions(language);
        for (const WindowCase &c : windowCases()) {
            SCOPED_TRACE(c.name);
            RecordingHelp help;
            QWidget *window = c.open();
            window->show();
            QApplication::processEvents();
            const QStringList faults = textFaults(window, c, language);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
            const QStringList cut = cutCaptions(window, c.name, language);
            EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
            if (c.helpControl) {
                if (QLatin1String(c.helpControl) == QLatin1String("F1"))
                    QTest::keyClick(window, Qt::Key_F1);
                else
                    click(window, QLatin1String(c.helpControl));
                EXPECT_EQ(help.calls, (std::vector<RecordingHelp::Call>{
                                              {RecordingHelp::Call::Topic,
                                               helpPage(programFolder(), language), c.topic}}));
            }
            delete window;
        }
    }
}

// The main window, open while the language changes, turns its menus, status bar and open help
// window to the new language; its help menu opens the new language's page.
TEST_F(WindowLanguagesTest, OpenWindowsFollowALanguageChange)
{
    BrowserHelp browserHelp;
    Menus::ShowHelpContents(main);
    ASSERT_TRUE(browserHelp.browser());
    // The caption carries the project's title, which is the project's data, not a window text.
    const WindowCase mainCase{
            "main window",    {}, {ProgramInfo::productName(), main->windowTitle()}, {}, nullptr, 0,
            mainWindowTexts()};
    for (const Language &language : kLanguages) {
        SCOPED_TRACE(language.code);
        chooseInOptions(language);
        QStringList faults = textFaults(main, mainCase, language);
        faults << cutCaptions(main, "main window", language);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();

        clickMenu(*main, "MenuHelpContents");
        HelpBrowser *browser = browserHelp.browser();
        ASSERT_TRUE(browser);
        EXPECT_EQ(browser->page(),
                  QFileInfo(helpPage(programFolder(), language)).absoluteFilePath());
        // The page names itself in its own language.
        const WindowCase browserCase{
                "help",      {},      {ProgramInfo::productName(), browser->windowTitle()},
                {},          nullptr, 0,
                {1230, 1232}};
        faults = textFaults(browser, browserCase, language);
        faults << cutCaptions(browser, "help", language);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        EXPECT_TRUE(browser->goToTopic(HelpTopics::Options));
    }
}

// The first-run language dialog speaks English (no language is chosen yet); the main window it
// leads to speaks the language chosen there.
TEST_F(WindowLanguagesTest, TheFirstRunChoiceSetsTheMainWindowsLanguage)
{
    delete main.data();
    for (int i = 0; i < int(std::size(kLanguages)); ++i) {
        const Language &language = kLanguages[i];
        SCOPED_TRACE(language.code);
        bool loaded = false;
        auto *flags = new Frmflags([&] { loaded = true; });
        flags->show();
        const WindowCase flagsCase{
                "language dialog",
                {},
                {"English", "Fran\u00E7ais", "Deutsch", "Espa\u00F1ol", "Italiano"},
                {},
                nullptr,
                0};
        QStringList englishFaults = textFaults(flags, flagsCase, kLanguages[0]);
        englishFaults << cutCaptions(flags, "language dialog", kLanguages[0]);
        EXPECT_TRUE(englishFaults.isEmpty()) << englishFaults.join(u'\n').toStdString();
        auto *flag = child<QLabel>(flags, QStringLiteral("ImgFlag%1").arg(i));
        ASSERT_TRUE(flag);
        QTest::mouseClick(flag, Qt::LeftButton);
        click(flags, QStringLiteral("CmdOK"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return loaded; }, 2000));
        ASSERT_EQ(languageOffset(), language.offset);

        frmMDI window;
        window.Load();
        Trnx::values().TutorialFlag = false;
        const WindowCase mainCase{"main window",
                                  {},
                                  {ProgramInfo::productName(), window.windowTitle()},
                                  {},
                                  nullptr,
                                  0,
                                  mainWindowTexts()};
        const QStringList faults = textFaults(&window, mainCase, language);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        RecordingHelp help;
        clickMenu(window, "MenuHelpContents");
        EXPECT_EQ(help.calls,
                  (std::vector<RecordingHelp::Call>{{RecordingHelp::Call::Contents,
                                                     helpPage(programFolder(), language), 0}}));
        QApplication::processEvents();
    }
}

// The questions the program asks (message boxes with each set of buttons, the input box) speak
// the chosen language where the string table has the caption.
TEST_F(WindowLanguagesTest, QuestionsSpeakTheChosenLanguage)
{
    struct Case
    {
        const char *name;
        MsgButtons buttons;
        std::vector<int> shows;
    };
    const Case cases[] = {
            {"OK", MsgButtons::Ok, {1}},
            {"OK, Cancel", MsgButtons::OkCancel, {1, 2}},
            {"Yes, No", MsgButtons::YesNo, {1598, 1599}},
            {"Yes, No, Cancel", MsgButtons::YesNoCancel, {1598, 1599, 2}},
    };
    for (const Language &language : kLanguages) {
        SCOPED_TRACE(language.code);
        chooseInOptions(language);
        m_prompts.reset();
        QtPrompts real;
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            const WindowCase box{c.name, {},     {ProgramInfo::productName(), "?"}, {}, nullptr,
                                 0,      c.shows};
            whenDialogShown([&](QWidget *modal) {
                QStringList faults = textFaults(modal, box, language);
                faults << cutCaptions(modal, c.name, language);
                EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
                QTest::keyClick(modal, Qt::Key_Escape);
                if (modal->isVisible())
                    QTest::keyClick(modal, Qt::Key_Return);
            });
            real.message({QStringLiteral("?"), c.buttons, MsgIcon::Question, {}, 0});
        }
        const WindowCase input{"input", {},    {ProgramInfo::productName(), "?"}, {}, nullptr,
                               0,       {1, 2}};
        whenDialogShown([&](QWidget *modal) {
            QStringList faults = textFaults(modal, input, language);
            faults << cutCaptions(modal, "input", language);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        real.input(QStringLiteral("?"), {}, {});
        m_prompts = std::make_unique<ScriptedPrompts>();
    }
}

// The middleware's information window, opened from the About box, speaks the chosen language
// around its fixed product name.
TEST_F(WindowLanguagesTest, TheMiddlewareInformationSpeaksTheChosenLanguage)
{
    MiddlewareInfo::registerInfoWindow();
    for (const Language &language : kLanguages) {
        SCOPED_TRACE(language.code);
        chooseInOptions(language);
        frmAboutBox about(main);
        about.show();
        QString discarded;
        const WindowCase info{"middleware information",
                              {},
                              {QStringLiteral("Pylonet")},
                              [&] {
                                  return QStringList{QStringLiteral("Pylonet ") + LoadResString(22)
                                                     + CorvaneInterface::CorvaneVersion(discarded)};
                              },
                              nullptr,
                              0,
                              {1}};
        bool shown = false;
        whenDialogShown(
                [&](QWidget *modal) {
                    shown = true;
                    QStringList faults = textFaults(modal, info, language);
                    faults << cutCaptions(modal, "middleware information", language);
                    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
                    QTest::keyClick(modal, Qt::Key_Return);
                },
                &about);
        click(&about, QStringLiteral("CmdPylonet"));
        EXPECT_TRUE(shown);
    }
}

} // namespace
} // namespace velumo::testing
