// Journey: the first start in each of the translated languages, through the windows a new user
// meets, a new project's documents, the program editor and the print dialogs: none of them shows
// an English text that the language translates.
#include "core/InterfaceLanguages.h"
#include "gcode/ui/ProgramSourceEdit.h"
#include "gcode/ui/frmGCodeProgram.h"
#include "mainwindow/frmMDI.h"
#include "platform/StringTable.h"
#include "positions/ui/frmPositions.h"
#include "tests/journeys/EditSteps.h"
#include "tests/journeys/Journey.h"
#include "tests/journeys/ProjectSteps.h"
#include "tests/journeys/ShownTexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

namespace velumo::journeys {
namespace {

struct Language
{
    const char *code;
    int flag; // the flag's place in the language question
};

void PrintTo(const Language &language, std::ostream *os)
{
    *os << language.code;
}

class InEveryLanguage : public Journey, public ::testing::WithParamInterface<Language>
{
protected:
    // Every English text the window shows although the language translates it is a finding.
    void lookAt(const QWidget &window)
    {
        // Options offers each language by its own name, "English" among them.
        static const QStringList data = Trnx::interfaceLanguageNames();
        // The printer dialog is the toolkit's, in the toolkit's own translations: those leave
        // its duplex choice "Off" in English except in German. No text of ours.
        static const QStringList printerDialog = data + QStringList{QStringLiteral("Off")};
        const bool toolkits = window.inherits("QPrintDialog");
        for (const QString &finding :
             englishLeftBehind(window, GetParam().flag * 2000, toolkits ? printerDialog : data))
            ADD_FAILURE() << GetParam().code << ": English left behind in "
                          << finding.toStdString();
    }
    void clickChild(QWidget &window, const char *name)
    {
        auto *button = window.findChild<QAbstractButton *>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void closeWith(const char *tool, const char *dialog, const char *button)
    {
        onDialog(QLatin1String(dialog), [this, button](QWidget &w) { clickChild(w, button); });
        menu(QLatin1String(tool));
        EXPECT_TRUE(waitUntil([&] { return dialogsDone(); })) << dialog;
    }
};

TEST_P(InEveryLanguage, TheWindowsOfAFirstStartAndANewProjectSpeakIt)
{
    const Language language = GetParam();
    onDialog(QStringLiteral("Frmflags"), [&](QWidget &flags) {
        QWidget *flag = flags.findChild<QWidget *>(QStringLiteral("ImgFlag%1").arg(language.flag));
        ASSERT_NE(flag, nullptr);
        QTest::mouseClick(flag, Qt::LeftButton);
        clickChild(flags, "CmdOK");
    });
    onDialog(QStringLiteral("FrmTutorial"), [&](QWidget &welcome) {
        lookAt(welcome);
        clickChild(welcome, "Command2");
    });
    frmMDI *window = startProgram();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(waitUntil([&] { return dialogsDone(); }));
    EXPECT_EQ(stored(QStringLiteral("Language")), QLatin1String(language.code));
    lookAt(*window);

    // From here on every dialog is looked at before it is answered.
    lookAtEveryDialog([this](QWidget &dialog) { lookAt(dialog); });
    closeWith("MenuToolsOptions", "frmOptions", "cmdCancel");
    closeWith("MenuHelpAbout", "frmAboutBox", "cmdOK");
    window->activateWindow();
    QTest::keyClick(window, Qt::Key_F1);
    QWidget *help = nullptr;
    EXPECT_TRUE(waitUntil([&] { return (help = shownWindow(QStringLiteral("HelpBrowser"))); }));
    if (help) {
        lookAt(*help);
        help->close();
    }

    newPlc(*this, QStringLiteral("Press"), 47300);
    newUnit(*this, QStringLiteral("Press"), QStringLiteral("Spindle"), QStringLiteral("1"), 0);
    // The unit's parameter set and positions, opened from the tree.
    const QStringList documents = childTexts(QStringLiteral("Spindle"));
    ASSERT_EQ(documents.size(), 2);
    for (const QString &document : documents) {
        clickNode(document, true);
        QTest::qWait(200);
    }
    screenshot(QStringLiteral("documents"));
    lookAt(*window);
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top != window && top->isVisible())
            lookAt(*top);
    }

    // The editing journey's windows: a new program typed, checked and renumbered in its editor,
    // then the program and the positions printed (printer dialog, range dialog).
    clickNode(QStringLiteral("Spindle"));
    menu(QStringLiteral("MenuFileNewProgram"));
    QWidget *program = nullptr;
    ASSERT_TRUE(
            waitUntil([&] { return (program = shownWidget(QStringLiteral("frmGCodeProgram"))); }));
    auto *editor = static_cast<frmGCodeProgram *>(program);
    QPlainTextEdit &source = *editor->rtfSource;
    QTest::mouseClick(source.viewport(), Qt::LeftButton);
    source.selectAll();
    QTest::keyClicks(&source, QStringLiteral("N000 P001 XY"));
    QTest::keyClick(&source, Qt::Key_Return);
    typeProgramLine(source, QStringLiteral("N010 G79"));
    deleteCurrentLine(source);
    menu(QStringLiteral("MenuToolsCompile"));
    EXPECT_TRUE(waitUntil([&] {
        return editor->rtfErrors->toPlainText().contains(LoadResString(1035));
    })) << editor->rtfErrors->toPlainText().toStdString();
    menu(QStringLiteral("MenuToolsRenumber"));
    EXPECT_TRUE(waitUntil([&] {
        return editor->rtfErrors->toPlainText().contains(LoadResString(1032));
    })) << editor->rtfErrors->toPlainText().toStdString();
    screenshot(QStringLiteral("program-editor"));
    lookAt(*window);

    QTemporaryDir work;
    onPrintToPdf(*this, work.filePath(QStringLiteral("program.pdf")));
    QTest::mouseClick(source.viewport(), Qt::LeftButton);
    menu(QStringLiteral("MenuFilePrint"));
    EXPECT_TRUE(waitUntil([&] { return dialogsDone(); }, 20000));

    auto *positions = static_cast<frmPositions *>(shownWidget(QStringLiteral("frmPositions")));
    ASSERT_NE(positions, nullptr);
    // The first focus a position window gets after it opened changes nothing, so the click
    // leaves the program's menus; Escape out of the cell's edit focuses the grid again, and its
    // menus come.
    clickCell(shownPane(*positions), 0, 0);
    if (QWidget *cellEditor = QApplication::focusWidget())
        QTest::keyClick(cellEditor, Qt::Key_Escape);
    onDialog(QStringLiteral("frmPrintPos"),
             [this](QWidget &dialog) { clickChild(dialog, "CmdOk"); });
    onPrintToPdf(*this, work.filePath(QStringLiteral("positions.pdf")));
    menu(QStringLiteral("MenuFilePrint"));
    EXPECT_TRUE(waitUntil([&] { return dialogsDone(); }, 20000));
}

INSTANTIATE_TEST_SUITE_P(Journeys, InEveryLanguage,
                         ::testing::Values(Language{"FR", 1}, Language{"DE", 2}, Language{"ES", 3},
                                           Language{"IT", 4}),
                         [](const ::testing::TestParamInfo<Language> &info) {
                             return std::string(info.param.code);
                         });

} // namespace
} // namespace velumo::journeys
