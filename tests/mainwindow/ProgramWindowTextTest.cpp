// What a program window shows is what the program's commands write: typed text saved by Ctrl+S,
// File > Save File As, a project save and File > Export, in the real main window, for a program
// opened from its own file and for one of the project.
#include "core/ProgramValues.h"
#include "gcode/clsGCodeProgram.h"
#include "gcode/ui/ProgramSourceEdit.h"
#include "gcode/ui/frmGCodeProgram.h"
#include "platform/StringTable.h"
#include "positions/clsPosData.h"
#include "project/TreeNodeKeys.h"
#include "scripts/UnitDocumentAdapters.h"
#include "tests/mainwindow/MainWindowWithProject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextCursor>

namespace velumo::testing {
namespace {

class ProgramWindowText : public MainWindowWithProject
{
protected:
    void SetUp() override
    {
        MainWindowWithProject::SetUp();
        Trnx::values().currentUnitDatabase = databasePath();
        // A file written under a name nobody chose would land in the working folder.
        m_folderBefore = QDir::currentPath();
        ASSERT_TRUE(m_workingFolder.isValid());
        QDir::setCurrent(m_workingFolder.path());
    }
    void TearDown() override
    {
        if (main) {
            Trnx::projectFlags().g_bClosingForExit = true;
            main->mdiArea()->closeAllSubWindows();
        }
        MainWindowWithProject::TearDown();
        QDir::setCurrent(m_folderBefore);
    }

    frmGCodeProgram *activeEditor() const
    {
        QMdiSubWindow *sub = main->mdiArea()->activeSubWindow();
        return sub ? qobject_cast<frmGCodeProgram *>(sub->widget()) : nullptr;
    }
    // Types at the end of the program's last line, as the user does.
    static void typeAtEnd(frmGCodeProgram &editor, const QString &text)
    {
        editor.rtfSource->setFocus();
        editor.rtfSource->moveCursor(QTextCursor::End);
        editor.rtfSource->moveCursor(QTextCursor::PreviousCharacter);
        QTest::keyClicks(editor.rtfSource, text);
    }
    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The program file "clamp.mcp" opened with File > Open; its window.
    frmGCodeProgram *openOwnFile()
    {
        const QString path = writeLines(QStringLiteral("clamp.mcp"),
                                        {"IdntMCP", "Desc", "", "Edsc", "TitlClamp",
                                         "MCTyRN700-MV481", "Prog1", "N000 P001 XY", "N001 X5"});
        if (!main)
            load();
        user().answerFile(path);
        click("MenuFileOpen");
        QApplication::processEvents();
        return activeEditor();
    }
    // A saved project whose unit "Spindle" holds "Program1" and a position table, neither
    // exported: their file names are the placeholders that name no file. The project is loaded
    // and the program's window open.
    frmGCodeProgram *openProjectProgram()
    {
        m_project = savedProject(
                QStringLiteral("Line3.mci"), QStringLiteral("RN700-CPU01"), QStringLiteral("01"),
                [](TreeClass &, clsPLC &, MCClass &unit) {
                    auto code = std::make_unique<clsGCodeProgram>();
                    code->sTitle = QStringLiteral("Program1");
                    code->GCodeProgramId = 1;
                    code->sFilename = QStringLiteral("ShouldNotBeSeen.mcp");
                    code->sMCType = QStringLiteral("RN700-MV481");
                    code->sGCodeTextLine
                            = {QStringLiteral("N000 P001 XY"), QStringLiteral("N001 X5")};
                    unit.colMCPrograms.Add(std::make_shared<ProgramDocument>(std::move(code)),
                                           QStringLiteral("1"));
                    auto table = std::make_unique<clsPosData>();
                    table->sTitle = QStringLiteral("Positions1");
                    table->sFilename = QStringLiteral("ShouldNotBeSeen.mca");
                    unit.setObMCPositionData(std::make_shared<PositionDocument>(std::move(table)));
                });
        load({m_project});
        openFromTree(keyOfImage(TreeNodeKeys::ImgProgram));
        return activeEditor();
    }
    QString placeholderWritten() const
    {
        for (const QString &folder : {m_workingFolder.path(), programFolder()}) {
            const QStringList found = QDir(folder).entryList(
                    {QStringLiteral("ShouldNotBeSeen*"), QStringLiteral("Default*")});
            if (!found.isEmpty())
                return found.join(u',');
        }
        return {};
    }

