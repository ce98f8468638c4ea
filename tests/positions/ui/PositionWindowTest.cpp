// The position editor window: the table it shows, typed values, the splitter bar, its keys and
// its closing.
#include "PositionWindowFixture.h"

#include "platform/Twips.h"
#include "platform/menubar/MenuBand.h"
#include "platform/menubar/MenuBarModel.h"
#include "platform/menubar/MenuTool.h"
#include "positions/PositionEntry.h"

#include <QClipboard>
#include <QSignalSpy>

#include <QFrame>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeView>

using namespace velumo;
using velumo::testing::PositionWindowFixture;

namespace {

// Adds nothing to the base and does not open the window, so a test can first set the locale, the
// language or the values that the window is to show.
class PositionWindow : public PositionWindowFixture
{
};

TEST_F(PositionWindow, ShowsTheSetInTheUsersFormUnderItsHeadings)
{
    // The separators must be in place before open(), which turns the set's texts into the user's
    // form.
    const ScopedLocale comma(LocaleInfo::withSeparators(QStringLiteral(","), QStringLiteral(".")));
    // The set holds a full stop whatever the locale. The spaces around the value and the label are
    // dropped on the way into the grid.
    set.setPosvalue(0, QStringLiteral(" 12.5 "));
    set.setPosLabelValue(0, QStringLiteral(" home "));
    // The sign and the three decimals survive, so the text itself is converted; a number read and
    // written again would lose them.
    set.setPosvalue(1999, QStringLiteral("-0.000"));
    frmPositions &w = open();
    EXPECT_EQ(w.table()->rowCount(), 2000);
    EXPECT_EQ(cell(0, 1), QStringLiteral("12,5"));
    EXPECT_EQ(cell(0, 2), QStringLiteral("home"));
    EXPECT_EQ(cell(1999, 1), QStringLiteral("-0,000"));
    EXPECT_EQ(cell(5, 1), QString());
    // The row headings are the addresses and start at 0, so the last of the 2000 rows is headed
    // 1999.
    EXPECT_EQ(w.table()->headerData(1999, Qt::Vertical, Qt::DisplayRole).toString(),
              QStringLiteral("1999"));
    EXPECT_EQ(w.table()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Value"));
    EXPECT_EQ(w.table()->cornerHeading(), QStringLiteral("Addr"));
    EXPECT_EQ(w.grid1(0)->height(), 0) << "the upper pane starts hidden";
    EXPECT_EQ(w.grid1(1)->model(), w.grid1(0)->model()) << "both panes show one table";
}

TEST_F(PositionWindow, TheHeadingsFollowTheLanguage)
{
    // This offset selects the French texts and is set before the window loads its headings.
    setLanguageOffset(2000);
    frmPositions &w = open();
    EXPECT_EQ(w.table()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Valeur"));
    EXPECT_EQ(w.table()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
              QString::fromUtf8("Libellé"));
    EXPECT_EQ(w.table()->cornerHeading(), QStringLiteral("Adr"));
    // The Options dialog reaches every open window's texts by name.
    setLanguageOffset(0);
    // The call goes by name through Qt's meta-object system and returns false if the window offers
    // no such method, so renaming it would fail here and not at compile time.
    ASSERT_TRUE(QMetaObject::invokeMethod(&w, "LoadRes"));
    EXPECT_EQ(w.table()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
              LoadResString(962));
}

TEST_F(PositionWindow, ATypedValueIsCleanedBeforeTheCellTakesIt)
{
    open();
    // The cases cover leading zeros, rounding to four decimals, a kept plus sign, a dropped group
    // separator, outer spaces and an exponent. The long 1234567.89 is cut to 1234567.8 and not
    // rounded, which would give 1234567.9.
    const struct
    {
        const char *typed;
        const char *shown;
    } cases[] = {
            {"12.5", "12.5"}, {"007", "7"},      {"1.23456", "1.2346"}, {"1234567.89", "1234567.8"},
            {"+5", "+5"},     {"1,234", "1234"}, {" 12.5", "12.5"},     {"5e2", "500.000"}};
    int address = 10;
    for (const auto &c : cases) {
        // Each case gets a row of its own from address 10 on, so no result depends on what an
        // earlier entry left in the cell.
        type(1, address, 1, QString::fromUtf8(c.typed));
        EXPECT_EQ(cell(address, 1), QString::fromUtf8(c.shown)) << "typed " << c.typed;
        ++address;
    }
    EXPECT_TRUE(prompts.messages().isEmpty());
    // A typed entry marks both the set and the project as changed, and the editing flag is down
    // again once Enter has ended the edit.
    EXPECT_TRUE(set.isDirty());
    EXPECT_TRUE(Trnx::values().bProjectChanged);
    EXPECT_FALSE(window->Editing);
}

// A text that is no number as the user writes one never becomes 0 or another number: the user
// is told, and the cell keeps the value it held.
TEST_F(PositionWindow, ATypedTextThatIsNoNumberIsRefusedAndTheValueKept)
{
    // The cases refer to these two locales and do not copy them, so both must live as long as the
    // table of cases. The first hides the fixture's member of the same name.
    const LocaleInfo fullStop
            = LocaleInfo::withSeparators(QStringLiteral("."), QStringLiteral(","));
    const LocaleInfo comma = LocaleInfo::withSeparators(QStringLiteral(","), QStringLiteral("."));
    // A separator from the other convention is not quietly dropped: with the full stop as decimal
    // separator "2,5" must not become 25, and with the comma "2.5" must not either, as no three
    // digits follow.
    const struct
    {
        const LocaleInfo &locale;
        const char *typed;
    } cases[] = {{fullStop, "abc"}, {fullStop, "1.234,5"}, {fullStop, "2,5"},
                 {fullStop, "'7"},  {comma, "2.5"},        {comma, "1.5"}};
    set.setPosvalue(3, QStringLiteral("7.25"));
    open();
    for (const auto &c : cases) {
        const ScopedLocale locale(c.locale);
        // The held text is read again in every round, so the check compares the cell with itself
        // before the entry and does not depend on the locale in force.
        const QString held = cell(3, 1);
        // The message comes up inside type(), after the cell editor has gone, so the answer must
        // be waiting by then.
        prompts.answer(MsgAnswer::Ok);
        type(1, 3, 1, QString::fromUtf8(c.typed));
        EXPECT_EQ(cell(3, 1), held) << "typed " << c.typed;
        ASSERT_FALSE(prompts.messages().isEmpty()) << "typed " << c.typed;
        // The message names the text as typed and the decimal separator that the user's locale
        // expects.
        EXPECT_EQ(prompts.messages().last(),
                  LoadResString(1866).arg(QString::fromUtf8(c.typed), c.locale.decimalSeparator));
    }
    EXPECT_EQ(prompts.messages().size(), int(std::size(cases)));
    EXPECT_FALSE(window->undoAvailable()) << "nothing changed";
    // Taking the table in confirms that the refused entries did not reach the set either.
    ASSERT_TRUE(set.UpdateMyPositionClass());
    EXPECT_EQ(set.Posvalue(3), QStringLiteral("7.25"));
}

// A number above the limit asks the limit's question: Yes stores 0, No the number as typed and
// Cancel keeps what the cell held.
TEST_F(PositionWindow, ATypedNumberAboveTheLimitIsAskedAbout)
{
    // The three rows start at 12, which makes the answers distinguishable: Cancel leaves 12, Yes
    // gives 0 and No gives the typed number.
    const struct
    {
        MsgAnswer answer;
        const char *shown;
    } cases[] = {{MsgAnswer::Cancel, "12"}, {MsgAnswer::Yes, "0"}, {MsgAnswer::No, "99999999"}};
    for (int address = 20; address < 23; ++address)
        set.setPosvalue(address, QStringLiteral("12"));
    open();
    int address = 20;
    for (const auto &c : cases) {
        prompts.answer(c.answer);
        // The group separators are dropped before the limit is checked, so the question and the
        // cell both show 99999999.
        type(1, address, 1, QStringLiteral("99,999,999"));
        EXPECT_EQ(cell(address, 1), QString::fromUtf8(c.shown)) << int(c.answer);
        ++address;
    }
    // Each question names the position and the number it is about.
    const QString typed = QStringLiteral("99999999");
    EXPECT_EQ(prompts.messages(), (QStringList{PositionEntry::magnitudeQuestion(20, typed),
                                               PositionEntry::magnitudeQuestion(21, typed),
                                               PositionEntry::magnitudeQuestion(22, typed)}));
    EXPECT_TRUE(
            prompts.messages().front().endsWith(QStringLiteral("Position 20: 99999999. No keeps "
                                                               "this number in the table, but "
                                                               "the positions are not saved "
                                                               "until it is changed.")));
    EXPECT_EQ(prompts.asked().back().message.buttons, MsgButtons::YesNoCancel);

    // A save right after the entry asks before it takes the table.
    prompts.answer(MsgAnswer::Yes);
    // The edit is still open here, with no Enter to end it. commitPendingEdit() has to finish it
    // and put the question before it returns, or a save would miss the entry.
    ASSERT_NE(startTyping(1, 30, 1, QStringLiteral("45000000")), nullptr);
    window->commitPendingEdit();
    EXPECT_EQ(cell(30, 1), QStringLiteral("0"));
    EXPECT_EQ(prompts.messages().size(), 4);
}

TEST_F(PositionWindow, ACommaLocaleTakesItsOwnDecimalSeparator)
{
    // The point is the group separator here, so "1.234,5" loses it, while the comma is kept as the
    // decimal sign.
    const ScopedLocale comma(LocaleInfo::withSeparators(QStringLiteral(","), QStringLiteral(".")));
    open();
    type(1, 0, 1, QStringLiteral("1,23456"));
    type(1, 1, 1, QStringLiteral("2,5"));
    type(1, 2, 1, QStringLiteral("1.234,5"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("1,2346"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("2,5"));
    EXPECT_EQ(cell(2, 1), QStringLiteral("1234,5"));
    ASSERT_TRUE(set.UpdateMyPositionClass());
    // The set keeps a full stop whatever the user types, so the same data can be read under
    // another locale.
    EXPECT_EQ(set.Posvalue(0), QStringLiteral("1.2346"));
    EXPECT_EQ(set.Posvalue(1), QStringLiteral("2.5"));
    EXPECT_EQ(set.Posvalue(2), QStringLiteral("1234.5"));
}

TEST_F(PositionWindow, ALabelIsStoredAsTypedUpTo126Characters)
{
    open();
    // A comma and quotes also delimit the records of a position file, but the cell must keep them
    // as plain text.
    type(1, 3, 2, QStringLiteral("a, \"quoted\" label"));
    // The 200 characters are cut to 126; the entry is not refused as a whole.
    type(1, 4, 2, QString(200, u'x'));
    EXPECT_EQ(cell(3, 2), QStringLiteral("a, \"quoted\" label"));
    EXPECT_EQ(cell(4, 2), QString(126, u'x'));
}

// An uploaded value may carry up to 7 decimals and a file may hold any number and a label of
// 255 characters: opening such a cell and leaving it untouched keeps what it holds.
TEST_F(PositionWindow, ACellLeftUntouchedKeepsAStoredValueTheEditorWouldNotTake)
{
    // Typed in, these would be changed: 1.234567 would be rounded to 1.2346, and the label of 200
    // characters cut to 126. They are stored in the set before the window opens, one case per
    // address.
    const struct
    {
        int column;
        QString stored;
    } cases[] = {{1, QStringLiteral("1.234567")},
                 {1, QStringLiteral("-0.0000001")},
                 {1, QStringLiteral("12345678.5")},
                 {1, QStringLiteral("12345.678912")},
                 {2, QString(200, u'x')}};
    for (int address = 0; address < int(std::size(cases)); ++address) {
        if (cases[address].column == 1)
            set.setPosvalue(address, cases[address].stored);
        else
            set.setPosLabelValue(address, cases[address].stored);
    }
    open();
    for (int address = 0; address < int(std::size(cases)); ++address) {
        const int column = cases[address].column;
        QTableView *view = window->grid1(1);
        const QModelIndex index = window->table()->index(address, column - 1);
        // A real click is used instead of the fixture's typing helper, which would replace the
        // editor's text and so count as an entry.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        auto *editor = view->viewport()->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr) << "a click opens the cell";
        // The editor must show the full stored text; a shortened one would be written back by
        // Enter as if the user had changed it.
        EXPECT_EQ(editor->text(), cases[address].stored);
        // Enter on an unchanged text still ends the edit. The calls that follow let the queued end
        // run and delete the editor, so the next round does not find the old one.
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(cell(address, column), cases[address].stored);
    }
    // The way back into the set is checked as well, since rounding there would lose the digits
    // that the grid kept.
    ASSERT_TRUE(set.UpdateMyPositionClass());
    for (int address = 0; address < int(std::size(cases)); ++address) {
        const QString kept
                = cases[address].column == 1 ? set.Posvalue(address) : set.PosLabelValue(address);
        EXPECT_EQ(kept, cases[address].stored) << "address " << address;
    }
}

TEST_F(PositionWindow, AnEditTakesTheUndoSnapshotFirst)
{
    set.setPosvalue(2, QStringLiteral("7"));
    open();
    // The snapshot is taken before the cell changes, so it holds the 7 from the set and not the
    // typed 8. Taken later, Undo would have nothing to bring back.
    type(1, 2, 1, QStringLiteral("8"));
    EXPECT_TRUE(set.snapshot(2).hasValue);
    EXPECT_EQ(set.snapshot(2).value, 7);
}

TEST_F(PositionWindow, TheSplitterBarStaysInsideTheWindow)
{
    frmPositions &w = open();
    w.resize(400, 300);
    // The bar's height is read from the widget, so the sums below hold for whatever height it has.
    const int bar = w.posSplitter()->height();
    // The drop position is the top of the bar: the upper pane takes the 100 pixels above it, and
    // the lower one starts right below the bar.
    w.dropSplitterAt(100);
    EXPECT_EQ(w.grid1(0)->height(), 100);
    EXPECT_EQ(w.grid1(1)->y(), 100 + bar);
    // A drop far below the window is held at 300 minus the bar's height, which keeps the bar in
    // reach; a negative one is held at 0.
    w.dropSplitterAt(5000);
    EXPECT_EQ(w.posSplitter()->y(), 300 - bar);
    EXPECT_EQ(w.grid1(1)->height(), 0) << "the lower pane closes at the bottom";
    w.dropSplitterAt(-40);
    EXPECT_EQ(w.posSplitter()->y(), 0);

    // A window lower than the bar (as when minimised) puts the bar back to the top.
    w.dropSplitterAt(120);
    // One pixel less than the bar leaves it no place to stand, so it goes to 0. Growing the window
    // again must not bring back the old position of 120.
    w.resize(400, bar - 1);
    w.resize(400, 300);
    EXPECT_EQ(w.posSplitter()->y(), 0);
}

TEST_F(PositionWindow, TheLabelColumnFillsTheRestOfThePane)
{
    frmPositions &w = open();
    w.resize(600, 300);
    // The panes count columns from 0, so column 1 is the label here, while cell() calls it 2. The
    // value column has a fixed width, and the label column takes the window's width less a fixed
    // share.
    EXPECT_EQ(w.grid1(1)->columnWidth(1), 600 - Twips::toPixels(2881));
    EXPECT_EQ(w.grid1(1)->columnWidth(0), Twips::toPixels(1600));
}

TEST_F(PositionWindow, F9MovesBetweenVisiblePanes)
{
    frmPositions &w = open();
    w.resize(400, 300);
    // The window opens with its upper pane closed, so F9 has nowhere to go and the lower pane,
    // number 1, keeps the focus.
    w.grid1(1)->setFocus();
    QTest::keyClick(w.grid1(1), Qt::Key_F9);
    EXPECT_EQ(w.grdHasFocus, 1) << "the upper pane is closed";

    // With the bar at 120 both panes have some height, and the same key now moves up to pane 0.
    w.dropSplitterAt(120);
    QTest::keyClick(w.grid1(1), Qt::Key_F9);
    EXPECT_TRUE(w.grid1(0)->hasFocus());
    EXPECT_EQ(w.grdHasFocus, 0);

    // At the bottom the bar closes the lower pane. F9 must then stay in the upper one, or the
    // keyboard would work in a pane the user cannot see.
    w.dropSplitterAt(5000);
    QTest::keyClick(w.grid1(0), Qt::Key_F9);
    EXPECT_EQ(w.grdHasFocus, 0) << "the lower pane is closed";
    EXPECT_TRUE(w.grid1(0)->hasFocus());
}

TEST_F(PositionWindow, CtrlF4ClosesAndHandsTheTableToTheSet)
{
    // The flag is raised by hand because the fixture builds the window directly; the test then
    // sees closing take it down.
    set.IsMyFormShown = true;
    frmPositions &w = open();
    type(1, 6, 1, QStringLiteral("6.5"));
    QTest::keyClick(w.grid1(1), Qt::Key_F4, Qt::ControlModifier);
    EXPECT_FALSE(w.QWidget::isVisible());
    // Closing copies the grid into the set before the two part, so the typed value outlives the
    // window, and the set's grid pointer is cleared.
    EXPECT_EQ(set.Posvalue(6), QStringLiteral("6.5"));
    EXPECT_FALSE(set.IsMyFormShown);
    EXPECT_EQ(set.grid(), nullptr);
    EXPECT_EQ(shell.menuContexts.back(), 6) << "the last child window closed";
}

TEST_F(PositionWindow, ClosingCommitsTheCellBeingEdited)
{
    frmPositions &w = open();
    // The text is still in the open cell editor when the window closes, so closing has to end the
    // edit first and then take the table in; the other way round would lose 3.25.
    ASSERT_NE(startTyping(1, 9, 1, QStringLiteral("3.25")), nullptr);
    ASSERT_TRUE(w.Editing);
    w.close();
    EXPECT_EQ(set.Posvalue(9), QStringLiteral("3.25"));
}

TEST_F(PositionWindow, ACancelledMagnitudeQuestionKeepsTheWindowAndItsEdits)
{
    frmPositions &w = open();
    // put() asks no question, so the number above the limit stands in the cell until closing tries
    // to take the table. The set is marked as changed by hand for that.
    put(4, 1, QStringLiteral("40000000"));
    set.Dirty(true);
    prompts.answer(MsgAnswer::Cancel);
    w.close();
    EXPECT_TRUE(w.QWidget::isVisible()) << "closing would lose the edits";
    EXPECT_TRUE(set.isDirty());
    EXPECT_EQ(prompts.messages().size(), 1);

    // The refused close left the number in place, so the question comes a second time; Yes stores
    // 0 and lets the window go.
    prompts.answer(MsgAnswer::Yes);
    w.close();
    EXPECT_FALSE(w.QWidget::isVisible());
    EXPECT_EQ(set.Posvalue(4), QStringLiteral("0"));
}

TEST_F(PositionWindow, TheExitCheckClosesWithoutTakingTheTable)
{
    frmPositions &w = open();
    put(0, 1, QStringLiteral("5"));
    set.Dirty(true);
    // With this flag up, closing neither asks nor copies the grid, so the 5 does not reach the
    // set. The base SetUp resets the flags for the next test.
    Trnx::projectFlags().g_bClosingForExit = true;
    w.close();
    EXPECT_EQ(set.Posvalue(0), QString());
}

TEST_F(PositionWindow, TheCaptionNamesTheOwnerNode)
{
    // The caption takes the text of the node above the table's own: the key leads to its parent,
    // and the parent to "Axis unit".
    set.PosDataNodeKey = QStringLiteral("P1MC0POS");
    tree.parents[set.PosDataNodeKey] = QStringLiteral("P1MC0");
    tree.texts[QStringLiteral("P1MC0")] = QStringLiteral("Axis unit");
    frmPositions &w = open();
    w.DefaultName(QStringLiteral("Table"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Axis unit: Table"));
    // A parent without text gives the bare name, with no colon left in front.
    tree.texts[QStringLiteral("P1MC0")].clear();
    w.DefaultName(QStringLiteral("Table"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Table"));
}

} // namespace

namespace {

// Adds a small menu bar in which the Edit menu starts with Undo alone. The Properties tool exists
// but is in no menu, so a test can see the window add it.
class PositionWindowMenus : public PositionWindowFixture
{
protected:
    void SetUp() override
    {
        // The base prepares the shell's surroundings first; the menu bar is complete before the
        // shell gets it, and so before a window is opened.
        PositionWindowFixture::SetUp();
        menus.addBand(QStringLiteral("EditMenu"), QStringLiteral("&Edit"), BandKind::Popup);
        menus.addTool(1, QStringLiteral("MenuFileProperties"));
        menus.addTool(2, QStringLiteral("MenuEditUndo"));
        menus.band(QStringLiteral("EditMenu"))->insertTool(-1, QStringLiteral("MenuEditUndo"));
        shell.setMenuBar(&menus);
    }
    MenuBarModel menus;
};

TEST_F(PositionWindowMenus, ARightClickPopsUpTheEditMenuWithPropertiesOnce)
{
    frmPositions &w = open();
    QSignalSpy popups(&menus, &MenuBarModel::popupRequested);
    // Three clicks, because the first adds the tool to the menu and the later ones must find it
    // there instead of adding it again.
    for (int click = 0; click < 3; ++click)
        QTest::mouseClick(w.grid1(1)->viewport(), Qt::RightButton, {}, QPoint(50, 30));
    EXPECT_EQ(popups.size(), 3);
    MenuBand *edit = menus.band(QStringLiteral("EditMenu"));
    // Properties has to be the last entry of the menu, behind the tools it already had.
    EXPECT_EQ(edit->indexOf(QStringLiteral("MenuFileProperties")), edit->count() - 1);
    int properties = 0;
    for (int i = 0; i < edit->count(); ++i)
        properties += edit->toolAt(i)->name() == QLatin1String("MenuFileProperties");
    EXPECT_EQ(properties, 1) << "the tool is never added twice";
}

TEST_F(PositionWindowMenus, APaneInFocusShowsThePositionMenusAndTheUndoState)
{
    frmPositions &w = open();
    // The first focus after loading is ignored, so the focus is moved twice; the second move is
    // the one that switches the menus.
    w.grid1(0)->setFocus();
    w.grid1(1)->setFocus();
    ASSERT_FALSE(shell.menuContexts.empty()) << "the first focus after load changes nothing";
    EXPECT_EQ(shell.menuContexts.back(), 3);
    // Nothing has been changed yet, so Undo is disabled. The paste below takes a snapshot and must
    // enable the tool at once, without another change of focus.
    EXPECT_FALSE(menus.tool(QStringLiteral("MenuEditUndo"))->enabled());
    w.setSelection({1, 1, 1, 1});
    QApplication::clipboard()->setText(QStringLiteral("1\n"));
    w.Paste();
    EXPECT_TRUE(menus.tool(QStringLiteral("MenuEditUndo"))->enabled());
}

// A typed value or label can be taken back with Edit > Undo, also after other cells were opened
// and left as they were; Undo again brings the typed text back.
TEST_F(PositionWindowMenus, ATypedEditCanBeUndone)
{
    set.setPosvalue(4, QStringLiteral("7"));
    set.setPosLabelValue(4, QStringLiteral("home"));
    frmPositions &w = open();
    w.grid1(1)->setFocus();
    MenuTool *undo = menus.tool(QStringLiteral("MenuEditUndo"));
    type(1, 4, 1, QStringLiteral("8.5"));
    EXPECT_TRUE(undo->enabled());
    EXPECT_TRUE(w.undoAvailable());
    // An entry that changes nothing must not take a new snapshot. If it did, the snapshot would
    // already hold 8.5 and the Undo below could not bring back the 7.
    type(1, 5, 1, QString()); // opened and left empty, as it was
    w.Undo();
    EXPECT_EQ(cell(4, 1), QStringLiteral("7"));
    // The second Undo swaps back, which returns the typed 8.5 and leaves the 7 in the snapshot.
    w.Undo();
    EXPECT_EQ(cell(4, 1), QStringLiteral("8.5"));

    // The label edit replaces the earlier snapshot with one in which the label is still "home".
    type(1, 4, 2, QStringLiteral("away"));
    w.Undo();
    EXPECT_EQ(cell(4, 2), QStringLiteral("home"));
}

TEST_F(PositionWindowMenus, AKeyOfAMenuToolIsTheToolsBeforeTheGrids)
{
    frmPositions &w = open();
    MenuTool *properties = menus.tool(QStringLiteral("MenuFileProperties"));
    // The grid has the focus when the key is pressed, yet the tool with this shortcut must get it,
    // reported as one click that carries the tool.
    properties->setShortcut(QKeySequence(Qt::Key_F6));
    QSignalSpy clicks(&menus, &MenuBarModel::toolClick);
    w.grid1(1)->setFocus();
    QTest::keyClick(w.grid1(1), Qt::Key_F6);
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0][0].value<MenuTool *>(), properties);
    // A disabled tool leaves the key to the grid; F9 stays the window's own.
    properties->setEnabled(false);
    // The click count stays at 1 through both keys: a disabled tool does not react, and F9 belongs
    // to no tool.
    QTest::keyClick(w.grid1(1), Qt::Key_F6);
    QTest::keyClick(w.grid1(1), Qt::Key_F9);
    EXPECT_EQ(clicks.size(), 1);
}

TEST_F(PositionWindowMenus, AfterARemovalTheFocusGoesBackToTheProjectTree)
{
    QWidget main;
    auto *tree = new QTreeView(&main);
    // The window is given no pointer to the tree, so the tree can be reached only through the main
    // window and this object name.
    tree->setObjectName(QStringLiteral("TreeView1"));
    auto *w = new frmPositions(set, nullptr, &main);
    main.show();
    // A widget receives the focus only while its window is active, so the test waits for that
    // before it moves the focus about.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    w->grid1(1)->setFocus(); // the first focus after load
    tree->setFocus();
    // The contexts seen so far are dropped, so the checks below count just what the next focus
    // changes bring.
    shell.menuContexts.clear();
    // The counter asks for one return to the tree: the next pane to get the focus hands it back,
    // lowers the counter to 0 and leaves the menus alone.
    Trnx::projectFlags().g_nTreeFocusReturn = 1;
    w->grid1(1)->setFocus();
    EXPECT_TRUE(tree->hasFocus());
    EXPECT_EQ(Trnx::projectFlags().g_nTreeFocusReturn, 0);
    EXPECT_TRUE(shell.menuContexts.empty());
    // With the counter used up, the same call behaves normally again and brings up the position
    // menus.
    w->grid1(1)->setFocus();
    ASSERT_FALSE(shell.menuContexts.empty());
    EXPECT_EQ(shell.menuContexts.back(), 3);
}

TEST_F(PositionWindowMenus, AMouseMoveResetsTheSizingPointer)
{
    frmPositions &w = open();
    // The window itself, a pane's viewport and the splitter bar are separate widgets that receive
    // their own mouse moves, so the pointer has to be reset from each of them.
    for (QWidget *over : {static_cast<QWidget *>(&w), w.grid1(1)->viewport(),
                          w.findChild<QWidget *>(QStringLiteral("posSplitter"))}) {
        ASSERT_NE(over, nullptr);
        // The sizing pointer is set anew in every round, since the round before has removed it; a
        // null override cursor afterwards means that none is left on the stack.
        QApplication::setOverrideCursor(Qt::SizeHorCursor);
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), over->mapToGlobal(QPointF(2, 2)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(over, &move);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << over->objectName().toStdString();
    }
}

} // namespace
