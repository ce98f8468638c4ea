// Black-box journey: a parameter window, whose fields the Insert key switches between select
// mode and insert mode, shown by the main window's status bar: blank as the window opens,
// "SEL" after Insert, blank again after the second Insert.
#include "tests/blackbox/UserSteps.h"

namespace velumo::blackbox {
namespace {

class ParameterWindow : public BlackBox
{
protected:
    // A project with one unit whose parameter set is opened in its first window from its node:
    // the main window, or 0.
    WindowId openParameterWindow()
    {
        const WindowId main = laterStart(*this);
        if (!main)
            return 0;
        newPlc(*this, main, QStringLiteral("Press"), QStringLiteral("RN700"), 47300);
        newUnit(*this, main, QStringLiteral("Press"), QStringLiteral("Spindle"), false);
        selectNode(*this, main, QStringLiteral("Parameter"));
        press(main, QStringLiteral("Return"));
        // Its title, or its task memory frame: the OCR tool may misread the small title.
        waitForText(main, QStringLiteral("Memory (Param|Range)"));
        return main;
    }
};

TEST_F(ParameterWindow, InsertTogglesSelectMode)
{
    const WindowId main = openParameterWindow();
    ASSERT_NE(main, 0u);
    screenshot(QStringLiteral("parameter-window"));
    // Insert acts on the field being edited: a user clicks into one first (Task 1's end).
    QRect field;
    ASSERT_TRUE(waitUntil(
            [&] { return !(field = findWord(main, QStringLiteral("499"))).isEmpty(); }, StepWaitMs))
            << "no field showing 499: " << readWindow(main).toStdString();
    desktop().click(field.center());

    // The status bar: the lowest part of the main window.
    const QRect window = desktop().geometry(main);
    const QRect statusBar(window.left(), window.bottom() - 40, window.width(), 41);
    auto statusNow = [&] { return desktop().screen().copy(statusBar); };
    const QImage before = statusNow();
    // The insert toggle is off: the select-mode panel is blank, without its layout placeholder.
    const QString opened = readText(before, before.rect());
    EXPECT_FALSE(opened.contains(QStringLiteral("VR"))) << opened.toStdString();
    EXPECT_FALSE(opened.contains(QStringLiteral("SEL"))) << opened.toStdString();

    press(main, QStringLiteral("Insert"));
    QImage toggled;
    EXPECT_TRUE(waitUntil([&] { return (toggled = statusNow()) != before; }, StepWaitMs))
            << "the status bar shows no change after Insert";
    screenshot(QStringLiteral("insert-pressed"));

    // The second press leaves select mode: the mark goes again.
    press(main, QStringLiteral("Insert"));
    QImage back;
    EXPECT_TRUE(waitUntil([&] { return (back = statusNow()) != toggled; }, StepWaitMs))
            << "the status bar shows no change after a second Insert";
    screenshot(QStringLiteral("insert-pressed-again"));

    // Select mode shows its mark, and only select mode.
    const QString selecting = readText(toggled, toggled.rect());
    const QString leftAgain = readText(back, back.rect());
    EXPECT_TRUE(selecting.contains(QStringLiteral("SEL"))) << selecting.toStdString();
    EXPECT_FALSE(leftAgain.contains(QStringLiteral("SEL"))) << leftAgain.toStdString();
    EXPECT_EQ(exitProgram(*this, main, true), 0);
}

// German chosen in Tools > Options while a parameter window is open: the window's captions turn
// German at once.
TEST_F(ParameterWindow, FollowsALanguageChosenInOptions)
{
    const WindowId main = openParameterWindow();
    ASSERT_NE(main, 0u);
    waitForText(main, QStringLiteral("Number of Axes"));

    press(main, QStringLiteral("alt+t o"));
    const WindowId options = waitForWindow(QStringLiteral("Options"));
    ASSERT_NE(options, 0u);
    // The Help page, its first field (the language list), German, OK.
    press(options, QStringLiteral("alt+l Tab d"));
    screenshot(QStringLiteral("german-chosen"));
    press(options, QStringLiteral("alt+o"));
    EXPECT_TRUE(waitUntilGone(options));
    // The OCR tool may run the two words together.
    waitForText(main, QStringLiteral("Anzahl der ?Achsen"));
    screenshot(QStringLiteral("german-parameter-window"));
    // The program's questions are German now; the journey's end takes the program down.
    EXPECT_TRUE(programRunning());
}

} // namespace
} // namespace velumo::blackbox
