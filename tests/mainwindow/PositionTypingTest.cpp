// Typing into a position editor in the real main window: what the cell takes, what it refuses
// with a word, and Edit > Undo (Ctrl+Z) of a typed value.
#include "platform/Locale.h"
#include "platform/StringTable.h"
#include "positions/clsPosData.h"
#include "positions/ui/PositionTableModel.h"
#include "positions/ui/frmPositions.h"
#include "project/TreeNodeKeys.h"
#include "project/ui/TreeController.h"
#include "tests/mainwindow/MainWindowWithProject.h"

#include <QAction>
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
    // Types into the value cell of an address as the user does, ending with Enter.
    static void type(frmPositions &window, int address, const QString &text)
    {
        QTableView *view = window.grid1(1);
        const QModelIndex index = window.table()->index(address, 0);
        view->setFocus();
        view->setCurrentIndex(index);
        view->edit(index);
        auto *cell = view->viewport()->findChild<QLineEdit *>();
        ASSERT_NE(cell, nullptr) << "no cell editor opened";
        cell->selectAll();
        QTest::keyClicks(cell, text);
        QTest::keyClick(cell, Qt::Key_Return);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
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

    type(*window, 4, QStringLiteral("2,5"));
    EXPECT_EQ(window->cellText(5, 1), QStringLiteral("2,5"));
    QAction *undoAction = undo();
    ASSERT_NE(undoAction, nullptr);
    EXPECT_TRUE(undoAction->isEnabled()) << "Edit > Undo after typing";
    QTest::keyClick(window->grid1(1), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->cellText(5, 1), QStringLiteral("7"));

    // Letters and another convention's decimal point are refused; the cell keeps its value.
    for (const QString &typed : {QStringLiteral("abc"), QStringLiteral("1.5")}) {
        user().answer(MsgAnswer::Ok);
        type(*window, 4, typed);
        EXPECT_EQ(window->cellText(5, 1), QStringLiteral("7")) << typed.toStdString();
        ASSERT_FALSE(user().messages().isEmpty());
        EXPECT_EQ(user().messages().last(), LoadResString(1866).arg(typed, QStringLiteral(",")));
    }
    user().answer(MsgAnswer::No); // the project's save question at the end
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
    load({file});
    main->projectTree().setSelectedKey(keyOfImage(TreeNodeKeys::ImgMC));
    main->treeController().ApplySelectedNode();
    click("MenuFileNewPositions");
    QMdiSubWindow *sub = main->mdiArea()->activeSubWindow();
    auto *window = sub ? qobject_cast<frmPositions *>(sub->widget()) : nullptr;
    ASSERT_NE(window, nullptr) << "the unit's new position table";
    type(*window, 0, QStringLiteral("100"));
    type(*window, 2, QStringLiteral("500"));
    user().answer(MsgAnswer::No);
    type(*window, 1, QStringLiteral("99999999"));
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

    type(*window, 1, QStringLiteral("7"));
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
    user().answer(MsgAnswer::No); // the project's save question at the end
    main->close();
}

} // namespace
} // namespace velumo::testing
