#include "core/ui/Menus.h"

#include "core/ProgramValues.h"
#include "core/ui/frmAboutBox.h"
#include "platform/Prompts.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QScreen>
#include <QWidget>
#include <cerrno>
#include <cstring>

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
    return QSizeF(velumo::Twips::fromPixels(w->frameGeometry().size()));
}

void moveTwips(QWidget *window, const Placement &at)
{
    window->move(velumo::Twips::toPixels(QPoint(qRound(at.left), qRound(at.top))));
}

// The help pages are reached through the help file in use; a missing file is the one failure
// this side can see.
bool helpReachable()
{
    const QString file = Trnx::values().HelpFile;
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        ShowHelpError(ENOENT);
        return false;
    }
    return true;
}

} // namespace

QSizeF screenSizeTwips()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return QSizeF(velumo::Twips::fromPixels(screen->geometry().size()));
}

void CentreInMDI(QWidget *window)
{
    if (!window)
        return;
    const QWidget *main = mainWindow();
    const QSizeF screen = screenSizeTwips();
    const QSizeF own = sizeTwips(window);
    double mainWidth = 0;
    double panelHeight = 0;
    if (main) {
        mainWidth = sizeTwips(main).width();
        if (const auto *panel = main->findChild<QWidget *>(QStringLiteral("PicPanel")))
            panelHeight = velumo::Twips::fromPixels(panel->height());
    }
    moveTwips(window, centreInMDI(own.width(), own.height(), mainWidth, panelHeight, screen.width(),
                                  screen.height()));
}

void CentreOnScreen(QWidget *window)
{
    if (!window)
        return;
    const QSizeF screen = screenSizeTwips();
    const QSizeF own = sizeTwips(window);
    moveTwips(window, centreOnScreen(own.width(), own.height(), screen.width(), screen.height()));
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
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

void ShowMonitorWindow(QDialog *window)
{
    if (bMonitorWindowShown() || !window)
        return;
    if (!isMonitorWindowName(window->objectName()))
        return;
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
    if (!window || !helpReachable())
        return;
}

void ShowHelpContents(QWidget *window)
{
    if (!window || !helpReachable())
        return;
}

void ShowHelpSearch(QWidget *window)
{
    if (!window || !helpReachable())
        return;
}

void ShowHelpError(int errorNumber)
{
    velumo::msgBox(QString::fromLocal8Bit(std::strerror(errorNumber)), velumo::MsgButtons::Ok,
                   velumo::MsgIcon::Exclamation);
}

} // namespace Menus
