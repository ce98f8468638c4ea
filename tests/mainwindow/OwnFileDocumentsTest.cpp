// A program, position table or parameter set opened through File > Open from a file of its own
// belongs to no project: before its window closes with changes (File > Exit, File > Close File,
// the window's own close) the user is asked whether they go to that file, and nothing else
// claims to keep them.
#include "core/ProgramValues.h"
#include "gcode/clsGCodeProgram.h"
#include "gcode/ui/ProgramSourceEdit.h"
#include "gcode/ui/frmGCodeProgram.h"
#include "model/ui/FrmSelectMC.h"
#include "params/clsParameters.h"
#include "paramwindows/ParamEditorWindow.h"
#include "paramwindows/ParamField.h"
#include "paramwindows/frmFeedRateParameters.h"
#include "platform/StringTable.h"
#include "positions/clsPosData.h"
#include "positions/ui/PositionTableModel.h"
#include "positions/ui/frmPositions.h"
#include "tests/mainwindow/MainWindowWithProject.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTableView>
#include <QTextCursor>

namespace velumo::testing {
namespace {

enum class Kind { Program, Positions, Parameters };

const char *nameOf(Kind kind)
{
    switch (kind) {
    case Kind::Program:
        return "program";
    case Kind::Positions:
        return "positions";
    default:
        return "parameters";
    }
}

class OwnFileDocuments : public MainWindowWithProject
{
protected:
    void SetUp() override
    {
        MainWindowWithProject::SetUp();
        Trnx::values().currentUnitDatabase = databasePath();
        load();
    }
    void TearDown() override
    {
        if (main) {
            // The windows close without their questions, as at the exit.
            Trnx::projectFlags().g_bClosingForExit = true;
            main->mdiArea()->closeAllSubWindows();
        }
        MainWindowWithProject::TearDown();
    }

    // A file of that kind written as the program writes it; its path.
    QString writeFile(Kind kind)
    {
        switch (kind) {
        case Kind::Program:
            return writeLines(QStringLiteral("clamp.mcp"),
                              {"IdntMCP", "Desc", "", "Edsc", "TitlClamp", "MCTyRN700-MV481",
                               "Prog1", "N000 P001 XY", "N001 X5"});
        case Kind::Positions:
            return writeLines(QStringLiteral("table.mca"),
                              {"IdntMCA", "Desc", "", "Edsc", "TitlTable", "\"0\",\"1.5\",\"\""});
        default: {
            clsParameters set;
            set.setMCType(QStringLiteral("RN700-MV481"));
            EXPECT_TRUE(set.NewParameters());
            set.setTitle(QStringLiteral("Spindle"));
            const QString file = programFolder() + QStringLiteral("spindle.mcq");
            EXPECT_TRUE(set.bOutputParamsToFile(2, file));
            return file;
        }
        }
    }
    // A file of that kind in the older tools' header-less format.
    QString writeOlderFile(Kind kind)
    {
        if (kind == Kind::Program)
            return writeLines(QStringLiteral("clamp.mcp"),
                              {"#001 Clamp", "", "N000 P001 XY", "N001 X5"});
        if (kind == Kind::Positions) {
            const QString zeros = QStringLiteral("%1").arg(QStringLiteral("0"), 11).repeated(9);
            return writeLines(QStringLiteral("table.mca"),
                              {"#Table", "", "A0000" + QStringLiteral("%1").arg(15, 11) + zeros});
        }
        clsParameters set;
        set.setMCType(QStringLiteral("RN700-MV481"));
        EXPECT_TRUE(set.NewParameters());
        set.setTitle(QStringLiteral("Spindle"));
        const QString file = programFolder() + QStringLiteral("spindle.mcq");
        EXPECT_TRUE(set.bOutputParamsToFile(1, file));
        return file;
    }
    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QWidget *activeWindow() const
    {
        QMdiSubWindow *sub = main->mdiArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }

    // File > Open of the file, then one change typed as the user types it.
    void openAndChange(Kind kind, const QString &path)
    {
        user().answerFile(path);
        // A header-less parameter file does not say its model: the user is told and chooses it.
        if (kind == Kind::Parameters && bytesOf(path).startsWith('#')) {
            user().answer(MsgAnswer::Ok);
            whenShown<FrmSelectMC>([](FrmSelectMC &chooser) {
                chooser.CboMCs()->setCurrentText(QStringLiteral("RN700-MV481"));
                chooser.CmdOK()->click();
            });
        }
        click("MenuFileOpen");
        QApplication::processEvents();
        switch (kind) {
        case Kind::Program: {
            auto *editor = qobject_cast<frmGCodeProgram *>(activeWindow());
            ASSERT_NE(editor, nullptr);
            ASSERT_FALSE(editor->program().fDirty) << "changed before the user typed";
            editor->rtfSource->setFocus();
            editor->rtfSource->moveCursor(QTextCursor::End);
            QTest::keyClicks(editor->rtfSource, QStringLiteral("7"));
            ASSERT_TRUE(editor->program().fDirty);
            break;
        }
        case Kind::Positions: {
            auto *window = qobject_cast<frmPositions *>(activeWindow());
            ASSERT_NE(window, nullptr);
            ASSERT_FALSE(window->set().isDirty()) << "changed before the user typed";
            QTableView *view = window->grid1(1);
            const QModelIndex index = window->table()->index(0, 0);
            view->setFocus();
            view->setCurrentIndex(index);
            view->edit(index);
            auto *cell = view->viewport()->findChild<QLineEdit *>();
            ASSERT_NE(cell, nullptr);
            cell->selectAll();
            QTest::keyClicks(cell, QStringLiteral("9.5"));
            QTest::keyClick(cell, Qt::Key_Return);
            QApplication::processEvents();
            ASSERT_EQ(window->cellText(1, 1), QStringLiteral("9.5"));
            break;
        }
        case Kind::Parameters: {
            ASSERT_NE(qobject_cast<ParamEditorWindow *>(activeWindow()), nullptr);
            click("MenuPFeedRateParameters");
            auto *window = qobject_cast<frmFeedRateParameters *>(activeWindow());
            ASSERT_NE(window, nullptr);
            ParamField *field = window->field(QStringLiteral("MFR"));
            ASSERT_NE(field, nullptr);
            ASSERT_FALSE(window->pdData->Dirty()) << "changed before the user typed";
            field->setFocus();
            QApplication::processEvents();
            field->selectAll();
            QTest::keyClicks(field, QStringLiteral("77"));
            QTest::keyClick(field, Qt::Key_Tab);
            QApplication::processEvents();
            ASSERT_TRUE(window->pdData->Dirty());
            break;
        }
        }
    }
    static QString question(const QString &path) { return LoadResString(1803).arg(path); }
    int questionsAbout(const QString &path) { return int(user().messages().count(question(path))); }
};

const Kind kinds[] = {Kind::Program, Kind::Positions, Kind::Parameters};

// File > Exit asks about the document before the project; Yes writes the file and the program
// ends.
TEST_F(OwnFileDocuments, ExitAsksAndYesWritesTheFile)
{
    for (Kind kind : kinds) {
        SCOPED_TRACE(nameOf(kind));
        if (!main)
            load();
        const QString path = writeFile(kind);
        const QByteArray before = bytesOf(path);
        openAndChange(kind, path);
        // The project's own question follows, as the change marked the project changed.
        user().answer(MsgAnswer::Yes).answer(MsgAnswer::No);
        click("MenuFileExit");
        EXPECT_EQ(questionsAbout(path), 1) << user().messages().join(u'|').toStdString();
        EXPECT_NE(bytesOf(path), before) << "the change did not reach the file";
        EXPECT_TRUE(!main || !main->isVisible()) << "the program did not end";
        EXPECT_TRUE(user().allAnswersUsed());
        delete main.data();
        Trnx::projectFlags() = Trnx::ProjectFlags{};
    }
}

// Cancel at File > Exit keeps the program and the window with its change; No to the window's
// own close (File > Close File) lets it go and leaves the file as it was.
TEST_F(OwnFileDocuments, CancelKeepsTheWindowAndNoLeavesTheFile)
{
    for (Kind kind : kinds) {
        SCOPED_TRACE(nameOf(kind));
        const QString path = writeFile(kind);
        const QByteArray before = bytesOf(path);
        openAndChange(kind, path);
        const QStringList open = childWindows();
        Trnx::values().bProjectChanged = false;

        user().answer(MsgAnswer::Cancel);
        click("MenuFileExit");
        ASSERT_TRUE(main && main->isVisible());
        EXPECT_EQ(childWindows(), open);
        EXPECT_EQ(questionsAbout(path), 1);
        EXPECT_FALSE(Trnx::projectFlags().g_bClosingForExit);

        // Close File on the window in front; for a parameter set all its windows go together.
        user().answer(MsgAnswer::Cancel);
        click("MenuFileCloseFile");
        QApplication::processEvents();
        EXPECT_EQ(childWindows(), open) << "Cancel closed the window";
        user().answer(MsgAnswer::No);
        click("MenuFileCloseFile");
        QApplication::processEvents();
        EXPECT_EQ(childWindows(), QStringList());
        EXPECT_EQ(questionsAbout(path), 3);
        EXPECT_EQ(bytesOf(path), before);
        EXPECT_TRUE(user().allAnswersUsed());
    }
}

// No to the file and then Cancel to the project keeps the program open: the change is still
// only in the window, so the next File > Exit asks about it again.
TEST_F(OwnFileDocuments, NoThenCancelAtTheProjectAsksAgainAtTheNextExit)
{
    for (Kind kind : kinds) {
        SCOPED_TRACE(nameOf(kind));
        const QString path = writeFile(kind);
        openAndChange(kind, path);
        user().answer(MsgAnswer::No).answer(MsgAnswer::Cancel);
        click("MenuFileExit");
        ASSERT_TRUE(main && main->isVisible());
        ASSERT_EQ(questionsAbout(path), 1);
        user().answer(MsgAnswer::Cancel);
        click("MenuFileExit");
        ASSERT_TRUE(main && main->isVisible());
        EXPECT_EQ(questionsAbout(path), 2) << "the unsaved change was let go without a word";
        EXPECT_TRUE(user().allAnswersUsed());
        Trnx::projectFlags().g_bClosingForExit = true;
        main->mdiArea()->closeAllSubWindows();
        Trnx::projectFlags().g_bClosingForExit = false;
        QApplication::processEvents();
    }
}

// Close Project closes the project's windows only: a document of its own file stays open with
// its change over the next project, and is asked about when it closes.
TEST_F(OwnFileDocuments, CloseProjectLeavesTheDocumentOpenWithItsChange)
{
    for (Kind kind : kinds) {
        SCOPED_TRACE(nameOf(kind));
        const QString path = writeFile(kind);
        openAndChange(kind, path);
        const QStringList open = childWindows();
        user().answer(MsgAnswer::No);
        click("MenuFileCloseProject");
        QApplication::processEvents();
        EXPECT_EQ(childWindows(), open);
        EXPECT_EQ(questionsAbout(path), 0);
        user().answer(MsgAnswer::Yes);
        click("MenuFileCloseFile");
        QApplication::processEvents();
        EXPECT_EQ(childWindows(), QStringList());
        EXPECT_EQ(questionsAbout(path), 1);
        EXPECT_TRUE(user().allAnswersUsed());
    }
}

// Opening the file again brings its window forward, with the change, instead of a second window
// of the file as it is on disk whose save would undo the first.
TEST_F(OwnFileDocuments, OpeningTheFileAgainShowsItsOpenWindow)
{
    for (Kind kind : kinds) {
        SCOPED_TRACE(nameOf(kind));
        const QString path = writeFile(kind);
        openAndChange(kind, path);
        const QStringList open = childWindows();
        QWidget *changed = activeWindow();
        user().answerFile(path);
        click("MenuFileOpen");
        QApplication::processEvents();
        EXPECT_EQ(childWindows(), open);
        // A parameter set comes forward through its first window.
        if (kind != Kind::Parameters) {
            EXPECT_EQ(activeWindow(), changed);
        }
        Trnx::projectFlags().g_bClosingForExit = true;
        main->mdiArea()->closeAllSubWindows();
        Trnx::projectFlags().g_bClosingForExit = false;
        QApplication::processEvents();
    }
}

// A save that cannot write the file keeps the window open: the change is not thrown away after
// the user asked to keep it.
TEST_F(OwnFileDocuments, AFailedSaveKeepsTheWindowOpen)
{
    for (Kind kind : {Kind::Program, Kind::Positions}) {
        SCOPED_TRACE(nameOf(kind));
        const QString path = writeFile(kind);
        openAndChange(kind, path);
        const QStringList open = childWindows();
        // A folder where the file was: nothing can be written under that name.
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QDir().mkdir(path));
        Trnx::values().bProjectChanged = false;
        user().answer(MsgAnswer::Yes).answer(MsgAnswer::Ok);
        click("MenuFileExit");
        ASSERT_TRUE(main && main->isVisible()) << "the program ended without the change";
        EXPECT_EQ(childWindows(), open);
        EXPECT_TRUE(user().allAnswersUsed());
        ASSERT_TRUE(QDir().rmdir(path));
        Trnx::projectFlags().g_bClosingForExit = true;
        main->mdiArea()->closeAllSubWindows();
        Trnx::projectFlags().g_bClosingForExit = false;
    }
}

// Start Script closes every window first: a changed document of its own file is asked about;
// Cancel keeps it open and the user is told why the script did not start, No lets it go.
TEST_F(OwnFileDocuments, StartScriptAsksAboutTheDocumentOrSaysWhyItDidNotStart)
{
    for (Kind kind : kinds) {
        SCOPED_TRACE(nameOf(kind));
        const QString path = writeFile(kind);
        const QByteArray before = bytesOf(path);
        openAndChange(kind, path);
        const QStringList open = childWindows();
        // The window named is the first that stayed (a parameter set's unit window), by its
        // caption and its document's file, as other documents may share the caption.
        const QString caption = main->mdiArea()
                                        ->subWindowList(QMdiArea::CreationOrder)
                                        .first()
                                        ->widget()
                                        ->windowTitle()
                                + QStringLiteral(" (") + QDir::toNativeSeparators(path)
                                + QLatin1Char(')');
        const qsizetype asked = user().messages().size();

        user().answer(MsgAnswer::Cancel).answer(MsgAnswer::Ok);
        click("MenuOnLineAutoDownloadStart");
        QApplication::processEvents();
        EXPECT_EQ(childWindows(), open);
        ASSERT_EQ(user().messages().mid(asked),
                  QStringList({question(path), LoadResString(1804).arg(caption)}));

        user().answer(MsgAnswer::No);
        click("MenuOnLineAutoDownloadStart");
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(childWindows(), QStringList());
        EXPECT_EQ(user().messages().size(), asked + 3) << "a word beyond the question";
        EXPECT_EQ(bytesOf(path), before);
        EXPECT_TRUE(user().allAnswersUsed());
    }
}

// A file in the older tools' format, opened and changed, is never replaced by a file in the
// current format unasked: Ctrl+S and the question at File > Exit ask for a name, proposing the
// file's own, and the older file stays as it was until the user names it in that dialog.
TEST_F(OwnFileDocuments, AnOlderFileIsReplacedOnlyWhenTheUserNamesIt)
{
    for (Kind kind : kinds) {
        SCOPED_TRACE(nameOf(kind));
        const QString path = writeOlderFile(kind);
        const QByteArray before = bytesOf(path);
        ASSERT_TRUE(before.startsWith('#'));
        openAndChange(kind, path);
        const QStringList open = childWindows();
        const auto saveDialogs = [this] {
            std::vector<ScriptedPrompts::Asked> dialogs;
            for (const ScriptedPrompts::Asked &asked : user().asked()) {
                if (asked.kind == ScriptedPrompts::Asked::SaveFile)
                    dialogs.push_back(asked);
            }
            return dialogs;
        };
        const size_t dialogsBefore = saveDialogs().size();

        // Ctrl+S, the name dialog cancelled; the project's own name is not asked of here.
        user().answerFile(QString()).answerFile(QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        ASSERT_GT(saveDialogs().size(), dialogsBefore) << "Ctrl+S wrote the older file unasked";
        const FileRequest proposed = saveDialogs()[dialogsBefore].file;
        EXPECT_EQ(QFileInfo(QDir(proposed.folder).filePath(proposed.fileName)), QFileInfo(path))
                << "the older file's own name is not what the dialog proposes";
        EXPECT_EQ(bytesOf(path), before);

        // File > Exit: Yes to the document's question, the name dialog cancelled: the program
        // stays with the window and its change.
        Trnx::values().bProjectChanged = false;
        user().answer(MsgAnswer::Yes).answerFile(QString());
        click("MenuFileExit");
        QApplication::processEvents();
        ASSERT_TRUE(main && main->isVisible()) << "the program ended without the change";
        EXPECT_EQ(childWindows(), open);
        EXPECT_EQ(bytesOf(path), before);
        Trnx::projectFlags().g_bClosingForExit = false;

        // The user names the file: it is written in the current format, and later saves go to
        // it without asking again.
        user().answerFile(path).answerFile(QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_TRUE(bytesOf(path).startsWith("Idnt")) << bytesOf(path).left(20).toStdString();
        const size_t named = saveDialogs().size();
        user().answerFile(QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(saveDialogs().size(), named + 1) << "only the project's name was to be asked";
        EXPECT_TRUE(user().allAnswersUsed());
        Trnx::projectFlags().g_bClosingForExit = true;
        main->mdiArea()->closeAllSubWindows();
        Trnx::projectFlags().g_bClosingForExit = false;
        QApplication::processEvents();
    }
}

// A file another program changed while the document is open is not overwritten unasked: Ctrl+S
// asks whether to replace it; No leaves the other program's file as it is with the change still
// open, Yes writes the document, and a later Ctrl+S over what Velumo wrote asks nothing.
TEST_F(OwnFileDocuments, AFileChangedElsewhereIsReplacedOnlyWhenTheUserSaysSo)
{
    for (Kind kind : kinds) {
        SCOPED_TRACE(nameOf(kind));
        const QString path = writeFile(kind);
        openAndChange(kind, path);
        // Another program rewrites the file a little later (a text editor, a checkout).
        QByteArray theirs = bytesOf(path) + "\r\n";
        {
            QFile other(path);
            ASSERT_TRUE(other.open(QIODevice::WriteOnly | QIODevice::Truncate));
            other.write(theirs);
            other.close();
            ASSERT_TRUE(other.open(QIODevice::ReadWrite));
            ASSERT_TRUE(other.setFileTime(QDateTime::currentDateTime().addSecs(5),
                                          QFileDevice::FileModificationTime));
        }
        const QString changed = LoadResString(1732).arg(QDir::toNativeSeparators(path));
        const auto asked = [&] { return int(user().messages().count(changed)); };
        const auto ctrlS = [] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
            QApplication::processEvents();
        };

        user().answer(MsgAnswer::No).answerFile(QString()); // the project's own name after it
        ctrlS();
        EXPECT_EQ(asked(), 1) << "the other program's file was replaced unasked";
        EXPECT_EQ(bytesOf(path), theirs);

        user().answer(MsgAnswer::Yes).answerFile(QString());
        ctrlS();
        EXPECT_EQ(asked(), 2);
        EXPECT_NE(bytesOf(path), theirs);
        EXPECT_TRUE(bytesOf(path).startsWith("Idnt"));

        user().answerFile(QString());
        ctrlS();
        EXPECT_EQ(asked(), 2) << "asked about the file Velumo wrote itself";
        EXPECT_TRUE(user().allAnswersUsed());
        Trnx::projectFlags().g_bClosingForExit = true;
        main->mdiArea()->closeAllSubWindows();
        Trnx::projectFlags().g_bClosingForExit = false;
        QApplication::processEvents();
    }
}

} // namespace
} // namespace velumo::testing
