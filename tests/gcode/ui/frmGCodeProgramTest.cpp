// The program editor window under the offscreen platform: layout, pages, line numbers, colours,
// editing commands, fly-by help, closing, and its dialogs.
#include "gcode/ui/frmGCodeProgram.h"

#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "gcode/clsGCodeProgram.h"
#include "gcode/ui/ProgramSourceEdit.h"
#include "gcode/ui/frmGCodeFind.h"
#include "gcode/ui/frmProgProps.h"
#include "platform/PdfPrintSurface.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"
#include "tests/support/ScriptedPrompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>

using namespace velumo;
using velumo::testing::ScriptedPrompts;

namespace {

// The window's text as sourceText() gives it ends its lines with this pair. Character positions
// count it as two, which the selection offsets in the tests below rely on.
const QString CrLf = QStringLiteral("\r\n");
// Colour numbers hold blue in the high byte and red in the low one, the reverse of the usual RGB
// order, so they are compared with what bgrFromColour returns and not with QColor's own number.
constexpr quint32 Blue = 0xFF0000, Grey = 0x808080, Red = 0x0000FF;

// Records the menu contexts the window asks for.
class MenuShell : public Shell
{
public:
    // Besides recording the request, it stores the context in the program-wide values. A test that
    // wants a fresh start therefore has to reset both nMenuContext and this list.
    void SetMenus(int context) override
    {
        contexts.append(context);
        Trnx::values().nMenuContext = qint16(context);
    }
    bool projectShown() const override { return true; }
    QList<int> contexts;
};

// Holds one program and the window that shows it, with the prompts and the shell installed
// program-wide for the length of a test. A test normally calls open() with the source text, drives
// the window's widgets directly and then checks the window, the program, the recorded menu
// contexts and the shared values. Those shared values are why the setup and the teardown matter:
// they outlive a single test.
class EditorWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Prompts, shell and settings are in place before open() builds a window, so the window
        // finds them whenever it first reads them.
        setPrompts(&prompts);
        setShell(&shell);
        Trnx::ProgramValues &v = Trnx::values();
        v.AutoLineFlag = true;
        v.ColourFlag = true;
        v.FlyByFlag = true;
        // With no delay the fly-by help does not hold tests up; the tests about its timing set 20
        // before they open the window.
        v.HelpDelay = 0;
        v.BlueText = Blue;
        v.GreyText = Grey;
        v.RedText = Red;
        v.GreenText = 0x008000;
        program = std::make_shared<clsGCodeProgram>();
        // The directory is a macro joined to the file name at compile time, so the build must
        // define it as a string literal.
        program->DBName = QStringLiteral(VELUMO_PROGRAM_DIR "/VLMOGB.mdb");
        program->sDecimal = QStringLiteral(".");
    }
    void TearDown() override
    {
        // The window goes first, while the shell, the prompts and the values it works with are
        // still installed. If it already deleted itself on closing, the guarded pointer is null
        // and the delete does nothing.
        delete editor.data();
        // Puts back the defaults, so a flag changed in one test does not reach the next. The
        // project flags are a separate object and are not covered here; tests that depend on them
        // reset them on their own.
        Trnx::values() = Trnx::ProgramValues{};
        setLanguageOffset(0);
        setPrompts(nullptr);
        setShell(nullptr);
    }
    // The text goes into the program first, then the window is built on that program, and LoadProg
    // comes last, when there is a window to fill. The fixed 600 by 400 size gives the layout and
    // fly-by tests known bounds.
    frmGCodeProgram &open(const QString &text)
    {
        program->StripRichTextCRLFintoArray(text, CrLf);
        editor = new frmGCodeProgram(program);
        program->LoadProg(0);
        editor->resize(600, 400);
        editor->show();
        // An EXPECT and not an ASSERT, because a fatal assertion returns without a value and this
        // function has to return a reference.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(editor.data()));
        return *editor;
    }
    // Types at the end of the source and ends the line with Enter.
    void typeLine(const QString &text)
    {
        editor->rtfSource->setFocus();
        // Typing goes in at the caret, so the caret is moved first; otherwise text set or cleared
        // earlier could leave it in the middle of the source.
        editor->rtfSource->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor->rtfSource, text);
        QTest::keyClick(editor->rtfSource, Qt::Key_Return);
    }
    // Returns the colour runs of one line, counted from 0, as start, length and colour number.
    // They are read from the block's layout, where display-only formats live, and not from the
    // character formats of the document.
    QList<ColourRun> coloursOf(int line)
    {
        // A repaint is carried out at once, while an update would only be queued, so colouring
        // that happens on painting is in the layout before it is read.
        editor->rtfSource->viewport()->repaint();
        const QTextBlock block = editor->rtfSource->document()->findBlockByNumber(line);
        QList<ColourRun> runs;
        for (const QTextLayout::FormatRange &r : block.layout()->formats())
            runs.append({r.start, r.length, Twips::bgrFromColour(r.format.foreground().color())});
        return runs;
    }

    ScriptedPrompts prompts;
    MenuShell shell;
    std::shared_ptr<clsGCodeProgram> program;
    // Guarded, because the window can delete itself when it is closed; the closing test reads the
    // null as proof that it did.
    QPointer<frmGCodeProgram> editor;
};

