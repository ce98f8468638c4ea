// Journey: editing. A program typed in its editor shows its colours and, checked, the error of
// its wrong line; mended and renumbered. A range of positions pasted into the grid and undone.
// A parameter value out of its limits shown so, then one within them taken. The program, the
// positions and the parameter set printed to PDF files that hold what was typed.
#include "core/GeneralCode.h"
#include "core/ProgramValues.h"
#include "gcode/ui/ProgramSourceEdit.h"
#include "gcode/ui/frmGCodeProgram.h"
#include "mainwindow/frmMDI.h"
#include "paramwindows/ParamEditorWindow.h"
#include "paramwindows/ParamField.h"
#include "paramwindows/ParamToolNames.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"
#include "positions/ui/frmPositions.h"
#include "tests/journeys/EditSteps.h"
#include "tests/journeys/Journey.h"
#include "tests/journeys/PdfText.h"
#include "tests/journeys/ProjectSteps.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

namespace velumo::journeys {
namespace {

class Editing : public Journey
{
protected:
    // Prints the document of the window that has the focus through File > Print to that PDF.
    QString printedText(const QString &pdf)
    {
        menu(QStringLiteral("MenuFilePrint"));
        EXPECT_TRUE(waitUntil([&] { return dialogsDone(); }, 20000)) << pdf.toStdString();
        EXPECT_TRUE(waitUntil([&] { return QFileInfo(pdf).size() > 0; }, 20000))
                << "nothing printed to " << pdf.toStdString();
        return pdfText(pdf);
    }
    QColor colour(quint32 bgr) const { return Twips::colourFromBgr(bgr); }

