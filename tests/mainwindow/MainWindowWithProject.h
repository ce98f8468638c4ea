#pragma once

#include "params/clsParameters.h"
#include "paramwindows/ParameterSetDocument.h"
#include "positions/ui/PositionTableModel.h"
#include "positions/ui/frmPositions.h"
#include "project/ui/TreeController.h"
#include "tests/mainwindow/LoadedMainWindow.h"
#include "tests/support/TextPrinter.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace velumo::testing {

// The loaded main window with a look at its project tree and its child windows.
class MainWindowWithProject : public LoadedMainWindow
{
protected:
    QString databasePath() const { return programFolder() + QStringLiteral("VLMOGB.mdb"); }
    // A file of those lines, each ended by CR LF as the program's files are, in the program
    // folder; its path.
    QString writeLines(const QString &name, const QStringList &lines)
    {
        const QString path = programFolder() + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QTextStream out(&file);
        for (const QString &line : lines)
            out << line << "\r\n";
        return path;
    }
    KeyedTree &tree() const { return main->projectTree(); }
    // The first child node of a node, empty when it has none.
    QString firstChild(const QString &key) const
    {
        const QStringList children = tree().children(key);
        return children.isEmpty() ? QString() : children.first();
    }
    // Runs `act` on the first dialog of that class to show (a modal one blocks the caller).
    template<typename Dialog>
    static void whenShown(std::function<void(Dialog &)> act)
    {
        auto *poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *dialog = qobject_cast<Dialog *>(w);
                if (dialog && dialog->isVisible()) {
                    poll->deleteLater();
                    poll->stop();
                    act(*dialog);
                    return;
                }
            }
        });
        poll->start(10);
    }
    // Puts a PLC with one unit "Spindle" holding that parameter set into the open project and
    // returns the set's node; a spare unit without documents may follow the first.
    QString projectWithSet(std::unique_ptr<clsParameters> set, bool spareUnit = false)
    {
        auto plc = std::make_shared<clsPLC>();
        plc->PLCid = 1;
        plc->PLCname = QStringLiteral("PLCnRN700-CPU01");
        plc->PLCtitle = QStringLiteral("PLCtPress");
        std::shared_ptr<MCClass> unit = addUnit(*plc, 1, QStringLiteral("Spindle"));
        unit->setObMCParameter(std::make_shared<ParameterSetDocument>(std::move(set)));
        if (spareUnit)
            addUnit(*plc, 2, QStringLiteral("Spare"));
        std::shared_ptr<TreeClass> project = currentProject();
        project->colPLCs().Add(plc, QStringLiteral("1"));
        project->SetTree(tree(), 1, true);
        const QString unitKey = firstChild(firstChild(tree().firstKey()));
        return tree().children(unitKey).first();
    }
    // An RN700-MV481 unit of that number and title at the end of the PLC.
    static std::shared_ptr<MCClass> addUnit(clsPLC &plc, int number, const QString &title)
    {
        auto unit = std::make_shared<MCClass>();
        unit->MCid = qint16(number);
        unit->setName(QStringLiteral("RN700-MV481"));
        unit->MCName = QStringLiteral("McNaRN700-MV481");
        unit->MCTitle = QStringLiteral("McTi") + title;
        unit->MCUnitNumber = QStringLiteral("McUn%1").arg(number, 2, 10, QChar(u'0'));
        plc.colMCunit.Add(unit, QString::number(number));
        return unit;
    }
    // Selects a node and opens its window, as a double click does.
    void openFromTree(const QString &key)
    {
        tree().setSelectedKey(key);
        main->treeController().ApplySelectedNode();
        main->treeController().OpenNodeWindow();
    }
    // Opens the File menu and clicks the recent-file entry of that file.
    void openRecent(const QString &file)
    {
        MenuBand *band = main->menuBar()->band(QStringLiteral("FileMenu"));
        ASSERT_NE(band, nullptr);
        emit main->menuBar()->bandOpened(band);
        MenuTool *entry = main->menuBar()->tool(QStringLiteral("FileMenu"), file);
        ASSERT_NE(entry, nullptr) << "no recent-file entry for " << file.toStdString();
        main->DispatchToolClick(entry);
    }
    // Types into the value cell of an address as the user does, ending with Enter.
    static void typePosition(frmPositions &window, int address, const QString &text)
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
    // The class names of the windows in the main window's area, in the order they opened.
    QStringList childWindows() const
    {
        QStringList names;
        for (QMdiSubWindow *sub : main->mdiArea()->subWindowList(QMdiArea::CreationOrder))
            names << (sub->widget() ? sub->widget()->objectName() : QString());
        return names;
    }
};

} // namespace velumo::testing
