// Black-box journey: a project made, sent to a simulated unit, verified, saved, the program left
// and started again, and the project reopened from the recent files.
#include "tests/blackbox/UserSteps.h"

#include <QFileInfo>

namespace velumo::blackbox {
namespace {

class Project : public BlackBox
{
};

TEST_F(Project, MadeDownloadedVerifiedSavedAndReopened)
{
    velumo::test::SimulatorProcess sim;
    ASSERT_TRUE(startUnit(sim));
    WindowId main = laterStart(*this);
    ASSERT_NE(main, 0u);

    // A PLC of type RN700 on the simulator's port, and a unit that the unit itself describes.
    newPlc(*this, main, QStringLiteral("Press"), QStringLiteral("RN700"), sim.port());
    const QString device
            = newUnit(*this, main, QStringLiteral("Press"), QStringLiteral("Spindle"), true);
    EXPECT_TRUE(device.contains(QStringLiteral("RN700-MV481 MC UNIT"))) << device.toStdString();

    // The whole unit goes down; the user power-cycles the unit when asked.
    ASSERT_TRUE(downloadWithPowerCycle(*this, main, QStringLiteral("Spindle"),
                                       home() + QStringLiteral("/Spindle.mcq"), sim));

    // The unit holds the parameter set the project holds.
    selectNode(*this, main, QStringLiteral("Parameter"));
    press(main, QStringLiteral("alt+l v"));
    const WindowId verify = waitForWindow(QStringLiteral("MC Verify"));
    const QString result = waitForText(verify, QStringLiteral("Match|Differ|Terminated"));
    EXPECT_TRUE(result.contains(QStringLiteral("Parameters Match"))) << result.toStdString();
    screenshot(QStringLiteral("verified"));
    press(verify, QStringLiteral("Escape"));
    EXPECT_TRUE(waitUntilGone(verify));

    // Saved, and the program left.
    const QString file = home() + QStringLiteral("/Line3.mci");
    saveProject(*this, main, file);
    EXPECT_EQ(exitProgram(*this, main), 0);

    // Started again: the project comes back from the File menu's recent files.
    ASSERT_TRUE(startProgram());
    main = mainWindow(*this);
    ASSERT_NE(main, 0u);
    press(main, QStringLiteral("alt+f"));
    // The reader has taken ".mci" for ".mei" and ".meci"; the name is what identifies the entry.
    EXPECT_FALSE(waitForText(main, QStringLiteral("1: .*Line3\\.m\\w+")).isEmpty());
    screenshot(QStringLiteral("recent-files"));
    press(main, QStringLiteral("1"));
    const QString reopened = waitForText(main, QStringLiteral("Press.*Spindle"));
    EXPECT_TRUE(reopened.contains(QStringLiteral("Parameter Set 1"))) << reopened.toStdString();
    screenshot(QStringLiteral("reopened"));
    EXPECT_EQ(exitProgram(*this, main), 0);
}

} // namespace
} // namespace velumo::blackbox
