#pragma once

#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

namespace velumo::HelpPlacement {

// The help window's place: where the user last left it, kept in the user's settings, and always
// wholly on screen.

// A rectangle moved (and shrunk when it must) so that all of it lies on the screen area.
QRect fitted(const QRect &wanted, const QRect &screen);
// The place kept from the last time, if any.
std::optional<QRect> kept();
void keep(const QRect &place);

// Puts the window where it was last left, or centred at its own size, wholly on the available
// area of the screen it falls on.
void place(QWidget &window);

// While a dialog is modal the help window is made its transient, which modality leaves
// unblocked, so help stays usable beside the dialog as a separate help viewer would; without a
// modal dialog it stands on its own again.
void followModality(QWidget &window);

} // namespace velumo::HelpPlacement