TEST_F(EditorWindow, ThePanesFollowTheWindowAndKeepTheirHeightWhenItIsTooSmall)
{
    open(QString());
    // The expected places are worked out in twips and converted last, so they are rounded to
    // pixels in the same helper for each check.
    const auto px = [](int twips) { return Twips::toPixels(twips); };
    editor->resize(600, 400);
    // 400 pixels are 6000 twips at 15 to the pixel. The error pane then starts at 6000 - 1300 + 10
    // = 4710 twips, which is pixel 314.
    const int h = Twips::fromPixels(400);
    EXPECT_EQ(editor->tabSelector->y(), px(h - 350));
    EXPECT_EQ(editor->rtfSource->height(), px(h - 1300));
    EXPECT_EQ(editor->rtfErrors->y(), px(h - 1300 + 10));
    EXPECT_EQ(editor->rtfErrors->height(), px(925));
    const int kept = editor->rtfSource->height();
    editor->resize(600, 60); // 900 twips: the source pane keeps its height
    // 900 - 1300 would be -400 twips, a negative height, so the last usable height stays. The tabs
    // and the width still follow the window.
    EXPECT_EQ(editor->rtfSource->height(), kept);
    EXPECT_EQ(editor->tabSelector->y(), px(900 - 350));
    EXPECT_EQ(editor->rtfSource->width(), 600);
}

TEST_F(EditorWindow, TheCompiledPageReplacesTheSourceAndTakesTheFlyByBoxAway)
{
    open(QStringLiteral("N000 P001 XY\r\n"));
    // Called directly, without waiting for the timer, so that a visible box is certain before the
    // page changes.
    editor->ShowFlyBy();
    ASSERT_TRUE(editor->FlyByHelp->isVisible());
    editor->ShowCompiled();
    EXPECT_TRUE(editor->txtCompiled->isVisible());
    EXPECT_FALSE(editor->rtfSource->isVisible());
    EXPECT_FALSE(editor->rtfErrors->isVisible());
    EXPECT_FALSE(editor->FlyByHelp->isVisible());
    // Going back by the tab's index checks that the tab signal drives the page, not just the
    // ShowCompiled command.
    editor->tabSelector->setCurrentIndex(0);
    EXPECT_TRUE(editor->rtfSource->isVisible());
    EXPECT_TRUE(editor->rtfErrors->isVisible());
}

TEST_F(EditorWindow, EnterNumbersTheNextLineOrReportsALongLine)
{
    // The prefix has 5 characters, so 5 + 75 makes 80, the shortest length that is reported. The
    // line of 5 + 74 = 79 below it is still numbered.
    const QString long80 = QStringLiteral("N001 ") + QString(75, u'x');
    const QString ok79 = QStringLiteral("N001 ") + QString(74, u'x');
    struct Case
    {
        QString line;
        bool autoLine;
        QString inserted;
        // The expected content of the error pane after Enter. With numbering on, an Enter that
        // reports nothing leaves it empty.
        QString errors;
    } cases[] = {
            {QStringLiteral("N009 G90"), true, QStringLiteral("n010 "), QString()},
            {QStringLiteral("N999 G90"), true, QStringLiteral("n1000 "), QString()},
            {QStringLiteral("*005 clamp"), true, QStringLiteral("n006 "), QString()},
            {QStringLiteral("G90 X1"), true, QString(), QString()},
            {QStringLiteral("x"), true, QString(), QString()},
            {ok79, true, QStringLiteral("n002 "), QString()},
            {long80, true, QString(), LoadResString(1013) + CrLf + long80},
            {QStringLiteral("N009 G90"), false, QString(), QStringLiteral("kept")},
    };
    open(QString());
    for (const Case &c : cases) {
        Trnx::values().AutoLineFlag = c.autoLine;
        editor->rtfSource->clear();
        // A marker text: it shows whether Enter cleared the pane, replaced it or left it alone.
        editor->setErrorsText(QStringLiteral("kept"));
        typeLine(c.line);
        EXPECT_EQ(editor->sourceText(), c.line + CrLf + c.inserted) << c.line.toStdString();
        EXPECT_EQ(editor->errorsText(), c.errors) << c.line.toStdString();
    }
    // The long-line report is red whatever the error colour setting is.
    Trnx::values().AutoLineFlag = true;
    editor->rtfSource->clear();
    typeLine(long80);
    // The format is taken from the first fragment of the first block, which is where the report's
    // text begins.
    const QTextCharFormat shown
            = editor->rtfErrors->document()->begin().begin().fragment().charFormat();
    EXPECT_EQ(Twips::bgrFromColour(shown.foreground().color()), Red);
}

