#include "core/ui/Menus.h"
#include "tests/core/ui/WindowFixture.h"

#include <QDialog>
#include <QTimer>

namespace velumo::testing {
namespace {

using MonitorWindowTest = WindowFixture;

TEST_F(MonitorWindowTest, OneMonitorWindowAtATime)
{
    QDialog first;
    first.setObjectName(QStringLiteral("frmPVDisplay"));
    QDialog second;
    second.setObjectName(QStringLiteral("frmIOStatus"));
    bool secondShown = false;
    bool flagWhileOpen = false;
    QTimer::singleShot(0, [&] {
        flagWhileOpen = Menus::bMonitorWindowShown();
        // Asked while the first is open: returns at once, shows nothing, says nothing.
        Menus::ShowMonitorWindow(&second);
        secondShown = second.isVisible();
        first.accept();
    });
    Menus::ShowMonitorWindow(&first);
    EXPECT_TRUE(flagWhileOpen);
    EXPECT_FALSE(secondShown);
    EXPECT_FALSE(Menus::bMonitorWindowShown());
    EXPECT_TRUE(user().messages().isEmpty());

    // Once the first has closed, a new request shows its window.
    QTimer::singleShot(0, [&] {
        secondShown = second.isVisible();
        second.accept();
    });
    Menus::ShowMonitorWindow(&second);
    EXPECT_TRUE(secondShown);
}

TEST_F(MonitorWindowTest, OtherWindowsAreNotShown)
{
    QDialog other;
    other.setObjectName(QStringLiteral("frmOptions"));
    Menus::ShowMonitorWindow(&other);
    EXPECT_FALSE(other.isVisible());
    EXPECT_FALSE(Menus::bMonitorWindowShown());
}

} // namespace
} // namespace velumo::testing
