// Black-box journey: a dialog's title as the window manager draws it in its own title font,
// whole, in a language whose titles run long.
#include "tests/blackbox/UserSteps.h"

#include <QRegularExpression>

namespace velumo::blackbox {
namespace {

class WindowTitle : public BlackBox
{
};

// Edit > New PLC of a German user: the PLC dialog's title bar reads its whole title, not a
// title cut in the middle with an ellipsis.
TEST_F(WindowTitle, TheGermanPlcDialogShowsItsWholeTitle)
{
    seedLaterStart(QStringLiteral("DE"), 4000);
    ASSERT_TRUE(startProgram());
    const WindowId main = mainWindow(*this);
    ASSERT_NE(main, 0u);
    press(main, QStringLiteral("alt+b n"));
    const WindowId dialog = waitForWindow(QStringLiteral("Kommunikationseinstellungen"));
    ASSERT_NE(dialog, 0u);
    // The title bar: the strip of the frame above the window's own area.
    const QRect area = desktop().geometry(dialog);
    const QRect titleBar(area.left(), std::max(area.top() - 22, 0), area.width(),
                         std::min(area.top(), 22));
    // The word's middle, where a cut title reads "Kommunikatio...einstellungen" (its first
    // letters are left for the OCR tool to misread).
    const QRegularExpression whole(QStringLiteral("ationseinstellungen"));
    QString shown;
    EXPECT_TRUE(waitUntil(
            [&] { return whole.match(shown = readText(desktop().screen(), titleBar)).hasMatch(); },
            StepWaitMs))
            << "the title bar reads: " << shown.toStdString() << " over a window " << area.width()
            << " pixels wide";
    screenshot(QStringLiteral("plc-dialog"));
    press(dialog, QStringLiteral("Escape"));
    EXPECT_TRUE(waitUntilGone(dialog));
    // The program's questions are German; the journey's end takes the program down.
    EXPECT_TRUE(programRunning());
}

} // namespace
} // namespace velumo::blackbox