TEST_F(EditorWindow, AnEnterThatConfirmedFindNumbersNothingButTheNextOneDoes)
{
    open(QString());
    // Stands for a search just confirmed with Enter: the key went down in the find dialog, and its
    // release arrives in the source pane.
    program->SearchFlag = 1;
    editor->rtfSource->setPlainText(QStringLiteral("N004 G90\n"));
    editor->rtfSource->moveCursor(QTextCursor::End);
    // A release without a press. Numbering hangs on the release, so this one would insert a number
    // if the flag did not swallow it; the flag drops to 0 and the next release inserts n005.
    QTest::keyRelease(editor->rtfSource, Qt::Key_Return);
    EXPECT_EQ(editor->sourceText(), QStringLiteral("N004 G90\r\n"));
    EXPECT_EQ(program->SearchFlag, 0);
    QTest::keyRelease(editor->rtfSource, Qt::Key_Return);
    EXPECT_EQ(editor->sourceText(), QStringLiteral("N004 G90\r\nn005 "));
}

TEST_F(EditorWindow, LinesShowTheirColoursAndATypedLineWaitsForItsEnter)
{
    open(QStringLiteral("N000 P001 XY\r\nN001 G01 X100\r\nN002 BAD\r\n"));
    // In "N001 G01 X100" the number takes positions 0 to 3, the blank at 4 has no run, G01 takes 5
    // to 7, and the last run covers " X100" with its blank, 5 characters from 8.
    EXPECT_EQ(coloursOf(1), (QList<ColourRun>{{0, 4, Grey}, {5, 3, Blue}, {8, 5, 0}}));
    // A line that is not understood is red over its full length of 8, its number included.
    EXPECT_EQ(coloursOf(2), (QList<ColourRun>{{0, 8, Red}}));
    // Typing into a line leaves it plain until Enter ends it.
    editor->rtfSource->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor->rtfSource, QStringLiteral("N003 G01 X5"));
    EXPECT_TRUE(coloursOf(3).isEmpty());
    QTest::keyClick(editor->rtfSource, Qt::Key_Return);
    EXPECT_EQ(coloursOf(3), (QList<ColourRun>{{0, 4, Grey}, {5, 3, Blue}, {8, 3, 0}}));
    // Without colouring nothing is coloured.
    editor->close();
    // The flag is switched off before the second window opens, so its first painting already goes
    // without colours.
    Trnx::values().ColourFlag = false;
    open(QStringLiteral("N001 G01 X100\r\n"));
    EXPECT_TRUE(coloursOf(0).isEmpty());
}

// Each undo takes back one change of the source pane's history, a cut or a paste among them,
// and what was typed after a paste is a change of its own: no undo loses it, and a redo brings
// back whatever an undo took.
TEST_F(EditorWindow, CutPasteAndTypingAreUndoneOneChangeAtATime)
{
    const QString loaded = QStringLiteral("N000 P001 XY\r\nN001 G90\r\n");
    open(loaded);
    // Five characters: the line number and the blank after it.
    editor->rtfSource->setSelection(0, 5);
    editor->Cut();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("N000 "));
    const QString afterCut = editor->sourceText();
    EXPECT_EQ(afterCut, QStringLiteral("P001 XY\r\nN001 G90\r\n"));
    editor->copy(); // changes nothing
    // Set after the copy, so that the paste brings this text and not the cut "N000 " that was on
    // the clipboard.
    QApplication::clipboard()->setText(QStringLiteral("N002 G79\r\n"));
    editor->rtfSource->moveCursor(QTextCursor::End);
    editor->paste();
    const QString afterPaste = editor->sourceText();
    // Three keys typed in a row count as one change: the first undo below takes all of ZZZ back
    // and leaves the pasted line.
    QTest::keyClicks(editor->rtfSource, QStringLiteral("ZZZ"));
    const QString typed = editor->sourceText();
    EXPECT_EQ(typed, afterCut + QStringLiteral("N002 G79\r\nZZZ"));

    // Newest state first. Three changes were made, so three undos reach the loaded text, and the
    // history must then be empty.
    const QString undone[] = {afterPaste, afterCut, loaded};
    for (const QString &expected : undone) {
        editor->Undo();
        EXPECT_EQ(editor->sourceText(), expected);
    }
    EXPECT_FALSE(editor->canUndo());
    for (const QString &expected : {afterCut, afterPaste, typed}) {
        editor->Redo();
        EXPECT_EQ(editor->sourceText(), expected);
    }
}

