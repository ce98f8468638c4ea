#include "core/GeneralCode.h"
#include "core/Menus.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"
#include "platform/menubar/MenuBarModel.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <memory>

namespace velumo::testing {
namespace {

// A loaded window as the menu code sees it.
struct Window : FormEntry
{
    QString m_name, m_tag, m_caption, m_file, m_setTitle;
    // The activated counter tells which window a lookup brought forward, and whether it did so
    // once. A first tag of 0 marks a window that belongs to no parameter set.
    int m_handle = 0, m_setFirstTag = 0, activated = 0;
    QString name() const override { return m_name; }
    QString tag() const override { return m_tag; }
    QString caption() const override { return m_caption; }
    int handle() const override { return m_handle; }
    QString documentFileName() const override { return m_file; }
    QString parameterSetTitle() const override { return m_setTitle; }
    int parameterSetFirstTag() const override { return m_setFirstTag; }
    void activate() override { ++activated; }
};

// The main window's side: loaded windows, the active one, the menu bar, the project panel.
struct MainWindowStandIn : Shell
{
    // Held by pointer so that the references returned by open() stay valid when the vector grows.
    std::vector<std::unique_ptr<Window>> windows;
    // Not owned; it must point into windows or be null.
    Window *active = nullptr;
    MenuBarModel bar;
    bool project = false;
    QString focused;

    MainWindowStandIn()
    {
        setShell(this);
        // The tools must be on the bar before a rebuild, which shows them in the menu. mid(10)
        // drops "MenuWindow", so "MenuWindowCascade" gets the caption "Cascade", the form kFixed
        // expects. MenuFileProperties is looked up by name, not by caption.
        for (const char *name : {"MenuWindowCascade", "MenuWindowTileHorizontal",
                                 "MenuWindowTileVertical", "MenuWindowArrangeIcons",
                                 "MenuWindowCloseAll", "MenuWindowProject", "MenuFileProperties"})
            bar.addTool(1, QLatin1String(name))->setCaption(QLatin1String(name).mid(10));
        bar.addBand(QStringLiteral("WindowMenu"), QStringLiteral("Window"), BandKind::Popup);
        bar.addBand(QStringLiteral("EditMenu"), QStringLiteral("Edit"), BandKind::Popup);
    }
    // Unregisters, so that no later test reaches a destroyed shell.
    ~MainWindowStandIn() override { setShell(nullptr); }

    // Appends the window, so the vector keeps the load order that the menu tests rely on. Handles
    // start at 1, which keeps them apart from the 0 of a window not yet set up.
    Window &open(const QString &name, const QString &tag, const QString &caption)
    {
        windows.push_back(std::make_unique<Window>());
        Window &w = *windows.back();
        w.m_name = name;
        w.m_tag = tag;
        w.m_caption = caption;
        w.m_handle = int(windows.size());
        return w;
    }
    // The tag is the set's base plus the window's place, counted from 1. With base 35008, window 5
    // gets tag 35014, and the first tag of the set is 35009. The base itself belongs to no window
    // and is left for the set's own menu entry.
    Window &openParameters(const QString &name, int base, int window, const QString &title)
    {
        Window &w = open(name, QString::number(base + window + 1), title + u' ' + name);
        w.m_setTitle = title;
        w.m_setFirstTag = base + 1;
        return w;
    }

    std::vector<FormEntry *> forms() const override
    {
        std::vector<FormEntry *> list;
        for (const auto &w : windows)
            list.push_back(w.get());
        return list;
    }
    FormEntry *activeForm() const override { return active; }
    // The interface is const, yet building the menu changes the bar, hence the cast.
    MenuBarModel *menuBar() const override { return const_cast<MenuBarModel *>(&bar); }
    bool projectShown() const override { return project; }
    QString focusedControlName() const override { return focused; }

