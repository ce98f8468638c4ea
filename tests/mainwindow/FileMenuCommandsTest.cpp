// The File menu's commands in the real main window.
#include "platform/StringTable.h"
#include "tests/mainwindow/LoadedMainWindow.h"

#include <QFileInfo>
#include <QLineEdit>

namespace velumo::testing {
namespace {

class FileMenuCommands : public LoadedMainWindow
{
protected:
    QDateTime savedAt(const QString &file) const { return QFileInfo(file).lastModified(); }
    void touchProject(const QString &file)
    {
        // Back-date the file so a save shows in its time stamp.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                      QFileDevice::FileModificationTime);
    }
};

// Save File: the document and then the whole project; the changes stay marked unless both
// were written (a failed or cancelled save must not let the next close skip its question).
TEST_F(FileMenuCommands, SaveFileSavesTheDocumentAndTheProjectAndClearsTheMarkOnlyWhenBothSaved)
{
    const QString file = savedProject(QStringLiteral("Line3.mci"));
    load({file});
    struct Case
    {
        int context;
        bool documentSaves;
        QStringList documentCalls;
        bool stillChanged;
    } cases[] = {
            {1, true, {QStringLiteral("SaveFile")}, false},
            {1, false, {QStringLiteral("SaveFile")}, true},
            {0, false, {}, false}, // the project tree's context saves only the project
    };
    for (const Case &c : cases) {
        RecordingDocumentWindow *doc = openDocument("frmGCodeProgram");
        doc->saveAnswer = c.documentSaves;
        main->SetMenus(c.context);
        touchProject(file);
        const QDateTime before = savedAt(file);
        Trnx::values().bProjectChanged = true;
        click("menufilesavefile");
        EXPECT_EQ(doc->commands(), c.documentCalls) << c.context;
        EXPECT_GT(savedAt(file), before) << "the project is saved as well";
        EXPECT_EQ(Trnx::values().bProjectChanged, c.stillChanged) << c.context;
        for (const char *name : {"MenuFileSaveFile", "MenuFileSaveFileAs", "MenuFileSaveProject",
                                 "MenuFileSaveProjectAs"})
            EXPECT_TRUE(main->menuBar()->tool("FileMenu", QLatin1String(name))->enabled());
        doc->parentWidget()->close();
    }
}

// A project that never had a file saves through Save As; cancelling that dialog leaves the
// project marked as changed, for Save File, Save Project and Save Project As alike.
TEST_F(FileMenuCommands, ACancelledSaveAsKeepsTheProjectMarkedAsChanged)
{
    load();
    ASSERT_TRUE(main->fUnsavedNewProj);
    for (const char *command :
         {"MenuFileSaveProject", "MenuFileSaveProjectAs", "MenuFileSaveFile"}) {
        main->SetMenus(0);
        Trnx::values().bProjectChanged = true;
        user().answerFile(QString());
        click(command);
        EXPECT_TRUE(Trnx::values().bProjectChanged) << command;
        EXPECT_TRUE(main->fUnsavedNewProj) << command;
    }
    EXPECT_TRUE(user().allAnswersUsed());
}

TEST_F(FileMenuCommands, SaveAsWritesTheNewFileAndOnlySaveProjectAsClearsTheMark)
{
    const QString file = savedProject(QStringLiteral("Line3.mci"));
    load({file});
    main->SetMenus(0);
    const QString copy = programFolder() + QStringLiteral("Copy.mci");
    Trnx::values().bProjectChanged = true;
    user().answerFile(copy);
    click("MenuFileSaveFileAs");
    EXPECT_TRUE(QFileInfo::exists(copy));
    EXPECT_EQ(Trnx::projectFlags().g_sProjFile, copy);
    EXPECT_TRUE(Trnx::values().bProjectChanged) << "Save File As keeps the mark";

    const QString second = programFolder() + QStringLiteral("Second.mci");
    user().answerFile(second);
    click("MenuFileSaveProjectAs");
    EXPECT_TRUE(QFileInfo::exists(second));
    EXPECT_FALSE(Trnx::values().bProjectChanged);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Velumo: Line 3"));

    // In a document's context Save File As goes to the document alone.
    RecordingDocumentWindow *doc = openDocument("frmPositions");
    main->SetMenus(3);
    click("MenuFileSaveFileAs");
    EXPECT_EQ(doc->commands(), QStringList{QStringLiteral("SaveFileAs")});
}

TEST_F(FileMenuCommands, NewProjectAsksToSaveAndCancelOrARunningSaveKeepsTheProject)
{
    const QString file = savedProject(QStringLiteral("Line3.mci"));
    load({file});
    main->SetMenus(0);

    // Cancel in the save question: the project and its windows stay.
    Trnx::values().bProjectChanged = true;
    RecordingDocumentWindow *doc = openDocument("frmGCodeProgram");
    user().answer(MsgAnswer::Cancel);
    click("MenuFileNewProject");
    EXPECT_EQ(currentProject()->ProjFile, file);
    EXPECT_TRUE(Trnx::values().bProjectChanged);
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);

    // While a project save runs, the project is not replaced under it.
    Trnx::values().bProjectChanged = false;
    main->fIsSavingProject = true;
    click("MenuFileNewProject");
    EXPECT_EQ(currentProject()->ProjFile, file);
    main->fIsSavingProject = false;

