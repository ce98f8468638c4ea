#pragma once

#include <QString>
#include <QStringList>

namespace velumo {

class MCClass;

// The documents an export stopped short of, named so the user can find them in the project
// tree, and the message that names them: an export that stops at a document it cannot write
// says what it left unwritten.
namespace NotExported {

// A unit's documents in the order its export writes them: "unit - title".
QStringList documentsOf(const MCClass &unit);
// Names prefixed with the text of the tree node that holds them: "owner - name".
QStringList under(const QString &owner, const QStringList &names);
// Tells the user which documents were not exported; nothing when the list is empty.
void tell(const QStringList &documents);

} // namespace NotExported
} // namespace velumo
