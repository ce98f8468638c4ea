#pragma once

#include <QString>
#include <optional>

// Number texts between the program's form (files, the unit's data and the parameter
// definitions write "." as the decimal point) and the user's (the separators of the regional
// settings, read anew on every call), the clean-up of numbers typed into the position grid and
// the key filter of the parameter windows' number fields. "Numeric" always means the
// locale-aware test of the number rules. A separator that cannot be read (empty) makes the
// reading operations answer false.
namespace modLocales {

bool GetDecimalSeparator(QString &separator);
bool GetListSeparator(QString &separator);
bool GetThousandSeparator(QString &separator);

// Trims blanks and puts the separator (the user's decimal separator when none is given) in
// place of every ".". True when the separator was given or read.
bool DotToLocaleDecimal(QString &text, const std::optional<QString> &separator = std::nullopt);

// A numeric text in the user's form to the "." form: the first decimal separator becomes ".";
// a text without one becomes the number's own text (thousands separators and leading zeros
// go). A leading "+" is kept. False, and the text unchanged, when it is not numeric; false too
// when the separator cannot be read.
bool LocaleDecimalToDot(QString &text);

// Cleans up a number typed into the position grid: scientific form rewritten with "0.000#",
// a "0" before a bare decimal separator, leading zeros and thousands separators dropped, a
// trailing separator removed. False for a text that is not numeric (unchanged) and for one
// left with two decimal separators (emptied).
bool NormaliseNumberText(QString &text);

// Drops (sets to 0) a printable key other than a digit, the first character of the decimal
// separator or "-". Control keys and codes from 127 pass; with no separator nothing changes.
void FilterNumericKey(qint16 &keyCode);

// Kept for the number fields that call it: changes nothing and answers false.
bool PrepareNumberText(const QString &text);

// Replaces the searched text until none is left, each search from the start, so occurrences
// formed by a replacement are replaced too. True when the searched text is not longer than the
// text. An empty searched text, or a replacement that contains it (which would never end),
// changes nothing.
bool ReplaceAll(QString &text, const QString &searched, const QString &replacement);

// In every blank-separated word that is numeric, "." becomes the user's decimal separator.
// Returns the changed text, which the argument holds too.
QString LocaliseNumbersInText(QString &text);

} // namespace modLocales
