// Journey: on-line with a simulated unit: the whole unit of a new project downloaded, through the
// questions the download asks on the way; then, with a unit that keeps its memory in flash,
// downloaded, verified, written to flash, the unit restarted and its documents uploaded into a
// new project and verified again; and an upload that takes the place of a program the user had
// selected and changed.
#include "gcode/ui/ProgramSourceEdit.h"
#include "gcode/ui/frmGCodeProgram.h"
#include "mainwindow/frmMDI.h"
#include "online/ui/FrmTransfer1.h"
#include "online/ui/frmFlashWrite.h"
#include "platform/StringTable.h"
#include "project/ui/ProjectTreeView.h"
#include "tests/journeys/EditSteps.h"
#include "tests/journeys/Journey.h"
#include "tests/journeys/OnlineSteps.h"
#include "tests/journeys/ProjectSteps.h"
#include "tests/journeys/ScriptSteps.h"
#include "tests/support/SimulatorProcess.h"

#include "positions/ui/PositionTableModel.h"
#include "positions/ui/frmPositions.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTreeWidgetItem>
#include <array>

namespace velumo::journeys {
namespace {

class OnLine : public Journey
{
};

// The program started on a new project with the PLC "Press" and its RN700-MV481 unit "Spindle"
// at number 1, which the simulator serves; false when a step failed.
bool startWithSpindle(Journey &journey, velumo::test::SimulatorProcess &sim)
{
    if (!sim.start({QStringLiteral("--unit"), QStringLiteral("1"), QStringLiteral("--model"),
                    QStringLiteral("RN700-MV481")})) {
        ADD_FAILURE() << sim.errorString().toStdString();
        return false;
    }
    laterStart(journey);
    if (!journey.startProgram())
        return false;
    newPlc(journey, QStringLiteral("Press"), sim.port());
    return newUnit(journey, QStringLiteral("Press"), QStringLiteral("Spindle"), QStringLiteral("1"),
                   0)
           == QStringLiteral("RN700-MV481");
}

TEST_F(OnLine, TheWholeUnitOfANewProjectGoesDown)
{
    velumo::test::SimulatorProcess sim;
    ASSERT_TRUE(startWithSpindle(*this, sim));
    const QStringList documents = childTexts(QStringLiteral("Spindle"));
    ASSERT_EQ(documents.size(), 2);

    // The whole unit goes down.
    clickNode(QStringLiteral("Spindle"));
    answerOtherMessages(QMessageBox::Ok);
    onDialog(QStringLiteral("FrmTransfer1"), [](QWidget &widget) {
        auto &dialog = static_cast<FrmTransfer1 &>(widget);
        QTest::mouseClick(dialog.CmdXfer, Qt::LeftButton);
        QTest::mouseClick(dialog.CmdCancel, Qt::LeftButton);
    });
    // A parameter set that never had a file gets one first.
    QTemporaryDir work;
    onFileDialog(work.filePath(QStringLiteral("Spindle.prm")));
    menu(QStringLiteral("MenuOnLineDownload"));
    EXPECT_TRUE(waitUntil([&] { return dialogsDone(); }, 60000));
    EXPECT_TRUE(messages().contains(LoadResString(1961))) << messages().join(u'|').toStdString();

    // The project is as the user made it.
    EXPECT_EQ(childTexts(QStringLiteral("Spindle")), documents);
}

// The positions window of the unit's node, opened with a double click on it.
frmPositions *openPositions(Journey &journey, const QString &unit, const QString &node)
{
    journey.clickNode(node, true);
    const QString caption = unit + QStringLiteral(": ") + node;
    frmPositions *window = nullptr;
    Journey::waitUntil([&] {
        for (frmPositions *shown : journey.main()->findChildren<frmPositions *>()) {
            if (shown->isVisible() && shown->windowTitle() == caption)
                window = shown;
        }
        return window != nullptr;
    });
    EXPECT_NE(window, nullptr) << "no positions window " << caption.toStdString();
    return window;
}

// Types a value into a cell of the window's lower pane, as the user does: a click on the cell,
// F2, the text, Enter.
void typeCell(frmPositions &window, int address, int column, const QString &text)
{
    QTableView *view = window.grid1(1);
    const QModelIndex index = window.table()->index(address, column - 1);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    QTest::keyClick(view, Qt::Key_F2);
    QLineEdit *editor = nullptr;
    Journey::waitUntil([&] {
        editor = view->viewport()->findChild<QLineEdit *>();
        return editor && editor->isVisible();
    });
    ASSERT_NE(editor, nullptr) << "no cell editor opened";
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
}

// The program editor of that caption on screen, waited for.
frmGCodeProgram *programEditor(const QString &caption)
{
    frmGCodeProgram *editor = nullptr;
    Journey::waitUntil([&] { return (editor = shownProgramEditor(caption)) != nullptr; });
    EXPECT_NE(editor, nullptr) << "no program editor " << caption.toStdString();
    return editor;
}

// File > New Program on Spindle, those lines typed into its editor; the editor, or null.
frmGCodeProgram *newSpindleProgram(Journey &journey, const QStringList &lines)
{
    journey.clickNode(QStringLiteral("Spindle"));
    if (!journey.menu(QStringLiteral("MenuFileNewProgram")))
        return nullptr;
    frmGCodeProgram *editor = programEditor(QStringLiteral("Spindle: Program1"));
    if (!editor || !typeIntoActiveProgram(journey, lines))
        return nullptr;
    return editor;
}

// A click behind the last character of the source line that reads `line`, then the text typed
// there; false when no line reads so.
bool typeBehindLine(ProgramSourceEdit &source, const QString &line, const QString &text)
{
    for (QTextBlock block = source.document()->begin(); block.isValid(); block = block.next()) {
        if (block.text().trimmed().compare(line, Qt::CaseInsensitive) != 0)
            continue;
        QTextCursor end(block);
        end.movePosition(QTextCursor::EndOfBlock);
        QTest::mouseClick(source.viewport(), Qt::LeftButton, {}, source.cursorRect(end).center());
        QTest::keyClick(&source, Qt::Key_End);
        QTest::keyClicks(&source, text);
        QApplication::processEvents();
        return true;
    }
    ADD_FAILURE() << "no line " << line.toStdString() << " in "
                  << source.toPlainText().toStdString();
    return false;
}

// Closes every window of the main window's area with its close button, as the user does.
void closeEveryEditor(Journey &journey)
{
    for (QMdiSubWindow *sub : journey.main()->mdiArea()->subWindowList())
        sub->close();
    Journey::waitUntil([&] { return journey.main()->mdiArea()->subWindowList().isEmpty(); });
}

TEST_F(OnLine, AfterACancelledExitWhatIsTypedIsWhatGoesDown)
{
    velumo::test::SimulatorProcess sim;
    ASSERT_TRUE(startWithSpindle(*this, sim));
    const QString positions = childTexts(QStringLiteral("Spindle")).value(1);

    // A program and a position typed; both windows stay open.
    const QString caption = QStringLiteral("Spindle: Program1");
    frmGCodeProgram *editor
            = newSpindleProgram(*this, {QStringLiteral("N000 P001 XY"), QStringLiteral("G01 X5"),
                                        QStringLiteral("G79")});
    ASSERT_NE(editor, nullptr);
    frmPositions *table = openPositions(*this, QStringLiteral("Spindle"), positions);
    ASSERT_NE(table, nullptr);
    typeCell(*table, 0, 1, QStringLiteral("1.5"));
    QTemporaryDir work;
    clickNode(treeView()->topLevelItem(0)->text(0));
    saveProjectAs(work.filePath(QStringLiteral("Line.mci")));
    typeCell(*table, 1, 1, QStringLiteral("2.5"));

    // File > Exit, Cancel at the project's question: the program stays with its windows.
    QString question;
    onMessage(QMessageBox::Cancel, &question);
    ASSERT_TRUE(menu(QStringLiteral("MenuFileExit")));
    ASSERT_TRUE(waitUntil([&] { return dialogsDone(); }));
    EXPECT_TRUE(question.startsWith(LoadResString(592))) << question.toStdString();
    ASSERT_TRUE(main() && main()->isVisible());
    ASSERT_EQ(shownProgramEditor(caption), editor);

    // Typed afterwards: X5 becomes X57, a third position 9.5.
    ASSERT_TRUE(
            typeBehindLine(*editor->rtfSource, QStringLiteral("N001 G01 X5"), QStringLiteral("7")));
    typeCell(*table, 2, 1, QStringLiteral("9.5"));
    screenshot(QStringLiteral("typed-after-cancelled-exit"));

    // Down to the unit, all of it.
    const QStringList download
            = downloadWholeUnit(*this, sim, QStringLiteral("Spindle"), 1, QString());
    EXPECT_TRUE(download.contains(LoadResString(1961))) << download.join(u'|').toStdString();

    // The windows closed, the unit's documents uploaded over the project's: the unit holds what
    // was typed.
    closeEveryEditor(*this);
    clickNode(QStringLiteral("Spindle"));
    answerOtherMessages(QMessageBox::Ok);
    onDialog(QStringLiteral("FrmTransfer1"), [](QWidget &widget) {
        auto &dialog = static_cast<FrmTransfer1 &>(widget);
        QTest::mouseClick(dialog.OptTransfer[0], Qt::LeftButton);
        QTest::mouseClick(dialog.CmdXfer, Qt::LeftButton);
        if (dialog.isVisible())
            QTest::mouseClick(dialog.CmdCancel, Qt::LeftButton);
    });
    ASSERT_TRUE(menu(QStringLiteral("MenuOnLineUpload")));
    EXPECT_TRUE(waitUntil([&] { return dialogsDone(); }, 60000));
    answerOtherMessages(0);
    EXPECT_TRUE(messages().contains(LoadResString(1920))) << messages().join(u'|').toStdString();

    ASSERT_TRUE(openDocument(*this, QStringLiteral("Spindle"), QStringLiteral("Program1")));
    editor = programEditor(caption);
    ASSERT_NE(editor, nullptr);
    const QString uploaded = editor->rtfSource->toPlainText();
    EXPECT_TRUE(uploaded.contains(QStringLiteral("N001 G01 X57"), Qt::CaseInsensitive))
            << uploaded.toStdString();
    table = openPositions(*this, QStringLiteral("Spindle"), positions);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->table()->text(1, 1).toDouble(), 1.5);
    EXPECT_EQ(table->table()->text(2, 1).toDouble(), 2.5);
    EXPECT_EQ(table->table()->text(3, 1).toDouble(), 9.5)
            << table->table()->text(3, 1).toStdString();
    screenshot(QStringLiteral("uploaded-after-cancelled-exit"));
}

TEST_F(OnLine, AnUploadReplacesTheProgramSelectedBeforeIt)
{
    velumo::test::SimulatorProcess sim;
    ASSERT_TRUE(startWithSpindle(*this, sim));
    const QString positions = childTexts(QStringLiteral("Spindle")).value(1);

    // Program 3 ends at Y0, and the unit takes it.
    const QString caption = QStringLiteral("Spindle: Program1");
    frmGCodeProgram *editor
            = newSpindleProgram(*this, {QStringLiteral("N000 P003 XY"), QStringLiteral("G01 Y0"),
                                        QStringLiteral("G79")});
    ASSERT_NE(editor, nullptr);
    QTemporaryDir work;
    const QStringList download = downloadWholeUnit(*this, sim, QStringLiteral("Spindle"), 1,
                                                   work.filePath(QStringLiteral("Spindle.prm")));
    ASSERT_TRUE(download.contains(LoadResString(1961))) << download.join(u'|').toStdString();

    // In the project only, the program goes on to Y9; its window is closed again.
    ASSERT_TRUE(typeBehindLine(*editor->rtfSource, QStringLiteral("N001 G01 Y0"), QString()));
    QTest::keyClick(editor->rtfSource, Qt::Key_Backspace);
    QTest::keyClicks(editor->rtfSource, QStringLiteral("9"));
    closeEveryEditor(*this);

    // The unit's documents come up over the project's: the program is the unit's again.
    const QStringList upload = uploadWholeUnit(*this, QStringLiteral("Spindle"));
    ASSERT_TRUE(upload.contains(LoadResString(1920))) << upload.join(u'|').toStdString();
    ASSERT_TRUE(openDocument(*this, QStringLiteral("Spindle"), QStringLiteral("Program1")));
    editor = programEditor(caption);
    ASSERT_NE(editor, nullptr);
    const QString shown = editor->rtfSource->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("G01 Y0"), Qt::CaseInsensitive))
            << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("Y9"), Qt::CaseInsensitive)) << shown.toStdString();
    screenshot(QStringLiteral("program-uploaded"));
    closeEveryEditor(*this);
    EXPECT_EQ(verifyNode(*this, QStringLiteral("Program1")), LoadResString(529));

    // A new program hands the current one back to its place; then the project is saved: the
    // file holds the unit's program.
    clickNode(positions);
    clickNode(QStringLiteral("Spindle"));
    ASSERT_TRUE(menu(QStringLiteral("MenuFileNewProgram")));
    closeEveryEditor(*this);
    clickNode(treeView()->topLevelItem(0)->text(0));
    const QString file = work.filePath(QStringLiteral("Line.mci"));
    saveProjectAs(file);
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << file.toStdString();
    const QString text = QString::fromLatin1(saved.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("G01 Y0"), Qt::CaseInsensitive)) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("G01 Y9"), Qt::CaseInsensitive));
}

