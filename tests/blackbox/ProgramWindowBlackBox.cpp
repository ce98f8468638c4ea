// Black-box journey: a program file opened in its editor window, which Ctrl+F4 closes from its
// source text, as it closes the other editor windows; a change typed into it is asked about at
// File > Exit and written to that file.
#include "tests/blackbox/UserSteps.h"

#include <QFile>
#include <QRegularExpression>

namespace velumo::blackbox {
namespace {

class ProgramWindow : public BlackBox
{
};

TEST_F(ProgramWindow, CtrlF4ClosesIt)
{
    const QString path = home() + QStringLiteral("/CLAMPING.MCP");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#002 CLAMPING\r\n\r\nN000 P002 XY\r\nN001 G79\r\n");
    file.close();
    const WindowId main = laterStart(*this);
    ASSERT_NE(main, 0u);

    press(main, QStringLiteral("ctrl+o"));
    answerFileDialog(*this, QStringLiteral("Open Project File"), path);
    waitForText(main, QStringLiteral("G79"));
    screenshot(QStringLiteral("program-window"));

    press(main, QStringLiteral("ctrl+F4"));
    QString shown;
    EXPECT_TRUE(waitUntil([&] { return !(shown = readWindow(main)).contains(u"G79"); }, StepWaitMs))
            << "the program window stays: " << shown.toStdString();
    screenshot(QStringLiteral("closed"));
    // A program opened and closed unchanged leaves nothing to save: Exit asks nothing.
    EXPECT_EQ(exitProgram(*this, main, false), 0);
}

TEST_F(ProgramWindow, AChangeIsAskedAboutAtExitAndWrittenToItsFile)
{
    const QString path = home() + QStringLiteral("/CLAMP.MCP");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("IdntMCP\r\nDesc\r\n\r\nEdsc\r\nTitlClamp\r\nMCTyRN700-MV481\r\nProg1\r\n"
               "N000 P001 XY\r\nN001 G79\r\n");
    file.close();
    const WindowId main = laterStart(*this);
    ASSERT_NE(main, 0u);

    press(main, QStringLiteral("ctrl+o"));
    answerFileDialog(*this, QStringLiteral("Open Project File"), path);
    waitForText(main, QStringLiteral("G79"));
    press(main, QStringLiteral("ctrl+End"));
    typeInto(main, QStringLiteral("N002 X57"));
    waitForText(main, QStringLiteral("X57"));

    press(main, QStringLiteral("alt+f x"));
    const MessageBox question = nextMessage(*this);
    // The OCR may read a space or a mark into the name at its dot (how it falls depends on the
    // per-run folder in the path before it).
    static const QRegularExpression name(QStringLiteral("CLAMP[ ._]*MCP"));
    EXPECT_TRUE(question.text.contains(QStringLiteral("save the changes"), Qt::CaseInsensitive)
                && question.text.contains(name))
            << question.text.toStdString();
    screenshot(QStringLiteral("asked-about-the-file"));
    press(question.window, QStringLiteral("alt+y"));
    ASSERT_TRUE(waitUntilGone(question.window));
    // The change marked the open project changed too; it is not saved.
    const MessageBox project = nextMessage(*this);
    EXPECT_TRUE(project.text.contains(QStringLiteral("save project")))
            << project.text.toStdString();
    press(project.window, QStringLiteral("alt+n"));
    EXPECT_EQ(waitForExit(20000), 0);
    EXPECT_TRUE(contents(path).contains("N002 X57")) << contents(path).toStdString();
}

} // namespace
} // namespace velumo::blackbox