    QTemporaryDir work;
};

TEST_F(Editing, AProgramPositionsAndParametersEditedCheckedAndPrinted)
{
    laterStart(*this);
    ASSERT_NE(startProgram(), nullptr);
    newPlc(*this, QStringLiteral("Press"), 47300);
    newUnit(*this, QStringLiteral("Press"), QStringLiteral("Spindle"), QStringLiteral("1"), 0);

    // A new program, typed in its editor: each line is coloured when Enter ends it.
    clickNode(QStringLiteral("Spindle"));
    menu(QStringLiteral("MenuFileNewProgram"));
    frmGCodeProgram *editor = nullptr;
    ASSERT_TRUE(waitUntil(
            [&] { return (editor = shownProgramEditor(QStringLiteral("Spindle: Program1"))); }));
    ProgramSourceEdit &source = *editor->rtfSource;
    QTest::mouseClick(source.viewport(), Qt::LeftButton);
    source.selectAll();
    QTest::keyClicks(&source, QStringLiteral("N000 P001 XY"));
    QTest::keyClick(&source, Qt::Key_Return);
    for (const char *line :
         {"N010 G01 X100", "*020 clamp the part", "N030 BAD", "N040 G20 N010", "N050 G79"})
        typeProgramLine(source, QLatin1String(line));
    deleteCurrentLine(source); // the number offered for a next line
    // The colours are the settings' (lines are coloured as they are painted).
    const Trnx::ProgramValues &settings = Trnx::values();
    const auto shows = [&](int line, int column, quint32 bgr) {
        const bool shown
                = waitUntil([&] { return shownColour(source, line, column) == colour(bgr); }, 3000);
        return shown ? ::testing::AssertionSuccess()
                     : ::testing::AssertionFailure()
                               << "line " << line << " column " << column << " shows "
                               << shownColour(source, line, column).name().toStdString()
                               << " instead of " << colour(bgr).name().toStdString();
    };
    EXPECT_TRUE(shows(1, 0, settings.GreyText)) << "line number";
    EXPECT_TRUE(shows(1, 5, settings.BlueText)) << "code";
    EXPECT_TRUE(shows(2, 6, settings.GreenText)) << "comment";
    EXPECT_TRUE(shows(3, 5, settings.RedText)) << "wrong line";
    EXPECT_NE(colour(settings.BlueText), colour(settings.GreenText));

    // Checked: the errors pane below the source names the wrong line.
    menu(QStringLiteral("MenuToolsCompile"));
    EXPECT_TRUE(waitUntil([&] { return editor->rtfErrors->toPlainText().contains(u"N030 BAD"); }))
            << editor->rtfErrors->toPlainText().toStdString();
    EXPECT_TRUE(editor->rtfErrors->toPlainText().contains(LoadResString(1015)))
            << editor->rtfErrors->toPlainText().toStdString();
    screenshot(QStringLiteral("program-error"));

    // The wrong line mended, the program renumbered: new numbers, the jump follows its line.
    const QTextBlock wrong = source.document()->findBlockByNumber(3);
    QTest::mouseClick(source.viewport(), Qt::LeftButton, {},
                      source.cursorRect(QTextCursor(wrong)).center());
    QTest::keyClick(&source, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClicks(&source, QStringLiteral("N030 G01 X5"));
    menu(QStringLiteral("MenuToolsRenumber"));
    const QStringList renumbered{
            QStringLiteral("N000 P001 XY"),        QStringLiteral("N001 G01 X100"),
            QStringLiteral("*002 clamp the part"), QStringLiteral("N003 G01 X5"),
            QStringLiteral("N004 G20 N001"),       QStringLiteral("N005 G79")};
    EXPECT_TRUE(waitUntil([&] {
        return source.toPlainText().split(u'\n', Qt::SkipEmptyParts) == renumbered;
    })) << source.toPlainText().toStdString();
    EXPECT_TRUE(editor->rtfErrors->toPlainText().contains(LoadResString(1032)));
    EXPECT_TRUE(shows(2, 6, settings.GreenText)) << "comment after renumber";
    EXPECT_TRUE(shows(4, 5, settings.BlueText)) << "code after renumber";
    menu(QStringLiteral("MenuToolsCompile"));
    EXPECT_TRUE(waitUntil([&] {
        return editor->rtfErrors->toPlainText().contains(LoadResString(1035));
    })) << editor->rtfErrors->toPlainText().toStdString();
    screenshot(QStringLiteral("program-editor"));

    // Printed to PDF: the listing holds the renumbered lines.
    const QString programPdf = work.filePath(QStringLiteral("program.pdf"));
    onPrintToPdf(*this, programPdf);
    QTest::mouseClick(source.viewport(), Qt::LeftButton);
    const QString programText = printedText(programPdf);
    for (const QString &line : renumbered)
        EXPECT_TRUE(programText.contains(line)) << line.toStdString() << " not printed";

    // Positions: a range pasted from the clipboard into the grid, then undone.
    ASSERT_TRUE(openDocument(*this, QStringLiteral("Spindle"), QStringLiteral("Positions1")));
    QWidget *positionsWindow = nullptr;
    ASSERT_TRUE(waitUntil(
            [&] { return (positionsWindow = shownWidget(QStringLiteral("frmPositions"))); }));
    auto *positions = static_cast<frmPositions *>(positionsWindow);
    QTableView &grid = shownPane(*positions);
    const QString range = QStringLiteral("12.5\tfirst\n-3.25\tsecond\n7\tthird\n");
    const auto paste = [&] {
        QApplication::clipboard()->setText(range);
        clickCell(grid, 10, 0); // the cell's edit opens, and the paste ends it
        menu(QStringLiteral("MenuEditPaste"));
    };
    paste();
    const QStringList pasted{QStringLiteral("12.5"),  QStringLiteral("first"),
                             QStringLiteral("-3.25"), QStringLiteral("second"),
                             QStringLiteral("7"),     QStringLiteral("third")};
    const auto shownRange = [&] {
        QStringList cells;
        for (int row = 10; row < 13; ++row)
            cells << shownCell(grid, row, 0) << shownCell(grid, row, 1);
        return cells;
    };
    EXPECT_TRUE(waitUntil([&] { return shownRange() == pasted; }))
            << shownRange().join(u'|').toStdString();
    EXPECT_EQ(shownCell(grid, 9, 0), QString());
    EXPECT_EQ(shownCell(grid, 13, 0), QString());
    menu(QStringLiteral("MenuEditUndo"));
    EXPECT_TRUE(waitUntil([&] { return shownRange() == QStringList(6, QString()); }))
            << shownRange().join(u'|').toStdString();
    paste();
    EXPECT_TRUE(waitUntil([&] { return shownRange() == pasted; }));
    screenshot(QStringLiteral("positions"));

    // The range asked first: every address that holds a value.
    const QString positionsPdf = work.filePath(QStringLiteral("positions.pdf"));
    onDialog(QStringLiteral("frmPrintPos"), [](QWidget &dialog) {
        auto *nonEmpty = dialog.findChild<QAbstractButton *>(QStringLiteral("optNonNull"));
        ASSERT_NE(nonEmpty, nullptr);
        QTest::mouseClick(nonEmpty, Qt::LeftButton);
        QTest::mouseClick(dialog.findChild<QAbstractButton *>(QStringLiteral("CmdOk")),
                          Qt::LeftButton);
    });
    onPrintToPdf(*this, positionsPdf);
    clickCell(grid, 10, 0);
    const QString positionsText = printedText(positionsPdf);
    for (const QString &cell : pasted)
        EXPECT_TRUE(positionsText.contains(cell)) << cell.toStdString() << " not printed";

    // Parameters: a value beyond its limits is shown so, one within them is taken.
    ASSERT_TRUE(openDocument(*this, QStringLiteral("Spindle"), QStringLiteral("Parameter Set 1")));
    QWidget *unitWindow = nullptr;
    ASSERT_TRUE(waitUntil(
            [&] { return (unitWindow = shownWidget(QStringLiteral("frmUnitParameters"))); }));
    ParamField *end = nullptr;
    for (ParamField *field : unitWindow->findChildren<ParamField *>()) {
        if (field->mnemonic() == QLatin1String("T1ME"))
            end = field;
    }
    ASSERT_NE(end, nullptr);
    const auto type = [&](const QString &text) {
        QTest::mouseClick(end, Qt::LeftButton);
        QTest::keyClick(end, Qt::Key_Home);
        QTest::keyClick(end, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClicks(end, text);
        QTest::keyClick(end, Qt::Key_Return);
    };
    const QColor error = colour(GeneralCode::nErrorColour());
    type(QStringLiteral("99999"));
    EXPECT_EQ(end->palette().color(QPalette::Text), error) << "out of range, not shown so";
    QTest::mouseMove(end);
    auto *status = static_cast<ParamEditorWindow *>(unitWindow)->lblStatus();
    EXPECT_TRUE(waitUntil([&] { return status->text().startsWith(LoadResString(335)); }))
            << status->text().toStdString();
    // The navigator says the set is not valid.
    const auto shown = [this](const char *tool) {
        QAction *item = action(QLatin1String(tool));
        return item && item->isVisible() && item->isEnabled();
    };
    EXPECT_TRUE(shown(ParamToolNames::kInvalid));
    EXPECT_FALSE(shown(ParamToolNames::kValid));
    screenshot(QStringLiteral("parameter-refused"));
    type(QStringLiteral("487"));
    EXPECT_EQ(end->text(), QStringLiteral("487"));
    EXPECT_NE(end->palette().color(QPalette::Text), error);
    EXPECT_TRUE(shown(ParamToolNames::kValid));
    EXPECT_FALSE(shown(ParamToolNames::kInvalid));
    screenshot(QStringLiteral("parameter-accepted"));

    // Insert switches the fields into select mode and out again, as the status bar shows.
    auto *indicator = main()->findChild<QLabel *>(QStringLiteral("lblOVR"));
    ASSERT_NE(indicator, nullptr);
    for (const QString &shows : {LoadResString(1723), QString()}) {
        QTest::keyClick(end, Qt::Key_Insert);
        EXPECT_EQ(indicator->text(), shows) << "Insert did not switch the select mode";
    }

    // The set printed.
    const QString parametersPdf = work.filePath(QStringLiteral("parameters.pdf"));
    onPrintToPdf(*this, parametersPdf);
    QTest::mouseClick(end, Qt::LeftButton);
    const QString parametersText = printedText(parametersPdf);
    EXPECT_TRUE(parametersText.contains(QStringLiteral("487"))) << parametersText.toStdString();

    // Back to the tree: nothing of this is to be kept.
    Trnx::values().bProjectChanged = false;
}

} // namespace
} // namespace velumo::journeys
