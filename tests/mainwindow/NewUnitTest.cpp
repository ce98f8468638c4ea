// Edit > New MC through the real unit settings dialog.
#include "comms/CommsClass.h"
#include "core/DocumentHost.h"
#include "core/FileHandling.h"
#include "gcode/clsGCodeProgram.h"
#include "gcode/ui/ProgramSourceEdit.h"
#include "gcode/ui/frmGCodeProgram.h"
#include "mainwindow/StatusBarPanel.h"
#include "model/ui/UnitDialogLinks.h"
#include "model/ui/frmSetMC.h"
#include "params/clsParameters.h"
#include "paramwindows/ParameterSetDocument.h"
#include "platform/StringTable.h"
#include "positions/clsPosData.h"
#include "project/ui/TreeController.h"
#include "tests/mainwindow/MainWindowWithProject.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

namespace velumo::testing {
namespace {

// A main window whose project holds one PLC and no units, with that PLC selected. Tests add units
// through newUnit(), which drives the real dialog, and then check the unit, its documents, the
// tree and the changed flag.
class NewUnit : public MainWindowWithProject
{
protected:
    void SetUp() override
    {
        MainWindowWithProject::SetUp();
        load();
        Trnx::values().currentUnitDatabase = databasePath();
        Trnx::projectFlags().g_sProjTitle = QStringLiteral("Line 3");
        plc = std::make_shared<clsPLC>();
        plc->PLCid = 1;
        // Stored names carry a four-letter prefix that the displayed text lacks: PLCtPress is
        // shown as Press, just as the unit title McTiFeeder belongs to Feeder.
        plc->PLCname = QStringLiteral("PLCnRN700-CPU01");
        plc->PLCtitle = QStringLiteral("PLCtPress");
        std::shared_ptr<TreeClass> project = currentProject();
        project->colPLCs().Add(plc, QStringLiteral("1"));
        // The tree is built after the PLC has joined the project and before selectPlc(), which
        // needs the PLC's node key.
        project->SetTree(tree(), 1, true);
        selectPlc();
        // Cleared last, so that a flag found set later comes from the command under test and not
        // from this set-up.
        Trnx::values().bProjectChanged = false;
    }
    void TearDown() override
    {
        // Cleared before the base class takes the window down, so that no project marked as
        // changed is left at that point.
        Trnx::values().bProjectChanged = false;
        MainWindowWithProject::TearDown();
    }
    // Selects the PLC's node and has the controller act on it, as setting the key is a separate
    // step from applying it. The label is written by hand, so the tests can check that it reads
    // the same after the command.
    void selectPlc()
    {
        tree().setSelectedKey(plc->PLCNodeKey);
        main->treeController().ApplySelectedNode();
        label()->setText(QStringLiteral("RN700-CPU01"));
    }
    QLabel *label() const { return main->statusBarPanel()->lblMCName(); }