// Flash Memory Write on the selected unit, with the boxes as it opens them (which must be
// `expected`: programs, parameters, positions) and then the given boxes clicked; the messages
// it showed.
QStringList flashWriteAsOffered(Journey &journey, const QString &unitNode,
                                const std::array<bool, 3> &expected,
                                const QStringList &clicked = {})
{
    journey.clickNode(unitNode);
    const qsizetype before = journey.messages().size();
    journey.onDialog(QStringLiteral("frmFlashWrite"), [&](QWidget &widget) {
        auto &dialog = static_cast<frmFlashWrite &>(widget);
        const std::array<bool, 3> offered{dialog.WritePrograms->isChecked(),
                                          dialog.WriteParameters->isChecked(),
                                          dialog.WritePositionData->isChecked()};
        EXPECT_EQ(offered, expected) << unitNode.toStdString();
        for (const QString &box : clicked)
            QTest::mouseClick(dialog.findChild<QCheckBox *>(box), Qt::LeftButton);
        journey.screenshot(QStringLiteral("flash-") + unitNode);
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        QTest::mouseClick(dialog.ButtonCancel, Qt::LeftButton);
    });
    journey.answerOtherMessages(QMessageBox::Ok);
    journey.menu(QStringLiteral("MenuOnLineEEPROM"));
    EXPECT_TRUE(Journey::waitUntil([&] { return journey.dialogsDone(); }, 30000));
    journey.answerOtherMessages(0);
    return journey.messages().mid(before);
}

