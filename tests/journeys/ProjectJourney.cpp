// Journey: a new project with two PLCs and three units of different models, saved, the program
// left and started again, and the project opened from the recent files with everything in it:
// each unit with its parameter set, positions and two programs typed in the program editor.
#include "gcode/ui/ProgramSourceEdit.h"
#include "gcode/ui/frmGCodeProgram.h"
#include "mainwindow/frmMDI.h"
#include "model/MCClass.h"
#include "model/clsPLC.h"
#include "model/ui/frmSetMC.h"
#include "platform/ui/PlcEntryDialog.h"
#include "project/TreeClass.h"
#include "tests/journeys/EditSteps.h"
#include "tests/journeys/Journey.h"
#include "tests/journeys/ProjectSteps.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace velumo::journeys {
namespace {

class NewProject : public Journey
{
};

QString programCaption(const QString &unit, int number)
{
    return QStringLiteral("%1: Program%2").arg(unit).arg(number);
}

// A line that tells each program from the others.
QString programComment(const QString &unit, int number)
{
    return QStringLiteral("*001 %1 program %2").arg(unit).arg(number);
}

struct UnitSketch
{
    QString plc;
    QString name;
    QString unitNumber;
    int model; // the row of the unit dialog's model list
};

TEST_F(NewProject, TwoPlcsThreeUnitsSavedAndOpenedFromTheRecentFiles)
{
    laterStart(*this);
    ASSERT_NE(startProgram(), nullptr);
    QTemporaryDir work;
    const QString file = work.filePath(QStringLiteral("Line3.mci"));

    newPlc(*this, QStringLiteral("Press"), 47300);
    newPlc(*this, QStringLiteral("Packer"), 47301, QStringLiteral("LQ5H"));
    const std::vector<UnitSketch> units
            = {{QStringLiteral("Press"), QStringLiteral("Spindle"), QStringLiteral("1"), 0},
               {QStringLiteral("Press"), QStringLiteral("Feeder"), QStringLiteral("2"), 1},
               {QStringLiteral("Packer"), QStringLiteral("Wrapper"), QStringLiteral("1"), 0}};
    QStringList models;
    for (const UnitSketch &unit : units)
        models << newUnit(*this, unit.plc, unit.name, unit.unitNumber, unit.model);
    EXPECT_EQ(QSet<QString>(models.begin(), models.end()).size(), 3)
            << "three different models: " << models.join(u',').toStdString();

    // Two programs for each unit, each typed in the editor File > New Program opens.
    for (const UnitSketch &unit : units) {
        const int before = int(childTexts(unit.name).size());
        for (int i = 1; i <= 2; ++i) {
            clickNode(unit.name);
            menu(QStringLiteral("MenuFileNewProgram"));
            EXPECT_TRUE(waitUntil([&] { return childTexts(unit.name).size() == before + i; }))
                    << unit.name.toStdString() << " has no new program node";
            frmGCodeProgram *editor = nullptr;
            ASSERT_TRUE(waitUntil([&] {
                return (editor = shownProgramEditor(programCaption(unit.name, i)));
            })) << programCaption(unit.name, i).toStdString();
            QPlainTextEdit &source = *editor->rtfSource;
            QTest::mouseClick(source.viewport(), Qt::LeftButton);
            source.selectAll();
            QTest::keyClicks(&source, QStringLiteral("N000 P001 XY"));
            QTest::keyClick(&source, Qt::Key_Return);
            typeProgramLine(source, programComment(unit.name, i));
            deleteCurrentLine(source);
        }
    }
    screenshot(QStringLiteral("project-built"));

    // The project's save commands belong to the tree: back to it from the program editors.
    clickNode(QStringLiteral("Press"));
    saveProjectAs(file);
    EXPECT_TRUE(QFileInfo(file).size() > 0);
    EXPECT_EQ(currentProject()->ProjFile, file);
    exitProgram();

    // Started again: the project comes back from the File menu's recent files.
    laterStart(*this);
    ASSERT_NE(startProgram(), nullptr);
    ASSERT_NE(openMenu(QStringLiteral("FileMenu")), nullptr);
    screenshot(QStringLiteral("recent-files"));
    QAction *recent = action(file);
    ASSERT_NE(recent, nullptr) << "the saved project is among the recent files";
    ASSERT_TRUE(recent->isVisible());
    closeMenus();
    menu(file);
    ASSERT_TRUE(waitUntil([&] { return currentProject() && currentProject()->ProjFile == file; }));
    screenshot(QStringLiteral("project-reopened"));

    EXPECT_EQ(childTexts(QStringLiteral("Press")),
              (QStringList{QStringLiteral("Spindle"), QStringLiteral("Feeder")}));
    EXPECT_EQ(childTexts(QStringLiteral("Packer")), QStringList{QStringLiteral("Wrapper")});
    const std::shared_ptr<TreeClass> project = currentProject();
    ASSERT_EQ(project->colPLCs().Count(), 2);
    for (size_t i = 0; i < units.size(); ++i) {
        SCOPED_TRACE(units[i].name.toStdString());
        // Each unit keeps its model and its parameter set and positions.
        const QStringList documents = childTexts(units[i].name);
        EXPECT_EQ(documents.size(), 4) << documents.join(u',').toStdString();
        const std::shared_ptr<MCClass> unit = findUnit(*project, units[i].name);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->name(), models[int(i)]);
        EXPECT_TRUE(unit->obMCParameter());
        EXPECT_TRUE(unit->obMCPositionData());
    }
    // Each program opens from its node with the text typed into it.
    for (const UnitSketch &unit : units) {
        for (int i = 1; i <= 2; ++i) {
            const QString name = QStringLiteral("Program%1").arg(i);
            SCOPED_TRACE((unit.name + u' ' + name).toStdString());
            EXPECT_TRUE(childTexts(unit.name).contains(name));
            if (!openDocument(*this, unit.name, name))
                continue;
            frmGCodeProgram *editor = nullptr;
            EXPECT_TRUE(waitUntil(
                    [&] { return (editor = shownProgramEditor(programCaption(unit.name, i))); }));
            if (editor) {
                EXPECT_EQ(editor->rtfSource->toPlainText().split(u'\n', Qt::SkipEmptyParts),
                          (QStringList{QStringLiteral("N000 P001 XY"),
                                       programComment(unit.name, i)}));
            }
        }
    }
    screenshot(QStringLiteral("programs-reopened"));
}

} // namespace
} // namespace velumo::journeys
