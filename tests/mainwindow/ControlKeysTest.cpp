/*
 * Checks how Ctrl+letter codes are turned into menu tool clicks, first by calling the key table
 * directly and then through an event filter on a real text field. The fixture builds the main
 * menu's layout and then fills the table from it; a callback records the name of each tool that
 * fires. A return of 1 means the key was used, and 0 leaves it to the window.
 */
#include "mainwindow/ControlKeys.h"
#include "mainwindow/ControlKeyFilter.h"
#include "platform/menubar/MenuBarModel.h"
#include "tests/mainwindow/MainMenuLayout.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace velumo::testing {
namespace {

class ControlKeysTest : public ::testing::Test
{
protected:
    MenuBarModel model;
    QStringList fired;
    // Declared after the model and the list, because members are built in this order and the table
    // is constructed from the model.
    ControlKeys keys{model, [this](MenuTool *tool) { fired << tool->name(); }};

    void SetUp() override
    {
        buildMainMenuLayout(model);
        keys.InitControlKeys();
    }
};

TEST_F(ControlKeysTest, ThirteenLettersFireTheirToolsAndNoOtherKeyDoes)
{
    const QHash<char, QString> bound = {
            {'A', "MenuEditSelectAll"}, {'C', "MenuEditCopy"},       {'F', "MenuEditFind"},
            {'M', "MenuToolsCompile"},  {'O', "MenuFileOpen"},       {'P', "MenuFilePrint"},
            {'R', "MenuToolsRenumber"}, {'S', "MenuFileSaveFile"},   {'T', "MenuEditPasteWindow"},
            {'V', "MenuEditPaste"},     {'W', "MenuEditCopyWindow"}, {'X', "MenuEditCut"},
            {'Z', "MenuEditUndo"}};
    for (int code = 0; code < 256; ++code) {
        fired.clear();
        const bool letter = code >= 'A' && code <= 'Z';
        // An unbound letter yields an empty name: 'B' (66) has no entry, so 0 and no tool are
        // expected, as for 's' (115), which lies outside A to Z.
        const QString want = letter ? bound.value(char(code)) : QString();
        EXPECT_EQ(keys.ProcessControlKey(code), want.isEmpty() ? 0 : 1) << code;
        EXPECT_EQ(fired, want.isEmpty() ? QStringList() : QStringList{want}) << code;
    }
}

TEST_F(ControlKeysTest, ADisabledOrMissingToolLeavesTheKeyToTheWindow)
{
    model.tool("MenuFileSaveFile")->setEnabled(false);
    EXPECT_EQ(keys.ProcessControlKey('S'), 0);
    model.removeTool("MenuEditCut");
    EXPECT_EQ(keys.ProcessControlKey('X'), 0);
    EXPECT_TRUE(fired.isEmpty());
}

TEST_F(ControlKeysTest, NoKeyFiresBeforeTheTableIsFilled)
{
    // The model already holds its tools here, so the 0 comes from the skipped InitControlKeys.
    ControlKeys empty{model, [this](MenuTool *tool) { fired << tool->name(); }};
    EXPECT_EQ(empty.ProcessControlKey('S'), 0);
    EXPECT_TRUE(fired.isEmpty());
}

// A text field in the main window claims Ctrl+A, C, V, X and Z for itself; the shortcut table
// must see them first while their tools are enabled, and leave them to the field otherwise.
TEST_F(ControlKeysTest, TheMainWindowsTextFieldsYieldBoundKeysToTheTable)
{
    QMainWindow window;
    auto *field = new QLineEdit(QStringLiteral("some text"), &window);
    window.setCentralWidget(field);
    ControlKeyFilter filter(keys, &window);
    // A filter on the application sees key events before the field does.
    qApp->installEventFilter(&filter);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    // With nothing selected, a later selection can only come from the field's own Ctrl+A.
    field->deselect();

    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(fired, QStringList{"MenuEditSelectAll"});
    EXPECT_FALSE(field->hasSelectedText());

    // Shift does not change the match: Ctrl+Shift+S fires the tool of S.
    QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(fired.last(), "MenuFileSaveFile");

    fired.clear();
    model.tool("MenuEditSelectAll")->setEnabled(false);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(fired.isEmpty());
    EXPECT_TRUE(field->hasSelectedText());
    qApp->removeEventFilter(&filter);
}

} // namespace
} // namespace velumo::testing