// File > Exit answered No at its flash question, which is returned; the program stays open.
QString flashQuestionAtExit(Journey &journey)
{
    QString question;
    journey.onMessage(QMessageBox::No, &question);
    journey.menu(QStringLiteral("MenuFileExit"));
    EXPECT_TRUE(Journey::waitUntil([&] { return journey.dialogsDone(); }));
    EXPECT_TRUE(journey.main() && journey.main()->isVisible());
    return question;
}

// Two units on two PLCs, an LQ5 and a T310K, each downloaded whole without a flash write: each
// keeps its own account of the areas it holds only until a power-off. Flashing the LQ5 unit says
// nothing of the T310K unit; an area left unticked stays; File > Exit names what is left.
TEST_F(OnLine, EachUnitKeepsItsOwnAccountOfWhatAwaitsAFlashWrite)
{
    QTemporaryDir work;
    velumo::test::SimulatorProcess sim;
    ASSERT_TRUE(
            sim.start({QStringLiteral("--unit"), QStringLiteral("1"), QStringLiteral("--model"),
                       QStringLiteral("LQ5W-MV481"), QStringLiteral("--unit"), QStringLiteral("0"),
                       QStringLiteral("--model"), QStringLiteral("T310K-MV281"),
                       QStringLiteral("--serial"), QStringLiteral("pty")}))
            << sim.errorString().toStdString();
    laterStart(*this);
    ASSERT_NE(startProgram(), nullptr);
    // Each PLC and unit made, and the unit downloaded whole; the T310K unit on a serial line
    // of its own.
    const struct
    {
        QString plc, plcType, unit, unitNumber;
        int modelRow;
        QString model, serialLine;
    } units[] = {{QStringLiteral("Wrap"), QStringLiteral("LQ5H"), QStringLiteral("Wrapper"),
                  QStringLiteral("1"), 2, QStringLiteral("LQ5W-MV481"), QString()},
                 {QStringLiteral("Press"), QStringLiteral("T310K"), QStringLiteral("Spindle"),
                  QStringLiteral("0"), 0, QStringLiteral("T310K-MV281"), sim.serialPath()}};
    for (const auto &u : units) {
        clickNode(treeView()->topLevelItem(0)->text(0));
        newPlc(*this, u.plc, sim.port(), u.plcType);
        ASSERT_EQ(newUnit(*this, u.plc, u.unit, u.unitNumber, u.modelRow, u.serialLine), u.model);
        const QStringList download
                = downloadWholeUnit(*this, sim, u.unit, u.unitNumber.toInt(),
                                    work.filePath(u.unit + QStringLiteral(".prm")));
        EXPECT_TRUE(download.contains(LoadResString(1961))) << download.join(u'|').toStdString();
    }
    const QString parametersAndPositions
            = LoadResString(103) + QStringLiteral(", ") + LoadResString(104);
    EXPECT_EQ(flashQuestionAtExit(*this),
              QStringList({LoadResString(381) + u'.',
                           QStringLiteral("Wrap / Wrapper: ") + parametersAndPositions,
                           QStringLiteral("Press / Spindle: ") + parametersAndPositions,
                           LoadResString(337)})
                      .join(u'\n'));

    EXPECT_EQ(flashWriteAsOffered(*this, QStringLiteral("Wrapper"), {false, true, true}),
              QStringList{LoadResString(1969)});
    // The T310K unit still holds its areas outside its flash; its positions are left unticked.
    EXPECT_EQ(flashWriteAsOffered(*this, QStringLiteral("Spindle"), {false, true, true},
                                  {QStringLiteral("WritePositionData")}),
              QStringList{LoadResString(1969)});
    EXPECT_EQ(flashQuestionAtExit(*this),
              QStringList({LoadResString(381) + u'.',
                           QStringLiteral("Press / Spindle: ") + LoadResString(104),
                           LoadResString(337)})
                      .join(u'\n'));
    EXPECT_EQ(flashWriteAsOffered(*this, QStringLiteral("Spindle"), {false, false, true}),
              QStringList{LoadResString(1969)});
    // Nothing is left to ask about: File > Exit goes straight to the project's save question.
    const qsizetype atExit = messages().size();
    answerOtherMessages(QMessageBox::No);
    exitProgram();
    for (const QString &text : messages().mid(atExit))
        EXPECT_FALSE(text.startsWith(LoadResString(381))) << text.toStdString();
}

