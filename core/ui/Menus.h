#pragma once

#include "core/Menus.h"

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

// The help topic of a window (its "HelpContextID" property), the contents and the search page.
void ShowFormHelp(QWidget *window);
void ShowHelpContents(QWidget *window);
void ShowHelpSearch(QWidget *window);
// The warning shown when the help could not be reached, with the system's text for the error.
void ShowHelpError(int errorNumber);

// The screen's size in twips.
QSizeF screenSizeTwips();

} // namespace Menus
