// A user's whole way through the real main window: a new project, a PLC and an MC unit through
// their dialogs, a program, positions and a parameter set, saved, closed and opened again from
// the recent files; then leaving with unsaved changes.
#include "core/GeneralCode.h"
#include "gcode/clsGCodeProgram.h"
#include "gcode/ui/ProgramSourceEdit.h"
#include "gcode/ui/frmGCodeProgram.h"
#include "model/ui/frmSetMC.h"
#include "paramwindows/clsParamsMaster.h"
#include "platform/StringTable.h"
#include "platform/middleware/Middleware.h"
#include "platform/ui/PlcEntryDialog.h"
#include "positions/clsPosData.h"
#include "positions/ui/PositionTableModel.h"
#include "positions/ui/frmPositions.h"
#include "project/CurrentProgram.h"
#include "project/ui/TreeController.h"
#include "tests/mainwindow/MainWindowWithProject.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace velumo::testing {
namespace {

class UserJourney : public MainWindowWithProject
{
protected:
    void SetUp() override
    {
        MainWindowWithProject::SetUp();
        Trnx::values().currentUnitDatabase = databasePath();
        clsParamsMaster::install();
        GeneralCode::InitMDIObjects();
    }
    void TearDown() override
    {
        middleware().setEntryEditor({});
        MainWindowWithProject::TearDown();
        if (clsParamsMaster *master = clsParamsMaster::instance())
            master->deregisterall();
        GeneralCode::setParamsMasterFactory(nullptr);
        GeneralCode::InitMDIObjects();
    }

    // Selects a node as a click on it does.
    void select(const QString &key)
    {
        tree().setSelectedKey(key);
        main->treeController().ApplySelectedNode();
    }
    template<typename Window>
    Window *activeWindow() const
    {
        QMdiSubWindow *sub = main->mdiArea()->activeSubWindow();
        return sub ? qobject_cast<Window *>(sub->widget()) : nullptr;
    }
    // File > New Project, its first PLC "Press" defined in the middleware's dialog.
    std::shared_ptr<clsPLC> newProjectWithPlc()
    {
        installPlcEntryDialog(middleware());
        bool plcDialog = false;
        whenShown<PlcEntryDialog>([&](PlcEntryDialog &dialog) {
            plcDialog = true;
            dialog.nameEdit()->setText(QStringLiteral("Press"));
            dialog.typeBox()->setCurrentText(QStringLiteral("RN700"));
            dialog.linkBox()->setCurrentIndex(PlcEntryDialog::Udp);
            dialog.hostEdit()->setText(QStringLiteral("127.0.0.1"));
            dialog.accept();
        });
        click("MenuFileNewProject");
        EXPECT_TRUE(plcDialog) << "the PLC dialog";
        const std::shared_ptr<TreeClass> project = currentProject();
        return project->colPLCs().Count() == 1 ? project->colPLCs().at(0) : nullptr;
    }
    // Edit > New MC under the PLC, "Spindle" through the unit settings dialog.
    std::shared_ptr<MCClass> newUnit(const clsPLC &plc)
    {
        select(plc.PLCNodeKey);
        bool unitDialog = false;
        whenShown<frmSetMC>([&](frmSetMC &dialog) {
            unitDialog = true;
            dialog.TxtMCName()->setText(QStringLiteral("Spindle"));
            dialog.TxtUnit()->setText(QStringLiteral("1"));
            dialog.ButtonOk()->click();
        });
        click("MenuEditNewMC");
        EXPECT_TRUE(unitDialog) << "the unit settings dialog";
        return plc.colMCunit.Count() == 1 ? plc.colMCunit.at(0) : nullptr;
    }
};

TEST_F(UserJourney, ABuiltProjectComesBackWholeFromTheRecentFiles)
{
    load();
    const QString file = programFolder() + QStringLiteral("Line 3.mci");

    // File > New Project defines its first PLC in the middleware's dialog.
    const std::shared_ptr<clsPLC> plc = newProjectWithPlc();
    ASSERT_NE(plc, nullptr);
    std::shared_ptr<TreeClass> project = currentProject();
    EXPECT_EQ(tree().text(plc->PLCNodeKey), QStringLiteral("Press"));

    // Edit > New MC through the unit settings dialog.
    const std::shared_ptr<MCClass> unit = newUnit(*plc);
    ASSERT_NE(unit, nullptr);

    // File > New Program, and a line typed into its editor.
    select(unit->MCNodeKey);
    click("MenuFileNewProgram");
    auto *program = activeWindow<frmGCodeProgram>();
    ASSERT_NE(program, nullptr) << "the program editor";
    program->rtfSource->setFocus();
    QTest::keyClicks(program->rtfSource, QStringLiteral("N001 G01 X5"));
    QTest::keyClick(program->rtfSource, Qt::Key_Return);

    // File > New Positions replaces the unit's table after its question; a value typed in.
    select(unit->MCNodeKey);
    user().answer(MsgAnswer::Yes);
    click("MenuFileNewPositions");
    auto *positions = activeWindow<frmPositions>();
    ASSERT_NE(positions, nullptr) << "the position editor";
    {
        QTableView *view = positions->grid1(0);
        const QModelIndex index = positions->table()->index(4, 0);
        view->setFocus();
        view->setCurrentIndex(index);
        view->edit(index);
        auto *cell = view->viewport()->findChild<QLineEdit *>();
        ASSERT_NE(cell, nullptr) << "no cell editor opened";
        cell->setText(QStringLiteral("12.5"));
        QTest::keyClick(cell, Qt::Key_Return);
        QApplication::processEvents();
    }

    // File > New > Parameters replaces the unit's default set after its question.
    select(unit->MCNodeKey);
    user().answer(MsgAnswer::Yes);
    click("MenuFileNewParameters");
    ASSERT_TRUE(unit->obMCParameter());
    const QString setTitle = unit->obMCParameter()->Title();

    // File > Save Project As, then File > Close Project.
    user().answerFile(file);
    click("MenuFileSaveProjectAs");
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_FALSE(Trnx::values().bProjectChanged);
    click("MenuFileCloseProject");
    EXPECT_EQ(currentProject()->colPLCs().Count(), 0);

    // Back from the recent files: everything is there.
    openRecent(file);
    project = currentProject();
    ASSERT_EQ(project->ProjFile, file);
    ASSERT_EQ(project->colPLCs().Count(), 1);
    const std::shared_ptr<clsPLC> plcAgain = project->colPLCs().at(0);
    EXPECT_EQ(tree().text(plcAgain->PLCNodeKey), QStringLiteral("Press"));
    ASSERT_EQ(plcAgain->colMCunit.Count(), 1);
    const std::shared_ptr<MCClass> unitAgain = plcAgain->colMCunit.at(0);
    EXPECT_EQ(tree().text(unitAgain->MCNodeKey), QStringLiteral("Spindle"));
    ASSERT_EQ(unitAgain->colMCPrograms.Count(), 1);
    const std::shared_ptr<IGCodeProgram> programAgain = unitAgain->colMCPrograms.at(0);
    EXPECT_EQ(programAgain->sTitle(), LoadResString(525) + u'1');
    ASSERT_NE(programAgain->document(), nullptr);
    EXPECT_EQ(programAgain->document()->sGCodeTextLine.value(0).trimmed(),
              QStringLiteral("N001 G01 X5"));
    ASSERT_TRUE(unitAgain->obMCPositionData());
    ASSERT_NE(unitAgain->obMCPositionData()->document(), nullptr);
    EXPECT_EQ(unitAgain->obMCPositionData()->document()->Posvalue(4), QStringLiteral("12.5"));
    ASSERT_TRUE(unitAgain->obMCParameter());
    EXPECT_EQ(unitAgain->obMCParameter()->Title(), setTitle);
    EXPECT_FALSE(Trnx::values().bProjectChanged);
}

// What was current in a closed project goes with it: File > New Program makes its program in the
// next project, whether Close Project or the main window's end closed the old one.
TEST_F(UserJourney, NewProgramWorksInTheNextProjectWhateverWasOpenInTheClosedOne)
{
    const QString file = savedProject(QStringLiteral("Line3.mci"));
    load({file});
    const std::shared_ptr<MCClass> oldUnit = currentProject()->colPLCs().at(0)->colMCunit.at(0);
    select(oldUnit->MCNodeKey);
    click("MenuFileNewProgram");
    ASSERT_NE(activeWindow<frmGCodeProgram>(), nullptr) << "the old project's program editor";
    select(oldUnit->colMCPrograms.at(0)->GCodeNodeKey);

    user().answer(MsgAnswer::No);
    click("MenuFileCloseProject");
    QApplication::processEvents();
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());

