#pragma once

class QLineEdit;
class QWidget;

namespace velumo::online {

// A read-only box of a monitor window that shows a point ON or OFF in its state's colour. The
// box remembers the state it shows, so its word can be given again in another language.
void showOnOff(QLineEdit *indicator, bool on);
// Every indicator under `window` that shows a state gives it again in the current language;
// boxes that never showed one (points the unit lacks) stay as they are.
void showOnOffAgain(QWidget *window);

} // namespace velumo::online
