// The parameter set windows as the running program shows them: from the tree into the main
// window's area, driven by the navigator, and closed by the exit.
#include "core/clsKeyboard.h"
#include "core/ui/frmOptions.h"
#include "mainwindow/StatusBarPanel.h"
#include "params/clsParameters.h"
#include "paramwindows/ParamAccess.h"
#include "paramwindows/ParamEditorWindow.h"
#include "paramwindows/ParamField.h"
#include "paramwindows/ParamWindowHost.h"
#include "paramwindows/ParameterSetDocument.h"
#include "paramwindows/clsParamsMaster.h"
#include "paramwindows/frmFeedRateParameters.h"
#include "platform/HelpTopics.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"
#include "project/ui/TreeController.h"
#include "tests/mainwindow/MainWindowWithProject.h"
#include "tests/support/LayoutFaults.h"
#include "tests/support/RecordingHelp.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace velumo::testing {
namespace {

class ParamWindowsInMain : public MainWindowWithProject
{
protected:
    // A project whose unit holds a new parameter set titled `title` (see projectWithSet).
    QString projectWithASet(const QString &title, bool spareUnit = false)
    {
        Trnx::values().currentUnitDatabase = databasePath();
        auto set = std::make_unique<clsParameters>();
        set->setMCType(QStringLiteral("RN700-MV481"));
        EXPECT_TRUE(set->NewParameters());
        set->setTitle(title);
        return projectWithSet(std::move(set), spareUnit);
    }
    clsParamsMaster &master() const { return *clsParamsMaster::instance(); }
    // The language at that place of Options' list chosen there, as the user chooses it.
    void chooseLanguage(int index, int offset)
    {
        frmOptions options(main);
        options.show();
        child<QComboBox>(&options, QStringLiteral("CboLanguage"))->setCurrentIndex(index);
        WindowFixture::click(&options, QStringLiteral("cmdOK"));
        ASSERT_EQ(languageOffset(), offset);
    }

    // The main window loaded, active, with a set open from the tree in its first window.
    ParamEditorWindow *activeSetWindow(bool spareUnit = false)
    {
        load();
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main));
        openFromTree(projectWithASet(QStringLiteral("Spindle set"), spareUnit));
        const QList<QMdiSubWindow *> subs = main->mdiArea()->subWindowList();
        EXPECT_EQ(subs.size(), 1);
        return subs.isEmpty() ? nullptr : qobject_cast<ParamEditorWindow *>(subs.first()->widget());
    }
    static QList<ParamField *> fields(const ParamEditorWindow *window)
    {
        QList<ParamField *> editable;
        for (ParamField *field : window->findChildren<ParamField *>()) {
            if (field->isVisible() && field->isEnabled() && !field->isReadOnly())
                editable << field;
        }
        return editable;
    }
    static void focus(QWidget *widget)
    {
        widget->setFocus();
        QApplication::processEvents();
    }
    QLabel *selectMode() const { return main->statusBarPanel()->lblOVR(); }
    int context() const { return main->menuState().currentContext(); }
    // Closes the sets and the main window without keeping what the test changed.
    void closeAll()
    {
        clsKeyboard().setInsState(false);
        master().deregisterall();
        Trnx::values().bProjectChanged = false;
        main->close();
    }
};

// The status bar's select-mode panel and the fields' select-on-entry follow the Insert toggle:
// as a window comes up, on Insert in a field, and on a click on the panel.
TEST_F(ParamWindowsInMain, TheSelectModePanelAndTheFieldsFollowTheInsertToggle)
{
    clsKeyboard().setInsState(false);
    ParamEditorWindow *window = activeSetWindow();
    ASSERT_NE(window, nullptr);
    const QList<ParamField *> editable = fields(window);
    ASSERT_GE(editable.size(), 2);
    EXPECT_TRUE(selectMode()->isVisible());
    EXPECT_EQ(selectMode()->text(), QString()) << "the toggle is off: no layout placeholder";
    EXPECT_TRUE(master().fInsert);

    focus(editable[0]);
    QTest::keyClick(editable[0], Qt::Key_Insert);
    EXPECT_EQ(selectMode()->text(), LoadResString(1723));
    EXPECT_FALSE(master().fInsert) << "entering a field now selects it";
    focus(editable[1]);
    QTest::qWait(20);
    EXPECT_TRUE(editable[1]->hasSelectedText());

    QTest::keyClick(editable[1], Qt::Key_Insert);
    EXPECT_EQ(selectMode()->text(), QString());
    EXPECT_TRUE(master().fInsert);

    // A click on the panel switches the mode as the key does.
    QTest::mouseClick(selectMode(), Qt::LeftButton);
    EXPECT_EQ(selectMode()->text(), LoadResString(1723));
    EXPECT_FALSE(master().fInsert);
    QTest::mouseClick(selectMode(), Qt::LeftButton);
    EXPECT_EQ(selectMode()->text(), QString());
    EXPECT_TRUE(master().fInsert);

    // The toggle changed elsewhere (in the tree's context) is read again when the window
    // comes back.
    main->SetMenus(0);
    clsKeyboard().setInsState(true);
    window->reportFocus();
    EXPECT_EQ(context(), 2);
    EXPECT_EQ(selectMode()->text(), LoadResString(1723));
    EXPECT_FALSE(master().fInsert);
    closeAll();
}

