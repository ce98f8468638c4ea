#include "platform/ui/FileDialogFilter.h"

#include <QRegularExpression>

namespace velumo::FileDialogFilter {

namespace {

// The patterns of a list separated by ";" (or spaces), "*.*" widened to "*".
QStringList patternsOf(const QString &list)
{
    static const QRegularExpression separators(QStringLiteral("[;\\s]+"));
    QStringList patterns = list.split(separators, Qt::SkipEmptyParts);
    for (QString &each : patterns) {
        if (each == QLatin1String("*.*"))
            each = QStringLiteral("*");
    }
    return patterns;
}

QString nameFilter(const QString &text, const QString &patternList)
{
    const QStringList patterns = patternsOf(patternList);
    const QString joined = patterns.join(QLatin1Char(' '));
    const QString description = text.trimmed();
    // A text that already ends in its own pattern group keeps its spelling when the group
    // says what the dialog will match; otherwise the group is rewritten or added.
    static const QRegularExpression trailingGroup(QStringLiteral("^(.*)\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch match = trailingGroup.match(description);
    if (match.hasMatch()) {
        if (match.captured(2).trimmed() == joined)
            return description;
        if (patternsOf(match.captured(2)) == patterns)
            return match.captured(1) + QLatin1Char('(') + joined + QLatin1Char(')');
    }
    if (description.isEmpty())
        return QLatin1Char('(') + joined + QLatin1Char(')');
    return description + QStringLiteral(" (") + joined + QLatin1Char(')');
}

} // namespace

QStringList toNameFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i + 1].trimmed().isEmpty())
            continue;
        filters << nameFilter(parts[i], parts[i + 1]);
    }
    return filters;
}

} // namespace velumo::FileDialogFilter
