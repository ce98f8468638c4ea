#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace velumo::journeys {

// The English texts a window shows although the language at that offset translates them: every
// caption of the window (title, labels, buttons, group boxes, tabs, combo items, menus and their
// items, tool tips), checked against the string table. Each finding names the control.
// `data` lists texts that are data rather than captions (written into files as they stand).
QStringList englishLeftBehind(const QWidget &window, int languageOffset,
                              const QStringList &data = {});

} // namespace velumo::journeys
