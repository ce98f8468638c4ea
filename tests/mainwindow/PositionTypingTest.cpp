// Typing into a position editor in the real main window: what the cell takes, what it refuses
// with a word, and Edit > Undo (Ctrl+Z) of a typed value.
#include "core/ProgramValues.h"
#include "platform/Locale.h"
#include "platform/StringTable.h"
#include "positions/clsPosData.h"
#include "positions/ui/PositionTableModel.h"
#include "positions/ui/frmPositions.h"
#include "project/TreeClass.h"
#include "project/TreeNodeKeys.h"
#include "project/ui/TreeController.h"
#include "scripts/UnitDocumentAdapters.h"
#include "scripts/clsJobs.h"
#include "scripts/clsScript.h"
#include "tests/mainwindow/MainWindowWithProject.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTextStream>
#include <QUrl>

namespace velumo::testing {
namespace {

class PositionTyping : public MainWindowWithProject
{
protected:
    // A position file holding 7 at address 4, dropped on the main window: its editor opens.
    frmPositions *openPositions()
    {
        const QString path = programFolder() + QStringLiteral("table.mca");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QTextStream(&file)
                << "IdntMCA\r\nDesc\r\n\r\nEdsc\r\nTitlTable\r\n\"4\",\"7\",\"home\"\r\n";
        file.close();
        load();
        main->openDroppedFiles({QUrl::fromLocalFile(path)});
        QMdiSubWindow *sub = main->mdiArea()->activeSubWindow();
        return sub ? qobject_cast<frmPositions *>(sub->widget()) : nullptr;
    }
    // The saved project opened, and File > New > Positions for its unit: the new table's editor.
    frmPositions *openUnitsNewTable(const QString &project)
    {
        load({project});
        main->projectTree().setSelectedKey(keyOfImage(TreeNodeKeys::ImgMC));
        main->treeController().ApplySelectedNode();
        click("MenuFileNewPositions");
        QMdiSubWindow *sub = main->mdiArea()->activeSubWindow();
        return sub ? qobject_cast<frmPositions *>(sub->widget()) : nullptr;
    }
    // Starts typing into the value cell of an address: the cell's editor, still open.
    static QLineEdit *startTyping(frmPositions &window, int address, const QString &text)
    {
        QTableView *view = window.grid1(1);
        const QModelIndex index = window.table()->index(address, 0);
        view->setFocus();
        view->setCurrentIndex(index);
        view->edit(index);
        auto *editor = qobject_cast<QLineEdit *>(view->indexWidget(index));
        if (editor)
            QTest::keyClicks(editor, text);
        return editor;
    }
    static QLineEdit *openEditor(frmPositions &window, int address)
    {
        return qobject_cast<QLineEdit *>(
                window.grid1(1)->indexWidget(window.table()->index(address, 0)));
    }
    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QAction *undo() const
    {
        for (QAction *action : main->findChildren<QAction *>()) {
            if (action->objectName().compare(QLatin1String("MenuEditUndo"), Qt::CaseInsensitive)
                == 0)
                return action;
        }
        return nullptr;
    }
};

TEST_F(PositionTyping, ATypedValueIsReadInTheUsersFormAndCtrlZTakesItBack)
{
    const ScopedLocale comma(LocaleInfo::withSeparators(QStringLiteral(","), QStringLiteral(".")));
    frmPositions *window = openPositions();
    ASSERT_NE(window, nullptr) << "the position editor";
    ASSERT_EQ(window->cellText(5, 1), QStringLiteral("7"));

    typePosition(*window, 4, QStringLiteral("2,5"));
    EXPECT_EQ(window->cellText(5, 1), QStringLiteral("2,5"));
    QAction *undoAction = undo();
    ASSERT_NE(undoAction, nullptr);
    EXPECT_TRUE(undoAction->isEnabled()) << "Edit > Undo after typing";
    QTest::keyClick(window->grid1(1), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->cellText(5, 1), QStringLiteral("7"));

    // Letters and another convention's decimal point are refused; the cell keeps its value.
    for (const QString &typed : {QStringLiteral("abc"), QStringLiteral("1.5")}) {
        user().answer(MsgAnswer::Ok);
        typePosition(*window, 4, typed);
        EXPECT_EQ(window->cellText(5, 1), QStringLiteral("7")) << typed.toStdString();
        ASSERT_FALSE(user().messages().isEmpty());
        EXPECT_EQ(user().messages().last(), LoadResString(1866).arg(typed, QStringLiteral(",")));
    }
    // The table's own file is left as it was, then the project's save question at the end.
    user().answer(MsgAnswer::No).answer(MsgAnswer::No);
    main->close();
}

// The table: 100 at position 0, 500 at 2, then 99999999 at 1 kept with No. The save
// stops with the position and the number named and leaves the project file as it was; once
// the number is changed the table is saved and read back whole. A project whose block holds
// such a number (as written before) opens with the other positions and a word on the line
// left out, instead of losing the unit's whole table.
TEST_F(PositionTyping, ANumberKeptAboveTheLimitIsNeverSavedAndNeverCostsTheTable)
{
    const QString file = savedProject(QStringLiteral("Line3.mci"));
    frmPositions *window = openUnitsNewTable(file);
    ASSERT_NE(window, nullptr) << "the unit's new position table";
    typePosition(*window, 0, QStringLiteral("100"));
    typePosition(*window, 2, QStringLiteral("500"));
    user().answer(MsgAnswer::No);
    typePosition(*window, 1, QStringLiteral("99999999"));
    EXPECT_EQ(window->cellText(2, 1), QStringLiteral("99999999")) << "No keeps the number";
    EXPECT_TRUE(user().asked().back().text.endsWith(
            QStringLiteral("Position 1: 99999999. No keeps this number in the table, but the "
                           "positions are not saved until it is changed.")))
            << qPrintable(user().asked().back().text);

    const QByteArray before = [&] {
        QFile saved(file);
        return saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray();
    }();
    user().answer(MsgAnswer::No).answer(MsgAnswer::Ok);
    click("MenuFileSaveProject");
    ASSERT_FALSE(user().messages().isEmpty());
    EXPECT_TRUE(user().messages().back().startsWith(QStringLiteral("Error saving file\n")));
    EXPECT_TRUE(user().messages().back().endsWith(
            QStringLiteral(": Position 1 holds 99999999, which is no position value (at most 8 "
                           "digits, 4 of them decimals, and 39999999 at most). Change it and save "
                           "again.")))
            << qPrintable(user().messages().back());
    QFile onDisk(file);
    ASSERT_TRUE(onDisk.open(QIODevice::ReadOnly));
    EXPECT_EQ(onDisk.readAll(), before) << "the project file is left as it was";
    onDisk.close();

    typePosition(*window, 1, QStringLiteral("7"));
    click("MenuFileSaveProject");
    ASSERT_TRUE(onDisk.open(QIODevice::ReadOnly));
    const QByteArray saved = onDisk.readAll();
    onDisk.close();
    EXPECT_TRUE(saved.contains("\"0\",\"100\",\"\"\r\n\"1\",\"7\",\"\"\r\n\"2\",\"500\",\"\"\r\n"));
    const auto table = []() -> const clsPosData * {
        const auto &plcs = currentProject()->colPLCs();
        if (plcs.Count() != 1 || plcs.at(0)->colMCunit.Count() != 1)
            return nullptr;
        const auto positions = plcs.at(0)->colMCunit.at(0)->obMCPositionData();
        return positions ? positions->document() : nullptr;
    };
    const auto reopen = [&](const QByteArray &content) {
        click("MenuFileCloseProject");
        ASSERT_TRUE(onDisk.open(QIODevice::WriteOnly | QIODevice::Truncate));
        onDisk.write(content);
        onDisk.close();
        main->openDroppedFiles({QUrl::fromLocalFile(file)});
    };
    reopen(saved);
    ASSERT_NE(table(), nullptr);
    EXPECT_EQ(table()->Posvalue(0), QStringLiteral("100"));
    EXPECT_EQ(table()->Posvalue(1), QStringLiteral("7"));
    EXPECT_EQ(table()->Posvalue(2), QStringLiteral("500"));

    QByteArray written = saved;
    written.replace("\"1\",\"7\",\"\"", "\"1\",\"99999999\",\"\"");
    const qsizetype told = user().messages().size();
    user().answer(MsgAnswer::Ok);
    reopen(written);
    ASSERT_NE(table(), nullptr) << "the unit keeps its table";
    EXPECT_EQ(table()->Posvalue(0), QStringLiteral("100"));
    EXPECT_EQ(table()->Posvalue(1), QString());
    EXPECT_EQ(table()->Posvalue(2), QStringLiteral("500"));
    ASSERT_EQ(user().messages().size(), told + 1);
    EXPECT_EQ(user().messages().back(),
              QStringLiteral("Error loading file\r\nA position line holds a value that is not a "
                             "position value\r\nThis line was left out; the other positions were "
                             "read: \"1\",\"99999999\",\"\""));
    main->close();
}

// Yes to the question at the save, "Save as zero", keeps 0 and the table shows 0: what the
// table shows is what the file holds.
TEST_F(PositionTyping, ANumberSavedAsZeroShowsAsZero)
{
    const QString file = savedProject(QStringLiteral("Line3.mci"));
    frmPositions *window = openUnitsNewTable(file);
    ASSERT_NE(window, nullptr) << "the unit's new position table";
    typePosition(*window, 0, QStringLiteral("100"));
    user().answer(MsgAnswer::No); // kept in the cell for now
    typePosition(*window, 1, QStringLiteral("99999999"));
    ASSERT_EQ(window->cellText(2, 1), QStringLiteral("99999999"));
    user().answer(MsgAnswer::Yes); // saved as zero
    click("MenuFileSaveProject");
    EXPECT_TRUE(user().allAnswersUsed());
    EXPECT_EQ(window->cellText(2, 1), QStringLiteral("0"));
    EXPECT_TRUE(bytesOf(file).contains("\"0\",\"100\",\"\"\r\n\"1\",\"0\",\"\"\r\n"))
            << bytesOf(file).constData();
    main->close();
}

// Values typed down a column with Enter after each, as into a spreadsheet: each lands on its own
// row. An entry the cell refuses keeps the row, so the user types it again where it belongs.
TEST_F(PositionTyping, EnterMovesToTheNextRowSoAColumnIsTypedInOneGo)
{
    frmPositions *window = openPositions();
    ASSERT_NE(window, nullptr) << "the position editor";
    QTableView *view = window->grid1(1);
    view->setFocus();
    view->setCurrentIndex(window->table()->index(0, 0));
    // Keys go where the user's keyboard sends them: to whatever has the focus.
    const auto keys = [](const QString &text) {
        for (const QChar c : text) {
            QWidget *target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr);
            QTest::keyClick(target, c.toLatin1());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The edit ends, then a refused entry is told.
        QApplication::processEvents();
        QApplication::processEvents();
    };
    keys(QStringLiteral("12.5"));
    keys(QStringLiteral("100"));
    EXPECT_EQ(window->cellText(1, 1), QStringLiteral("12.5"));
    EXPECT_EQ(window->cellText(2, 1), QStringLiteral("100"));
    EXPECT_EQ(view->currentIndex().row(), 2) << "ready for the third value";

    user().answer(MsgAnswer::Ok);
    keys(QStringLiteral("abc"));
    EXPECT_EQ(user().messages().size(), 1) << "letters are refused";
    EXPECT_EQ(view->currentIndex().row(), 2) << "a refused entry keeps its row";
    keys(QStringLiteral("7"));
    EXPECT_EQ(window->cellText(3, 1), QStringLiteral("7"));

    // Enter on a cell not being edited moves down too; the last row stays where it is.
    view->setCurrentIndex(window->table()->index(1998, 0));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(view->currentIndex().row(), 1999);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(view->currentIndex().row(), 1999);
    // The table's own file is left as it was, then the project's save question at the end.
    user().answer(MsgAnswer::No).answer(MsgAnswer::No);
    main->close();
}

// Cancel to the limit's question during File > Save Project: asked of the entry still being
// typed, or of a number kept earlier with No, it stops the save. The project file is left as it
// was, nothing says it was saved, the project stays changed and the typed entry stays in its
// cell's editor with the focus, for the user to settle.
TEST_F(PositionTyping, CancelToTheLimitsQuestionStopsTheProjectSaveAndKeepsTheEntry)
{
    const QString file = savedProject(QStringLiteral("Line3.mci"));
    frmPositions *window = openUnitsNewTable(file);
    ASSERT_NE(window, nullptr) << "the unit's new position table";
    typePosition(*window, 0, QStringLiteral("100"));
    click("MenuFileSaveProject");
    const auto onDisk = [&file] { return bytesOf(file); };
    const QByteArray before = onDisk();
    ASSERT_TRUE(before.contains("\"0\",\"100\",\"\"\r\n"));

    // The entry is still in the cell's editor when the save is chosen.
    QLineEdit *editor = startTyping(*window, 1, QStringLiteral("99999999"));
    ASSERT_NE(editor, nullptr);
    Trnx::values().bProjectChanged = true;
    const qsizetype asked = user().asked().size();
    user().answer(MsgAnswer::Cancel);
    click("MenuFileSaveProject");
    QApplication::processEvents();
    ASSERT_EQ(user().asked().size(), asked + 1) << "the question, and no word of the save";
    EXPECT_TRUE(user().asked().back().text.contains(QStringLiteral("Position 1: 99999999.")));
    EXPECT_EQ(onDisk(), before) << "the project file is left as it was";
    EXPECT_TRUE(Trnx::values().bProjectChanged) << "the project is still to be saved";
    EXPECT_EQ(window->cellText(2, 1), QString());
    editor = openEditor(*window, 1);
    ASSERT_NE(editor, nullptr) << "the entry's editor is open again";
    EXPECT_EQ(editor->text(), QStringLiteral("99999999"));
    EXPECT_EQ(QApplication::focusWidget(), editor);

    // Settled with No, the number stays in the cell; Cancel to the question the save asks of it
    // stops the save as well, which would otherwise write the table as it was last taken.
    user().answer(MsgAnswer::No);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    ASSERT_EQ(window->cellText(2, 1), QStringLiteral("99999999"));
    user().answer(MsgAnswer::Cancel);
    click("MenuFileSaveProject");
    ASSERT_EQ(user().asked().size(), asked + 3);
    EXPECT_EQ(onDisk(), before);
    EXPECT_TRUE(Trnx::values().bProjectChanged);
    EXPECT_EQ(window->cellText(2, 1), QStringLiteral("99999999"));

    // Yes gives the position 0 and the save goes through.
    user().answer(MsgAnswer::Yes);
    click("MenuFileSaveProject");
    EXPECT_TRUE(onDisk().contains("\"0\",\"100\",\"\"\r\n\"1\",\"0\",\"\"\r\n"));
    EXPECT_FALSE(Trnx::values().bProjectChanged);
    main->close();
}

// File > Save on a table opened from its own file: Cancel to the question about the entry being
// typed leaves the file as it was and gives the entry back.
TEST_F(PositionTyping, CancelAboutTheEntryStopsTheOwnFileSave)
{
    frmPositions *window = openPositions();
    ASSERT_NE(window, nullptr);
    const QString file = programFolder() + QStringLiteral("table.mca");
    const QByteArray before = bytesOf(file);
    ASSERT_NE(startTyping(*window, 4, QStringLiteral("99999999")), nullptr);
    const qsizetype told = user().messages().size();
    // File > Save goes on to the project, which was never saved: its Save As is left.
    user().answer(MsgAnswer::Cancel).answerFile(QString());
    click("MenuFileSaveFile");
    EXPECT_EQ(user().messages().size(), told + 1) << "the question, and no word of the save";
    EXPECT_EQ(bytesOf(file), before);
    EXPECT_EQ(window->cellText(5, 1), QStringLiteral("7"));
    QLineEdit *editor = openEditor(*window, 4);
    ASSERT_NE(editor, nullptr) << "the entry's editor is open again";
    EXPECT_EQ(editor->text(), QStringLiteral("99999999"));
    QTest::keyClick(editor, Qt::Key_Escape);
    // The table's own file is left as it was, then the project's save question at the end.
    user().answer(MsgAnswer::No).answer(MsgAnswer::No);
    main->close();
}

// The same in a download script's job: Cancel to the question about the job's table stops the
// project save, which holds the script, and leaves the file as it was.
TEST_F(PositionTyping, CancelAboutAJobsTableStopsTheProjectSave)
{
    const QString file = savedProject(QStringLiteral("Line3.mci"));
    load({file});
    const std::shared_ptr<TreeClass> project = currentProject();
    auto table = std::make_unique<clsPosData>();
    table->sTitle = QStringLiteral("Places");
    table->setPosvalue(0, QStringLiteral("5"));
    auto script = std::make_shared<clsScript>();
    script->sFilename = file;
    auto job = std::make_shared<clsJobs>();
    job->JobID = 1;
    job->JobNumber = 12;
    job->obMCPositionData = std::make_shared<PositionDocument>(std::move(table));
    script->colJobs.Add(job, QStringLiteral("1"));
    project->setObScript(script);
    project->SetTree(main->projectTree(), 1);
    click("MenuFileSaveProject");
    const auto onDisk = [&file] { return bytesOf(file); };
    const QByteArray before = onDisk();
    ASSERT_TRUE(before.contains("Pos: ")) << before.constData();

    main->projectTree().setSelectedKey(keyOfImage(TreeNodeKeys::ImgPositions));
    main->treeController().OpenNodeWindow();
    QMdiSubWindow *sub = main->mdiArea()->activeSubWindow();
    auto *window = sub ? qobject_cast<frmPositions *>(sub->widget()) : nullptr;
    ASSERT_NE(window, nullptr) << "the job's position table";
    user().answer(MsgAnswer::No);
    typePosition(*window, 0, QStringLiteral("99999999"));
    ASSERT_EQ(window->cellText(1, 1), QStringLiteral("99999999"));

    const qsizetype asked = user().asked().size();
    user().answer(MsgAnswer::Cancel);
    click("MenuFileSaveProject");
    EXPECT_EQ(user().asked().size(), asked + 1) << "the question, and no word of the save";
    EXPECT_EQ(onDisk(), before);
    EXPECT_TRUE(Trnx::values().bProjectChanged);
    EXPECT_EQ(window->cellText(1, 1), QStringLiteral("99999999"));

    user().answer(MsgAnswer::Yes);
    click("MenuFileSaveProject");
    EXPECT_NE(onDisk(), before);
    EXPECT_FALSE(Trnx::values().bProjectChanged);
    EXPECT_EQ(job->obMCPositionData->document()->Posvalue(0), QStringLiteral("0"));
    main->close();
}

} // namespace
} // namespace velumo::testing
