/*
 * Drives the program editor, position grid, project tree and printer dialog with mouse and key
 * events, and reads back what those widgets show. Steps that click in the tree or a grid scroll
 * the target into view first and then work out its place in the viewport. They return once the
 * events are sent, so a caller that needs a window or a colour that comes later has to wait for
 * it. The printer step works the other way round: it leaves a handler with the journey before the
 * dialog opens.
 */
#include "tests/journeys/EditSteps.h"

#include "gcode/ui/frmGCodeProgram.h"
#include "positions/ui/frmPositions.h"
#include "project/ui/ProjectTreeView.h"
#include "tests/journeys/Journey.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTreeWidgetItem>

namespace velumo::journeys {

// Looks only at the direct children of the unit and takes the first whose text matches. An unknown
// unit skips the loop and ends in the same failure as an unknown document. True means that the
// double click was sent, not that the window is already up.
bool openDocument(Journey &journey, const QString &unit, const QString &document)
{
    QTreeWidgetItem *parent = journey.treeItem(unit);
    QTreeWidgetItem *node = nullptr;
    for (int i = 0; parent && i < parent->childCount() && !node; ++i) {
        if (parent->child(i)->text(0) == document)
            node = parent->child(i);
    }
    if (!node) {
        ADD_FAILURE() << "no document " << document.toStdString() << " under "
                      << unit.toStdString();
        return false;
    }
    // A click on the unit makes the tree the active control first, as the frame's clicks do.
    journey.clickNode(unit);
    ProjectTreeView *view = journey.treeView();
    view->scrollToItem(node);
    // Taken after the scroll, because the rectangle is relative to the viewport and moves with it.
    const QPoint at = view->visualItemRect(node).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    return true;
}

// Searches below each top-level widget and needs both visibility and an exact caption, such as
// "Spindle: Program1". Null may just mean not shown yet, so the result can be polled.
frmGCodeProgram *shownProgramEditor(const QString &caption)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        for (auto *editor : top->findChildren<frmGCodeProgram *>()) {
            if (editor->isVisible() && editor->windowTitle() == caption)
                return editor;
        }
    }
    return nullptr;
}

void typeProgramLine(QPlainTextEdit &source, const QString &line)
{
    source.setFocus();
    // Selects from the caret back to the start of the line, so the typed text replaces the offered
    // number. The caret should be at the line's end, as text to its right is not selected.
    QTest::keyClick(&source, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClicks(&source, line);
    QTest::keyClick(&source, Qt::Key_Return);
}

void deleteCurrentLine(QPlainTextEdit &source)
{
    source.setFocus();
    QTest::keyClick(&source, Qt::Key_Home);
    QTest::keyClick(&source, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(&source, Qt::Key_Delete);
    // The first Delete takes the selected text, this one the line break after it. On the last line
    // there is no break left to take.
    QTest::keyClick(&source, Qt::Key_Delete);
}

// Looks in three places, each overriding the one before: the block's format, the layout's extra
// formats and the format of the text itself. Line and column count from 0, and a line that does
// not exist gives an invalid colour.
QColor shownColour(const QPlainTextEdit &source, int line, int column)
{
    const QTextBlock block = source.document()->findBlockByNumber(line);
    if (!block.isValid())
        return {};
    QColor colour = block.charFormat().foreground().color();
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
        // The end is exclusive: a range with start 5 and length 3 covers columns 5, 6 and 7.
        if (column >= range.start && column < range.start + range.length
            && range.format.hasProperty(QTextFormat::ForegroundBrush))
            colour = range.format.foreground().color();
    }
    // A character written in a colour of its own carries it in the text's format.
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        // Fragment positions count from the start of the document: in a block at 20, a fragment at
        // 25 begins in column 5.
        const int from = fragment.position() - block.position();
        if (column >= from && column < from + fragment.length()
            && fragment.charFormat().hasProperty(QTextFormat::ForegroundBrush))
            colour = fragment.charFormat().foreground().color();
    }
    return colour;
}

QTableView &shownPane(const frmPositions &window)
{
    // The first pane wins whenever it has any height, also when both are open.
    return *window.grid1(window.grid1(0)->height() > 0 ? 0 : 1);
}

QString shownCell(const QTableView &grid, int row, int column)
{
    return grid.model()->index(row, column).data(Qt::DisplayRole).toString();
}

void clickCell(QTableView &grid, int row, int column)
{
    const QModelIndex index = grid.model()->index(row, column);
    grid.scrollTo(index);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
    QCoreApplication::processEvents();
}

void onPrintToPdf(Journey &journey, const QString &path)
{
    // The path is captured by value because the handler runs after this function has returned. A
    // failed assertion in it leaves the handler only, not the calling test.
    journey.onDialog(QStringLiteral("QPrintDialog"), [path](QWidget &dialog) {
        auto *printers = dialog.findChild<QComboBox *>(QStringLiteral("printers"));
        auto *file = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
        auto *buttons = dialog.findChild<QDialogButtonBox *>();
        ASSERT_TRUE(printers && file && buttons) << "not the printer dialog the journey knows";
        // The file printer is the last of the list.
        printers->setCurrentIndex(printers->count() - 1);
        // Checked after the printer is chosen, since the choice decides whether a file name can be
        // entered.
        ASSERT_TRUE(file->isEnabled()) << "the file printer offers no file name";
        file->setText(path);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
}

} // namespace velumo::journeys
