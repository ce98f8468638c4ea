#pragma once

#include "core/Menus.h"
#include "platform/Result.h"

#include <QSizeF>

class QDialog;
class QWidget;

// The window services that every dialog shares: placing a window, one monitor window at a time,
// the About box and the help calls. The window-free part is in core/Menus.h.
namespace Menus {

// Over the main window (its width and its project panel's height; not its position).
void CentreInMDI(QWidget *window);
void CentreOnScreen(QWidget *window);
// Centred over the window's parent (or the screen without one).
void CentreOnOwner(QWidget *window);

// Shows one of the five monitor windows modally; any other window, or a second one while the
// first is open, is not shown.
void ShowMonitorWindow(QDialog *window);
// A fresh About box each time, shown modally.
void ShowAboutBox();

// The help page of the language in use (HelpFile) at the topic of a window's help context id
// (velumo::HelpContextIdProperty), at its contents or at its search box. Help that cannot be
// reached is reported by ShowHelpError.
void ShowFormHelp(QWidget *window);
void ShowHelpContents(QWidget *window);
void ShowHelpSearch(QWidget *window);
// The warning shown when the help could not be reached, with the system's text for the error.
void ShowHelpError(const velumo::Error &error);

// The screen's size in twips.
QSizeF screenSizeTwips();

} // namespace Menus
