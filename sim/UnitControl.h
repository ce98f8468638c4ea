#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace velumo::sim {

class UnitSimulator;
class UnitState;

// The control commands that set up what a unit is doing: programs, tasks, FAL numbers, I/O
// signals, the servo trace, the power-cycle question and the job log (see SimulatorControl.h
// for the language). Each answers "OK ..." or "ERROR ..."; nothing for a verb it does not know.
// `words` are the command's words, `command` its text as given (program lines keep their blanks).
bool isUnitControlVerb(const QString &verb);
std::optional<QString> runUnitControl(UnitState &unit, const QStringList &words,
                                      const QString &command);

// The simulator's clock: "clock manual|real", "advance <ms>".
std::optional<QString> runClockControl(UnitSimulator &simulator, const QStringList &words);

} // namespace velumo::sim
