#pragma once

class QWidget;

// F1 in any window of the program opens the help topic of that window: the nearest window or
// control, from the one with the focus outwards, that carries a help context id.
namespace Menus {

// Lets F1 open help everywhere from now on (the windowed program does it once at start-up;
// further calls change nothing).
void InstallHelpKey();

// The window whose topic F1 opens when pressed on this control: the first of the control and
// its parents with a help context id, else the control's top-level window.
QWidget *HelpWindowFor(QWidget *control);

} // namespace Menus
