/*
 * Plays user input on the journey's real widgets by sending them mouse and key events within the
 * calling thread. Each step first looks up its widgets through the journey, then sends the events
 * in the order a user would cause them. A step that finds no node, label editor or active program
 * editor records a test failure and returns false, so the caller can stop there.
 */
#include "tests/journeys/ScriptSteps.h"

#include "gcode/ui/ProgramSourceEdit.h"
#include "gcode/ui/frmGCodeProgram.h"
#include "mainwindow/StatusBarPanel.h"
#include "mainwindow/frmMDI.h"
#include "project/ui/ProjectTreeView.h"
#include "tests/journeys/Journey.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTest>

namespace velumo::journeys {

namespace {

// A mouse event as the window system delivers it, with the buttons held at that moment.
void mouse(QWidget &target, QEvent::Type type, const QPoint &at, Qt::MouseButton button,
           Qt::MouseButtons held)
{
    // `held` is the button state after the event, so a release passes no button and a move during
    // a drag passes the left one.
    QMouseEvent event(type, at, target.mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
    QCoreApplication::processEvents();
}

} // namespace

bool dragNode(Journey &journey, const QString &from, const QString &to)
{
    ProjectTreeView *view = journey.treeView();
    QTreeWidgetItem *source = journey.treeItem(from);
    QTreeWidgetItem *target = journey.treeItem(to);
    if (!view || !source || !target) {
        ADD_FAILURE() << "no node to drag " << from.toStdString() << " onto " << to.toStdString();
        return false;
    }
    // An item view takes mouse events on its viewport, and visualItemRect() gives coordinates of
    // that viewport.
    QWidget &port = *view->viewport();
    view->scrollToItem(source);
    const QPoint start = view->visualItemRect(source).center();
    mouse(port, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    // A small move with the button held has to start the drag before the pointer heads for the
    // target.
    mouse(port, QEvent::MouseMove, start + QPoint(0, 3), Qt::NoButton, Qt::LeftButton);
    if (!view->dragging()) {
        ADD_FAILURE() << "the node " << from.toStdString() << " does not drag";
        // Lets the button go again, so the view is not left with a press that never ends.
        mouse(port, QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
        return false;
    }
    const QPoint end = view->visualItemRect(target).center();
    mouse(port, QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton);
    mouse(port, QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
    return true;
}

bool renameNode(Journey &journey, const QString &text, const QString &newText)
{
    if (!journey.clickNode(text))
        return false;
    ProjectTreeView *view = journey.treeView();
    QTest::keyClick(view, Qt::Key_Space);
    // The editor is a child of the view; a hidden one does not count as opened.
    auto *editor = view->findChild<QLineEdit *>();
    if (!editor || !editor->isVisible()) {
        ADD_FAILURE() << "no label editor on " << text.toStdString();
        return false;
    }
    editor->selectAll();
    QTest::keyClicks(editor, newText);
    QTest::keyClick(editor, Qt::Key_Return);
    return Journey::waitUntil([&] { return !view->labelEditing(); });
}

bool typeIntoActiveProgram(Journey &journey, const QStringList &lines)
{
    QMdiSubWindow *active = journey.main()->mdiArea()->activeSubWindow();
    auto *editor = active ? qobject_cast<frmGCodeProgram *>(active->widget()) : nullptr;
    if (!editor) {
        ADD_FAILURE() << "no program editor is active";
        return false;
    }
    editor->rtfSource->setFocus();
    for (int i = 0; i < lines.size(); ++i) {
        // Three lines give two Returns, so the cursor stays at the end of the last line.
        if (i > 0)
            QTest::keyClick(editor->rtfSource, Qt::Key_Return);
        QTest::keyClicks(editor->rtfSource, lines[i]);
    }
    return true;
}

QString scriptStatus(const Journey &journey)
{
    return journey.main()->statusBarPanel()->lblScriptStatus()->text();
}

} // namespace velumo::journeys