    QString m_project;

private:
    QTemporaryDir m_workingFolder;
    QString m_folderBefore;
};

// A program opened from its own file: what was typed is what Ctrl+S and Save As write, and the
// window then closes without a question, as nothing is left unsaved.
TEST_F(ProgramWindowText, TheOwnFilesSavesWriteWhatWasTyped)
{
    const QString other = programFolder() + QStringLiteral("other.mcp");
    struct Case
    {
        const char *how;
        std::function<void()> save;
        QString written; // empty: the file opened
    };
    const Case cases[] = {
            {"Ctrl+S",
             [this] {
                 // The unsaved new project's name is asked after the program is written.
                 user().answerFile(QString());
                 QTest::keyClick(activeEditor()->rtfSource, Qt::Key_S, Qt::ControlModifier);
             },
             {}},
            {"File > Save File As",
             [this, other] {
                 user().answerFile(other);
                 click("MenuFileSaveFileAs");
             },
             other},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        frmGCodeProgram *editor = openOwnFile();
        ASSERT_NE(editor, nullptr);
        const QString file = c.written.isEmpty() ? editor->program().sFilename : c.written;
        typeAtEnd(*editor, QStringLiteral(" Y7"));
        c.save();
        QApplication::processEvents();
        EXPECT_TRUE(bytesOf(file).contains("N001 X5 Y7\r\n")) << bytesOf(file).toStdString();
        EXPECT_FALSE(editor->program().fDirty);
        const qsizetype asked = user().messages().size();
        click("MenuFileCloseFile");
        QApplication::processEvents();
        EXPECT_EQ(activeEditor(), nullptr);
        EXPECT_EQ(user().messages().size(), asked) << "asked about a program already saved";
        EXPECT_TRUE(user().allAnswersUsed());
        QFile::remove(other);
    }
}

// A program or position table of the project: Ctrl+S saves the project with what was typed,
// and writes no file under the placeholder name the document carries until the user exports it.
TEST_F(ProgramWindowText, AProjectDocumentsCtrlSSavesTheProjectWithWhatWasTyped)
{
    ASSERT_NE(openProjectProgram(), nullptr);
    struct Case
    {
        const char *document;
        // Types into the document's window; the widget typed into.
        std::function<QWidget *()> type;
        QByteArray written;
    };
    const Case cases[] = {
            {"program",
             [this]() -> QWidget * {
                 typeAtEnd(*activeEditor(), QStringLiteral(" Y7"));
                 return activeEditor()->rtfSource;
             },
             "N001 X5 Y7\r\n"},
            {"position table",
             [this]() -> QWidget * {
                 openFromTree(keyOfImage(TreeNodeKeys::ImgPositions));
                 QMdiSubWindow *sub = main->mdiArea()->activeSubWindow();
                 auto *table = sub ? qobject_cast<frmPositions *>(sub->widget()) : nullptr;
                 if (!table)
                     return nullptr;
                 typePosition(*table, 0, QStringLiteral("9.5"));
                 return table->grid1(1);
             },
             "\"9.5\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.document);
        QWidget *typedInto = c.type();
        ASSERT_NE(typedInto, nullptr);
        QTest::keyClick(typedInto, Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_TRUE(bytesOf(m_project).contains(c.written)) << bytesOf(m_project).toStdString();
        EXPECT_EQ(placeholderWritten(), QString());
        EXPECT_FALSE(Trnx::values().bProjectChanged);
        EXPECT_TRUE(user().allAnswersUsed());
    }
}

// File > New > Positions gives the unit a table of the project like the one a new unit gets:
// its Ctrl+S saves the project with what was typed and writes no table file beside it.
TEST_F(ProgramWindowText, ANewPositionTablesCtrlSSavesTheProjectWithWhatWasTyped)
{
    ASSERT_NE(openProjectProgram(), nullptr);
    tree().setSelectedKey(keyOfImage(TreeNodeKeys::ImgMC));
    main->treeController().ApplySelectedNode();
    user().answer(MsgAnswer::Yes); // the unit's table is replaced
    click("MenuFileNewPositions");
    QApplication::processEvents();
    QMdiSubWindow *sub = main->mdiArea()->activeSubWindow();
    auto *table = sub ? qobject_cast<frmPositions *>(sub->widget()) : nullptr;
    ASSERT_NE(table, nullptr);
    typePosition(*table, 0, QStringLiteral("4.25"));
    QTest::keyClick(table->grid1(1), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(bytesOf(m_project).contains("\"4.25\"")) << bytesOf(m_project).toStdString();
    EXPECT_EQ(placeholderWritten(), QString());
    EXPECT_FALSE(Trnx::values().bProjectChanged);
    EXPECT_TRUE(user().allAnswersUsed());
}

// File > Export of a project program proposes the unit's name before the program's, as the
// position table's export does, and writes what the window shows.
TEST_F(ProgramWindowText, AProjectProgramsExportProposesTheUnitsNameAndWritesWhatWasTyped)
{
    frmGCodeProgram *editor = openProjectProgram();
    ASSERT_NE(editor, nullptr);
    typeAtEnd(*editor, QStringLiteral(" Y7"));
    const QString exported = programFolder() + QStringLiteral("exported.mcp");
    const size_t before = user().asked().size();
    user().answerFile(exported);
    click("MenuFileExportToFile");
    QApplication::processEvents();
    ASSERT_GT(user().asked().size(), before);
    EXPECT_EQ(user().asked()[before].file.fileName, QStringLiteral("Spindle - Program1.mcp"));
    EXPECT_TRUE(bytesOf(exported).contains("N001 X5 Y7\r\n")) << bytesOf(exported).toStdString();
    EXPECT_TRUE(user().allAnswersUsed());
}

// A project program opened and closed without a change leaves nothing to save: File > Exit
// asks no question.
TEST_F(ProgramWindowText, AProjectProgramOpenedAndClosedUnchangedLeavesNothingToSave)
{
    ASSERT_NE(openProjectProgram(), nullptr);
    click("MenuFileCloseFile");
    QApplication::processEvents();
    ASSERT_EQ(activeEditor(), nullptr);
    const qsizetype asked = user().messages().size();
    click("MenuFileExit");
    EXPECT_EQ(user().messages().mid(asked), QStringList());
    EXPECT_TRUE(!main || !main->isVisible()) << "the program did not end";
    delete main.data();
    Trnx::projectFlags() = Trnx::ProjectFlags{};
}

// A character the project file cannot hold, typed into a project program, stops the project's
// save with one message that names the program and the line of it the user sees; the project
// file stays as it was.
TEST_F(ProgramWindowText, AProgramLineTheProjectCannotHoldIsToldOnceByItsLine)
{
    frmGCodeProgram *editor = openProjectProgram();
    ASSERT_NE(editor, nullptr);
    const QByteArray before = bytesOf(m_project);
    typeAtEnd(*editor, QString());
    // A letter of the user's keyboard that no key code of the test's names.
    QTest::sendKeyEvent(QTest::Click, editor->rtfSource, Qt::Key_unknown, QStringLiteral("\u0141"),
                        Qt::NoModifier);
    const qsizetype asked = user().messages().size();
    user().answer(MsgAnswer::Ok);
    click("MenuFileSaveProject");
    const QStringList told = user().messages().mid(asked);
    ASSERT_EQ(told.size(), 1) << told.join(u'|').toStdString();
    EXPECT_TRUE(told.first().contains(QStringLiteral("Program1")));
    EXPECT_TRUE(told.first().contains(
            LoadResString(1810).arg(QStringLiteral("2"), QStringLiteral("N001 X5\u0141"))))
            << told.first().toStdString();
    EXPECT_EQ(bytesOf(m_project), before);
    EXPECT_TRUE(Trnx::values().bProjectChanged);
}

} // namespace
} // namespace velumo::testing
