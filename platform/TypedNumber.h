#pragma once

#include "platform/Locale.h"

#include <QString>
#include <optional>

namespace velumo {

// The number a text typed by the user reads as in the user's conventions, read as people write
// numbers rather than as the old runtime's lenient test: blanks around it, a sign in front,
// digits whose thousands separators (if any) stand between groups of three, at most one
// decimal separator, and an exponent ("E" or "D", either case). Nothing for any other text: a
// separator out of place (so "2,5" where the decimal separator is "." is no number, never 25),
// the other convention's decimal point, a sign behind, or the "&H" and "&O" forms.
std::optional<double> typedNumber(const QString &text, const LocaleInfo &locale);
std::optional<double> typedNumber(const QString &text);

} // namespace velumo
