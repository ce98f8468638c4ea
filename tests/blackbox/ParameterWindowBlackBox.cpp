// Black-box journey: a parameter window, whose fields the Insert key switches between select
// mode and insert mode, shown by the main window's status bar.
#include "tests/blackbox/UserSteps.h"

namespace velumo::blackbox {
namespace {

class ParameterWindow : public BlackBox
{
};

TEST_F(ParameterWindow, InsertTogglesSelectMode)
{
    const WindowId main = laterStart(*this);
    ASSERT_NE(main, 0u);
    newPlc(*this, main, QStringLiteral("Press"), QStringLiteral("RN700"), 47300);
    newUnit(*this, main, QStringLiteral("Press"), QStringLiteral("Spindle"), false);

    // The unit's parameter set opens in its first window from its node.
    selectNode(*this, main, QStringLiteral("Parameter"));
    press(main, QStringLiteral("Return"));
    waitForText(main, QStringLiteral("Memory Param"));
    screenshot(QStringLiteral("parameter-window"));

    // The status bar: the lowest part of the main window.
    const QRect window = desktop().geometry(main);
    const QRect statusBar(window.left(), window.bottom() - 40, window.width(), 41);
    auto statusNow = [&] { return desktop().screen().copy(statusBar); };
    const QImage before = statusNow();

    press(main, QStringLiteral("Insert"));
    QImage toggled;
    EXPECT_TRUE(waitUntil([&] { return (toggled = statusNow()) != before; }, 5000))
            << "the status bar shows no change after Insert";
    screenshot(QStringLiteral("insert-pressed"));

    press(main, QStringLiteral("Insert"));
    EXPECT_TRUE(waitUntil([&] { return statusNow() == before; }, 5000))
            << "the status bar is not back after a second Insert";

    // One of the two shows the select mode's mark.
    const QString readings = readText(toggled, toggled.rect()) + u'|' + readText(before, before.rect());
    EXPECT_TRUE(readings.contains(QStringLiteral("SEL"))) << readings.toStdString();
    EXPECT_EQ(exitProgram(*this, main, true), 0);
}

} // namespace
} // namespace velumo::blackbox
