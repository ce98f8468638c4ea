// The mnemonics editor on a copy of the shipped rule database.
#include "gcode/ui/frmMnemonics.h"

#include "gcode/clsGCodeProgram.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"
#include "tests/support/ScriptedPrompts.h"

#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace velumo;

namespace {

// A loaded program editor window as the shell lists it.
class ProgramForm : public FormEntry
{
public:
    // The pointer is borrowed, so the program has to outlive the form; the test declares the
    // program first for that.
    explicit ProgramForm(clsGCodeProgram *program)
        : m_program(program)
    {}
    QString name() const override { return QStringLiteral("frmGCodeProgram"); }
    QString tag() const override { return {}; }
    QString caption() const override { return {}; }
    int handle() const override { return 1; }
    void *document() const override { return m_program; }

private:
    clsGCodeProgram *m_program;
};

// Gives out whatever windows a test puts in the list. It starts empty, which stands for a shell
// with no program open.
class FakeShell : public Shell
{
public:
    std::vector<FormEntry *> list;
    std::vector<FormEntry *> forms() const override { return list; }
};

// Each test works on its own copy of the database in its own temporary folder, so an entry saved
// by one test cannot show up in another or in the shipped file.
class Mnemonics : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = dir.filePath(QStringLiteral("VLMOGB.mdb"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELUMO_PROGRAM_DIR "/VLMOGB.mdb"), path));
        // A copy takes over the permissions of its source; without write permission the dialog
        // could not save when the shipped file is read-only.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        setPrompts(&scripted);
        setShell(&shell);
    }
    void TearDown() override
    {
        // Both point at members of this fixture, so they are reset before those members are
        // destroyed.
        setPrompts(nullptr);
        setShell(nullptr);
    }
    // The G code stands in the row header and the mnemonic in column 0, so the search compares
    // header texts. The result is -1 when no row has that code.
    int rowOf(frmMnemonics &dialog, const QString &code) const
    {
        for (int row = 0; row < dialog.grdMnems->rowCount(); ++row)
            if (dialog.grdMnems->verticalHeaderItem(row)->text() == code)
                return row;
        return -1;
    }
    // Types the text into the cell of the G code, as the user would.
    QLineEdit *type(frmMnemonics &dialog, const QString &code, const QString &text)
    {
        QTableWidgetItem *cell = dialog.grdMnems->item(rowOf(dialog, code), 0);
        dialog.grdMnems->setCurrentItem(cell);
        dialog.grdMnems->editItem(cell);
        // The open cell editor is a line edit below the grid; null here means that the cell did
        // not open for editing.
        auto *editor = dialog.grdMnems->findChild<QLineEdit *>();
        if (!editor)
            return nullptr;
        // With the old mnemonic selected, the first key replaces it. Empty text types nothing, so
        // the caller gets the editor with the old mnemonic still in it.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        // The entry is still open at this point; the caller decides what ends it, such as a click
        // on OK or a move to another cell.
        return editor;
    }
    // The mnemonics as the checker reads them.
    QString mnemonicOf(const QString &code) const
    {
        // A fresh program reads the rules from the file, so the result is what was stored and not
        // what a grid shows.
        clsGCodeProgram program;
        program.DBName = path;
        program.ReadRules();
        // The rules are counted from 1, so NoMnems itself is a valid index.
        for (int i = 1; i <= program.NoMnems; ++i)
            if (program.Mnems[i].GCode == code)
                return program.Mnems[i].Mnemonic;
        return {};
    }

    QTemporaryDir dir;
    QString path;
    velumo::testing::ScriptedPrompts scripted;
    FakeShell shell;
};

TEST_F(Mnemonics, ShowsEveryGCodeWithItsMnemonicInGCodeOrder)
{
    frmMnemonics dialog(path);
    EXPECT_EQ(dialog.windowTitle(), LoadResString(1280));
    EXPECT_EQ(dialog.cmdOK->text(), LoadResString(1));
    // An assertion that stops the test, because the header of row 19 below exists only when all 20
    // rows do.
    ASSERT_EQ(dialog.grdMnems->rowCount(), 20);
    EXPECT_EQ(dialog.grdMnems->verticalHeaderItem(0)->text(), QStringLiteral("G00"));
    EXPECT_EQ(dialog.grdMnems->item(1, 0)->text(), QStringLiteral("MOVE"));
    EXPECT_EQ(dialog.grdMnems->verticalHeaderItem(19)->text(), QStringLiteral("G92"));
}

TEST_F(Mnemonics, OkStoresTheEntryInUpperCaseAndOpenProgramsReadTheRulesAgain)
{
    clsGCodeProgram open;
    open.DBLoaded = 1;
    ProgramForm form(&open);
    // The list must be filled before OK is pressed, since the dialog can reach the open program
    // only through the shell.
    shell.list = {&form};
    frmMnemonics dialog(path);
    ASSERT_TRUE(type(dialog, QStringLiteral("G01"), QStringLiteral("glide")));
    QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(mnemonicOf(QStringLiteral("G01")), QStringLiteral("GLIDE"));
    EXPECT_EQ(mnemonicOf(QStringLiteral("G00")), QStringLiteral("RAPID"));
    EXPECT_EQ(open.DBLoaded, 0);
    frmMnemonics again(path);
    EXPECT_EQ(again.grdMnems->item(rowOf(again, QStringLiteral("G01")), 0)->text(),
              QStringLiteral("GLIDE"));
}

TEST_F(Mnemonics, DigitsBlanksPointsAndMinusSignsAreNeverTyped)
{
    frmMnemonics dialog(path);
    // The digit, blank, point and minus sign drop out while the underscore passes. The letters
    // stay in lower case during typing.
    QLineEdit *editor = type(dialog, QStringLiteral("G01"), QStringLiteral("a1 b.c-d_e"));
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), QStringLiteral("abcd_e"));
}

TEST_F(Mnemonics, RefusedEntriesKeepTheDialogOpenAndTheDatabaseAsItWas)
{
    struct Case
    {
        QString entry;
        // True when the refusal comes with message 1754; MOVE2 is refused without a message.
        bool told;
    } cases[] = {{QString(), true},
                 {QString(51, u'A'), true},
                 {QStringLiteral("TWO WORDS"), true},
                 {QStringLiteral("MOVE2"), false}};
    for (const Case &c : cases) {
        // The prompts collect messages over all the cases, so only those after this count belong
        // to the current one.
        const size_t before = scripted.messages().size();
        frmMnemonics dialog(path);
        QLineEdit *editor = type(dialog, QStringLiteral("G01"), QString());
        ASSERT_TRUE(editor);
        editor->setText(c.entry); // pasted text passes the key filter
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        EXPECT_NE(dialog.result(), QDialog::Accepted) << c.entry.toStdString();
        const QStringList told = scripted.messages().mid(int(before));
        EXPECT_EQ(told, c.told ? QStringList{LoadResString(1754)} : QStringList())
                << c.entry.toStdString();
        EXPECT_EQ(mnemonicOf(QStringLiteral("G01")), QStringLiteral("MOVE"));
    }
}

TEST_F(Mnemonics, CancelSavesNothing)
{
    frmMnemonics dialog(path);
    ASSERT_TRUE(type(dialog, QStringLiteral("G01"), QStringLiteral("GLIDE")));
    // GLIDE is in the grid by then, so the test covers a finished entry that Cancel drops, not
    // just an open editor.
    dialog.grdMnems->setCurrentCell(0, 0); // ends the entry into the grid
    QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(mnemonicOf(QStringLiteral("G01")), QStringLiteral("MOVE"));
}

} // namespace
