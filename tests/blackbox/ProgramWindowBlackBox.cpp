// Black-box journey: a program file opened in its editor window, which Ctrl+F4 closes from its
// source text, as it closes the other editor windows.
#include "tests/blackbox/UserSteps.h"

#include <QFile>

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
    EXPECT_EQ(exitProgram(*this, main, true), 0);
}

} // namespace
} // namespace velumo::blackbox