// The program holds what its window shows from the first key on: whatever reads it without
// the window (a stopped download naming it by the number of its first line, a save, a copy)
// sees the typed text, and a fill of the window from the program is no change.
TEST_F(EditorWindow, TheProgramHoldsWhatTheWindowShowsFromTheFirstKey)
{
    open(QString());
    EXPECT_FALSE(program->fDirty);
    // Without a first line there is no program number, and -1 says so.
    EXPECT_EQ(program->GetProgNo(true), -1);
    editor->rtfSource->setFocus();
    QTest::keyClicks(editor->rtfSource, QStringLiteral("N000 P017 XY"));
    EXPECT_TRUE(program->fDirty);
    // No Enter was pressed, yet the stored line already carries its line end. value(0) gives an
    // empty string for an empty list, so a failure shows up as a mismatch and not as a crash.
    EXPECT_EQ(program->sGCodeTextLine.value(0), QStringLiteral("N000 P017 XY\r\n"));
    EXPECT_EQ(program->GetProgNo(true), 17);
}

TEST_F(EditorWindow, ClearTakesALineBreakWholeAndSelectAllIsAFixedLength)
{
    open(QStringLiteral("ab\r\ncd\r\n"));
    // The caret stands before the line break with nothing selected, so Clear deletes what follows
    // it. Both characters of the break must go in one step, or half of it would be left between
    // the joined lines.
    editor->rtfSource->setSelection(2, 0);
    editor->Clear();
    EXPECT_EQ(editor->sourceText(), QStringLiteral("abcd\r\n"));
    editor->rtfSource->setSelection(6, 0);
    editor->Clear(); // at the very end: nothing to delete
    EXPECT_EQ(editor->sourceText(), QStringLiteral("abcd\r\n"));
    editor->SelectAll();
    EXPECT_EQ(editor->rtfSource->selStart(), 0);
    // "abcd" and its line end are 4 + 2 characters.
    EXPECT_EQ(editor->rtfSource->selLength(), 6);
    QString big;
    for (int i = 0; i < 7000; ++i)
        big += QStringLiteral("N001 G90\r\n"); // 70 000 characters
    editor->setSourceText(big);
    editor->SelectAll();
    // The selection stops at 65535 even though the text is longer, so SelectAll does not cover the
    // whole of a large program.
    EXPECT_EQ(editor->rtfSource->selLength(), 65535);
}

TEST_F(EditorWindow, FindFromTheDialogSelectsTheNextOccurrenceAndKeepsTheChoices)
{
    open(QStringLiteral("N001 G01 X1\r\nN002 g01 X2\r\n"));
    Trnx::values().FindText = QStringLiteral("old");
    editor->rtfSource->setSelection(0, 0);
    // OpenFind runs the dialog modally and returns only once it is closed. The steps are queued
    // beforehand and run inside the dialog's own event loop.
    QTimer::singleShot(0, [] {
        auto *find = qobject_cast<frmGCodeFind *>(QApplication::activeModalWidget());
        ASSERT_NE(find, nullptr);
        EXPECT_EQ(find->windowTitle(), LoadResString(980));
        find->txtSearchText->setText(QStringLiteral("g01"));
        // Matching case is what makes the result telling: without it the search would stop at G01
        // in the first line, position 5.
        find->chkCase->setChecked(true);
        find->cmdFindNext->click();
    });
    editor->OpenFind();
    // The first line takes 11 characters and its end 2, so the second begins at 13, and g01
    // follows its five-character number and blank.
    EXPECT_EQ(editor->rtfSource->selStart(), 18);
    EXPECT_EQ(editor->rtfSource->selLength(), 3);
    EXPECT_EQ(Trnx::values().FindText, QStringLiteral("g01"));
    EXPECT_TRUE(Trnx::values().fMatchCase);
    // Cancel keeps the text and the choice but searches nothing.
    QTimer::singleShot(0, [] {
        auto *find = qobject_cast<frmGCodeFind *>(QApplication::activeModalWidget());
        ASSERT_NE(find, nullptr);
        EXPECT_EQ(find->txtSearchText->text(), QStringLiteral("g01")); // the selection
        find->txtSearchText->setText(QStringLiteral("X2"));
        find->chkCase->setChecked(false);
        find->cmdCancel->click();
    });
    editor->OpenFind();
    EXPECT_EQ(Trnx::values().FindText, QStringLiteral("X2"));
    EXPECT_FALSE(Trnx::values().fMatchCase);
    // A search would have moved the selection to X2 at position 22, so 19 shows that none was
    // made.
    EXPECT_EQ(editor->rtfSource->selStart(), 19); // one past the selection's start
    EXPECT_TRUE(prompts.messages().isEmpty());
}

