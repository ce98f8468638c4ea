#pragma once

#include <QString>

#include <optional>

// The program editor's text services that need no window. Positions count characters from 0
// with a line break as the two characters CR LF, as the editor's commands see the text.
namespace velumo::EditorText {

// The line that holds the caret, without its break, and where it stands: 1 the first line,
// -1 the last line of a text without a final break, 0 another (nothing when the text is empty).
// The search looks at most 81 characters back and 80 forward; a line it cannot bound, or one
// shorter than two characters, gives "".
struct CaretLine
{
    QString text;
    std::optional<qint16> nthLine;
};
CaretLine currentLine(const QString &text, int caret);

// The line that the line break just before the caret ended.
QString endedLine(const QString &text, int caret);

// What the editor inserts at the start of the line after line n: "n", n + 1 with at least three
// digits, and a blank.
QString nextLineNumber(int n);

// Lines this long or longer are refused by the unit.
constexpr int kLongLine = 80;

// Find Next from the caret: the stretch to select, or nothing (the user was told why). Asks
// whether to go on from the start when the end is reached.
struct Selection
{
    int start = 0;
    int length = 0;
};
std::optional<Selection> findNext(const QString &text, int caret, const QString &target,
                                  bool matchCase);

} // namespace velumo::EditorText
