#pragma once

#include <QString>

namespace velumo {
class FormEntry;
}

// The window services that need no window: where a centred window goes, which windows count as
// monitor windows, the monitor-window flag, and finding the window that already shows a file.
namespace Menus {

// True exactly while a monitor window is shown (one at a time).
bool bMonitorWindowShown();
void setMonitorWindowShown(bool shown);

// The five on-line monitor windows by their class names (any letter case).
bool isMonitorWindowName(const QString &name);

// The top-left corner (twips) that centres a window over the main window: the main window's
// width and its project panel's height count, not its position; the result is kept on the
// screen's right and bottom edge only, so it may be negative.
struct Placement
{
    double left = 0;
    double top = 0;
};
Placement centreInMDI(double windowWidth, double windowHeight, double mainWidth, double panelHeight,
                      double screenWidth, double screenHeight);
Placement centreOnScreen(double windowWidth, double windowHeight, double screenWidth,
                         double screenHeight);

// When a loaded window already shows the file, brings it to the top (a parameter window also
// becomes its coordinator's current one) and answers true. Only the kind "F" looks.
bool bFileAlreadyOpen(const QString &fileName, const QString &kind);

// Change nothing; kept for their callers.
void AfterFileOpened(const QString &fileName);
void ToggleAutoLineNumbers();

} // namespace Menus
