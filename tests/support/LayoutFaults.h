#pragma once

#include <QString>
#include <QStringList>

class QToolBar;
class QWidget;

namespace velumo::test {

// Why one control cannot show its whole caption in the room it has, or nothing when it can:
// labels, buttons, check boxes, option buttons, group-box titles and tabs.
QString cutCaption(const QWidget *control);

// What keeps a window from showing all it holds, one line per fault, each naming the control:
// a shown control that reaches out of the control or window holding it (contents of scrolled
// views aside), a caption cut (cutCaption), a dialog narrower than its title needs, and two
// shown controls drawn over one another where neither holds the other. Every page of its tab
// widgets is chosen in turn, and the page shown before chosen again.
QStringList layoutFaults(QWidget &window);

// Why a window does not lie wholly inside the area it opens in, or nothing when it does: a
// window in a main window's work area inside the part of the area shown (where the main window
// could still grow on its screen to show it), any other window inside the free area of its
// screen.
QString beyondItsArea(const QWidget &window);

// The tool bar's buttons that do not fit it, which it then hides behind its extension arrow.
QStringList toolsOutOfReach(const QToolBar &bar);

} // namespace velumo::test