// Entering the parameters' context takes the toggle as the insert mode; the panel's text, and
// the opposite mode with it, follow only while a parameter window is the active one.
TEST_F(ParamWindowsInMain, TheParameterContextTakesTheToggleEvenWithoutAParameterWindow)
{
    load();
    for (bool toggle : {true, false}) {
        clsKeyboard().setInsState(toggle);
        master().fInsert = !toggle;
        selectMode()->setText(QStringLiteral("OVR"));
        main->SetMenus(0);
        main->SetMenus(2);
        EXPECT_EQ(master().fInsert, toggle);
        EXPECT_EQ(selectMode()->text(), QStringLiteral("OVR"));
    }
    closeAll();
}

// View > Parameters Navigator is offered while a set is open, in any context; the tree's
// context applies the selected node again when it comes back.
TEST_F(ParamWindowsInMain, SwitchesBackToTheTreeKeepTheNavigatorAndApplyTheSelectedNode)
{
    ASSERT_NE(activeSetWindow(), nullptr);
    MenuBand *view = main->menuBar()->band(QStringLiteral("ViewMenu"));
    MenuTool *navigator = &tool("MenuViewNavigator");
    EXPECT_TRUE(view->showsTool(navigator) && navigator->enabled()) << "in the set's window";

    // The project's root: it cannot be removed.
    tree().setSelectedKey(tree().firstKey());
    main->SetMenus(0);
    EXPECT_TRUE(view->showsTool(navigator) && navigator->enabled()) << "in the tree";
    EXPECT_FALSE(tool("MenuEditRemove").enabled());
    EXPECT_TRUE(tool("MenuEditNewPLC").enabled());

    click("MenuPCloseParamSet");
    QTest::qWait(10);
    main->SetMenus(3);
    main->SetMenus(0);
    EXPECT_FALSE(view->showsTool(navigator)) << "no set open";
    closeAll();
}

// After Edit > Remove the next parameter window hands the focus back to the tree, as the
// program and position editors do; the tree's focus while a set's windows open or close puts
// the tree's menus back even right after a window loaded.
TEST_F(ParamWindowsInMain, ParameterWindowsHandTheFocusBackToTheTree)
{
    ParamEditorWindow *window = activeSetWindow(true);
    ASSERT_NE(window, nullptr);
    const QList<ParamField *> editable = fields(window);
    ASSERT_FALSE(editable.isEmpty());
    const QStringList units = tree().children(firstChild(tree().firstKey()));
    ASSERT_EQ(units.size(), 2);

    tree().setSelectedKey(units.last());
    main->treeController().ApplySelectedNode();
    main->RemoveNode(units.last());
    ASSERT_EQ(tree().children(firstChild(tree().firstKey())).size(), 1);
    EXPECT_TRUE(main->TreeView1()->hasFocus());
    focus(editable.first());
    EXPECT_TRUE(main->TreeView1()->hasFocus()) << "the focus went back to the tree";
    EXPECT_EQ(Trnx::projectFlags().g_nTreeFocusReturn, 0);
    focus(editable.first());
    EXPECT_TRUE(editable.first()->hasFocus()) << "only the next window focus is handed back";

    // A window has just loaded, and the set's windows are closing: the tree's focus still
    // switches the menus to the tree.
    EXPECT_EQ(context(), 2);
    Trnx::projectFlags().g_bChildJustLoaded = true;
    master().fSetWindowsBusy = true;
    focus(main->TreeView1());
    master().fSetWindowsBusy = false;
    EXPECT_EQ(context(), 0);
    closeAll();
}