// Wherever the caret or the mouse stands, the fly-by box lies wholly inside the editor, as tall
// as its text needs.
TEST_F(EditorWindow, TheFlyByBoxLiesInsideTheEditorWithAllItsText)
{
    open(QStringLiteral("N000 P001 XY\r\nN001 G01 X1000.000 Y2000.000 Z3000.000 U4000.000 "
                        "F5000 X1000.000 Y2000.000\r\n"));
    const struct
    {
        const char *where;
        std::function<void()> show;
    } cases[] = {
            {"by the caret at the end of a long line",
             [&] {
                 editor->rtfSource->moveCursor(QTextCursor::End);
                 editor->ShowFlyBy2();
             }},
            {"by the mouse in the window's bottom right corner",
             [&] {
                 // The mouse position is kept in twips, so the pixel distance is converted. Ten
                 // pixels from the corner leave no room for the box below or to the right, and it
                 // has to be moved inside.
                 editor->nMouseX = Twips::fromPixels(editor->width() - 10);
                 editor->nMouseY = Twips::fromPixels(editor->height() - 10);
                 editor->ShowFlyBy();
             }},
    };
    for (const auto &c : cases) {
        c.show();
        const QLabel *box = editor->FlyByHelp;
        ASSERT_TRUE(box->isVisible()) << c.where;
        EXPECT_TRUE(editor->rect().contains(box->geometry()))
                << c.where << ": " << box->x() << ',' << box->y() << ' ' << box->width() << 'x'
                << box->height() << " in " << editor->width() << 'x' << editor->height();
        // Asks the label how tall its text is at the width it was given; a lower box would cut off
        // the last lines.
        EXPECT_LE(box->heightForWidth(box->width()), box->height()) << c.where;
        editor->HideFlyBy();
    }
}

TEST_F(EditorWindow, TheFlyByBoxShowsOncePerPauseWithTheLinesHelp)
{
    Trnx::values().HelpDelay = 20;
    open(QStringLiteral("N000 P001 XY\r\nN001 M05\r\nN002 G79\r\n"));
    editor->rtfSource->setFocus();
    // The first line takes 12 + 2 characters, so 16 lies in "N001 M05". The key then moves the
    // caret within that line, and the help is for M05.
    editor->rtfSource->setSelection(16, 0);
    QTest::keyClick(editor->rtfSource, Qt::Key_Right);
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor->FlyByHelp->isVisible(); }, 2000));
    EXPECT_EQ(editor->FlyByHelp->text(), LoadResString(1008) + CrLf + QStringLiteral("Nxxx Myyy"));
    // The same timer serves both waits: once the box is up, it counts the 4000 until the box goes.
    EXPECT_EQ(editor->kTimer->interval(), 4000);
    // Its time is up: it goes and does not come back before the next key.
    editor->kTimer->setInterval(10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !editor->FlyByHelp->isVisible(); }, 2000));
    QTest::qWait(100);
    EXPECT_FALSE(editor->FlyByHelp->isVisible());
    // A pass in progress, or the switch off, shows nothing.
    for (int round = 0; round < 2; ++round) {
        program->fCompiling = round == 0;
        Trnx::values().FlyByFlag = round != 0 ? false : true;
        QTest::keyClick(editor->rtfSource, Qt::Key_Left);
        QTest::qWait(120);
        EXPECT_FALSE(editor->FlyByHelp->isVisible()) << round;
        // The pause counts as used even though nothing was shown, so the box does not turn up
        // later without another key.
        EXPECT_EQ(editor->fFlyByDone, 1) << round;
    }
    program->fCompiling = false;
}

