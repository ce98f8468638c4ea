// Typing into a position editor in the real main window: what the cell takes, what it refuses
// with a word, and Edit > Undo (Ctrl+Z) of a typed value.
#include "platform/Locale.h"
#include "platform/StringTable.h"
#include "positions/ui/PositionTableModel.h"
#include "positions/ui/frmPositions.h"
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

} // namespace
} // namespace velumo::testing