// F1 in each window the user works in, pressed in one of its controls, opens that window's own
// topic, which the built help page of every language holds.
TEST_F(ParamWindowsInMain, F1InEachWindowOpensItsOwnTopic)
{
    RecordingHelp help;
    load();
    const QString setKey = projectWithASet(QStringLiteral("Spindle set"));
    QList<int> opened;
    // The topic F1 on the control opens (-1 when it opens none, or more than one).
    const auto f1On = [&](QWidget *control) {
        const size_t before = help.calls.size();
        if (!control)
            return -1;
        QTest::keyClick(control, Qt::Key_F1);
        if (help.calls.size() != before + 1 || help.calls.back().kind != RecordingHelp::Call::Topic)
            return -1;
        opened << help.calls.back().contextId;
        return help.calls.back().contextId;
    };
    // A control inside the window in front of the area, so that F1 finds the window from it.
    const auto controlInFront = [&](const char *windowName) -> QWidget * {
        QMdiSubWindow *active = main->mdiArea()->activeSubWindow();
        if (!active || !active->widget() || active->widget()->objectName() != windowName)
            return nullptr;
        const QList<QWidget *> inside = active->widget()->findChildren<QWidget *>();
        return inside.isEmpty() ? active->widget() : inside.last();
    };

    EXPECT_EQ(f1On(main->TreeView1()), HelpTopics::MainWindow);

    openFromTree(setKey);
    const struct
    {
        const char *tool;
        const char *window;
        int topic;
    } parameterWindows[] = {
            {"MenuPUnitParameters", "frmUnitParameters", HelpTopics::UnitParameters},
            {"MenuPMachineParameters", "frmMachineParameters", HelpTopics::MachineParameters},
            {"MenuPCoordinateParameters", "frmCoordinateParameters",
             HelpTopics::CoordinateParameters},
            {"MenuPFeedRateParameters", "frmFeedRateParameters", HelpTopics::FeedRateParameters},
            {"MenuPZoneParameters", "frmZoneParameters", HelpTopics::ZoneParameters},
            {"MenuPServoParameters", "frmServoParameters", HelpTopics::ServoParameters},
    };
    for (const auto &w : parameterWindows) {
        SCOPED_TRACE(w.window);
        click(w.tool);
        EXPECT_EQ(f1On(controlInFront(w.window)), w.topic);
    }
    click("MenuPCloseParamSet");
    QTest::qWait(10);

    // The program editor, and Find over it.
    tree().setSelectedKey(tree().parentOf(setKey));
    main->treeController().ApplySelectedNode();
    click("MenuFileNewProgram");
    EXPECT_EQ(f1On(controlInFront("frmGCodeProgram")), HelpTopics::ProgramEditor);
    int inFind = 0;
    QTimer::singleShot(0, [&] {
        QWidget *find = QApplication::activeModalWidget();
        if (!find || find->objectName() != QLatin1String("frmGCodeFind"))
            return;
        const QList<QWidget *> inside = find->findChildren<QWidget *>();
        inFind = f1On(inside.isEmpty() ? find : inside.first());
        find->close();
    });
    click("MenuEditFind");
    EXPECT_EQ(inFind, HelpTopics::Find);

    // The position editor.
    tree().setSelectedKey(tree().parentOf(setKey));
    main->treeController().ApplySelectedNode();
    click("MenuFileNewPositions");
    EXPECT_EQ(f1On(controlInFront("frmPositions")), HelpTopics::PositionEditor);

    for (const char *language : {"GB", "FR", "DE", "ES", "IT"}) {
        QFile page(QStringLiteral(VELUMO_PROGRAM_DIR "/VLMO%1.html").arg(QLatin1String(language)));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << language;
        const QByteArray html = page.readAll();
        for (int topic : opened)
            EXPECT_TRUE(html.contains("id=\"h" + QByteArray::number(topic) + '"'))
                    << language << " has no topic " << topic;
    }
    Trnx::values().bProjectChanged = false;
    main->mdiArea()->closeAllSubWindows();
}