    // Edit > New MC with the dialog filled in by `fill` once it shows.
    void newUnit(const std::function<void(frmSetMC &)> &fill)
    {
        bool shown = false;
        // The handler has to be registered before the click, since the dialog is shown and closed
        // while the command runs.
        whenShown<frmSetMC>([&](frmSetMC &dialog) {
            shown = true;
            fill(dialog);
        });
        click("MenuEditNewMC");
        // Without this check a dialog that never appeared would go unnoticed, because the
        // expectations inside fill would not run at all.
        EXPECT_TRUE(shown) << "the unit settings dialog";
    }
    // Returns a filler for newUnit() that enters both fields and presses OK. It captures by copy,
    // because it runs later, when the dialog shows.
    static auto named(const QString &name, const QString &unitNumber)
    {
        return [=](frmSetMC &dialog) {
            dialog.TxtMCName()->setText(name);
            dialog.TxtUnit()->setText(unitNumber);
            dialog.ButtonOk()->click();
        };
    }
    // The same object the project holds, so units added by the command can be read through it.
    std::shared_ptr<clsPLC> plc;
};

// Names, selection, node texts and the project title have to come from the real window and tree,
// so each answer of the host is compared with its source.
TEST_F(NewUnit, TheDocumentsAskTheMainWindowForNamesNodesAndTheTitle)
{
    DocumentHost &host = documentHost();
    ASSERT_NE(&host, nullptr);
    EXPECT_EQ(host.sNextName(QStringLiteral("Program")),
              main->sNextName(QStringLiteral("Program")));
    const auto selected = host.selectedTreeNode();
    ASSERT_TRUE(selected.has_value()) << "the plain host knows no tree";
    EXPECT_EQ(selected->first, plc->PLCNodeKey);
    EXPECT_EQ(selected->second, tree().node(plc->PLCNodeKey)->text);
    // The PLC sits under the project's node.
    const TreeNode *projectNode = tree().node(tree().parentOf(plc->PLCNodeKey));
    ASSERT_NE(projectNode, nullptr);
    EXPECT_EQ(host.parentNodeText(plc->PLCNodeKey), projectNode->text);
    // An unknown key gives no value at all, which a caller can tell from a node whose text is
    // empty.
    EXPECT_EQ(host.parentNodeText(QStringLiteral("no such node")), std::nullopt);
    host.setNodeText(plc->PLCNodeKey, QStringLiteral("Renamed"));
    EXPECT_EQ(tree().node(plc->PLCNodeKey)->text, QStringLiteral("Renamed"));
    currentProject()->ProjTitle = QStringLiteral("Line 3");
    EXPECT_EQ(host.projectTitle(), QStringLiteral("Line 3"));
}

TEST_F(NewUnit, OkAddsTheUnitWithItsDefaultDocumentsAtTheEndOfItsPlc)
{
    newUnit(named(QStringLiteral("Feeder"), QStringLiteral("1")));
    ASSERT_EQ(plc->colMCunit.Count(), 1);
    // Units are keyed by their number as text, so unit 1 is found under "1".
    std::shared_ptr<MCClass> unit = plc->colMCunit.item(QStringLiteral("1"));
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->MCid, 1);
    EXPECT_EQ(unit->MCTitle, QStringLiteral("McTiFeeder"));
    // The unit hands out its parameters through a base type; the cast also proves that the real
    // document class is behind it.
    auto *setDocument = dynamic_cast<ParameterSetDocument *>(unit->obMCParameter().get());
    ASSERT_NE(setDocument, nullptr);
    clsParameters *set = &setDocument->set();
    // The default titles are a string resource followed by the unit number, here 1.
    EXPECT_EQ(set->Title(), LoadResString(1587) + QStringLiteral("1"));
    EXPECT_EQ(set->MCType(), unit->name());
    EXPECT_EQ(set->FileName(), unit->name());
    EXPECT_EQ(set->Description(),
              QStringLiteral("Default Parameter Data\r\nLine 3\r\nPLC: Press\r\nMC: Feeder"));
    EXPECT_TRUE(set->hasGroups());
    ASSERT_TRUE(unit->obMCPositionData());
    clsPosData *table = unit->obMCPositionData()->document();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->sTitle, LoadResString(526) + QStringLiteral("1"));
    EXPECT_EQ(table->sFilename, QStringLiteral("ShouldNotBeSeen.mca"));
    EXPECT_EQ(table->sComment,
              QStringLiteral("Default Position Data\r\nLine 3\r\nPLC: Press\r\nMC: Feeder"));
    // The default documents are made without opening a window, unlike the table made by File > New
    // Positions.
    EXPECT_FALSE(unit->obMCPositionData()->IsMyFormShown());

    const QStringList units = tree().children(plc->PLCNodeKey);
    ASSERT_EQ(units.size(), 1);
    EXPECT_EQ(tree().text(units.first()), QStringLiteral("Feeder"));
    EXPECT_EQ(tree().children(units.first()).size(), 2) << "its parameter and position nodes";
    // The new unit appears below the PLC, but the selection stays on the PLC.
    EXPECT_EQ(tree().SelectedKey(), plc->PLCNodeKey);
    EXPECT_EQ(tree().expanded(plc->PLCNodeKey), true);
    EXPECT_EQ(tree().expanded(units.first()), true);
    EXPECT_TRUE(Trnx::values().bProjectChanged);
    EXPECT_EQ(label()->text(), QStringLiteral("RN700-CPU01"));

    // The next unit comes after it, numbered on.
    selectPlc();
    newUnit(named(QStringLiteral("Cutter"), QStringLiteral("2")));
    ASSERT_EQ(plc->colMCunit.Count(), 2);
    // Positions count from 0 and keys from 1, so the second unit is at position 1 under key "2".
    EXPECT_EQ(plc->colMCunit.keyAt(1), QStringLiteral("2"));
    EXPECT_EQ(plc->colMCunit.at(1)->MCid, 2);
    EXPECT_EQ(tree().text(tree().children(plc->PLCNodeKey).last()), QStringLiteral("Cutter"));
}

