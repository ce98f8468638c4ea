#pragma once

#include "model/KeyedCollection.h"
#include "model/UnitDocuments.h"

#include <memory>
#include <optional>

namespace velumo {

// A program that comes into a unit or a job from outside it (pasted, imported from its file).
// The unit keeps one program under each program number, and a download of two sends the second
// over the first, so a newcomer never joins a program of its number unasked: the user chooses
// to overwrite that program, as with a position table or a parameter set, or to keep it.
namespace IncomingProgram {

enum class Outcome {
    Added,    // after the last program, with the next id
    Replaced, // in the place and under the id of the program that had its number
    Declined, // the user kept the program of that number; nothing changed
};

// The number the program's first line gives it, as its editor shows it when its window is
// open; none when that line is empty or names no number. The program's stored number is kept.
std::optional<int> numberOf(IGCodeProgram &program);

// Puts `incoming` (its model already set, for the number is read by the model's rules) into
// `programs`. A newcomer that replaces a program takes its id and its node key, after the
// replaced program's window was closed; the replaced program stops being the current one.
Outcome place(KeyedCollection<IGCodeProgram> &programs,
              const std::shared_ptr<IGCodeProgram> &incoming);

} // namespace IncomingProgram
} // namespace velumo
