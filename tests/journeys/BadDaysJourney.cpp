// Journey: the bad days. A corrupt project file, a disk that fills during a save, and a unit that
// goes silent in the middle of a download: each time a clear message, and nothing the user had
// is lost.
#include "core/ProgramValues.h"
#include "mainwindow/frmMDI.h"
#include "online/ui/FrmTransfer1.h"
#include "platform/StringTable.h"
#include "project/TreeClass.h"
#include "tests/journeys/Journey.h"
#include "tests/journeys/ProjectSteps.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/SimulatorProcess.h"

#include <QFile>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace velumo::journeys {
namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class BadDays : public Journey
{
protected:
    // A running program with a saved project: PLC "Press" with unit "Spindle".
    void startWithSavedProject(int port = 47300)
    {
        laterStart(*this);
        ASSERT_NE(startProgram(), nullptr);
        newPlc(*this, QStringLiteral("Press"), port);
        model = newUnit(*this, QStringLiteral("Press"), QStringLiteral("Spindle"),
                        QStringLiteral("1"), 0);
        saveProjectAs(file);
        saved = contentOf(file);
        ASSERT_FALSE(saved.isEmpty());
        ASSERT_FALSE(Trnx::values().bProjectChanged);
    }

    QTemporaryDir work;
    QString file = work.filePath(QStringLiteral("Line3.mci"));
    QByteArray saved;
    QString model;
};

TEST_F(BadDays, ACorruptProjectFileIsRefusedAndTheOpenProjectStays)
{
    startWithSavedProject();
    const QString broken = work.filePath(QStringLiteral("Broken.mci"));
    QByteArray garbage = saved.left(saved.size() / 2);
    garbage.replace(garbage.size() / 3, 64, QByteArray(64, '\xA5'));
    {
        QFile out(broken);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(garbage);
    }
    onFileDialog(broken);
    answerOtherMessages(QMessageBox::Ok);
    menu(QStringLiteral("MenuFileOpen"));
    EXPECT_TRUE(waitUntil([&] { return dialogsDone(); }));
    QTest::qWait(300);
    answerOtherMessages(0);
    EXPECT_FALSE(messages().isEmpty()) << "the broken file opened without a word";
    screenshot(QStringLiteral("after-broken-file"));
    // Nothing lost: the broken file is as it was, the saved project whole; the project the user
    // had is still open, or comes back whole from its file.
    EXPECT_EQ(contentOf(broken), garbage);
    EXPECT_EQ(contentOf(file), saved);
    if (currentProject() && currentProject()->ProjFile == broken)
        ADD_FAILURE() << "the broken file is the open project";
    ASSERT_TRUE(currentProject());
    if (currentProject()->ProjFile == file) {
        EXPECT_EQ(childTexts(QStringLiteral("Press")), QStringList{QStringLiteral("Spindle")});
    }
}

TEST_F(BadDays, AFullDiskDuringASaveKeepsTheOldFileWhole)
{
    startWithSavedProject();
    newUnit(*this, QStringLiteral("Press"), QStringLiteral("Feeder"), QStringLiteral("2"), 1);
    ASSERT_TRUE(Trnx::values().bProjectChanged);
    {
        // The disk holds no more than half the old file.
        velumo::testing::FileSizeLimit full(rlim_t(saved.size() / 2));
        ASSERT_TRUE(full.isSet());
        answerOtherMessages(QMessageBox::Ok);
        menu(QStringLiteral("MenuFileSaveProject"));
        QTest::qWait(300);
        answerOtherMessages(0);
    }
    EXPECT_FALSE(messages().isEmpty()) << "the failed save said nothing";
    EXPECT_EQ(contentOf(file), saved) << "the old file is not whole";
    EXPECT_TRUE(Trnx::values().bProjectChanged) << "the unsaved change is marked saved";
    screenshot(QStringLiteral("after-full-disk"));

    // With room again the same save succeeds, and the new unit is in the file.
    const int before = int(messages().size());
    menu(QStringLiteral("MenuFileSaveProject"));
    EXPECT_EQ(messages().size(), before);
    EXPECT_NE(contentOf(file), saved);
    EXPECT_FALSE(Trnx::values().bProjectChanged);
    EXPECT_EQ(childTexts(QStringLiteral("Press")),
              (QStringList{QStringLiteral("Spindle"), QStringLiteral("Feeder")}));
}

TEST_F(BadDays, TheUnitStopsInTheMiddleOfADownload)
{
    velumo::test::SimulatorProcess sim;
    ASSERT_TRUE(sim.start({QStringLiteral("--unit"), QStringLiteral("1"), QStringLiteral("--model"),
                           QStringLiteral("RN700-MV481")}))
            << sim.errorString().toStdString();
    startWithSavedProject(sim.port());
    ASSERT_EQ(model, QStringLiteral("RN700-MV481"));
    clickNode(QStringLiteral("Spindle"));

    bool stopped = false;
    onDialog(QStringLiteral("FrmTransfer1"), [&](QWidget &widget) {
        auto &dialog = static_cast<FrmTransfer1 &>(widget);
        // The unit goes silent as soon as the transfer is under way: at the parameter
        // download's first read (of the absolute-encoder values it keeps), before anything is
        // written.
        stopped = sim.control(QStringLiteral("fault silence code=0201")) == u"OK";
        answerOtherMessages(QMessageBox::Ok);
        QTest::mouseClick(dialog.CmdXfer, Qt::LeftButton);
        answerOtherMessages(0);
        screenshot(QStringLiteral("after-download"));
        if (dialog.isVisible())
            QTest::mouseClick(dialog.CmdCancel, Qt::LeftButton);
    });
    menu(QStringLiteral("MenuOnLineDownload"));
    EXPECT_TRUE(waitUntil([&] { return dialogsDone(); }, 60000));
    EXPECT_TRUE(stopped) << "the unit could not be told to stop";
    EXPECT_FALSE(messages().isEmpty()) << "the failed download said nothing";
    EXPECT_FALSE(messages().contains(LoadResString(1961))) << "a failed download reported done";
    // Said once: the unit got none of the new unit's documents.
    const QString notSent = LoadResString(1898).arg(LoadResString(404) + QStringLiteral(", ")
                                                    + LoadResString(526));
    EXPECT_EQ(messages().count(notSent), 1) << messages().join(u'|').toStdString();
    // The project is as it was.
    EXPECT_EQ(childTexts(QStringLiteral("Press")), QStringList{QStringLiteral("Spindle")});
    EXPECT_EQ(contentOf(file), saved);
    EXPECT_FALSE(Trnx::values().bProjectChanged);
}

} // namespace
} // namespace velumo::journeys
