/*
 * Drives a project tree with synthetic mouse and key events, or by calling its controller
 * directly, and checks the selection, the current objects, the project data and the calls the host
 * recorded. Events enter through the view or its viewport; the controller then asks the host for
 * its state, such as whether a script runs, before it acts. Answers to prompts are given before
 * the action that raises them. Many tests focus the tree first, because a double click opens
 * nothing until it has had the focus. Two parameterised suites cover the focus rules and the label
 * rules as tables.
 */
#include "tests/project/ui/TreeWindowFixture.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>

#include "platform/Twips.h"

using namespace velumo;
using namespace velumo::testing;

namespace {

// Adds input helpers to the window fixture. Node centres come from the laid-out view, so a node
// must be inside an expanded branch before a helper can aim at it.
class TreeMouseKeys : public TreeWindowFixture
{
protected:
    // The first button is the one that changed and the second set is what is held after the event.
    // That is why a move passes NoButton with the left button held, and a release passes the left
    // button with nothing held. sendEvent delivers at once, so a test can check the controller's
    // state on the next line.
    void send(QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, viewport()->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &event);
    }
    // Presses on one node, moves with the left button held, and lets go over another.
    void drag(const QString &from, const QString &to)
    {
        const QPoint start = centre(from);
        const QPoint end = centre(to);
        send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        // Two pixels are enough to start the drag while the pointer is still near its source; the
        // icon test asserts that dragging is on after this same step. The next move then acts as a
        // drag over the target.
        send(QEvent::MouseMove, start + QPoint(0, 2), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
    }
    // As a double click arrives: down, up, double click, up.
    void doubleClick(const QString &node)
    {
        click(node);
        send(QEvent::MouseButtonDblClick, centre(node), Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, centre(node), Qt::LeftButton, Qt::NoButton);
    }
    // Keys go to the view itself, while mouse events go to its viewport.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(controller->view(), k, modifiers);
    }
    // The editor exists as a child of the view while a label is being edited, so a null result is
    // how the tests tell that no editing has started.
    QLineEdit *labelEditor() const { return controller->view()->findChild<QLineEdit *>(); }
    void typeLabel(const QString &text)
    {
        QLineEdit *editor = labelEditor();
        // A failed ASSERT leaves this helper but not the test that called it; it is here to keep
        // the null editor from being used.
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the editor commits through a queued call
    }
    int programsOpened = 0;
    QString lastCaption;
    void registerProgramOpener()
    {
        // The controller calls this when it wants a program window. Counting the calls shows both
        // that a window was asked for and that it was not asked for twice. No check here compares
        // the returned 41.
        controller->openers().program
                = [this](const std::shared_ptr<IGCodeProgram> &, const QString &caption) {
                      ++programsOpened;
                      lastCaption = caption;
                      return 41;
                  };
    }
};

TEST_F(TreeMouseKeys, BeforeTheTreeHadTheFocusADoubleClickOpensNothing)
{
    registerProgramOpener();
    // The window's start gives the tree the focus; until it has had it once, nothing opens.
    controller->bTreeFocused = false;
    select("P1M1G1#GCO");
    // The handlers are called directly, so nothing on the way through the view can give the tree
    // the focus first.
    controller->MouseDown(1, 0, 100, 100);
    controller->DblClick();
    EXPECT_EQ(programsOpened, 0);
    // The ignored press must not leave a drag half begun.
    EXPECT_EQ(controller->nDragState, 0);
    focusTree();
    doubleClick("P1M1G1#GCO");
    EXPECT_EQ(programsOpened, 1);
    EXPECT_EQ(lastCaption, "Spindle: Cut");
    EXPECT_EQ(obCurrentProgram(), cut);
    // Opening the program ends with the menus in context 1. back() needs at least one recorded
    // SetMenus call.
    EXPECT_EQ(host.contexts.back(), 1);
}

TEST_F(TreeMouseKeys, AnOpenProgramIsNotOpenedTwiceAndAMissingWindowSaysSo)
{
    focusTree();
    click("P1M1G1#GCO");
    // No opener is registered yet, so Return ends in a message instead of a window.
    key(Qt::Key_Return);
    EXPECT_EQ(user.messages(),
              QStringList({"The window of this item is not available in this version."}));
    registerProgramOpener();
    // With the program marked as shown, Return leaves the opener alone but still switches the
    // menus to context 1, as if the window had just been opened.
    cut->shown = true;
    key(Qt::Key_Return);
    EXPECT_EQ(programsOpened, 0);
    EXPECT_EQ(host.contexts.back(), 1);
}

