// Black-box journey: the very first start of the program in an empty home, as a new user meets
// it: the language question, the welcome, the main window, and a program that stays up.
#include "tests/blackbox/UserSteps.h"

#include <QThread>

namespace velumo::blackbox {
namespace {

class FirstStart : public BlackBox
{
protected:
    // The language question answered with that key, then the welcome and the main window, which
    // is still there a while later. The main window, 0 when it never came.
    WindowId startAndAnswer(const QString &answer)
    {
        if (!startProgram())
            return 0;
        const WindowId question = waitForWindow(QStringLiteral("VLMO Language Selection"));
        if (!question)
            return 0;
        screenshot(QStringLiteral("language"));
        press(question, answer);
        EXPECT_TRUE(waitUntilGone(question));

        // The welcome comes over the main window; Continue leaves it.
        const MessageBox welcome = nextMessage(*this);
        if (!welcome.window)
            return 0;
        EXPECT_TRUE(welcome.text.contains(QStringLiteral("Welcome to Velumo")))
                << welcome.text.toStdString();
        screenshot(QStringLiteral("welcome"));
        press(welcome.window, QStringLiteral("alt+c"));
        EXPECT_TRUE(waitUntilGone(welcome.window));
        const WindowId main = mainWindow(*this);
        screenshot(QStringLiteral("main-window"));

        // The one fixed wait: a program that is up stays up.
        QThread::sleep(5);
        EXPECT_TRUE(programRunning()) << "the program ended after its first start";
        EXPECT_TRUE(main && desktop().visible(main)) << "the main window went";
        return main;
    }
};

TEST_F(FirstStart, LanguageChosenWelcomeMainWindow)
{
    const WindowId main = startAndAnswer(QStringLiteral("Return"));
    ASSERT_NE(main, 0u);
    // The choice is kept for the next start.
    EXPECT_TRUE(contents(settingsFile()).contains("Language=sz:GB"))
            << contents(settingsFile()).toStdString();
    EXPECT_EQ(exitProgram(*this, main), 0);
}

TEST_F(FirstStart, LanguageQuestionCancelled)
{
    const WindowId main = startAndAnswer(QStringLiteral("alt+c"));
    ASSERT_NE(main, 0u);
    EXPECT_EQ(exitProgram(*this, main), 0);
}

} // namespace
} // namespace velumo::blackbox
