#pragma once

#include <QString>
#include <optional>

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

// A value text in the user's form as the editor reads it: its number, and its text cleaned
// (an exponent written out, thousands separators and leading zeros gone) for ValidPosition.
// Nothing when the text is not a number as the user's conventions write one.
struct ReadValue
{
    double number = 0;
    QString cleaned;
};
std::optional<ReadValue> readValue(const QString &text);

// The end of a value cell's edit. A blank text stays as it is; a number within the limit is
// cleaned and checked by ValidPosition; any other text is not taken, so the cell keeps what it
// held until the user has been told (not a number) or asked (above the limit).
struct TypedValue
{
    enum class Outcome { Taken, NotANumber, TooLarge };
    Outcome outcome = Outcome::Taken;
    // Taken: what the cell shows; TooLarge: the typed number cleaned, for a user who keeps it.
    QString cellText;
};
TypedValue finishTypedValue(const QString &text);

// The question asked of a value above the limit, at the cell and when the table is taken: the
// limit's question, the position and the number it is about, and what No does.
QString magnitudeQuestion(int address, const QString &value);

// The text a cell shows for an entry (the "'" of a text entry dropped).
QString cellTextOfEntry(const QString &entry);

// A label entry as the grid takes it: cut to its first MaxLabelLength characters.
QString finishLabelEdit(const QString &text);

} // namespace PositionEntry
