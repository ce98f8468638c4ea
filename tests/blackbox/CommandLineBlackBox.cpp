// Black-box journey: the program started from a shell in a working folder, with a project
// named by a name relative to that folder, as a user types it.
#include "tests/blackbox/UserSteps.h"

#include <QDir>
#include <QFile>

namespace velumo::blackbox {
namespace {

class CommandLine : public BlackBox
{
};

TEST_F(CommandLine, ARelativeProjectNameOpensFromTheStartingFolder)
{
    // The project lies in a folder below the home, where the program is started from.
    ASSERT_TRUE(QDir(home()).mkpath(QStringLiteral("work/newdir")));
    QFile project(home() + QStringLiteral("/work/newdir/Line2.mci"));
    ASSERT_TRUE(project.open(QIODevice::WriteOnly));
    project.write("Idntmci (Created 16/12/2026  10:00:00)\r\nDesc\r\nPress line two\r\nEDsc\r\n"
                  "TitlLine Two\r\n");
    project.close();

    seedLaterStart();
    ASSERT_TRUE(startProgram({QStringLiteral("work/newdir/Line2.mci")}));
    const WindowId main = waitForWindow(QStringLiteral("Velumo: Line Two"));
    screenshot(QStringLiteral("opened"));
    ASSERT_NE(main, 0u);
    EXPECT_EQ(exitProgram(*this, main), 0);
}

} // namespace
} // namespace velumo::blackbox