TEST_F(ParamWindowsInMain, ASetOpensFromTheTreeAndTheNavigatorDrivesIt)
{
    load();
    const QString setKey = projectWithASet(QStringLiteral("Spindle set"));
    openFromTree(setKey);
    ASSERT_EQ(childWindows(), QStringList{QStringLiteral("frmUnitParameters")});
    EXPECT_EQ(main->mdiArea()->subWindowList().first()->widget()->windowTitle(),
              QStringLiteral("Spindle: Spindle set ") + LoadResString(1455))
            << "the caption begins with the unit's node text";
    EXPECT_EQ(main->menuState().currentContext(), 2);
    EXPECT_EQ(master().SetCount(), 1);

    click("MenuPServoParameters");
    EXPECT_EQ(childWindows(), (QStringList{QStringLiteral("frmUnitParameters"),
                                           QStringLiteral("frmServoParameters")}));
    MenuTool *combo = &tool("cboParameterSets");
    main->dispatch().ComboDropDown(combo);
    EXPECT_EQ(combo->comboItems(), QStringList{QStringLiteral("Spindle set")});

    // A second open from the tree brings the set forward instead of opening it again.
    openFromTree(setKey);
    EXPECT_EQ(childWindows().size(), 2);

    click("MenuPCloseParamSet");
    QTest::qWait(10);
    EXPECT_TRUE(childWindows().isEmpty());
    EXPECT_EQ(master().SetCount(), 0);
    EXPECT_EQ(main->menuState().currentContext(), 0) << "the last window hands back to the tree";
    Trnx::values().bProjectChanged = false;
    main->close();
}

TEST_F(ParamWindowsInMain, AnAbandonedExitLeavesTheWindowsWorking)
{
    load();
    openFromTree(projectWithASet(QStringLiteral("Spindle set")));
    ASSERT_EQ(childWindows().size(), 1);
    Trnx::values().bProjectChanged = true;

    user().answer(MsgAnswer::Cancel);
    EXPECT_FALSE(main->close());
    EXPECT_EQ(childWindows().size(), 1);
    EXPECT_FALSE(paramWindowHost().fShuttingDown) << "the windows behave as before the question";
    click("MenuPFeedRateParameters");
    EXPECT_EQ(childWindows().size(), 2);

    user().answer(MsgAnswer::No);
    EXPECT_TRUE(main->close());
}

// The captions a window shows: its labels, buttons, frames and page tabs. (Its title is the
// set's to give, with the set's names.)
QStringList captions(const QWidget *window)
{
    QStringList texts;
    for (const QLabel *label : window->findChildren<QLabel *>())
        texts << label->text();
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
        texts << button->text();
    for (const QGroupBox *box : window->findChildren<QGroupBox *>())
        texts << box->title();
    for (const QTabBar *tabs : window->findChildren<QTabBar *>()) {
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i);
    }
    return texts;
}

// A language chosen in Options while a set's six windows are open turns each of them to it, as
// if it had been opened in that language: its captions and its title, which names the window.
TEST_F(ParamWindowsInMain, OpenWindowsFollowALanguageChosenInOptions)
{
    addProgramFile(QStringLiteral("VLMODE.html"), "<html></html>");
    load();
    const QString setKey = projectWithASet(QStringLiteral("Spindle set"));
    openFromTree(setKey);
    click("MenuPOpenAllSet");
    auto shown = [&] {
        std::map<QString, QStringList> texts;
        for (QMdiSubWindow *sub : main->mdiArea()->subWindowList())
            texts[sub->widget()->objectName()] = captions(sub->widget());
        return texts;
    };
    auto titles = [&] {
        std::map<std::string, std::string> texts;
        for (QMdiSubWindow *sub : main->mdiArea()->subWindowList())
            texts[sub->widget()->objectName().toStdString()] = sub->windowTitle().toStdString();
        return texts;
    };
    const auto english = shown();
    ASSERT_EQ(english.size(), 6u);

    chooseLanguage(2, 4000);
    const auto followed = shown();
    const auto followedTitles = titles();

    click("MenuPCloseParamSet");
    QTest::qWait(10);
    openFromTree(setKey);
    click("MenuPOpenAllSet");
    const auto german = shown();
    ASSERT_EQ(german.size(), 6u);
    EXPECT_EQ(followedTitles, titles()) << "each title names its window in German";
    for (const auto &[window, texts] : german) {
        EXPECT_NE(english.at(window), texts) << window.toStdString() << " has German captions";
        EXPECT_EQ(followed.at(window), texts) << window.toStdString();
    }
    click("MenuPCloseParamSet");
    QTest::qWait(10);
    Trnx::values().bProjectChanged = false;
    main->close();
}