    // While the download script polls, nothing at all happens.
    Trnx::values().fScriptPolling = true;
    click("MenuFileNewProject");
    click("MenuFileCloseProject");
    EXPECT_EQ(currentProject()->ProjFile, file);
    EXPECT_TRUE(user().messages().size() == 1);
    Trnx::values().fScriptPolling = false;
    (void)doc;
}

TEST_F(FileMenuCommands, CloseProjectLeavesAnEmptyDefaultProject)
{
    const QString file = savedProject(QStringLiteral("Line3.mci"));
    load({file});
    main->SetMenus(0);
    click("MenuFileCloseProject");
    EXPECT_TRUE(currentProject()->ProjFile.isEmpty());
    EXPECT_TRUE(Trnx::projectFlags().g_sProjFile.isEmpty());
    EXPECT_EQ(currentProject()->colPLCs().Count(), 0);
    EXPECT_TRUE(main->fUnsavedNewProj);
    EXPECT_FALSE(Trnx::values().bProjectChanged);
    EXPECT_EQ(main->projectTree().Count(), 1);
}

TEST_F(FileMenuCommands, CloseFileClosesTheActiveWindowAndNothingWithoutOne)
{
    load();
    click("MenuFileCloseFile");
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
    QPointer<RecordingDocumentWindow> doc = openDocument("frmPositions");
    click("MenuFileCloseFile");
    QCoreApplication::processEvents();
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
}

// Print and Properties go to the active window's document in its context; with nothing to
// print in a context, nothing is printed.
TEST_F(FileMenuCommands, PrintAndPropertiesGoToTheDocumentOfTheContext)
{
    load();
    RecordingDocumentWindow *doc = openDocument("frmPositions");
    Trnx::values().SaveBeforePrint = true;
    main->SetMenus(3);
    click("MenuFilePrint");
    EXPECT_EQ(doc->commands(),
              (QStringList{QStringLiteral("SaveFile"), QStringLiteral("FilePrint")}));
    doc->calls.clear();
    click("MenuFileProperties");
    EXPECT_EQ(doc->commands(), QStringList{QStringLiteral("OpenProperties")});
    Trnx::values().SaveBeforePrint = false;

    // A printer dialog the user cancels prints nothing.
    doc->calls.clear();
    main->SetMenus(1);
    user().answerPrinter(false);
    click("MenuFilePrint");
    EXPECT_TRUE(doc->commands().isEmpty());

    // The servo graph and the start page print nothing; the script context without a script
    // has no properties.
    for (int context : {5, 6, 7, 4}) {
        doc->calls.clear();
        main->SetMenus(context);
        click("MenuFileProperties");
        EXPECT_TRUE(doc->commands().isEmpty()) << context;
    }
}

// A recent-file entry that is gone asks whether to look for it; No leaves everything.
TEST_F(FileMenuCommands, ARecentFileThatIsGoneOffersTheOpenDialog)
{
    const QString file = savedProject(QStringLiteral("Line3.mci"));
    load();
    MenuTool *entry = main->menuBar()->band(QStringLiteral("FileMenu"))->addTool(3001, file);
    ASSERT_NE(entry, nullptr);
    main->DispatchToolClick(entry);
    EXPECT_EQ(currentProject()->ProjFile, file) << "an existing file opens";

    const QString gone = programFolder() + QStringLiteral("gone.mci");
    MenuTool *missing = main->menuBar()->band(QStringLiteral("FileMenu"))->addTool(3002, gone);
    user().answer(MsgAnswer::No);
    main->DispatchToolClick(missing);
    EXPECT_EQ(user().messages().last(), gone + u' ' + LoadResString(1689));
    EXPECT_EQ(currentProject()->ProjFile, file);

    user().answer(MsgAnswer::Yes).answerFile(QString());
    main->DispatchToolClick(missing);
    EXPECT_EQ(user().asked().back().kind, ScriptedPrompts::Asked::OpenFile);
    EXPECT_TRUE(user().allAnswersUsed());
}

// Ctrl+S reaches Save File through the same dispatch as the menu.
TEST_F(FileMenuCommands, CtrlSSavesTheDocument)
{
    load();
    RecordingDocumentWindow *doc = openDocument("frmGCodeProgram");
    main->SetMenus(1);
    user().answerFile(QString());
    EXPECT_EQ(main->menuHandlers().ProcessControlKey('S', 2), 1);
    EXPECT_EQ(doc->commands(), QStringList{QStringLiteral("SaveFile")});
}

// A value typed into a field is in the document before the command saves it, whatever the
// project holds (no script is needed for the commit), and the menu context stays.
TEST_F(FileMenuCommands, ATypedValueIsCommittedBeforeTheSave)
{
    load();
    RecordingDocumentWindow *doc = openDocument("frmUnitParameters");
    auto *field = new QLineEdit(doc);
    field->show();
    QObject::connect(field, &QLineEdit::editingFinished,
                     [doc] { doc->calls << QStringLiteral("field committed"); });
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 2000));
    QTest::keyClicks(field, QStringLiteral("12.5"));
    main->SetMenus(2);
    user().answerFile(QString());
    click("MenuFileSaveFile");
    ASSERT_GE(doc->commands().size(), 2);
    EXPECT_EQ(doc->commands().mid(0, 2),
              (QStringList{QStringLiteral("field committed"), QStringLiteral("SaveFile")}));
    EXPECT_EQ(main->menuState().currentContext(), 2);
    EXPECT_TRUE(field->hasFocus()) << "the focus is back in the field";
}

} // namespace
} // namespace velumo::testing