// A program just opened shows its lines: the box waits for the user's first key or click in
// them, and the release of the Enter that opened the window elsewhere is none.
TEST_F(EditorWindow, TheFlyByBoxWaitsForTheUsersFirstKeyAfterTheWindowOpens)
{
    Trnx::values().HelpDelay = 20;
    open(QStringLiteral("N000 P001 XY\r\nN001 M05\r\nN002 G79\r\n"));
    editor->rtfSource->setFocus();
    // Well beyond the delay of 20, so a box that was going to show would be up by now.
    QTest::qWait(150);
    EXPECT_FALSE(editor->FlyByHelp->isVisible()) << "shown on opening";
    // Only the release is sent, as happens when the press went to another window. The full click
    // further down has a press of its own and starts the wait.
    QTest::keyRelease(editor->rtfSource, Qt::Key_Return);
    QTest::qWait(150);
    EXPECT_FALSE(editor->FlyByHelp->isVisible()) << "shown on a key pressed elsewhere";
    QTest::keyClick(editor->rtfSource, Qt::Key_Down);
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor->FlyByHelp->isVisible(); }, 2000));
}

TEST_F(EditorWindow, ClosingHandsTheTextBackAndLeavesTheMenusToTheTree)
{
    open(QStringLiteral("N000 P001 XY\r\n"));
    editor->rtfSource->setFocus();
    EXPECT_EQ(shell.contexts, QList<int>{1}); // the editor's menus once it has the focus
    editor->rtfSource->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor->rtfSource, QStringLiteral("N001 G79"));
    EXPECT_TRUE(program->fDirty);
    EXPECT_TRUE(Trnx::values().bProjectChanged);
    QTest::keyClick(editor.data(), Qt::Key_F4); // F4 alone does nothing
    ASSERT_FALSE(editor.isNull());
    QTest::keyClick(editor.data(), Qt::Key_F4, Qt::ControlModifier);
    // The closed window is deleted from the event loop, not inside the key handler, so events must
    // be processed before the pointer turns null.
    QTest::qWait(0);
    EXPECT_TRUE(editor.isNull());
    EXPECT_EQ(shell.contexts.last(), 0); // the last child window leaves the menus to the tree
    EXPECT_FALSE(program->IsMyFormShown());
    // The typed line reaches the program although no Enter ended it. In the list the last entry
    // carries the line end and the one before it does not.
    EXPECT_EQ(program->sGCodeTextLine,
              (QStringList{QStringLiteral("N000 P001 XY"), QStringLiteral("N001 G79\r\n")}));
}

TEST_F(EditorWindow, CaptionsInEnglishAndFrench)
{
    open(QString());
    EXPECT_EQ(editor->tabSelector->tabText(0), QStringLiteral("Source"));
    EXPECT_EQ(editor->tabSelector->tabText(1), QStringLiteral("Compiled"));
    setLanguageOffset(2000);
    // The Options dialog reaches every open window's texts by name.
    ASSERT_TRUE(QMetaObject::invokeMethod(editor.data(), "LoadRes"));
    EXPECT_EQ(editor->tabSelector->tabText(1), QStringLiteral("Compilé"));
    frmGCodeFind find;
    EXPECT_EQ(find.windowTitle(), QStringLiteral("Rechercher"));
    frmProgProps props(*program, editor);
    EXPECT_EQ(props.windowTitle(), QStringLiteral("Propriétés"));
}

