// File > Exit answered Cancel at the project question leaves every editor working on its
// document: what the user types afterwards is what the project saves, and Close Project still
// closes the windows it opened.
#include "core/ProgramValues.h"
#include "gcode/ui/ProgramSourceEdit.h"
#include "gcode/ui/frmGCodeProgram.h"
#include "platform/StringTable.h"
#include "positions/ui/PositionTableModel.h"
#include "positions/ui/frmPositions.h"
#include "project/TreeNodeKeys.h"
#include "project/ui/TreeController.h"
#include "tests/mainwindow/MainWindowWithProject.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QTableView>

namespace velumo::testing {
namespace {

const QString CrLf = QStringLiteral("\r\n");

class CancelledExit : public MainWindowWithProject
{
protected:
    // The project is loaded from a real file, so that each test can read back from disk what a
    // save wrote.
    void SetUp() override
    {
        MainWindowWithProject::SetUp();
        m_project = savedProject(QStringLiteral("Line.mci"));
        load({m_project});
    }
    void TearDown() override
    {
        if (main)
            main->mdiArea()->closeAllSubWindows();
        // The helpers below set this program-wide flag, so it must not stay set for whatever runs
        // next.
        Trnx::values().bProjectChanged = false;
        MainWindowWithProject::TearDown();
    }

    // Null when no child window is active; the tests' qobject_cast then gives null too, so one
    // check covers both a missing and a wrong window.
    QWidget *activeWindow() const
    {
        QMdiSubWindow *sub = main->mdiArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }
    void selectUnit()
    {
        tree().setSelectedKey(keyOfImage(TreeNodeKeys::ImgMC));
        main->treeController().ApplySelectedNode();
    }
    // File > Exit with Cancel to the project's question; the program stays.
    void exitCancelled()
    {
        // Set by hand because the tests call this right after a save, and the question has to come
        // all the same. The answer must be queued before the click, which asks at once.
        Trnx::values().bProjectChanged = true;
        user().answer(MsgAnswer::Cancel);
        click("MenuFileExit");
        // A failed ASSERT_ leaves only this helper; the calling test goes on.
        ASSERT_TRUE(main);
        ASSERT_TRUE(main->isVisible());
        ASSERT_TRUE(user().allAnswersUsed());
        ASSERT_TRUE(user().messages().contains(LoadResString(592) + u' ' + m_project))
                << user().messages().join(u'|').toStdString();
    }
    QByteArray projectBytes() const
    {
        QFile file(m_project);
        // A file that can't be opened reads as empty, so the contains() checks fail instead of
        // passing by accident.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Close Project answered No: no window of the old project stays open.
    void closeProjectUnsaved()
    {
        Trnx::values().bProjectChanged = true;
        user().answer(MsgAnswer::No);
        click("MenuFileCloseProject");
        QApplication::processEvents();
        EXPECT_EQ(childWindows(), QStringList()) << "a window outlived its project";
    }

    QString m_project;
};

// The first save shows that the editor reaches the file before the exit is tried, so a failure
// after it points at the cancelled exit. The line end in the searched text matters: "N002 X5\r\n"
// can't match a saved "N002 X57", nor the other way round.
TEST_F(CancelledExit, TheProgramEditorStillSavesWhatIsTypedAfterwards)
{
    selectUnit();
    click("MenuFileNewProgram");
    auto *editor = qobject_cast<frmGCodeProgram *>(activeWindow());
    ASSERT_NE(editor, nullptr);
    editor->setSourceText(QStringLiteral("N000 P001 XY") + CrLf + QStringLiteral("N002 X5") + CrLf);
    click("MenuFileSaveProject");
    ASSERT_TRUE(projectBytes().contains("N002 X5\r\n"));

    exitCancelled();
    editor->setSourceText(QStringLiteral("N000 P001 XY") + CrLf + QStringLiteral("N002 X57")
                          + CrLf);
    click("MenuFileSaveProject");
    EXPECT_TRUE(projectBytes().contains("N002 X57\r\n")) << "the typed line was not saved";

    closeProjectUnsaved();
}

// Same course as the program editor's test. Row 0 is typed before the exit and row 1 after it, and
// the file holds each as a quoted row number and value, so "1","9.5" can only come from the later
// typing.
TEST_F(CancelledExit, ThePositionEditorStillSavesWhatIsTypedAfterwards)
{
    selectUnit();
    click("MenuFileNewPositions");
    auto *window = qobject_cast<frmPositions *>(activeWindow());
    ASSERT_NE(window, nullptr);
    typePosition(*window, 0, QStringLiteral("1.5"));
    click("MenuFileSaveProject");
    ASSERT_TRUE(projectBytes().contains("\"0\",\"1.5\""));

    exitCancelled();
    typePosition(*window, 1, QStringLiteral("9.5"));
    click("MenuFileSaveProject");
    EXPECT_TRUE(projectBytes().contains("\"1\",\"9.5\"")) << "the typed row was not saved";

    closeProjectUnsaved();
}

} // namespace
} // namespace velumo::testing