TEST_F(TreeMouseKeys, NodesWithoutAWindowOpenNothingButClearTheLoadFlag)
{
    registerProgramOpener();
    focusTree();
    for (const char *node : {"1#/lines/Main.mci", "P1#PLC", "P1M1#MC", "S#SCR", "SJ1#JOB"}) {
        // Set again for each node, since the call under test clears it and a later node would
        // otherwise pass without doing anything.
        host.childLoaded = true;
        select(node);
        controller->OpenNodeWindow();
        EXPECT_FALSE(host.childLoaded) << node;
    }
    EXPECT_EQ(programsOpened, 0);
    EXPECT_TRUE(user.messages().isEmpty());
}

TEST_F(TreeMouseKeys, RightClickSelectsAndShowsTheBandOfTheKind)
{
    focusTree();
    // The signal's first argument is the band to show, so the spy tells which menu came up as well
    // as how many did.
    QSignalSpy popups(&host.menus, &MenuBarModel::popupRequested);
    click("P2#PLC", Qt::RightButton);
    EXPECT_EQ(nodes().SelectedKey(), "P2#PLC");
    EXPECT_EQ(obCurrentPLC(), press2);
    ASSERT_EQ(popups.count(), 1);
    EXPECT_EQ(popups.at(0).at(0).value<MenuBand *>()->name(), "ProjectEditMenu");
    EXPECT_EQ(host.unitLabels, "LQ5");

    click("S#SCR", Qt::RightButton);
    MenuBand *edit = host.menus.band("EditMenu");
    ASSERT_EQ(popups.count(), 2);
    EXPECT_EQ(popups.at(1).at(0).value<MenuBand *>(), edit);
    EXPECT_TRUE(edit->tool("MenuFileProperties"));
    // The properties tool is in the shared edit band just while the popup for the script node is
    // open. Closing the band must take it out again, or it would turn up for other uses of that
    // band.
    host.menus.raiseBandClosed(edit);
    EXPECT_FALSE(edit->tool("MenuFileProperties"));

    click("S#INT", Qt::RightButton);
    // Neither the interval node nor a click near the bottom of the 600 pixel high view adds a
    // popup, so the count stays at 2.
    QTest::mouseClick(viewport(), Qt::RightButton, {}, QPoint(150, 590));
    EXPECT_EQ(popups.count(), 2);
    EXPECT_EQ(project.PLCPtr, 2); // set whatever the node
}

TEST_F(TreeMouseKeys, RightClickOnAUnitNeedsItsPlcLinked)
{
    focusTree();
    QSignalSpy popups(&host.menus, &MenuBarModel::popupRequested);
    // Starts from the wrong PLC with no unit shown, so the right click has to link the unit's own
    // PLC: P1M1#MC leads to SetPLC with P1#PLC.
    setObCurrentPLC(press2);
    host.shownUnit = 0;
    click("P1M1#MC", Qt::RightButton);
    EXPECT_EQ(obCurrentPLC(), press);
    EXPECT_TRUE(isCurrentMC(spindle.get()));
    EXPECT_EQ(host.setPLCKeys.last(), "P1#PLC");
    EXPECT_EQ(popups.count(), 1);
    // with a command in flight the unit is made current but no menu shows
    host.done = false;
    click("P1M2#MC", Qt::RightButton);
    EXPECT_TRUE(isCurrentMC(bare.get()));
    EXPECT_EQ(popups.count(), 1);
}

TEST_F(TreeMouseKeys, DeleteAsksAndLeavesProtectedNodesOfALinkedProjectAlone)
{
    focusTree();
    click("P1M1#POS");
    user.answer(MsgAnswer::No);
    key(Qt::Key_Delete);
    // After No the host hears nothing. After Yes it gets one key; the recording host removes
    // nothing itself, so the node is still in the tree.
    EXPECT_TRUE(host.removed.isEmpty());
    ASSERT_EQ(user.asked().size(), 1u);
    EXPECT_EQ(user.asked()[0].message.title, "Remove node");
    user.answer(MsgAnswer::Yes);
    key(Qt::Key_Delete);
    EXPECT_EQ(host.removed, QStringList({"P1M1#POS"}));

    // Protection is tested together with a linked project. The Delete key then raises no question,
    // so the number asked stays at the 2 from the steps above and no answer is prepared.
    press->PLCProtect = true;
    host.linked = true;
    click("P1#PLC");
    key(Qt::Key_Delete);
    EXPECT_EQ(user.asked().size(), 2u);
}

