// Journey: the tool suite starts the program with its start-up file, which names a project the
// user made and saved before.
#include "mainwindow/frmMDI.h"
#include "mainwindow/frmSelHalvon.h"
#include "project/TreeClass.h"
#include "project/ui/ProjectTreeView.h"
#include "tests/journeys/Journey.h"
#include "tests/journeys/ProjectSteps.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidgetItemIterator>

namespace velumo::journeys {
namespace {

class SuiteStart : public Journey
{
};

TEST_F(SuiteStart, TheStartUpFileOpensItsProject)
{
    QTemporaryDir work;
    const QString file = work.filePath(QStringLiteral("Line3.mci"));
    laterStart(*this);
    ASSERT_NE(startProgram(), nullptr);
    newPlc(*this, QStringLiteral("Press"), 47300);
    const QString model = newUnit(*this, QStringLiteral("Press"), QStringLiteral("Spindle"),
                                  QStringLiteral("1"), 0);
    saveProjectAs(file);
    exitProgram();

    // The suite writes its start-up file and starts the program with it.
    const QString startup = work.filePath(QStringLiteral("start.cfg"));
    QFile cfg(startup);
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
    cfg.write(QStringLiteral("[TargetCompo]\nName:=\"Cell\"\nConfig:=\"[DEV]DEV:RN700;\"\n"
                             "[TargetSIOU]\nName:=\"Axis\"\nModelName:=\"%1\"\n"
                             "UnitNumber:=\"1\"\n"
                             "[Project]\nName:=\"Line 4\"\nFilePath:=\"%2/\"\n"
                             "FileName:=\"Line3.mci\"\nFileType:=\"Open\"\n")
                      .arg(model, work.path())
                      .toUtf8());
    cfg.close();
    laterStart(*this);
    // The suite's bridge in the program folder links no project, and the program says so; then
    // the user picks the unit that is the suite's target in the project.
    QString said;
    onMessage(QMessageBox::Ok, &said);
    onDialog(QStringLiteral("frmSelHalvon"), [this](QWidget &widget) {
        auto &picker = static_cast<frmSelHalvon &>(widget);
        QTreeWidgetItem *unit = nullptr;
        for (QTreeWidgetItemIterator it(picker.DevTree); *it; ++it) {
            if ((*it)->text(0) == QLatin1String("Spindle"))
                unit = *it;
        }
        ASSERT_NE(unit, nullptr);
        const QPoint at = picker.DevTree->visualItemRect(unit).center();
        QTest::mouseClick(picker.DevTree->viewport(), Qt::LeftButton, {}, at);
        screenshot(QStringLiteral("device-chosen"));
        QTest::mouseClick(picker.Command1, Qt::LeftButton);
    });

    ASSERT_NE(startProgramWith({startup}), nullptr);
    EXPECT_TRUE(waitUntil([&] { return dialogsDone(); }));
    EXPECT_FALSE(said.isEmpty());
    screenshot(QStringLiteral("suite-project"));
    ASSERT_TRUE(currentProject());
    EXPECT_EQ(currentProject()->ProjFile, file);
    EXPECT_EQ(currentProject()->ProjTitle, QStringLiteral("Line 4"));
    // The chosen unit and its PLC carry the suite's names.
    EXPECT_EQ(childTexts(QStringLiteral("Cell")), QStringList{QStringLiteral("Axis")});
    EXPECT_EQ(childTexts(QStringLiteral("Axis")).size(), 2);
}

} // namespace
} // namespace velumo::journeys