TEST_F(NewUnit, CancelOrATakenNameAddsNothing)
{
    newUnit(named(QStringLiteral("Feeder"), QStringLiteral("1")));
    ASSERT_EQ(plc->colMCunit.Count(), 1);
    // Adding the first unit has set the flag; it is cleared so that the check at the end speaks
    // for the refused and cancelled attempt alone.
    Trnx::values().bProjectChanged = false;
    selectPlc();

    // The dialog refuses a name the project has and stays open; Cancel then leaves.
    user().answer(MsgAnswer::Ok);
    newUnit([](frmSetMC &dialog) {
        dialog.TxtMCName()->setText(QStringLiteral("Feeder"));
        // Number 2 is free, so the name is the one thing the dialog can object to.
        dialog.TxtUnit()->setText(QStringLiteral("2"));
        dialog.ButtonOk()->click();
        EXPECT_TRUE(dialog.isVisible());
        // With a free name in place, it is Cancel and not another refusal that keeps the unit from
        // being added.
        dialog.TxtMCName()->setText(QStringLiteral("Other"));
        dialog.CmdCancel()->click();
    });
    // Stops the test here if nothing was asked, since back() on an empty list is undefined.
    ASSERT_FALSE(user().asked().empty());
    EXPECT_EQ(user().asked().back().text, LoadResString(1909));
    EXPECT_EQ(plc->colMCunit.Count(), 1);
    EXPECT_EQ(tree().children(plc->PLCNodeKey).size(), 1);
    EXPECT_FALSE(Trnx::values().bProjectChanged);
    EXPECT_EQ(label()->text(), QStringLiteral("RN700-CPU01"));
}

TEST_F(NewUnit, NewPositionsReplaceTheUnitsTableOnlyAfterYes)
{
    newUnit(named(QStringLiteral("Feeder"), QStringLiteral("1")));
    std::shared_ptr<MCClass> unit = plc->colMCunit.at(0);
    // Holding the old table keeps it alive, so a new one cannot get the same address and the later
    // comparison of pointers is meaningful.
    const std::shared_ptr<IPositionData> first = unit->obMCPositionData();
    tree().setSelectedKey(unit->MCNodeKey);
    main->treeController().ApplySelectedNode();
    Trnx::values().bProjectChanged = false;

    // The answer is set before the click, because the question comes up while the command runs.
    // After No, the table has to be the same object and the project unchanged.
    user().answer(MsgAnswer::No);
    click("MenuFileNewPositions");
    EXPECT_EQ(user().asked().back().text, LoadResString(1900));
    EXPECT_EQ(unit->obMCPositionData(), first);
    EXPECT_FALSE(Trnx::values().bProjectChanged);

    user().answer(MsgAnswer::Yes);
    click("MenuFileNewPositions");
    ASSERT_TRUE(unit->obMCPositionData());
    const clsPosData *set = unit->obMCPositionData()->document();
    ASSERT_NE(set, nullptr);
    // A new object has taken the old one's place; the old table is not emptied and used again.
    EXPECT_NE(unit->obMCPositionData(), first);
    EXPECT_TRUE(FileHandling::isPlaceholderFileName(set->sFilename))
            << set->sFilename.toStdString();
    EXPECT_EQ(set->sComment,
              QStringLiteral("Default Position Data\r\nLine 3\r\nPLC: Press\r\nMC: Feeder"));
    EXPECT_TRUE(unit->obMCPositionData()->IsMyFormShown());
    EXPECT_EQ(childWindows(), QStringList{QStringLiteral("frmPositions")});
    EXPECT_NE(unit->MyPositionsFormHandle, 0);
    EXPECT_EQ(tree().children(unit->MCNodeKey).size(), 2) << "one position node, the new one";
    EXPECT_EQ(tree().SelectedKey(), unit->MCNodeKey);
    EXPECT_TRUE(Trnx::values().bProjectChanged);
}

