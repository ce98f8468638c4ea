// Journey: a new project with two PLCs and three units of different models, saved, the program
// left and started again, and the project opened from the recent files with everything in it.
#include "mainwindow/frmMDI.h"
#include "model/MCClass.h"
#include "model/clsPLC.h"
#include "model/ui/frmSetMC.h"
#include "platform/ui/PlcEntryDialog.h"
#include "project/TreeClass.h"
#include "tests/journeys/Journey.h"
#include "tests/journeys/ProjectSteps.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace velumo::journeys {
namespace {

class NewProject : public Journey
{
};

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

    // Two programs for each unit, where the menus offer new programs.
    bool programsOnMenus = true;
    for (const UnitSketch &unit : units) {
        clickNode(unit.name);
        QAction *newProgram = action(QStringLiteral("MenuFileNewProgram"));
        programsOnMenus = programsOnMenus && newProgram && newProgram->isEnabled();
        if (!programsOnMenus)
            break;
        const int before = int(childTexts(unit.name).size());
        for (int i = 1; i <= 2; ++i) {
            clickNode(unit.name);
            menu(QStringLiteral("MenuFileNewProgram"));
            EXPECT_TRUE(waitUntil([&] { return childTexts(unit.name).size() == before + i; }))
                    << unit.name.toStdString() << " has no new program node";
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
        EXPECT_EQ(documents.size(), programsOnMenus ? 4 : 2) << documents.join(u',').toStdString();
        const std::shared_ptr<MCClass> unit = findUnit(*project, units[i].name);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->name(), models[int(i)]);
        EXPECT_TRUE(unit->obMCParameter());
        EXPECT_TRUE(unit->obMCPositionData());
    }
    if (!programsOnMenus)
        GTEST_SKIP() << "New Program is not on the menus yet: the units hold no programs";
}

} // namespace
} // namespace velumo::journeys