TEST_F(TreeMouseKeys, CutActsOnlyOnProgramsAndPositionTables)
{
    focusTree();
    click("P1M1#MC");
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(host.removed.isEmpty());
    click("P1M1G1#GCO");
    key(Qt::Key_X, Qt::ControlModifier);
    // The host records the removal without doing it, so what the paste below checks is the copy
    // taken by the cut, not the removal from the first unit.
    EXPECT_EQ(host.removed, QStringList({"P1M1G1#GCO"}));
    click("P1M2#MC");
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(bare->colMCPrograms.Count(), 1);
    // Items are found by a text key that counts from 1.
    EXPECT_EQ(bare->colMCPrograms.item("1")->sTitle(), "Cut");
    EXPECT_TRUE(Trnx::values().bProjectChanged);
}

TEST_F(TreeMouseKeys, CtrlLettersGoToTheShortcutsFirst)
{
    focusTree();
    click("P1M1G1#GCO");
    key(Qt::Key_C, Qt::ControlModifier);
    click("P1M2#MC");
    host.firesControlKeys = true; // a menu command took Ctrl+V: the tree pastes nothing itself
    key(Qt::Key_V, Qt::ControlModifier);
    // 67 and 86 are the key codes of C and V. Both reach the host although the host took just the
    // second one, so the copy was still made by the tree and the later paste has something to
    // insert.
    EXPECT_EQ(host.controlKeys, std::vector<int>({67, 86}));
    EXPECT_EQ(bare->colMCPrograms.Count(), 0);
    host.firesControlKeys = false;
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(bare->colMCPrograms.Count(), 1);
}

// One row of the focus table: the state before GotFocus, then the SetMenus calls and the state of
// the remove tool expected after it.
struct FocusCase
{
    int contextBefore;
    bool ready;
    const char *selected;
    std::vector<int> contexts; // SetMenus calls the focus makes
    bool removeEnabled;
};

class GettingFocus : public TreeMouseKeys, public ::testing::WithParamInterface<FocusCase>
{
};

TEST_P(GettingFocus, PutsTheMenusIntoTheTreesContext)
{
    const FocusCase &c = GetParam();
    nodes().setSelectedKey(QString::fromLatin1(c.selected));
    // Enabled beforehand, so a false result proves that the focus itself switched the tool off.
    host.menus.tool("MenuEditRemove")->setEnabled(true);
    host.menuContextNow = c.contextBefore;
    host.ready = c.ready;
    // Set-up may already have recorded contexts; clearing them leaves just those made by this
    // call.
    host.contexts.clear();
    controller->GotFocus();
    EXPECT_EQ(host.contexts, c.contexts);
    EXPECT_EQ(host.enabled("MenuEditRemove"), c.removeEnabled);
    EXPECT_TRUE(controller->bTreeFocused);
}

// A ready tree takes the menus to context 0 and one that is not ready to 6: context 2 with ready
// false gives {6}. If the context is already 0 or 6 no call is made. The file node is the row that
// turns the remove tool off.
INSTANTIATE_TEST_SUITE_P(Table, GettingFocus,
                         ::testing::Values(FocusCase{1, true, "P1#PLC", {0}, true},
                                           FocusCase{3, true, "1#/lines/Main.mci", {0}, false},
                                           FocusCase{2, false, "P1#PLC", {6}, true},
                                           FocusCase{0, true, "P1#PLC", {}, true},
                                           FocusCase{6, true, "P1#PLC", {}, true}));

TEST_F(TreeMouseKeys, AFocusThatAWindowCausedIsSwallowedOnce)
{
    host.menuContextNow = 1;
    host.contexts.clear();
    // Two separate flags each absorb one focus event and are cleared by it. The third call finds
    // neither set and switches the menus from 1 to 0.
    host.childLoaded = true;
    controller->GotFocus();
    EXPECT_FALSE(host.childLoaded);
    controller->bIgnoreFocus = true;
    controller->GotFocus();
    EXPECT_FALSE(controller->bIgnoreFocus);
    EXPECT_TRUE(host.contexts.empty());
    controller->GotFocus();
    EXPECT_EQ(host.contexts, std::vector<int>({0}));
    // By now the context is already 0 and the load flag is set, and either would normally stop the
    // call. The busy state overrides both, hence the second 0.
    host.busyParams = true; // the coordinator is opening windows: the context is set first
    host.childLoaded = true;
    controller->GotFocus();
    EXPECT_EQ(host.contexts, std::vector<int>({0, 0}));
}

