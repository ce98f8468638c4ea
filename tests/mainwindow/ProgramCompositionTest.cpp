// The program as main() composes it: every seam its windows call, the hosts, services, hooks
// and listeners that higher parts connect at start-up, is connected. A seam is declared next to
// what holds it (platform/Seams.h), so a new one is checked here without a list to keep.
#include "core/ui/ProgramServices.h"
#include "mainwindow/ProgramStart.h"
#include "platform/Seams.h"
#include "platform/middleware/Middleware.h"
#include "tests/mainwindow/LoadedMainWindow.h"

#include <QEventLoop>
#include <QTimer>
#include <gmock/gmock.h>

namespace velumo::testing {
namespace {

using ::testing::IsSupersetOf;

// The settings and program folder of a later run (language known, no welcome).
class ProgramComposition : public LoadedMainWindow
{
protected:
    void TearDown() override
    {
        // The start installs the middleware's PLC dialog; later tests must not meet it.
        middleware().setEntryEditor({});
        LoadedMainWindow::TearDown();
    }
};

TEST_F(ProgramComposition, EverySeamTheWindowsCallIsConnected)
{
    // As main(): the program's services, then its start.
    ProgramServices services;
    ProgramStart start;
    QEventLoop loop;
    QObject::connect(&start, &ProgramStart::mainWindowShown, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    start.run(programFolder());
    loop.exec();
    main = start.mainWindow();
    ASSERT_NE(main, nullptr);

    // A few of every kind, so an empty registry cannot pass.
    EXPECT_THAT(declaredSeams(), IsSupersetOf({QStringLiteral("Shell"), QStringLiteral("Prompts"),
                                               QStringLiteral("ParamWindowHost"),
                                               QStringLiteral("MainMenuStateHost::lblOVRtext"),
                                               QStringLiteral("NodeWindowOpeners::parameters"),
                                               QStringLiteral("Middleware::entryEditor")}));
    EXPECT_EQ(unconnectedSeams(), QStringList());
}

TEST(Seams, AHookIsDeclaredWhileItLivesAndConnectedOnceSet)
{
    {
        Hook<void(int)> hook("Test::hook");
        EXPECT_TRUE(unconnectedSeams().contains(QStringLiteral("Test::hook")));
        hook = [](int) {};
        EXPECT_FALSE(unconnectedSeams().contains(QStringLiteral("Test::hook")));
        EXPECT_TRUE(declaredSeams().contains(QStringLiteral("Test::hook")));
    }
    EXPECT_FALSE(declaredSeams().contains(QStringLiteral("Test::hook")));
}

} // namespace
} // namespace velumo::testing
