#pragma once

#include <QString>
#include <QStringList>

namespace velumo {

// Turns the program's filter strings ("Text (*.txt)|*.txt|All Files (*.*)|*.*|": a text and a
// pattern list in turn) into the name filters of a Qt file dialog ("Text (*.txt)", "All Files
// (*)"). Qt takes the patterns from the last parenthesised group of each filter, so the pattern
// list is always placed there; "*.*", which matched every file on the old system, becomes "*"
// so that names without a dot still show.
namespace FileDialogFilter {

// One name filter per complete pair; a text without a pattern is dropped.
QStringList toNameFilters(const QString &filter);

} // namespace FileDialogFilter

} // namespace velumo
