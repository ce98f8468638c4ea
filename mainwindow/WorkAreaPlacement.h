#pragma once

class QMdiArea;

// Keeps what the program opens in the main window's work area within sight: a child window
// lies inside the area when it first shows (moved up or left as far as it needs, its top left
// corner never above or left of the area's); an area too small for it first grows with its main
// window as far as the screen allows; and the area offers scroll bars for any part of a child
// window that still lies outside it, one larger than the screen leaves room for.
void keepOpenedWindowsInView(QMdiArea &area);