TEST_F(OnLine, DownloadedVerifiedFlashedRestartedUploadedAndVerifiedAgain)
{
    // A T3 unit, reached on its own serial line, keeps what it is sent in RAM until a flash
    // write; the flash survives a restart in the simulator's state folder.
    QTemporaryDir work;
    const QString state = work.filePath(QStringLiteral("unit-state"));
    const QStringList unitArguments{QStringLiteral("--unit"),   QStringLiteral("0"),
                                    QStringLiteral("--model"),  QStringLiteral("T310K-MV281"),
                                    QStringLiteral("--state"),  state,
                                    QStringLiteral("--serial"), QStringLiteral("pty")};
    velumo::test::SimulatorProcess sim;
    ASSERT_TRUE(sim.start(unitArguments)) << sim.errorString().toStdString();
    laterStart(*this);
    ASSERT_NE(startProgram(), nullptr);
    newPlc(*this, QStringLiteral("Press"), sim.port(), QStringLiteral("T310K"));
    ASSERT_EQ(newUnit(*this, QStringLiteral("Press"), QStringLiteral("Spindle"),
                      QStringLiteral("0"), 0, sim.serialPath()),
              QStringLiteral("T310K-MV281"));
    const QStringList documents = childTexts(QStringLiteral("Spindle"));
    ASSERT_EQ(documents.size(), 2) << documents.join(u',').toStdString();
    const QString parameters = documents[0];
    const QString positions = documents[1];

    // Two positions of the user's own.
    frmPositions *table = openPositions(*this, QStringLiteral("Spindle"), positions);
    ASSERT_NE(table, nullptr);
    typeCell(*table, 0, 1, QStringLiteral("12.5"));
    typeCell(*table, 1, 1, QStringLiteral("-3.25"));
    const QString first = table->table()->text(1, 1);
    const QString second = table->table()->text(2, 1);
    EXPECT_EQ(first.toDouble(), 12.5) << first.toStdString();
    EXPECT_EQ(second.toDouble(), -3.25) << second.toStdString();
    screenshot(QStringLiteral("positions-typed"));

    // Down to the unit, and the unit holds what the project holds.
    const QStringList download = downloadWholeUnit(*this, sim, QStringLiteral("Spindle"), 0,
                                                   work.filePath(QStringLiteral("Spindle.prm")));
    EXPECT_TRUE(download.contains(LoadResString(1961))) << download.join(u'|').toStdString();
    EXPECT_EQ(verifyNode(*this, parameters), LoadResString(530));
    EXPECT_EQ(verifyNode(*this, positions), LoadResString(524));

    // Into flash, then the unit restarted from its state folder.
    clickNode(QStringLiteral("Spindle"));
    const QStringList flash = flashWriteAll(*this);
    EXPECT_TRUE(flash.contains(LoadResString(1969))) << flash.join(u'|').toStdString();
    sim.stop();
    ASSERT_TRUE(sim.start(unitArguments)) << sim.errorString().toStdString();

    // A new project (the first one left unsaved) with the same unit takes the unit's documents
    // up; the new project asks for its first PLC at once.
    onMessage(QMessageBox::No);
    bool defined = false;
    answerPlcDialog(*this, QStringLiteral("Line"), sim.port(), QStringLiteral("T310K"), defined);
    menu(QStringLiteral("MenuFileNewProject"));
    EXPECT_TRUE(waitUntil([&] { return dialogsDone() && treeItem(QStringLiteral("Line")); }))
            << "the new project has no PLC";
    EXPECT_EQ(treeItem(QStringLiteral("Press")), nullptr) << "the first project is still open";
    ASSERT_EQ(newUnit(*this, QStringLiteral("Line"), QStringLiteral("Restored"),
                      QStringLiteral("0"), 0, sim.serialPath()),
              QStringLiteral("T310K-MV281"));
    const QStringList upload = uploadWholeUnit(*this, QStringLiteral("Restored"));
    EXPECT_TRUE(upload.contains(LoadResString(1920))) << upload.join(u'|').toStdString();
    screenshot(QStringLiteral("uploaded"));
    EXPECT_EQ(childTexts(QStringLiteral("Restored")), documents);

    // The uploaded documents are the ones sent down: the same positions, and the unit agrees.
    table = openPositions(*this, QStringLiteral("Restored"), positions);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->table()->text(1, 1), first);
    EXPECT_EQ(table->table()->text(2, 1), second);
    screenshot(QStringLiteral("positions-uploaded"));
    EXPECT_EQ(verifyNode(*this, parameters), LoadResString(530));
    EXPECT_EQ(verifyNode(*this, positions), LoadResString(524));
}

} // namespace
} // namespace velumo::journeys