// A language chosen while a set's windows are open, whose captions need more room, makes the
// main window grow for them as opening them in that language does: each window still lies wholly
// inside the area.
TEST_F(ParamWindowsInMain, WindowsGrownByALanguageChangeStayInsideTheArea)
{
    for (const char *page : {"VLMODE.html", "VLMOES.html"})
        addProgramFile(QLatin1String(page), "<html></html>");
    load();
    const QRect screen = main->screen()->availableGeometry();
    if (screen.width() < 1024)
        GTEST_SKIP() << "a main window spans this screen: mainwindow_on_a_desktop_screen runs it";
    chooseLanguage(2, 4000);
    // Narrower than the screen, so that the windows make it grow as they open.
    main->setGeometry(QRect(screen.topLeft() + QPoint(20, 20), QSize(400, 300)));
    auto set = std::make_unique<clsParameters>();
    set->setMCType(QStringLiteral("LQ5W-MV481"));
    ASSERT_TRUE(set->NewParameters());
    set->setTitle(QStringLiteral("Spindle set"));
    // Its first window, which leaves the screen room to grow into.
    openFromTree(projectWithSet(std::move(set)));
    const auto outOfArea = [&] {
        QStringList beyond;
        for (QMdiSubWindow *sub : main->mdiArea()->subWindowList()) {
            const QString fault = test::beyondItsArea(*sub);
            if (!fault.isEmpty())
                beyond << sub->widget()->objectName() + QStringLiteral(": ") + fault;
        }
        return beyond;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return outOfArea().isEmpty(); }, 10000))
            << outOfArea().join(u'\n').toStdString();
    const int opened = main->width();

    chooseLanguage(3, 6000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return outOfArea().isEmpty(); }, 10000))
            << outOfArea().join(u'\n').toStdString();
    EXPECT_GT(main->width(), opened) << "the Spanish captions need more room";
    closeAll();
}

// At the main window's first size, in a language of long words, the project tree shows every
// name whole, scrolling sideways to the longest, rather than cut short with an ellipsis.
TEST_F(ParamWindowsInMain, TheTreeShowsEveryNameWholeAtTheFirstSize)
{
    addProgramFile(QStringLiteral("VLMOES.html"), "<html></html>");
    load();
    chooseLanguage(3, 6000);
    openFromTree(projectWithASet(QStringLiteral("Spindle set of the second axis pair")));
    // The width each name needs, as a view of any kind measures it.
    QAbstractItemView *tree = child<QTreeView>(main, QStringLiteral("TreeView1"));
    ASSERT_NE(tree, nullptr);
    static_cast<QTreeView *>(tree)->expandAll();
    QApplication::processEvents();
    EXPECT_GT(tree->sizeHintForColumn(0), tree->viewport()->width())
            << "a name longer than the panel";
    EXPECT_GE(static_cast<QTreeView *>(tree)->columnWidth(0), tree->sizeHintForColumn(0));
    closeAll();
}

// A per-axis window shows the main window's own picture of its axis, the one on the axis tool,
// and the picture follows the axis chosen in the navigator.
TEST_F(ParamWindowsInMain, APerAxisWindowShowsTheMainWindowsPictureOfItsAxis)
{
    load();
    openFromTree(projectWithASet(QStringLiteral("Spindle set")));
    click("MenuPFeedRateParameters");
    QWidget *window = main->mdiArea()->activeSubWindow()->widget();
    ASSERT_EQ(window->objectName(), QStringLiteral("frmFeedRateParameters"));
    auto *picture = window->findChild<QLabel *>(QStringLiteral("picAxis"));
    ASSERT_NE(picture, nullptr);
    auto toolPicture = [&](const char *axisTool) {
        return tool(axisTool).icon().pixmap(picture->pixmap().size()).toImage();
    };
    for (const char *axisTool : {"MenuPXAxis", "MenuPYAxis"}) {
        SCOPED_TRACE(axisTool);
        click(axisTool);
        ASSERT_FALSE(picture->pixmap().isNull());
        EXPECT_EQ(picture->pixmap().toImage(), toolPicture(axisTool));
    }
    EXPECT_NE(toolPicture("MenuPXAxis"), toolPicture("MenuPYAxis"));
    closeAll();
}

