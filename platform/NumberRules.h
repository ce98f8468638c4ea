#pragma once

#include "platform/Locale.h"

#include <QString>
#include <optional>

// The number rules of the old runtime that files, settings and windows rely on, in one place:
// reading the number a text begins with, the locale-aware numeric test and conversion,
// rounding to 16- and 32-bit whole numbers, and writing numbers with patterns, in hexadecimal
// and as plain text. Every rule that reports "does not fit" does so with an empty optional,
// never with a wrapped value.
namespace velumo::NumberRules {

// The value of a digit in base 2 to 16 (letters of either case); -1 for any other character.
int DigitValue(QChar c, int base);

// How "&H" with up to four digits reads: as a signed 16-bit number, as the runtime reads it,
// or as a signed 32-bit one like a longer run (a stored setting reads back in that form
// whatever its size, so "&HFFFF" is 65535 there).
enum class ShortHex { As16Bit, As32Bit };

// The number with which a text begins, always with "." as the decimal point. Blanks, tabs and
// line feeds anywhere are skipped; a sign, digits, one point and an exponent ("E" or "D") are
// taken up to the first other character; no digits give 0. "&H" starts hexadecimal and "&O"
// octal digits: up to four hexadecimal (six octal) digits read as a signed 16-bit number
// ("&HFFFF" is -1; see ShortHex), more as a signed 32-bit one. Empty when the number does not
// fit.
std::optional<double> Val(const QString &text, ShortHex shortHex = ShortHex::As16Bit);

// True when the text is a number in the given conventions: blanks around it, a sign (blanks
// may follow it), digits with thousands separators in the whole part, at most one decimal
// separator, an exponent ("E" or "D", either case, with a sign and at least one digit), or the
// "&H"/"&O" forms. At least one digit is needed.
bool IsNumeric(const QString &text, const LocaleInfo &locale);
bool IsNumeric(const QString &text);
// The value of such a text; empty when it is not numeric or does not fit in a double.
std::optional<double> ToDouble(const QString &text, const LocaleInfo &locale);
std::optional<double> ToDouble(const QString &text);

// Rounds to a whole number, halves to the even neighbour (2.5 gives 2, 3.5 gives 4); empty
// when the result does not fit.
std::optional<qint16> CInt(double value);
std::optional<qint32> CLng(double value);

// Writes a number with a pattern of digit places: "0" a digit always shown, "#" a digit shown
// only when significant, "." the decimal separator of the conventions. The places after the
// point give the number of decimals, the last "0" among them the least shown ("0.000#" three
// or four, "#0.##" none to two, "0.###0" four). Whole digits beyond the pattern's places are
// all shown; halves round away from zero on the number's 15 significant digits. A negative
// number gets "-" in front unless it rounds to zero. Characters other than "0", "#" and "."
// before or after the places are copied as they stand.
QString Format(double value, const QString &pattern, const LocaleInfo &locale);
QString Format(double value, const QString &pattern);

// Upper-case hexadecimal digits without leading zeros; a negative number as its two's
// complement in 4 (16-bit) or 8 (32-bit) digits.
QString Hex(qint16 value);
QString Hex(qint32 value);

// A number as plain text with at most the given significant digits (15 for a double, 7 for a
// single-precision value), scientific ("1E+15", "1.5E-05") outside 0.0001 to 10^digits.
// Str: "." as decimal point and a blank in front of a number that is not negative.
QString Str(double value, int significantDigits = 15);
// CStr: the decimal separator of the conventions and no leading blank.
QString CStr(double value, const LocaleInfo &locale, int significantDigits = 15);
QString CStr(double value, int significantDigits = 15);

} // namespace velumo::NumberRules