TEST_F(TreeMouseKeys, WhileTheScriptRunsClicksAndKeysDoNothing)
{
    registerProgramOpener();
    focusTree();
    // Set after the focus was given, so the running script is the one thing left that can hold the
    // input back.
    host.running = true;
    click("P2#PLC");
    EXPECT_NE(obCurrentPLC(), press2);
    key(Qt::Key_Delete);
    doubleClick("P1M1G1#GCO");
    key(Qt::Key_Return);
    EXPECT_TRUE(user.asked().empty());
    EXPECT_EQ(programsOpened, 0);
}

TEST_F(TreeMouseKeys, ArrowKeysApplyTheNodeTheyReach)
{
    focusTree();
    click("P1#PLC");
    // Down moves to the next visible node, which is the unit because the fixture expands every
    // branch. Moving the selection by key must also make that unit current, as a click does.
    key(Qt::Key_Down);
    EXPECT_EQ(nodes().SelectedKey(), "P1M1#MC");
    EXPECT_TRUE(isCurrentMC(spindle.get()));
}

TEST_F(TreeMouseKeys, ASecondClickOnAJobEditsItsNumber)
{
    focusTree();
    click("SJ2#JOB");
    // The first click just selects. Editing starts with a click on a job that is already selected.
    EXPECT_EQ(labelEditor(), nullptr);
    click("SJ2#JOB");
    // The typed number is rounded, 12.6 to 13, and the label shows it padded to five digits.
    typeLabel("12.6");
    EXPECT_EQ(job7->JobNumber, 13);
    EXPECT_EQ(nodes().node("SJ2#JOB")->text, "00013");
    EXPECT_TRUE(Trnx::values().bProjectChanged);
    EXPECT_TRUE(project.obScript()->isDirty());
}

TEST_F(TreeMouseKeys, ExpandingBetweenTwoClicksMakesTheNextAFirstClick)
{
    focusTree();
    click("SJ2#JOB");
    nodes().setExpanded("S#SCR", false);
    nodes().setExpanded("S#SCR", true);
    // The branch is changed through the tree model, so the controller is told by a direct call.
    // That makes it forget the earlier click, although the same node is still selected.
    controller->Expand("S#SCR");
    click("SJ2#JOB");
    EXPECT_EQ(labelEditor(), nullptr);
}

TEST_F(TreeMouseKeys, OtherNodesNeverEnterLabelEditing)
{
    focusTree();
    for (const char *node :
         {"P1#PLC", "P1M1#MC", "P1M1#PAR", "P1M1G1#GCO", "P1M1#POS", "S#SCR", "S#JBS"}) {
        select(node);
        EXPECT_FALSE(controller->BeforeLabelEdit()) << node;
    }
    select("S#INT");
    EXPECT_TRUE(controller->BeforeLabelEdit());
}

// One row of the label table: a node, the text typed, the label that results and the message
// shown.
struct LabelCase
{
    const char *node;
    const char *typed;
    std::optional<const char *> label; // nothing: refused, the old label stays
    const char *message;               // "" when none
};

class LabelEdits : public TreeMouseKeys, public ::testing::WithParamInterface<LabelCase>
{
};

TEST_P(LabelEdits, CheckAndFormTheNewLabel)
{
    const LabelCase &c = GetParam();
    select(QString::fromLatin1(c.node));
    QString text = QString::fromLatin1(c.typed);
    // An answer is prepared just for rows that expect a message.
    if (*c.message)
        user.answer(MsgAnswer::Ok);
    // The text is passed by reference: on success the controller replaces what was typed with the
    // finished label, for example 3 with 00003.
    const bool accepted = controller->AfterLabelEdit(text);
    // Must stop the test on a mismatch, because the label is read below and a refused row has
    // none.
    ASSERT_EQ(accepted, c.label.has_value());
    if (accepted) {
        EXPECT_EQ(text, QString::fromLatin1(*c.label));
    }
    // Joining the messages lets one comparison cover both cases: an empty text means none was
    // shown, and a second message would make the comparison fail.
    EXPECT_EQ(user.messages().join("|"), QString::fromLatin1(c.message));
}

