// The program editor in the real main window: undo and redo of what the user typed, of a
// renumbering and of a found text replaced, with Edit > Undo following; Ctrl+F4; the Tools
// commands around Renumber and Compile; the reference card for the program's model; the model
// question of an older-format save.
#include "core/ProgramValues.h"
#include "gcode/clsGCodeProgram.h"
#include "gcode/ui/ProgramEditorOpener.h"
#include "gcode/ui/ProgramSourceEdit.h"
#include "gcode/ui/frmCueCard.h"
#include "gcode/ui/frmGCodeFind.h"
#include "gcode/ui/frmGCodeProgram.h"
#include "gcode/ui/frmProgProps.h"
#include "platform/menubar/MenuTool.h"
#include "project/CurrentProgram.h"
#include "project/ui/TreeController.h"
#include "tests/mainwindow/MainWindowWithProject.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace velumo::testing {
namespace {

const QString CrLf = QStringLiteral("\r\n");

class ProgramEditorInMain : public MainWindowWithProject
{
protected:
    void SetUp() override
    {
        MainWindowWithProject::SetUp();
        Trnx::values().AutoLineFlag = true;
        load({savedProject(QStringLiteral("Line.mci"))});
    }
    void TearDown() override
    {
        // The editors' text goes back into the project, which is then closed unsaved.
        if (main)
            main->mdiArea()->closeAllSubWindows();
        Trnx::values().bProjectChanged = false;
        setObCurrentProgram(nullptr);
        MainWindowWithProject::TearDown();
    }