TEST_F(EditorWindow, ThePropertiesDialogGuardsTheTitleAndAppliesAChosenTypeAtOnce)
{
    open(QStringLiteral("N000 P007 XY\r\n"));
    program->sTitle = QStringLiteral("Feeder");
    program->sMCType = QStringLiteral("T310K-MV281");
    {
        frmProgProps props(*program, editor);
        EXPECT_EQ(props.lblDisplayNo->text(), QStringLiteral("007"));
        props.txtTitle->setPlainText(QString(70, u't'));
        // 70 characters are cut to 64 although the text was set from code and not typed, so the
        // limit covers pasted text as well.
        EXPECT_EQ(props.txtTitle->toPlainText(), QString(64, u't'));
        props.cboMCType->setCurrentIndex(props.cboMCType->findText(QStringLiteral("LQ5W-MV481")));
        // Choosing the entry from code is followed by the handler's call, which stands in for the
        // user's click on it.
        props.cboMCType_Click();
        EXPECT_EQ(program->sMCType, QStringLiteral("LQ5W-MV481"));
        props.cmdCancel->click();
    }
    // The type stays although the dialog was cancelled, while the title typed in the same dialog
    // is dropped.
    EXPECT_EQ(program->sMCType, QStringLiteral("LQ5W-MV481"));
    EXPECT_EQ(program->sTitle, QStringLiteral("Feeder"));
    {
        frmProgProps props(*program, editor);
        props.txtTitle->setPlainText(QStringLiteral("   "));
        props.cmdOK->click();
        // A title of blanks counts as empty: OK brings the message and changes nothing, and the
        // same dialog can then be corrected and confirmed.
        EXPECT_EQ(prompts.messages(), QStringList{LoadResString(1707)});
        EXPECT_TRUE(props.isVisible() || props.result() == 0);
        props.txtTitle->setPlainText(QStringLiteral("Press"));
        props.txtDescription->setPlainText(QStringLiteral("two presses"));
        props.cmdOK->click();
    }
    EXPECT_EQ(program->sTitle, QStringLiteral("Press"));
    EXPECT_EQ(program->sComment, QStringLiteral("two presses"));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Press"));
    // Neither the program nor the window holds a program number now, and the dialog shows a dash
    // in its place.
    program->StripRichTextCRLFintoArray(QStringLiteral("rubbish\r\n"), CrLf);
    editor->setSourceText(QStringLiteral("rubbish\r\n"));
    frmProgProps props(*program, editor);
    EXPECT_EQ(props.lblDisplayNo->text(), QStringLiteral(" - "));
}

// A description read from a file keeps its CR LF line ends; the box shows them as line breaks.
TEST_F(EditorWindow, ThePropertiesDialogOkWithoutAnEditChangesNothing)
{
    open(QStringLiteral("N000 P007 XY\r\n"));
    program->sTitle = QStringLiteral("Feeder");
    program->sComment = QStringLiteral("first line\r\nsecond line");
    // Cleared after the setup, so that a later true can only come from the dialog.
    Trnx::values().bProjectChanged = false;
    {
        frmProgProps props(*program, editor);
        EXPECT_EQ(props.txtDescription->toPlainText(), QStringLiteral("first line\nsecond line"));
        props.cmdOK->click();
    }
    // The box holds the text with bare line feeds. Compared as it stands with the stored text it
    // would look edited, so an untouched description must neither be rewritten nor mark the
    // project as changed.
    EXPECT_EQ(program->sComment, QStringLiteral("first line\r\nsecond line"));
    EXPECT_FALSE(Trnx::values().bProjectChanged);
    {
        frmProgProps props(*program, editor);
        props.txtDescription->setPlainText(QStringLiteral("one\ntwo"));
        props.cmdOK->click();
    }
    // An edited description gets its line ends turned back into CR LF when it is stored.
    EXPECT_EQ(program->sComment, QStringLiteral("one\r\ntwo"));
    EXPECT_TRUE(Trnx::values().bProjectChanged);
}

// Needs no program, shell or prompts, so it runs outside the fixture: the dialog gets the
// program's type and the list of types, and hands back the choice.
TEST(TypeCheckDialog, OkWaitsForAChoiceAndCancelChoosesNothing)
{
    const QStringList types{QStringLiteral("RN700-MV281"), QStringLiteral("LQ5W-MV481")};
    frmMCTypeCheck check(QStringLiteral("T310K-MV281"), types);
    EXPECT_EQ(check.txtProgType->text(), QStringLiteral("T310K-MV281"));
    EXPECT_FALSE(check.cmdOK->isEnabled());
    check.Cmd_Cancel->click();
    EXPECT_EQ(check.chosen(), QString());
    frmMCTypeCheck second(QStringLiteral("T310K-MV281"), types);
    second.lstMCTypes->setCurrentRow(1);
    // Setting the row from code does not emit itemClicked, and OK is enabled by the click, so the
    // signal is sent by hand.
    emit second.lstMCTypes->itemClicked(second.lstMCTypes->item(1));
    ASSERT_TRUE(second.cmdOK->isEnabled());
    second.cmdOK->click();
    EXPECT_EQ(second.chosen(), QStringLiteral("LQ5W-MV481"));
}

TEST_F(EditorWindow, TheListingPrintsToAPdf)
{
    open(QStringLiteral("N000 P001 XY\r\nN001 G79\r\n"));
    program->sTitle = QStringLiteral("Pdf feed");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("listing.pdf"));
    {
        PdfPrintSurface pdf(path);
        ASSERT_TRUE(program->FilePrint2(pdf, editor->sourceText()).ok());
    }
    ASSERT_TRUE(QFile::exists(path));
    QProcess text;
    // The dash sends the extracted text to standard output, where it is read back.
    text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    // The tool may be missing on a machine. Then only the check of the contents is skipped; that
    // the listing was written has been asserted already.
    if (!text.waitForFinished(10000) || text.exitCode() != 0)
        GTEST_SKIP() << "pdftotext is not available";
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("Pdf feed")));
    EXPECT_TRUE(printed.contains(QStringLiteral("N001 G79")));
}