// The feed-rate window of a set open from the tree, in front, with the focus in its maximum
// feed rate field showing the stored value.
class ParamFieldInMain : public ParamWindowsInMain
{
protected:
    void SetUp() override
    {
        ParamWindowsInMain::SetUp();
        ASSERT_NE(activeSetWindow(), nullptr);
        click("MenuPFeedRateParameters");
        window = qobject_cast<frmFeedRateParameters *>(
                main->mdiArea()->activeSubWindow()->widget());
        ASSERT_NE(window, nullptr);
        field = window->field(QStringLiteral("MFR"));
        ASSERT_NE(field, nullptr);
        ParamAccess::store(*window->pdData, ParamAccess::Group::FeedRate, QStringLiteral("MFR"),
                           100);
        window->refreshSet();
        focus(field);
        ASSERT_TRUE(field->hasFocus());
        ASSERT_EQ(field->text(), QStringLiteral("100.000"));
    }
    void TearDown() override
    {
        if (main)
            closeAll();
        ParamWindowsInMain::TearDown();
    }
    double stored() const
    {
        bool valid = false;
        return ParamAccess::value(*window->pdData, ParamAccess::Group::FeedRate,
                                  QStringLiteral("MFR"), valid);
    }
    // Opens the field's own context menu at the field and runs `whileOpen` on it; the menu is
    // closed with Escape when `whileOpen` leaves it open.
    void contextMenu(const std::function<void(QMenu &)> &whileOpen)
    {
        bool shown = false;
        QTimer::singleShot(0, field, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            shown = true;
            whileOpen(*menu);
            if (menu->isVisible())
                QTest::keyClick(menu, Qt::Key_Escape);
        });
        const QPoint at = field->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
        QApplication::sendEvent(field, &event);
        QApplication::processEvents();
        EXPECT_TRUE(shown) << "the field's context menu did not open";
        // The offscreen window system leaves its activation with the closed menu, where a desktop
        // never moves it: the main window takes it back as it never lost it.
        QApplication::setActiveWindow(main);
        EXPECT_TRUE(field->hasFocus());
    }
    // Clicks the menu's item of that text (its accelerator and shortcut left out).
    static void choose(QMenu &menu, const char *actionName)
    {
        QAction *action = nullptr;
        for (QAction *item : menu.actions()) {
            if (item->text().section(u'\t', 0, 0).remove(u'&') == QLatin1String(actionName))
                action = item;
        }
        ASSERT_NE(action, nullptr) << actionName;
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
    }

    frmFeedRateParameters *window = nullptr;
    ParamField *field = nullptr;
};

// Ctrl+V, Shift+Insert and the context menu's Paste each replace the selected text of a field
// with the copied number, which the field then stores; Ctrl+Insert copies the selected text.
// Neither Insert chord switches the select mode.
TEST_F(ParamFieldInMain, APasteReplacesTheSelectedText)
{
    const QString modeAtStart = selectMode()->text();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "100.000");
    EXPECT_EQ(selectMode()->text().toStdString(), modeAtStart.toStdString());

    const std::vector<std::pair<const char *, std::function<void()>>> ways = {
            {"Ctrl+V", [&] { QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier); }},
            {"Shift+Insert", [&] { QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier); }},
            {"context menu",
             [&] {
                 contextMenu([&](QMenu &menu) {
                     EXPECT_EQ(field->selectedText().toStdString(), "100.000")
                             << "the menu keeps the selection it pastes over";
                     choose(menu, "Paste");
                 });
             }},
    };
    for (const auto &[way, paste] : ways) {
        SCOPED_TRACE(way);
        const QString modeBefore = selectMode()->text();
        QApplication::clipboard()->setText(QStringLiteral("12.5"));
        field->selectAll();
        paste();
        EXPECT_EQ(field->text().toStdString(), "12.5");
        EXPECT_EQ(selectMode()->text().toStdString(), modeBefore.toStdString())
                << "a paste leaves the select mode as it is";
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(stored(), 12.5);
        EXPECT_EQ(field->text().toStdString(), "12.500");
        ParamAccess::store(*window->pdData, ParamAccess::Group::FeedRate, QStringLiteral("MFR"),
                           100);
        window->refreshSet();
    }
}