    // A new program of the project's unit (an RN700-MV481) in its editor, holding `text`, with
    // the focus in its source pane.
    frmGCodeProgram &newProgram(const QString &text)
    {
        const std::shared_ptr<MCClass> unit = currentProject()->colPLCs().at(0)->colMCunit.at(0);
        tree().setSelectedKey(unit->MCNodeKey);
        main->treeController().ApplySelectedNode();
        click("MenuFileNewProgram");
        QMdiSubWindow *active = main->mdiArea()->activeSubWindow();
        auto *editor = active ? qobject_cast<frmGCodeProgram *>(active->widget()) : nullptr;
        EXPECT_NE(editor, nullptr);
        editor->setSourceText(text);
        editor->rtfSource->setFocus();
        return *editor;
    }
    bool undoOffered() { return tool("MenuEditUndo").enabled(); }
    // A key pressed in the source pane, as the user presses it: the main window's shortcuts
    // see it first.
    static void press(frmGCodeProgram &editor, Qt::Key key, Qt::KeyboardModifiers mods = {})
    {
        QTest::keyClick(editor.rtfSource, key, mods);
    }
};

TEST_F(ProgramEditorInMain, TypingRenumberingAndAReplacedFindAreUndoneAndRedone)
{
    const QString loaded
            = QStringLiteral("N000 P001 XY") + CrLf + QStringLiteral("N010 G79") + CrLf;
    frmGCodeProgram &editor = newProgram(loaded);
    EXPECT_FALSE(undoOffered()) << "a program just filled has nothing to undo";

    // Typed text: Edit > Undo follows at once; Ctrl+Z takes it back, Ctrl+Y brings it again.
    editor.rtfSource->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor.rtfSource, QStringLiteral("N020 G01 X5"));
    const QString typed = loaded + QStringLiteral("N020 G01 X5");
    EXPECT_EQ(editor.sourceText(), typed);
    EXPECT_TRUE(undoOffered());
    press(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor.sourceText(), loaded);
    press(editor, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(editor.sourceText(), typed);

    // Renumbered: one undo gives back the text as it stood, whatever the renumbering rewrote.
    click("MenuToolsRenumber");
    const QString renumbered = editor.sourceText();
    EXPECT_TRUE(renumbered.startsWith(QStringLiteral("N000 P001 XY") + CrLf + "N001 G79"))
            << renumbered.toStdString();
    EXPECT_TRUE(undoOffered());
    click("MenuEditUndo");
    EXPECT_EQ(editor.sourceText(), typed);
    press(editor, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(editor.sourceText(), renumbered);

    // Ctrl+F finds G01 and the dialog closes; an Enter typed over the selection (the line
    // broken, a new number added) is taken back whole by one undo.
    editor.rtfSource->setSelection(0, 0);
    whenShown<frmGCodeFind>([](frmGCodeFind &find) {
        find.txtSearchText->setText(QStringLiteral("g01"));
        find.cmdFindNext->click();
    });
    press(editor, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(editor.rtfSource->selectedCrlfText(), QStringLiteral("G01"));
    press(editor, Qt::Key_Return);
    EXPECT_NE(editor.sourceText(), renumbered);
    EXPECT_FALSE(editor.sourceText().contains(QStringLiteral("G01")));
    press(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor.sourceText(), renumbered);
}

// Ctrl+Z takes back the last change only: the typing after a paste, then the paste; and
// typing after an undo is the next change, never taken with the one before it.
TEST_F(ProgramEditorInMain, CtrlZTakesBackTheLastChangeOnly)
{
    const QString loaded = QStringLiteral("N000 P001 XY") + CrLf;
    frmGCodeProgram &editor = newProgram(loaded);
    editor.rtfSource->moveCursor(QTextCursor::End);
    QApplication::clipboard()->setText(QStringLiteral("N010 G79") + CrLf);
    press(editor, Qt::Key_V, Qt::ControlModifier);
    const QString pasted = editor.sourceText();
    ASSERT_EQ(pasted, loaded + QStringLiteral("N010 G79") + CrLf);

    QTest::keyClicks(editor.rtfSource, QStringLiteral("ZZZ"));
    press(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor.sourceText(), pasted) << "the paste went with the typing";
    QTest::keyClicks(editor.rtfSource, QStringLiteral("N020"));
    press(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor.sourceText(), pasted);
    press(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor.sourceText(), loaded);
    EXPECT_FALSE(undoOffered());
    // What the window shows is what the program holds after every undo.
    EXPECT_EQ(editor.program().sGCodeTextLine, QStringList{QStringLiteral("N000 P001 XY")});
}

// Ctrl+F4 closes the window while the keys are down, whichever the user lets go first; the F4
// let go later reaches the window now in front, which stays.
TEST_F(ProgramEditorInMain, CtrlF4ClosesTheWindowItIsPressedIn)
{
    QPointer<frmGCodeProgram> first = &newProgram(QStringLiteral("N000 P001 XY") + CrLf);
    QPointer<frmGCodeProgram> second = &newProgram(QStringLiteral("N000 P002 XY") + CrLf);
    press(*second, Qt::Key_F4);
    EXPECT_FALSE(second.isNull()) << "F4 alone closes nothing";
    QTest::keyPress(second->rtfSource, Qt::Key_F4, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.isNull(); }, 1000));
    ASSERT_FALSE(first.isNull());
    first->rtfSource->setFocus();
    QTest::keyRelease(first->rtfSource, Qt::Key_F4, Qt::ControlModifier);
    QTest::qWait(0);
    EXPECT_FALSE(first.isNull()) << "the release closed the window behind";
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);
}

// The editor's nine commands are off for the whole run of Renumber and of Compile, and all on
// when it has returned.
TEST_F(ProgramEditorInMain, RenumberAndCompileRunWithTheEditorsCommandsOff)
{
    newProgram(QStringLiteral("N000 P001 XY") + CrLf + QStringLiteral("N010 G79") + CrLf);
    for (const char *command : {"MenuToolsRenumber", "MenuToolsCompile"}) {
        QList<bool> compileStates;
        MenuTool &compile = tool("MenuToolsCompile");
        const QMetaObject::Connection seen = QObject::connect(
                main->menuBar(), &MenuBarModel::toolChanged, [&](MenuTool *changed) {
                    if (changed == &compile)
                        compileStates << compile.enabled();
                });
        tool("MenuEditUndo").setEnabled(false);
        click(command);
        QObject::disconnect(seen);
        EXPECT_TRUE(compileStates.contains(false)) << command << ": never switched off";
        EXPECT_TRUE(tool("MenuToolsCompile").enabled()) << command;
        EXPECT_TRUE(tool("MenuEditUndo").enabled()) << command << ": not switched on again";
    }
}