// Job numbers are rounded before the check for duplicates, so 11.5 becomes 12 and is refused
// because another job has it. Typing the job's own number 7 is refused without a message. An
// interval may come with its caption or a unit after it; the digits are kept as typed, so 007
// stays 007.
INSTANTIATE_TEST_SUITE_P(
        Table, LabelEdits,
        ::testing::Values(
                LabelCase{"SJ2#JOB", "3", "00003", ""},
                LabelCase{"SJ2#JOB", "12", std::nullopt,
                          "Another job already has the number 00012. Each job needs a number of "
                          "its own."},
                LabelCase{"SJ2#JOB", "7", std::nullopt, ""}, // its own number
                LabelCase{"SJ2#JOB", "0", std::nullopt, "Job must be a number, 1-10000"},
                LabelCase{"SJ2#JOB", "10001", std::nullopt, "Job must be a number, 1-10000"},
                LabelCase{"SJ2#JOB", "abc", std::nullopt, "Job must be a number, 1-10000"},
                LabelCase{"SJ2#JOB", "11.5", std::nullopt,
                          "Another job already has the number 00012. Each job needs a number of "
                          "its own."},
                LabelCase{"S#INT", "5", "Interval (s): 5", ""},
                LabelCase{"S#INT", "007", "Interval (s): 007", ""},
                LabelCase{"S#INT", "3 s", "Interval (s): 3", ""},
                LabelCase{"S#INT", "Interval (s): 10", "Interval (s): 10", ""},
                LabelCase{"S#INT", "66", std::nullopt, "Timer interval error"},
                LabelCase{"S#INT", "none", std::nullopt, "Timer interval error"}));

TEST_F(TreeMouseKeys, ANewJobNumberRecaptionsTheJobsOpenWindows)
{
    CaptionedWindow window(5);
    // The recorder holds a plain pointer to this local window, so the list is emptied at the end
    // before the window goes out of scope.
    recorder.windows.push_back(&window);
    jobProgram->shown = true;
    // The handle matches the window's 5, which is how the caption finds its way from the job's
    // program to the open window.
    jobProgram->handle = 5;
    select("SJ1#JOB");
    QString text = "3";
    ASSERT_TRUE(controller->AfterLabelEdit(text));
    EXPECT_EQ(window.caption(), "00003: Feed");
    recorder.windows.clear();
}

TEST_F(TreeMouseKeys, TheSameIntervalMarksOnlyTheScriptChanged)
{
    select("S#INT");
    // Typing the interval already in force marks the script but not the project. The change to 9
    // then marks the project too.
    QString text = "5";
    ASSERT_TRUE(controller->AfterLabelEdit(text));
    EXPECT_FALSE(Trnx::values().bProjectChanged);
    EXPECT_TRUE(project.obScript()->isDirty());
    text = "9";
    ASSERT_TRUE(controller->AfterLabelEdit(text));
    EXPECT_EQ(project.obScript()->Interval, 9);
    EXPECT_TRUE(Trnx::values().bProjectChanged);
}

TEST_F(TreeMouseKeys, AProgramDraggedToAnotherUnitMovesAndTheRestAreNumberedAgain)
{
    focusTree();
    drag("P1M1G1#GCO", "P1M2#MC");
    ASSERT_EQ(bare->colMCPrograms.Count(), 1);
    // The same object is moved, not copied, and takes the model of the unit it lands on. The
    // program left behind moves up from second to first place, and the moved one gets a new key
    // under P1M2.
    EXPECT_EQ(bare->colMCPrograms.item("1"), cut);
    EXPECT_EQ(cut->sMCType(), "RN700-MV481");
    ASSERT_EQ(spindle->colMCPrograms.Count(), 1);
    EXPECT_EQ(spindle->colMCPrograms.item("1")->sTitle(), "Drill");
    EXPECT_EQ(nodes().SelectedKey(), "P1M2G1#GCO");
    EXPECT_EQ(obCurrentProgram(), cut);
    EXPECT_TRUE(Trnx::values().bProjectChanged);
    EXPECT_EQ(controller->nDragState, 0);
    EXPECT_FALSE(controller->view()->dragging());
}

