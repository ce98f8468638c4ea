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

// Where a help window of that frame stands on the screen's free area so that it hides nothing of
// the dialog it explains: where it is when that leaves the dialog clear; else beside the dialog,
// on the first side (right, left, below, above) with room for it whole, or, where no side has,
// on the side with the most room, made as small as that room.
QRect besideOf(const QRect &help, const QRect &dialog, const QRect &screen);

// Moves the help window beside the dialog, where it stands over it (see besideOf).
void keepClearOf(QWidget &window, const QWidget &dialog);

// Puts the window where it was last left, or centred at its own size, wholly on the available
// area of the screen it falls on.
void place(QWidget &window);

// While a dialog is modal the help window is made its transient, which modality leaves
// unblocked, so help stays usable beside the dialog as a separate help viewer would; without a
// modal dialog it stands on its own again.
void followModality(QWidget &window);

} // namespace velumo::HelpPlacement