// The word "Rules" typed into the errors pane makes Tools > Compile list the checker's rules in
// the compiled pane instead of checking the program; anything more than the word compiles.
TEST_F(ProgramEditorInMain, RulesTypedIntoTheErrorsPaneListTheRulesAtCompile)
{
    const QString program
            = QStringLiteral("N000 P001 XY") + CrLf + QStringLiteral("N010 G79") + CrLf;
    frmGCodeProgram &editor = newProgram(program);
    const struct
    {
        const char *typed;
        bool listed;
    } cases[] = {{"Rules", true}, {"Rules ", false}, {"rules", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        editor.rtfErrors->clear();
        QTest::mouseClick(editor.rtfErrors->viewport(), Qt::LeftButton);
        QTest::keyClicks(editor.rtfErrors, QLatin1String(c.typed));
        ASSERT_EQ(editor.rtfErrors->toPlainText(), QLatin1String(c.typed));
        click("MenuToolsCompile");
        EXPECT_EQ(editor.txtCompiled->toPlainText().startsWith(QStringLiteral("Rules\n=====\n")),
                  c.listed)
                << editor.txtCompiled->toPlainText().left(80).toStdString();
        EXPECT_EQ(editor.sourceText(), program) << "the typing never reaches the program";
    }
}

TEST_F(ProgramEditorInMain, TheReferenceCardOpensForTheActiveProgramsModel)
{
    Trnx::values().CueCardType = QStringLiteral("T310K-MV281");
    newProgram(QStringLiteral("N000 P001 XY") + CrLf);
    click("MenuHelpGCode");
    frmCueCard *card = frmCueCard::loaded();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->cboCurrent->currentText(), QStringLiteral("RN700-MV481"));
    QStringList codes;
    for (const CueCardData::Entry &entry : card->entries())
        codes << entry.code;
    for (const char *code : {"G05", "G23", "G92"})
        EXPECT_TRUE(codes.contains(QLatin1String(code))) << code << " missing from the card";
}

// A program file that units of two models share: saved in the older format, it asks which model
// to compile for; Cancel leaves the file as it was, a model chosen writes it.
TEST_F(ProgramEditorInMain, AnOlderFormatSaveAsksTheModelOfUnitsSharingTheFile)
{
    const QString path = programFolder() + QStringLiteral("SHARED.MCP");
    const QByteArray older = "#002 Shared\r\n\r\nN000 P002 XY\r\nN001 G79\r\n";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(older);
    file.close();
    TreeClass &project = *currentProject();
    project.MCArray.resizeRows(2);
    project.MCProgArray.resizeRows(2);
    project.MCArray.setCell(1, 2, QStringLiteral("McNaRN700-MV481"));
    project.MCArray.setCell(2, 2, QStringLiteral("McNaT310K-MV281"));
    project.MCProgArray.setCell(1, 1, QStringLiteral("FilP") + path);
    project.MCProgArray.setCell(2, 1, QStringLiteral("FilP") + path.toLower());
    frmGCodeProgram *editor = openProgramFile(*main->mdiArea(), path, true);
    ASSERT_NE(editor, nullptr);
    editor->rtfSource->setFocus();

    const auto saveAsOlder = [&](const std::function<void(frmMCTypeCheck &)> &answer) {
        QStringList offered;
        whenShown<frmMCTypeCheck>([&, answer](frmMCTypeCheck &check) {
            for (int i = 0; i < check.lstMCTypes->count(); ++i)
                offered << check.lstMCTypes->item(i)->text();
            answer(check);
        });
        user().answerFile(path, 2).answer(MsgAnswer::Yes);
        click("MenuFileSaveFileAs");
        return offered;
    };
    const QStringList models{QStringLiteral("RN700-MV481"), QStringLiteral("T310K-MV281")};
    EXPECT_EQ(saveAsOlder([](frmMCTypeCheck &check) { check.Cmd_Cancel->click(); }), models);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), older) << "a cancelled question wrote the file";
    file.close();

    EXPECT_EQ(saveAsOlder([](frmMCTypeCheck &check) {
                  QListWidget &list = *check.lstMCTypes;
                  QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                                    list.visualItemRect(list.item(0)).center());
                  check.cmdOK->click();
              }),
              models);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "#001 Shared\r\n\r\nN000 P002 XY\r\nN001 G79\r\n");
}

} // namespace
} // namespace velumo::testing
