#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <variant>

namespace velumo::sim {

// One command of a control script: run at start-up, or that many milliseconds later.
struct ScriptLine
{
    qint64 afterMs = 0;
    QString command;
    int lineNumber = 0;
};

// A scenario for the simulator: a text of control commands, one a line. Blank lines and lines
// starting with "#" are skipped; "after <ms> <command>" holds a command back for that long, so a
// monitor sees things change (a FAL coming, a task starting). Every line ends with a line break.
// The lines in file order, or the reason the text cannot be used.
std::variant<QList<ScriptLine>, QString> parseControlScript(const QByteArray &text);

} // namespace velumo::sim