// The context menu is no leaving of the field: an emptied field is not stored as 0 when the
// menu opens, and Ctrl+Z then gives the text back; a number stored with Enter comes back with
// Ctrl+Z as well.
TEST_F(ParamFieldInMain, TheContextMenuCommitsNothingAndCtrlZGivesTheOldValueBack)
{
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    ASSERT_EQ(field->text(), QString());
    const auto told = user().messages().size();
    contextMenu([&](QMenu &) {
        EXPECT_EQ(stored(), 100) << "nothing stored while the menu is open";
        EXPECT_EQ(field->text().toStdString(), "");
    });
    EXPECT_EQ(stored(), 100);
    EXPECT_EQ(field->text().toStdString(), "") << "the edit goes on after the menu";
    EXPECT_EQ(user().messages().size(), told);
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field->text().toStdString(), "100.000");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(stored(), 100);

    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("50"));
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(stored(), 50);
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field->text().toStdString(), "100.000");
    EXPECT_EQ(stored(), 100);
}

// A value beyond what the parameter file can hold stays in the window, red; File › Save then
// says that the set cannot be written, and writes no file.
TEST_F(ParamWindowsInMain, ASaveThatCannotWriteTheSetSaysWhy)
{
    load();
    openFromTree(projectWithASet(QStringLiteral("Spindle set")));
    click("MenuPFeedRateParameters");
    auto *window
            = qobject_cast<frmFeedRateParameters *>(main->mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(window, nullptr);
    ParamField *field = window->field(QStringLiteral("MFR"));
    ASSERT_NE(field, nullptr);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("99999999"));
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(field->text(), QStringLiteral("99999999.000"));

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Spindle.mcq"));
    const auto shown = user().messages().size();
    user().answerFile(file).answer(MsgAnswer::Ok).answerFile(QString());
    click("MenuFileSaveFile");
    const QString told
            = LoadResString(968) + QStringLiteral("\r\nSpindle set") + LoadResString(1877);
    EXPECT_EQ(user().messages().mid(shown).value(0), told)
            << user().messages().mid(shown).join(u'|').toStdString();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(window->pdData->Dirty());
    user().answer(MsgAnswer::No);
    EXPECT_TRUE(main->close());
}

// A set never saved is saved through a dialog that starts where the user's documents are: the
// open project's folder, else the home; never the program's folder, nor where a save failed.
class SaveDialogStart : public ParamWindowsInMain
{
protected:
    QStringList saveFolders()
    {
        QStringList folders;
        for (const ScriptedPrompts::Asked &asked : user().asked()) {
            if (asked.kind == ScriptedPrompts::Asked::SaveFile)
                folders << asked.file.folder;
        }
        return folders;
    }
};

TEST_F(SaveDialogStart, InTheHomeAndNotWhereASaveFailed)
{
    ASSERT_NE(QDir::homePath(), QDir(programFolder()).absolutePath());
    load();
    openFromTree(projectWithASet(QStringLiteral("Spindle set")));
    QTemporaryDir elsewhere;
    const QString failed = elsewhere.filePath(QStringLiteral("missing/Spindle.mcq"));
    // The save fails, and the dialog that comes again starts in the home once more.
    user().answerFile(failed).answer(MsgAnswer::Ok).answerFile(QString());
    click("MenuFileSaveFile");
    EXPECT_FALSE(QFile::exists(failed));
    EXPECT_EQ(saveFolders(), QStringList(2, QDir::homePath()));
    user().answer(MsgAnswer::No);
    EXPECT_TRUE(main->close());
}

TEST_F(SaveDialogStart, InTheFolderOfTheProjectOpened)
{
    ASSERT_TRUE(QDir(programFolder()).mkpath(QStringLiteral("docs")));
    load({savedProject(QStringLiteral("docs/Line3.mci"))});
    // The project's unit gets a set that has no file yet.
    Trnx::values().currentUnitDatabase = databasePath();
    auto set = std::make_unique<clsParameters>();
    set->setMCType(QStringLiteral("RN700-MV481"));
    ASSERT_TRUE(set->NewParameters());
    set->setTitle(QStringLiteral("Spindle set"));
    currentProject()->colPLCs().at(0)->colMCunit.at(0)->setObMCParameter(
            std::make_shared<ParameterSetDocument>(std::move(set)));
    currentProject()->SetTree(tree(), 1, true);
    openFromTree(firstChild(firstChild(firstChild(tree().firstKey()))));
    user().answerFile(QString());
    click("MenuFileSaveFile");
    EXPECT_EQ(saveFolders(), QStringList{programFolder() + QStringLiteral("docs/")});
    user().answer(MsgAnswer::No);
    EXPECT_TRUE(main->close());
}