    // The Window menu after a rebuild: caption, with "-" in front of a group's first entry and
    // "*" for a checked one.
    QStringList rebuild()
    {
        // The band is the same one for each call, so a second rebuild must replace the earlier
        // entries instead of adding to them.
        MenuBand *band = bar.band(QStringLiteral("WindowMenu"));
        GeneralCode::BuildWindowMenu(band);
        QStringList entries;
        for (MenuTool *t : band->tools())
            entries << QString(t->beginGroup() ? QStringLiteral("-") : QString())
                               + (t->checked() ? QStringLiteral("*") : QString()) + t->caption();
        return entries;
    }
};

// These come first in every menu, with no group line or check mark. Without the project entry,
// window entries therefore start at index 5.
const QStringList kFixed = {QStringLiteral("Cascade"), QStringLiteral("TileHorizontal"),
                            QStringLiteral("TileVertical"), QStringLiteral("ArrangeIcons"),
                            QStringLiteral("CloseAll")};

// The next id is the first multiple of 8 above the last one, but at least 35008: 35010 leads to
// 35016 and 40007 to 40008. Steps of 8 leave room for the six window tags of a parameter set
// between two ids.
TEST(WindowIdTest, IdsAreMultiplesOfEightFrom35008)
{
    struct Case
    {
        qint32 last;
        qint32 next;
    };
    for (const Case c : {Case{0, 35008}, Case{35008, 35016}, Case{35010, 35016}, Case{-5, 35008},
                         Case{40007, 40008}}) {
        GeneralCode::setLastWindowId(c.last);
        EXPECT_EQ(GeneralCode::NextWindowId(), c.next) << c.last;
        // Handing out an id also records it, so the following call goes on from there.
        EXPECT_EQ(GeneralCode::nLastWindowId(), c.next);
    }
    // The last id is global; other tests should start from 0.
    GeneralCode::setLastWindowId(0);
}

// Leading blanks are skipped and reading stops at the first character that is no digit, so " 12x"
// is 12. A tag without a leading number counts as 0.
TEST(WindowIdTest, TagValueIsTheLeadingNumber)
{
    struct Case
    {
        const char *tag;
        qint32 value;
    };
    for (const Case c :
         {Case{"", 0}, Case{"abc", 0}, Case{"35009", 35009}, Case{" 12x", 12}, Case{"-3", -3}})
        EXPECT_EQ(GeneralCode::tagValue(QLatin1String(c.tag)), c.value) << c.tag;
}

// The project entry follows the fixed ones while the shell reports the project as shown. The
// second rebuild on the same band also proves that old entries are gone.
TEST(WindowMenuTest, WithoutChildWindowsOnlyTheFixedEntries)
{
    MainWindowStandIn main;
    EXPECT_EQ(main.rebuild(), kFixed);
    main.project = true;
    const QStringList withProject = kFixed + QStringList{QStringLiteral("Project")};
    EXPECT_EQ(main.rebuild(), withProject);
}

// The window with the empty tag gets no entry and uses up no number, so B and A are 1 and 2. The
// active window is the checked one.
TEST(WindowMenuTest, WindowsAreListedLastLoadedFirstAndNumbered)
{
    MainWindowStandIn main;
    main.open(QStringLiteral("frmGCodeProgram"), QStringLiteral("35008"), QStringLiteral("A"));
    main.open(QStringLiteral("frmAbout"), QString(), QStringLiteral("no tag"));
    Window &b = main.open(QStringLiteral("frmPositions"), QStringLiteral("35016"),
                          QStringLiteral("B"));
    main.active = &b;
    const QStringList expected
            = kFixed + QStringList{QStringLiteral("-*&1 B"), QStringLiteral("&2 A")};
    EXPECT_EQ(main.rebuild(), expected);
    // Each entry carries its window's tag for the click handler.
    MenuBand *band = main.bar.band(QStringLiteral("WindowMenu"));
    EXPECT_EQ(band->toolAt(5)->tag(), 35016);
    EXPECT_EQ(band->toolAt(6)->tag(), 35008);
}

// Eleven windows, newest first: P11 gets 1 and P3 gets 9. P2 and P1 are still listed, but without
// a number.
TEST(WindowMenuTest, OnlyNineEntriesAreNumbered)
{
    MainWindowStandIn main;
    for (int i = 1; i <= 11; ++i)
        main.open(QStringLiteral("frmGCodeProgram"), QString::number(35000 + 8 * i),
                  QStringLiteral("P%1").arg(i));
    // Skips the five fixed entries.
    const QStringList entries = main.rebuild().mid(5);
    ASSERT_EQ(entries.size(), 11);
    EXPECT_EQ(entries[0], QStringLiteral("-&1 P11"));
    EXPECT_EQ(entries[8], QStringLiteral("&9 P3"));
    EXPECT_EQ(entries[9], QStringLiteral("P2"));
    EXPECT_EQ(entries[10], QStringLiteral("P1"));
}

// Three windows of one set share a single entry, which opens a submenu of all six, loaded or not.
// That entry stands after Prog although two of the set's windows were loaded later than Prog.
TEST(WindowMenuTest, OneEntryPerParameterSetWithAllSixWindows)
{
    MainWindowStandIn main;
    const int base = 35008;
    main.openParameters(QStringLiteral("frmUnitParameters"), base, 0, QStringLiteral("Set1"));
    main.open(QStringLiteral("frmGCodeProgram"), QStringLiteral("35016"), QStringLiteral("Prog"));
    Window &servo = main.openParameters(QStringLiteral("frmServoParameters"), base, 5,
                                        QStringLiteral("Set1"));
    main.openParameters(QStringLiteral("frmZoneParameters"), base, 4, QStringLiteral("Set1"));
    main.active = &servo; // a parameter window active: no entry is checked
    const QStringList expected
            = kFixed + QStringList{QStringLiteral("-&1 Prog"), QStringLiteral("-&2 Set1")};
    EXPECT_EQ(main.rebuild(), expected);

    MenuBand *band = main.bar.band(QStringLiteral("WindowMenu"));
    // Index 6 is the second window entry: five fixed ones and Prog come before it.
    MenuTool *set = band->toolAt(6);
    EXPECT_EQ(set->tag(), base);
    // The entry names its submenu band, and that name is the base tag written as a number.
    MenuBand *sub = main.bar.band(set->subBand());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->name(), QString::number(base));
    EXPECT_EQ(sub->kind(), BandKind::Popup);
    // Text numbers in the order of the windows, which is not ascending: the second window's text
    // is 1458, and 1456 belongs to the third.
    const int texts[6] = {1455, 1458, 1456, 1457, 1459, 1460};
    ASSERT_EQ(sub->count(), 6);
    for (int k = 1; k <= 6; ++k) {
        MenuTool *t = sub->toolAt(k - 1);
        EXPECT_EQ(t->id(), base + k);
        EXPECT_EQ(t->tag(), base + k);
        EXPECT_EQ(t->caption(), QStringLiteral("&%1: Set1 ").arg(k) + LoadResString(texts[k - 1]));
    }
}

// The check mark moves to Project while the focus is in the tree, even though a window is still
// active; once the focus goes elsewhere, the window gets it back.
TEST(WindowMenuTest, TheProjectEntryIsCheckedWhileTheTreeHasTheFocus)
{
    MainWindowStandIn main;
    main.project = true;
    Window &a
            = main.open(QStringLiteral("frmScript"), QStringLiteral("35008"), QStringLiteral("S"));
    main.active = &a;
    main.focused = QStringLiteral("TreeView1");
    const QStringList treeFocused
            = kFixed + QStringList{QStringLiteral("*Project"), QStringLiteral("-&1 S")};
    EXPECT_EQ(main.rebuild(), treeFocused);
    main.focused = QStringLiteral("txtEditor");
    const QStringList editorFocused
            = kFixed + QStringList{QStringLiteral("Project"), QStringLiteral("-*&1 S")};
    EXPECT_EQ(main.rebuild(), editorFocused);
}

// Each set leaves a band named after its base tag on the bar. With twenty of them present a
// rebuild removes them all and adds the one for the current set, 35008. Bands with ordinary names
// must survive, including HelpMenu, which was added after the old ones.
TEST(WindowMenuTest, OldSetBandsGoOnceTheyPileUp)
{
    MainWindowStandIn main;
    for (int i = 0; i < 20; ++i)
        main.bar.addBand(QString::number(40000 + 8 * i), QStringLiteral("old"), BandKind::Popup);
    main.bar.addBand(QStringLiteral("HelpMenu"), QStringLiteral("Help"), BandKind::Popup);
    main.openParameters(QStringLiteral("frmUnitParameters"), 35008, 0, QStringLiteral("S"));
    main.rebuild();
    QStringList names;
    for (int i = 0; i < main.bar.bandCount(); ++i)
        names << main.bar.bandAt(i)->name();
    EXPECT_EQ(names, (QStringList{QStringLiteral("WindowMenu"), QStringLiteral("EditMenu"),
                                  QStringLiteral("HelpMenu"), QStringLiteral("35008")}));
}

TEST(WindowMenuTest, TheEditPopUpGetsPropertiesAndPopsUpAtTheMouse)
{
    MainWindowStandIn main;
    // Starts at a point other than the expected (-1, -1), so the last check fails if no pop-up is
    // requested.
    QPoint requested(0, 0);
    QObject::connect(&main.bar, &MenuBarModel::popupRequested,
                     [&](MenuBand *, QPoint at) { requested = at; });
    GeneralCode::ShowEditPopup();
    // The edit band starts empty, so finding the tool there shows that ShowEditPopup added it.
    EXPECT_NE(main.bar.tool(QStringLiteral("EditMenu"), QStringLiteral("MenuFileProperties")),
              nullptr);
    EXPECT_EQ(requested, QPoint(-1, -1));
}

// The factory has to be set before InitMDIObjects, which uses it to create the coordinator.
TEST(WindowMenuTest, InitCreatesTheCoordinatorAndTheErrorColour)
{
    struct Coordinator : GeneralCode::ParamsMasterLink
    {
        // Points at the test's own variable, because the coordinator is handed over and the test
        // keeps no access to it.
        int *current;
        explicit Coordinator(int *c)
            : current(c)
        {}
        void SetWindow(int handle) override { *current = handle; }
        void setFInsert(bool) override {}
    };
    int current = 0;
    GeneralCode::setParamsMasterFactory([&] { return std::make_unique<Coordinator>(&current); });
    GeneralCode::InitMDIObjects();
    EXPECT_EQ(GeneralCode::nErrorColour(), 0x000000FFu);
    ASSERT_NE(GeneralCode::obParamsMaster(), nullptr);

    // A parameter window found by its file becomes the coordinator's current one.
    MainWindowStandIn main;
    Window &w = main.openParameters(QStringLiteral("frmMachineParameters"), 35008, 2,
                                    QStringLiteral("S"));
    w.m_file = QStringLiteral("/data/set.prm");
    EXPECT_TRUE(Menus::bFileAlreadyOpen(QStringLiteral("/data/set.prm"), QStringLiteral("F")));
    EXPECT_EQ(w.activated, 1);
    EXPECT_EQ(current, w.handle());
    // The factory refers to a local variable of this test and must not outlast it.
    GeneralCode::setParamsMasterFactory(nullptr);
}

// Window names and the kind letter match in either case, and the path is tidied before comparing,
// so "/p/../p/a.gcd" finds the program. Upper and lower case in the file name do count. The about
// box is loaded first with the same file, yet it must not be taken for the document's window.
TEST(FileAlreadyOpenTest, FindsTheWindowOfADocumentFile)
{
    MainWindowStandIn main;
    main.open(QStringLiteral("frmAboutBox"), QString(), QStringLiteral("x")).m_file
            = QStringLiteral("/p/a.gcd");
    Window &prog = main.open(QStringLiteral("FRMGCODEPROGRAM"), QStringLiteral("35008"),
                             QStringLiteral("P"));
    prog.m_file = QStringLiteral("/p/a.gcd");
    Window &pos = main.open(QStringLiteral("frmPositions"), QStringLiteral("35016"),
                            QStringLiteral("Q"));
    pos.m_file = QStringLiteral("/p/b.pos");
    struct Case
    {
        const char *file;
        const char *kind;
        bool found;
        Window *window;
    };
    const Case cases[] = {{"/p/a.gcd", "F", true, &prog},    {"/p/b.pos", "f", true, &pos},
                          {"/p/a.gcd", "P", false, nullptr}, {"/p/../p/a.gcd", "F", true, &prog},
                          {"/P/A.GCD", "F", false, nullptr}, {"", "F", false, nullptr}};
    for (const Case &c : cases) {
        // Several cases find the same window, so the counters start afresh each time.
        prog.activated = pos.activated = 0;
        EXPECT_EQ(Menus::bFileAlreadyOpen(QLatin1String(c.file), QLatin1String(c.kind)), c.found)
                << c.file << " " << c.kind;
        EXPECT_EQ(prog.activated, c.window == &prog ? 1 : 0) << c.file;
        EXPECT_EQ(pos.activated, c.window == &pos ? 1 : 0) << c.file;
    }
}

// The window is centred first, then moved back if it passes the right or bottom edge of the
// screen. At width 25000 the centre gives -2900, but the right end would lie at 22100, beyond
// 19200, so left becomes 19200 - 25000 = -5800. The near edge may thus end up off the screen.
TEST(WindowPlacementTest, CentreInMainWindowKeepsOnTheScreensFarEdges)
{
    struct Case
    {
        double w, h, mainW, panelH, screenW, screenH, left, top;
    };
    const Case cases[] = {
            {2000, 1000, 12000, 9000, 19200, 14400, 5000, 4000},
            {25000, 1000, 19200, 9000, 19200, 14400, -5800, 4000},  // wider than the screen
            {2000, 16000, 12000, 14400, 19200, 14400, 5000, -1600}, // taller than the screen
            {6000, 2000, 30000, 9000, 19200, 14400, 12000, 3500},   // would pass the right edge
    };
    for (const Case &c : cases) {
        const auto at = Menus::centreInMDI(c.w, c.h, c.mainW, c.panelH, c.screenW, c.screenH);
        EXPECT_DOUBLE_EQ(at.left, c.left);
        EXPECT_DOUBLE_EQ(at.top, c.top);
    }
    // Centring on the screen makes no such correction: (19200 - 25000) / 2 stays -2900.
    const auto screen = Menus::centreOnScreen(25000, 1000, 19200, 14400);
    EXPECT_DOUBLE_EQ(screen.left, -2900);
    EXPECT_DOUBLE_EQ(screen.top, 6700);
}

// The whole name has to match, in any case: "frmPVDisplay2" is refused although it begins with a
// monitor window's name.
TEST(WindowPlacementTest, OnlyTheFiveMonitorWindowsCount)
{
    for (const char *name :
         {"frmPVDisplay", "FRMTASKMONITOR2", "frmIOStatus", "frmFALStatus", "frmerrorlog"})
        EXPECT_TRUE(Menus::isMonitorWindowName(QLatin1String(name))) << name;
    for (const char *name : {"frmOptions", "", "frmPVDisplay2"})
        EXPECT_FALSE(Menus::isMonitorWindowName(QLatin1String(name))) << name;
}

TEST(LocaleStringTest, ShortDatePatternAndUnknownTypes)
{
    // The default locale is shared by the process, so it is saved here and put back at the end.
    // German is set because its short date contains points, which makes the result predictable.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(GeneralCode::GetLocaleString(31), QLocale().dateFormat(QLocale::ShortFormat));
    EXPECT_TRUE(GeneralCode::GetLocaleString(31).contains(u'.'));
    EXPECT_EQ(GeneralCode::GetLocaleString(9999), QString());
    QLocale::setDefault(saved);
}

} // namespace
} // namespace velumo::testing
