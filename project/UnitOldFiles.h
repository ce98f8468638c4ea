#pragma once

#include <QString>

namespace velumo {

class KeyedTree;
class MCClass;

// Document files that exist on their own taken into an MC unit: a parameter set or a position
// table replaces the unit's own (after a question when it has one), a program is appended (the
// user's import asks first when the unit has a program of its number, see IncomingProgram). A
// document replaces the unit's only once it was read whole: a file that cannot be read leaves
// the unit's document and its windows as they were.
namespace UnitOldFiles {

// The user's import of a chosen file into the unit. A unit that belongs to no PLC takes nothing
// ("Pick an MC", false). With a tree, the open project's tree is rebuilt after an add, then
// every node is expanded and the unit's node selected, whether or not the add succeeded. True
// when the document was added, the user kept the existing one, or the file is no document.
bool bAddOldFile(MCClass &unit, const QString &fileName, KeyedTree *tree = nullptr);

// A document named by an older project file: a missing file is offered to be found, and a file
// of another kind is refused ("Invalid, try again") before the offer is made again with the name
// given. `fileName` becomes the name that was used (empty when the user gave up). False only
// when a document that was found could not be added.
bool bOpenOldFile(MCClass &unit, QString &fileName);

} // namespace UnitOldFiles
} // namespace velumo