TEST_F(TreeMouseKeys, AProgramMovedIntoAJobKeepsItsModel)
{
    focusTree();
    // A model is set that differs from the one a drop on the second unit gives, so an overwrite
    // would show. A job, unlike a unit, leaves it alone.
    cut->setSMCType("T310K-MV281");
    drag("P1M1G1#GCO", "SJ2#JOB");
    ASSERT_EQ(job7->colMCPrograms.Count(), 1);
    EXPECT_EQ(cut->sMCType(), "T310K-MV281");
}

TEST_F(TreeMouseKeys, DropsThatMeanNothingChangeNothing)
{
    focusTree();
    drag("P1M1G1#GCO", "P1M1#MC"); // its own unit
    drag("P1M1G1#GCO", "P2#PLC");
    drag("P1M1G1#GCO", "S#JBS");
    EXPECT_EQ(spindle->colMCPrograms.Count(), 2);
    EXPECT_FALSE(Trnx::values().bProjectChanged);
    for (const char *node : {"P1#PLC", "P1M1#PAR", "1#/lines/Main.mci", "S#SCR", "SJ1#JOB"}) {
        // A press on these nodes must not arm a drag. The release pairs with it, so the next node
        // starts with no button held.
        send(QEvent::MouseButtonPress, centre(node), Qt::LeftButton, Qt::LeftButton);
        EXPECT_EQ(controller->nDragState, 0) << node;
        send(QEvent::MouseButtonRelease, centre(node), Qt::LeftButton, Qt::NoButton);
    }
}

TEST_F(TreeMouseKeys, APositionTableAsksBeforeItReplacesAnother)
{
    focusTree();
    bare->setObMCPositionData(std::make_shared<FakePositions>("Other"));
    // The second unit needs a node for its table before the test can see whether that node
    // survives a refusal.
    rebuild();
    const auto table = spindle->obMCPositionData();
    user.answer(MsgAnswer::No);
    drag("P1M1#POS", "P1M2#MC");
    // The pointers are compared, so this shows that No leaves the very same table in place. After
    // Yes that object belongs to the target and the source has none.
    EXPECT_EQ(spindle->obMCPositionData(), table);
    EXPECT_TRUE(nodes().contains("P1M2#POS"));
    user.answer(MsgAnswer::Yes);
    drag("P1M1#POS", "P1M2#MC");
    EXPECT_EQ(bare->obMCPositionData(), table);
    EXPECT_EQ(spindle->obMCPositionData(), nullptr);
    EXPECT_EQ(nodes().SelectedKey(), "P1M2#MC");
}

TEST_F(TreeMouseKeys, TheDragIconSaysWhetherADropMeansSomething)
{
    focusTree();
    const QPoint start = centre("P1M1G1#GCO");
    send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, start + QPoint(0, 2), Qt::NoButton, Qt::LeftButton);
    ASSERT_TRUE(controller->view()->dragging());
    send(QEvent::MouseMove, centre("P1M2#MC"), Qt::NoButton, Qt::LeftButton);
    // Icon 7 marks a target that would take the program and 8 one that would not.
    EXPECT_EQ(controller->view()->dragIcon(), 7);
    send(QEvent::MouseMove, centre("P2#PLC"), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(controller->view()->dragIcon(), 8);
    send(QEvent::MouseMove, centre("SJ1#JOB"), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(controller->view()->dragIcon(), 7);
    // let go outside the tree: the drag waits for the next move over it
    send(QEvent::MouseButtonRelease, QPoint(150, 900), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(controller->nDragState, 2);
    // The move carries no held button, which tells the controller that the release was missed and
    // ends the waiting drag.
    send(QEvent::MouseMove, centre("P1#PLC"), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(controller->nDragState, 0);
}

TEST_F(TreeMouseKeys, TheTreeScrollsOnlyWithinTheEdgeBand)
{
    focusTree();
    // The low view makes the tree overflow, so there is a scroll range. Starting at its maximum
    // leaves room to move up.
    controller->view()->setFixedHeight(80);
    QScrollBar *bar = controller->view()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    const int x = Twips::fromPixels(20);
    controller->DragOver(x, 499);
    EXPECT_TRUE(controller->autoscrollTimer()->isActive());
    const int before = bar->value();
    // Called directly so the test need not wait for the timer; one tick moves the bar by one step.
    controller->tmrTreeviewAutoscroll_Timer();
    EXPECT_EQ(bar->value(), before - 1);
    // The band ends between 499 and 500: the first value starts the timer and the second stops it.
    controller->DragOver(x, 500);
    EXPECT_FALSE(controller->autoscrollTimer()->isActive());
}

} // namespace
