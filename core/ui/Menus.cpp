/*
 * Places windows, runs modal ones and forwards help requests. For most placements, pixel sizes are
 * converted to twips, handed to a formula that needs no window, and converted back by moveTwips;
 * CentreOnOwner works in pixels throughout. Each placement ends in keepInside, directly or through
 * the fallback to CentreOnScreen. The help calls share one path: the outcome goes to reportHelp,
 * which hands a failure to ShowHelpError.
 */
#include "core/ui/Menus.h"

#include "core/ProgramValues.h"
#include "core/ui/frmAboutBox.h"
#include "platform/Help.h"
#include "platform/Prompts.h"
#include "platform/Twips.h"
#include "platform/ui/ScreenArea.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QWidget>

namespace Menus {

namespace {

QWidget *mainWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == u"frmMDI")
            return w;
    }
    return nullptr;
}

QSizeF sizeTwips(const QWidget *w)
{
    // The frame geometry counts the title bar and borders where the window system has already
    // added them.
    return QSizeF(velumo::Twips::fromPixels(w->frameGeometry().size()));
}

void moveTwips(QWidget *window, const Placement &at)
{
    window->move(velumo::Twips::toPixels(QPoint(qRound(at.left), qRound(at.top))));
}

// A help call that could not reach its page is reported; one that got there says nothing.
void reportHelp(const velumo::Result<void> &outcome)
{
    if (!outcome)
        ShowHelpError(outcome.error());
}

} // namespace

QSizeF screenSizeTwips()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // The default QSizeF has sides of -1, not 0, so a caller can recognise a missing screen with
    // isValid().
    if (!screen)
        return {};
    return QSizeF(velumo::Twips::fromPixels(screen->geometry().size()));
}

void CentreInMDI(QWidget *window)
{
    if (!window)
        return;
    const QWidget *main = mainWindow();
    // Without a main window there is nothing to centre over: the screen is used instead.
    if (!main) {
        CentreOnScreen(window);
        return;
    }
    const QSizeF screen = screenSizeTwips();
    const QSizeF own = sizeTwips(window);
    const double mainWidth = sizeTwips(main).width();
    double panelHeight = 0;
    if (const auto *panel = main->findChild<QWidget *>(QStringLiteral("PicPanel")))
        panelHeight = velumo::Twips::fromPixels(panel->height());
    moveTwips(window, centreInMDI(own.width(), own.height(), mainWidth, panelHeight, screen.width(),
                                  screen.height()));
    // The formula leaves a window off the screen where it is larger than the room it reckons
    // with: it lies in the screen's free area all the same.
    velumo::ScreenArea::keepInside(*window);
}

void CentreOnScreen(QWidget *window)
{
    if (!window)
        return;
    const QSizeF screen = screenSizeTwips();
    const QSizeF own = sizeTwips(window);
    moveTwips(window, centreOnScreen(own.width(), own.height(), screen.width(), screen.height()));
    velumo::ScreenArea::keepInside(*window);
}

void CentreOnOwner(QWidget *window)
{
    if (!window)
        return;
    const QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!owner) {
        CentreOnScreen(window);
        return;
    }
    const QRect area = owner->frameGeometry();
    // An owner 800 pixels wide at x 100 has its centre at 499, so a window 300 wide is moved to x
    // 349.
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
    velumo::ScreenArea::keepInside(*window);
}

void ShowMonitorWindow(QDialog *window)
{
    if (bMonitorWindowShown() || !window)
        return;
    // Checked before the flag is set, so a refused window leaves the flag as it was.
    if (!isMonitorWindowName(window->objectName()))
        return;
    // exec() runs its own event loop, in which another request can arrive; the flag has to be set
    // before it and cleared only after it returns.
    setMonitorWindowShown(true);
    window->exec();
    setMonitorWindowShown(false);
}

void ShowAboutBox()
{
    frmAboutBox box(mainWindow());
    box.exec();
}

void ShowFormHelp(QWidget *window)
{
    if (!window)
        return;
    // The id is read from exactly this window; the search through the parents is done beforehand
    // by HelpWindowFor.
    reportHelp(velumo::help().showTopic(Trnx::values().HelpFile, velumo::helpContextIdOf(window)));
}

void ShowHelpContents(QWidget *window)
{
    // The window only decides whether the call is made: the contents page does not depend on it.
    if (!window)
        return;
    reportHelp(velumo::help().showContents(Trnx::values().HelpFile));
}

void ShowHelpSearch(QWidget *window)
{
    if (!window)
        return;
    reportHelp(velumo::help().showSearch(Trnx::values().HelpFile));
}

void ShowHelpError(const velumo::Error &error)
{
    velumo::msgBox(error.message, velumo::MsgButtons::Ok, velumo::MsgIcon::Exclamation);
}

} // namespace Menus
