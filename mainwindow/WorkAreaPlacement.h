#pragma once

class QMdiArea;

// Keeps what the program opens in the main window's work area within sight: a child window
// lies inside the area when it first shows (moved up or left as far as it needs, its top left
// corner never above or left of the area's), and the area offers scroll bars for any part of a
// child window that still lies outside it, such as one larger than the area.
void keepOpenedWindowsInView(QMdiArea &area);
