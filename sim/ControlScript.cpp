#include "sim/ControlScript.h"

namespace velumo::sim {

namespace {

// A scenario holds back a command by at most a day.
constexpr qint64 MaxAfterMs = qint64(24) * 3600 * 1000;

} // namespace

std::variant<QList<ScriptLine>, QString> parseControlScript(const QByteArray &text)
{
    QList<ScriptLine> lines;
    int number = 0;
    const QList<QByteArray> rawLines = text.split('\n');
    for (const QByteArray &raw : rawLines) {
        ++number;
        // Every line ends with a line break: a last line without one was cut off (a file copied
        // or written only in part), and half a command may still read as a whole one.
        if (number == rawLines.size() && !raw.trimmed().isEmpty())
            return QStringLiteral("line %1 has no line end: the file is cut off").arg(number);
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        ScriptLine entry{0, line, number};
        if (line.startsWith(QStringLiteral("after "))) {
            bool valid = false;
            entry.afterMs = line.section(u' ', 1, 1, QString::SectionSkipEmpty).toLongLong(&valid);
            entry.command = line.section(u' ', 2, -1, QString::SectionSkipEmpty);
            if (!valid || entry.afterMs < 0 || entry.afterMs > MaxAfterMs
                || entry.command.isEmpty())
                return QStringLiteral("line %1: after <ms up to a day> <command>").arg(number);
        }
        lines.append(entry);
    }
    return lines;
}

} // namespace velumo::sim