    const std::shared_ptr<clsPLC> plc = newProjectWithPlc();
    ASSERT_NE(plc, nullptr);
    const std::shared_ptr<MCClass> unit = newUnit(*plc);
    ASSERT_NE(unit, nullptr);
    select(unit->MCNodeKey);
    click("MenuFileNewProgram");
    EXPECT_EQ(unit->colMCPrograms.Count(), 1);
    auto *program = activeWindow<frmGCodeProgram>();
    ASSERT_NE(program, nullptr) << "the new project's program editor";
    EXPECT_EQ(program->windowTitle(), QStringLiteral("Spindle: ") + LoadResString(525) + u'1');

    // The main window ends with that program open and nothing to save; the next main window
    // opens the saved project and makes a program in it.
    Trnx::values().bProjectChanged = false;
    ASSERT_TRUE(main->close());
    delete main.data();
    EXPECT_EQ(obCurrentProgram(), nullptr);
    EXPECT_FALSE(isCurrentMC(unit.get()));
    middleware().setEntryEditor({});
    load({file});
    const std::shared_ptr<MCClass> again = currentProject()->colPLCs().at(0)->colMCunit.at(0);
    select(again->MCNodeKey);
    click("MenuFileNewProgram");
    EXPECT_EQ(again->colMCPrograms.Count(), 1);
    EXPECT_NE(activeWindow<frmGCodeProgram>(), nullptr) << "the next main window's editor";
}

// Leaving with unsaved changes asks; Cancel, or a save that fails, keeps the program open with
// the changes still marked.
TEST_F(UserJourney, LeavingWithUnsavedChangesAsksAndAFailedSaveKeepsTheWindow)
{
    const QString file = savedProject(QStringLiteral("Line3.mci"));
    load({file});
    const std::shared_ptr<TreeClass> project = currentProject();
    const std::shared_ptr<MCClass> unit = project->colPLCs().at(0)->colMCunit.at(0);
    select(unit->MCNodeKey);
    click("MenuFileNewProgram");
    ASSERT_TRUE(Trnx::values().bProjectChanged);

    user().answer(MsgAnswer::Cancel);
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);

    // The project file cannot be written: a folder has taken its place.
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkdir(file));
    user().answer(MsgAnswer::Yes);
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(Trnx::values().bProjectChanged);
    EXPECT_TRUE(user().allAnswersUsed());
}

} // namespace
} // namespace velumo::testing
