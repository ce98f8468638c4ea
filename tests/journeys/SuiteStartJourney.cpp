// Journey: the tool suite starts the program with its start-up file, which names a project the
// user made and saved before.
#include "mainwindow/frmMDI.h"
#include "project/TreeClass.h"
#include "tests/journeys/Journey.h"
#include "tests/journeys/ProjectSteps.h"

#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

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
    newUnit(*this, QStringLiteral("Press"), QStringLiteral("Spindle"), QStringLiteral("1"), 0);
    saveProjectAs(file);
    exitProgram();

    // The suite writes its start-up file and starts the program with it.
    const QString startup = work.filePath(QStringLiteral("start.cfg"));
    QFile cfg(startup);
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
    cfg.write(QStringLiteral("[TargetCompo]\nName:=\"Press\"\nConfig:=\"DEV:RN700\"\n"
                             "[Project]\nName:=\"Line 4\"\nFilePath:=\"%1/\"\n"
                             "FileName:=\"Line3.mci\"\nFileType:=\"Open\"\n")
                      .arg(work.path())
                      .toUtf8());
    cfg.close();
    laterStart(*this);
    // The suite's bridge in the program folder links no project: the program says so.
    QString said;
    onMessage(QMessageBox::Ok, &said);
    ASSERT_NE(startProgramWith({startup}), nullptr);
    EXPECT_TRUE(waitUntil([&] { return dialogsDone(); }));
    EXPECT_FALSE(said.isEmpty());
    screenshot(QStringLiteral("suite-project"));
    ASSERT_TRUE(currentProject());
    EXPECT_EQ(currentProject()->ProjFile, file);
    EXPECT_EQ(currentProject()->ProjTitle, QStringLiteral("Line 4"));
    EXPECT_EQ(childTexts(QStringLiteral("Press")), QStringList{QStringLiteral("Spindle")});
}

} // namespace
} // namespace velumo::journeys
