// Help > About in the main window as the program composes it: the About box opens over the main
// window and wholly inside the free area of the screen, whatever the main window's size; without
// a main window it opens in the middle of the screen.
#include "core/ui/frmAboutBox.h"
#include "tests/mainwindow/MainWindowWithProject.h"
#include "tests/support/LayoutFaults.h"

#include <QScreen>
#include <cstdlib>

namespace velumo::testing {
namespace {

class AboutBoxPlacement : public MainWindowWithProject
{
};

TEST_F(AboutBoxPlacement, OpensWhollyInsideTheScreen)
{
    load();
    const QRect free = main->screen()->availableGeometry();
    struct Case
    {
        const char *what;
        QSize main;
    };
    // The box is centred on the main window's project panel: a low panel would put its top
    // above the screen, a wide main window its right edge beyond it.
    const Case cases[] = {
            {"the first start's size", QSize(800, 667)},
            {"a low main window", QSize(700, 200)},
            {"a main window wider than the screen", QSize(free.width() + 600, 500)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        main->resize(c.main);
        QApplication::processEvents();
        QString beyond = QStringLiteral("not shown");
        whenShown<frmAboutBox>([&](frmAboutBox &box) {
            beyond = test::beyondItsArea(box);
            box.reject();
        });
        click("MenuHelpAbout");
        EXPECT_EQ(beyond, QString());
    }
}

TEST_F(AboutBoxPlacement, WithoutAMainWindowOpensInTheMiddleOfTheScreen)
{
    frmAboutBox box;
    box.show();
    QApplication::processEvents();
    const QRect free = box.screen()->availableGeometry();
    EXPECT_EQ(test::beyondItsArea(box), QString());
    // Centred at the size it had before its captions widened it by a few pixels.
    const QPoint off = box.frameGeometry().center() - free.center();
    EXPECT_LE(std::abs(off.x()), 4) << "centred " << off.x() << " pixels right of the middle";
    EXPECT_LE(std::abs(off.y()), 4) << "centred " << off.y() << " pixels below the middle";
}

} // namespace
} // namespace velumo::testing
