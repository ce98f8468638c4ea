#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// How the database layer reads a stored value as a number, a truth value or text, the way the
// old engine converted between its field types. Shared by the record set and the criteria.
namespace velumo::detail {

bool isNumeric(const QVariant &v);
std::optional<double> numberOf(const QVariant &v);
std::optional<bool> truthOf(const QVariant &v);
// A Yes/No field reads as "True" or "False".
QString textOf(const QVariant &v, bool yesNo);

} // namespace velumo::detail
