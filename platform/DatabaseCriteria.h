#pragma once

#include <QRegularExpression>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

// The search conditions of the database layer: the tree that Criteria builds or parses from the
// old engine's criteria text, and its evaluation against one record.
namespace velumo::detail {

// One node of a search condition.
struct Condition
{
    enum class Kind { Compare, Like, And, Or, Not };
    Kind kind = Kind::Compare;
    QString field;
    QString op;
    QVariant value;
    QRegularExpression pattern;
    std::shared_ptr<const Condition> left;
    std::shared_ptr<const Condition> right;
};

// Three-valued truth of a condition: a null field is neither true nor false.
enum class Truth { False, True, Unknown };

// Reads criteria text into a condition tree; null when the text is not a condition.
std::shared_ptr<const Condition> parseCondition(const QString &text);
// The old engine's Like pattern as an anchored, case-blind expression.
QRegularExpression likeExpression(const QString &pattern);
// The field names a condition reads, in order.
void collectFields(const Condition *c, QStringList &out);
// A missing condition is true for every record.
Truth evaluate(const Condition *c, const QVariantList &row, const QList<bool> &yesNo,
               const std::function<int(const QString &)> &indexOf);

} // namespace velumo::detail
