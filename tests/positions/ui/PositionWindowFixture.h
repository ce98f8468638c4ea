#pragma once

#include "core/DocumentHost.h"
#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "platform/Locale.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "positions/clsPosData.h"
#include "positions/ui/PositionTableModel.h"
#include "positions/ui/frmPositions.h"
#include "tests/support/FakeShell.h"
#include "tests/support/ScriptedPrompts.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <map>

namespace velumo::testing {

// The project tree as the editor and its dialogs reach it: node texts by key, a parent for
// each node key.
class TreeTexts : public DocumentHost
{
public:
    std::map<QString, QString> texts;
    std::map<QString, QString> parents;
    std::optional<QString> parentNodeText(const QString &key) override
    {
        const auto parent = parents.find(key);
        if (parent == parents.end())
            return std::nullopt;
        return texts[parent->second];
    }
    void setNodeText(const QString &key, const QString &text) override { texts[key] = text; }
};

// A position editor window shown on a set, with the user scripted and the full stop as the
// decimal separator.
class PositionWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setLanguageOffset(0);
        Trnx::values() = Trnx::ProgramValues{};
        Trnx::projectFlags() = Trnx::ProjectFlags{};
        setPrompts(&prompts);
        setDocumentHost(&tree);
    }
    void TearDown() override
    {
        window.reset();
        EXPECT_TRUE(prompts.allAnswersUsed());
        setDocumentHost(nullptr);
        setPrompts(nullptr);
        setLanguageOffset(0);
    }

    frmPositions &open()
    {
        window = std::make_unique<frmPositions>(set);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }
    QString cell(int address, int column) const { return window->cellText(address + 1, column); }
    void put(int address, int column, const QString &text)
    {
        window->setCellText(address + 1, column, text);
    }

    // Opens a cell of a pane for editing and types a text into it, leaving the edit open; null
    // when no cell editor opened.
    QLineEdit *startTyping(int pane, int address, int column, const QString &text)
    {
        QTableView *view = window->grid1(pane);
        const QModelIndex index = window->table()->index(address, column - 1);
        view->setFocus();
        view->setCurrentIndex(index);
        view->edit(index);
        auto *editor = view->viewport()->findChild<QLineEdit *>();
        if (editor)
            editor->setText(text);
        return editor;
    }

    // Types a text into a cell of a pane and ends the edit with Enter.
    void type(int pane, int address, int column, const QString &text)
    {
        QLineEdit *editor = startTyping(pane, address, column, text);
        ASSERT_NE(editor, nullptr) << "no cell editor opened";
        QTest::keyClick(editor, Qt::Key_Return);
        // The cell takes the text when the queued end of the edit runs; the editor goes.
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // An entry the cell did not take is told or asked about once the editor has gone.
        QApplication::processEvents();
    }

    const ScopedLocale fullStop{
            LocaleInfo::withSeparators(QStringLiteral("."), QStringLiteral(","))};
    ScriptedPrompts prompts;
    TreeTexts tree;
    FakeShell shell;
    clsPosData set;
    std::unique_ptr<frmPositions> window;
};

} // namespace velumo::testing
