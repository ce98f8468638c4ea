#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace velumo::journeys {

// The English texts a window shows although the language at that offset translates them: every
// caption of the window (title, labels, buttons, group boxes, tabs, combo items, menus and their
// items, tool tips), checked against the string table. Each finding names the control.
QStringList englishLeftBehind(const QWidget &window, int languageOffset);

} // namespace velumo::journeys