TEST_F(EditorWindow, TheLoadLeavesTheTreesMenusAloneAndTheDummysFirstFocusDoesNothing)
{
    // The flags are shared by the whole program and TearDown leaves them alone, so the test starts
    // from the defaults and puts them back at the end.
    Trnx::projectFlags() = Trnx::ProjectFlags{};
    open(QStringLiteral("N000 P001 XY\r\n"));
    EXPECT_TRUE(Trnx::projectFlags().g_bChildJustLoaded);
    ASSERT_TRUE(editor->fSkipDummyFocus);
    editor->activateWindow();
    // Qt delivers focus events only in the active window, so without this wait setFocus would not
    // reach the handlers checked below.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.data()));
    // Context 0 stands for the tree's menus. With the list emptied as well, any request after this
    // comes from the focus change.
    Trnx::values().nMenuContext = 0;
    shell.contexts.clear();
    editor->TxtDummy->setFocus();
    // The first focus uses the flag up and asks for no menus. The second one, after a visit to the
    // source pane, asks for the editor's as usual.
    EXPECT_FALSE(editor->fSkipDummyFocus);
    EXPECT_TRUE(shell.contexts.isEmpty());
    editor->rtfSource->setFocus();
    Trnx::values().nMenuContext = 0;
    shell.contexts.clear();
    editor->TxtDummy->setFocus();
    EXPECT_EQ(shell.contexts, QList<int>{1});
    Trnx::projectFlags() = Trnx::ProjectFlags{};
}

TEST_F(EditorWindow, AfterARemovalTheFocusGoesBackToTheProjectTree)
{
    QWidget main;
    auto *tree = new QTreeView(&main);
    // The name matters: it marks the view as the project tree the focus is to go back to.
    tree->setObjectName(QStringLiteral("TreeView1"));
    // Built by hand, because the window needs the main widget that holds the tree, which open()
    // does not pass.
    editor = new frmGCodeProgram(program, nullptr, &main);
    program->StripRichTextCRLFintoArray(QStringLiteral("N000 P001 XY\r\n"), CrLf);
    program->LoadProg(0);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    tree->setFocus();
    Trnx::values().nMenuContext = 0;
    shell.contexts.clear();
    // One return is owed: the next focus on the source pane is passed to the tree and takes the
    // count down to 0, and the one after that stays in the editor.
    Trnx::projectFlags().g_nTreeFocusReturn = 1;
    editor->rtfSource->setFocus();
    EXPECT_TRUE(tree->hasFocus());
    EXPECT_EQ(Trnx::projectFlags().g_nTreeFocusReturn, 0);
    EXPECT_TRUE(shell.contexts.isEmpty()) << "the menus stay the tree's";
    editor->rtfSource->setFocus();
    EXPECT_TRUE(editor->rtfSource->hasFocus());
    EXPECT_EQ(shell.contexts, QList<int>{1});
    // Deleted here, while the main widget still exists; TearDown runs only after that widget is
    // gone and then finds a null pointer.
    delete editor.data();
    Trnx::projectFlags() = Trnx::ProjectFlags{};
}

TEST_F(EditorWindow, AMouseMoveOverThePanesResetsTheSizingPointerOnly)
{
    open(QStringLiteral("N000 P001 XY\r\n"));
    // Sends a plain move with no button down, straight to the widget. sendEvent handles it before
    // returning and takes no ownership, so the event can live on the stack.
    const auto moveOver = [](QWidget *w) {
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    };
    for (QWidget *w :
         {editor->rtfSource->viewport(), editor->rtfErrors->viewport(),
          static_cast<QWidget *>(editor->tabSelector), static_cast<QWidget *>(editor.data())}) {
        SCOPED_TRACE(w->objectName().toStdString());
        QApplication::setOverrideCursor(Qt::SizeHorCursor);
        moveOver(w);
        // Null means the stack of override cursors is empty again: the move took off exactly the
        // sizing pointer that was pushed.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    // A wait pointer belongs to work in progress, so the same move must leave it in place.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    moveOver(editor->rtfSource->viewport());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // The override stack belongs to the application and not to the window, so what was pushed here
    // is popped before the next test.
    QApplication::restoreOverrideCursor();
}

} // namespace
