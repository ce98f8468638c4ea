#pragma once

#include <QString>

// What a value typed or pasted into the position editor becomes before the grid takes it. An
// answer beginning with "'" is held as text (without the "'"); "0" is the number 0; an empty
// answer empties the cell. Numbers are read in the user's conventions.
namespace PositionEntry {

// The longest label the grid takes; a longer entry keeps its first characters.
inline constexpr int MaxLabelLength = 126;

// Checks and cleans a value entry: a text that is not a number, or whose magnitude is above
// 39999999, becomes "0"; otherwise at most 4 decimals (rounded) and at most 8 digits (cut,
// not rounded), the sign kept, a zero written "0" and no separator at the end.
QString ValidPosition(const QString &text);

// The end of a value cell's edit: a text that is neither a number nor blank becomes "0"; a
// number is cleaned (thousands separators and leading zeros go; a blank or a second decimal
// separator empties it) and checked by ValidPosition; a blank text stays as it is.
QString finishValueEdit(const QString &text);

// The text a cell shows for an entry (the "'" of a text entry dropped).
QString cellTextOfEntry(const QString &entry);

// A label entry as the grid takes it: cut to its first MaxLabelLength characters.
QString finishLabelEdit(const QString &text);

} // namespace PositionEntry