// Every window the program opens into the area of the main window at its first size lies where
// the user sees all of it, the status line at its foot included: the six windows of a set, a
// program and a position table. Each starts inside the area, or, larger than the area, at its
// top left, and the area scrolls to whatever still lies beyond its edges.
TEST_F(ParamWindowsInMain, WindowsOpenWhereTheAreaShowsAllOfThem)
{
    const QString program = programFolder() + QStringLiteral("CLAMPING.MCP");
    const QString positions = programFolder() + QStringLiteral("table.mca");
    for (const auto &[path, text] :
         {std::pair{program, "#002 CLAMPING\r\n\r\nN000 P002 XY\r\n"},
          std::pair{positions, "IdntMCA\r\nDesc\r\n\r\nEdsc\r\n"
                               "TitlTable\r\n\"4\",\"7\",\"home\"\r\n"}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    load();
    ASSERT_EQ(main->size(), Twips::toPixels(QSize(12000, 10000)));
    openFromTree(projectWithASet(QStringLiteral("Spindle set")));
    click("MenuPOpenAllSet");
    main->openDroppedFiles({QUrl::fromLocalFile(program), QUrl::fromLocalFile(positions)});

    QMdiArea *area = main->mdiArea();
    // The windows are placed as they first show, which a busy machine may take a while to do.
    const auto allPlaced = [area] {
        const QRect reach = area->viewport()->rect().adjusted(
                0, 0, area->horizontalScrollBar()->maximum(), area->verticalScrollBar()->maximum());
        const QList<QMdiSubWindow *> windows = area->subWindowList();
        return windows.size() == 8 && std::all_of(windows.begin(), windows.end(), [&](auto *sub) {
                   return reach.contains(sub->geometry());
               });
    };
    EXPECT_TRUE(QTest::qWaitFor(allPlaced, 30000)) << "not all placed within the area";
    const QRect visible = area->viewport()->rect();
    const int beyondRight = area->horizontalScrollBar()->maximum();
    const int beyondFoot = area->verticalScrollBar()->maximum();
    const QList<QMdiSubWindow *> opened = area->subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(opened.size(), 8) << childWindows().join(u' ').toStdString();
    for (QMdiSubWindow *sub : opened) {
        const QRect place = sub->geometry();
        const std::string where = QStringLiteral("%1 at %2,%3 %4x%5 in %6x%7 scrolling %8,%9")
                                          .arg(sub->widget()->objectName())
                                          .arg(place.x())
                                          .arg(place.y())
                                          .arg(place.width())
                                          .arg(place.height())
                                          .arg(visible.width())
                                          .arg(visible.height())
                                          .arg(beyondRight)
                                          .arg(beyondFoot)
                                          .toStdString();
        EXPECT_GE(place.left(), 0) << where;
        EXPECT_GE(place.top(), 0) << where;
        EXPECT_LE(place.right(), visible.right() + beyondRight) << where;
        EXPECT_LE(place.bottom(), visible.bottom() + beyondFoot) << where;
    }
    Trnx::values().bProjectChanged = false;
    closeAll();
}

// A window larger than the main window's area makes the main window grow, as far as its screen
// allows, so that the window opens wholly inside the area rather than partly beyond its edges.
TEST_F(ParamWindowsInMain, AnAreaTooSmallForAWindowGrowsWithItsMainWindow)
{
    load();
    const QRect screen = main->screen()->availableGeometry();
    main->setGeometry(QRect(screen.topLeft() + QPoint(120, 90), QSize(560, 420)));
    QTest::qWait(50);
    const QSize before = main->mdiArea()->viewport()->size();
    // A window of a fixed size, larger than the area each way, shown as the program shows its
    // document windows there.
    auto *window = new QWidget;
    window->setFixedSize(before + QSize(120, 90));
    main->mdiArea()->addSubWindow(window)->show();
    // The main window grows and the window is placed a few turns of the event loop later, which
    // a busy machine may give late.
    const auto inside = [&] {
        return main->mdiArea()->viewport()->rect().contains(window->parentWidget()->geometry());
    };
    static_cast<void>(QTest::qWaitFor(inside, 10000));

    const QRect place = window->parentWidget()->geometry();
    const QRect visible = main->mdiArea()->viewport()->rect();
    EXPECT_TRUE(visible.contains(place))
            << place.x() << ',' << place.y() << ' ' << place.width() << 'x' << place.height()
            << " in " << visible.width() << 'x' << visible.height();
    EXPECT_TRUE(screen.contains(main->frameGeometry())) << "the main window stays on its screen";
    main->close();
}

} // namespace
} // namespace velumo::testing