// Two programs are made in a row without selecting the unit again, which works because the
// selection stays on the unit.
TEST_F(NewUnit, NewProgramsJoinTheUnitAtTheEndEachInItsOwnEditor)
{
    newUnit(named(QStringLiteral("Feeder"), QStringLiteral("1")));
    std::shared_ptr<MCClass> unit = plc->colMCunit.at(0);
    tree().setSelectedKey(unit->MCNodeKey);
    main->treeController().ApplySelectedNode();
    Trnx::values().bProjectChanged = false;

    click("MenuFileNewProgram");
    click("MenuFileNewProgram");
    ASSERT_EQ(unit->colMCPrograms.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        // Program numbers are one more than the position: the second program, at i = 1, has id 2,
        // key "2" and node key P1M1G2#GCO.
        const QString n = QString::number(i + 1);
        const std::shared_ptr<IGCodeProgram> program = unit->colMCPrograms.at(i);
        EXPECT_EQ(unit->colMCPrograms.keyAt(i), n);
        EXPECT_EQ(program->GCodeProgramId(), i + 1);
        EXPECT_EQ(program->sTitle(), LoadResString(525) + n);
        EXPECT_EQ(program->GCodeNodeKey, QStringLiteral("P1M1G") + n + QStringLiteral("#GCO"));
        EXPECT_EQ(program->sMCType(), unit->name());
        ASSERT_NE(program->document(), nullptr);
        EXPECT_EQ(program->document()->sFilename, QStringLiteral("ShouldNotBeSeen.mcp"));
        EXPECT_EQ(tree().text(program->GCodeNodeKey), program->sTitle());
    }
    EXPECT_EQ(tree().children(unit->MCNodeKey).last(), unit->colMCPrograms.at(1)->GCodeNodeKey);
    EXPECT_EQ(childWindows(),
              (QStringList{QStringLiteral("frmGCodeProgram"), QStringLiteral("frmGCodeProgram")}));
    ASSERT_NE(main->mdiArea()->activeSubWindow(), nullptr);
    // The editor made last is the active one, and its caption is the unit's name, a colon and the
    // program's title.
    EXPECT_EQ(main->mdiArea()->activeSubWindow()->widget()->windowTitle(),
              QStringLiteral("Feeder: ") + LoadResString(525) + QStringLiteral("2"));
    EXPECT_EQ(tree().SelectedKey(), unit->MCNodeKey);
    EXPECT_TRUE(Trnx::values().bProjectChanged);
}

// File > New Program opens an empty editor, so what the user types first is the program's
// first line: a click below the last line moves the caret and changes no text.
TEST_F(NewUnit, ANewProgramsEditorIsEmptyAndAClickBelowItsLastLineAddsNothing)
{
    newUnit(named(QStringLiteral("Feeder"), QStringLiteral("1")));
    std::shared_ptr<MCClass> unit = plc->colMCunit.at(0);
    tree().setSelectedKey(unit->MCNodeKey);
    main->treeController().ApplySelectedNode();
    click("MenuFileNewProgram");
    QMdiSubWindow *sub = main->mdiArea()->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    auto *editor = qobject_cast<frmGCodeProgram *>(sub->widget());
    ASSERT_NE(editor, nullptr);
    ProgramSourceEdit &source = *editor->rtfSource;
    // Clicks 20 pixels right of the caret position at the start of the last line and two line
    // heights below it. With a line from y = 0 to 15, 16 high, the click lands at y = 47.
    const auto clickBelowTheLastLine = [&source] {
        const QRect last = source.cursorRect(QTextCursor(source.document()->lastBlock()));
        const QPoint below(last.left() + 20, last.bottom() + 2 * last.height());
        // A point outside the viewport would not test a click in the editor. The assertion leaves
        // the lambda only, not the test.
        ASSERT_LT(below.y(), source.viewport()->height());
        QTest::mouseClick(source.viewport(), Qt::LeftButton, {}, below);
    };

    EXPECT_EQ(source.crlfText(), QString());
    clickBelowTheLastLine();
    EXPECT_EQ(source.crlfText(), QString());
    QTest::keyClicks(&source, QStringLiteral("N000 P005 XY"));
    QTest::keyClick(&source, Qt::Key_Return);
    QTest::keyClicks(&source, QStringLiteral("G79"));
    const QString typed = source.crlfText();
    // The text typed was just G79; the editor itself put n001 and a blank in front after Return.
    EXPECT_EQ(typed, QStringLiteral("N000 P005 XY\r\nn001 G79"));
    clickBelowTheLastLine();
    EXPECT_EQ(source.crlfText(), typed);
    // The caret offset counts a line break as two characters, like crlfText: 12 for the first
    // line, 2 for the break and 8 for the second make 22.
    EXPECT_EQ(source.selStart(), typed.size()) << "the caret at the end of the last line";
    sub->close();
    Trnx::values().bProjectChanged = false; // the typing is not to be saved
}

} // namespace
} // namespace velumo::testing
