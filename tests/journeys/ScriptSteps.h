#pragma once

#include <QString>
#include <QStringList>

namespace velumo::journeys {

class Journey;

// Steps of the download-script journey, each done with the mouse and keys on the real windows.

// Presses the left button on the node showing `from`, moves with it held onto the node showing
// `to` and lets go there, as a user drags a document onto a unit or a job.
bool dragNode(Journey &journey, const QString &from, const QString &to);
// Opens the label editor of the node showing `text` (selected, then Space) and types the new
// label, ended with Enter.
bool renameNode(Journey &journey, const QString &text, const QString &newText);
// Types the lines into the source page of the program editor that is active, Enter between
// them (the editor numbers each new line itself).
bool typeIntoActiveProgram(Journey &journey, const QStringList &lines);
// The script's part of the status bar, as it reads now.
QString scriptStatus(const Journey &journey);

} // namespace velumo::journeys
