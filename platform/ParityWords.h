#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

// The parities of a serial PLC link. A link setting keeps a parity as its first letter (the
// port entry of the configuration string as the English word, a project file as the letter or
// as the word of the language it was made in); the user reads it in his own language.
namespace velumo::ParityWords {

// The parities in the order the PLC dialog offers them.
inline constexpr std::array<char, 5> kLetters{'N', 'E', 'O', 'M', 'S'};

// The user's word for a parity, in the current language.
QString word(char letter);
// The word a port entry of the configuration string holds: "None", "Even", "Odd", "Mark",
// "Space".
QByteArray portWord(char letter);
// The parity a stored text names: its letter, or its word in any language; nothing when it
// names none.
std::optional<char> letterOf(const QString &stored);
// What the user reads for a stored parity: his word for it, or the text as it stands when it
// names no parity.
QString shown(const QString &stored);

} // namespace velumo::ParityWords
