#pragma once

#include <QColor>
#include <QString>

class QPlainTextEdit;
class QTableView;
class QTreeWidgetItem;
class frmPositions;

namespace velumo {
class frmGCodeProgram;
} // namespace velumo

namespace velumo::journeys {

class Journey;

// Steps of the editing journeys, each done as the user does it in the windows.

// The document node of that text under the unit's node, opened with a double click (names
// repeat from unit to unit); false when the unit has no such document.
bool openDocument(Journey &journey, const QString &unit, const QString &document);
// The program editor on screen with that caption, or null.
frmGCodeProgram *shownProgramEditor(const QString &caption);
// Types a line where the caret is, over the line number the editor offered for it, and ends it
// with Enter.
void typeProgramLine(QPlainTextEdit &source, const QString &line);
// Removes the line the caret is on, as the user does with Home, Shift+End and Delete.
void deleteCurrentLine(QPlainTextEdit &source);
// The colour the editor shows the character of that line and column in.
QColor shownColour(const QPlainTextEdit &source, int line, int column);
// The pane of a position window the user sees (with the bar at the top, the upper one is shut).
QTableView &shownPane(const frmPositions &window);
// The text a cell of a grid shows (row and column from 0).
QString shownCell(const QTableView &grid, int row, int column);
// A click on that cell of the grid.
void clickCell(QTableView &grid, int row, int column);
// Answers the next printer dialog as the user prints to a PDF file: the file printer chosen,
// the path typed, Print pressed.
void onPrintToPdf(Journey &journey, const QString &path);

} // namespace velumo::journeys
