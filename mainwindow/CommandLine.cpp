/*
 * Converts between a list of arguments and one command line text, and reads orders from the list.
 * fromStartFolder completes relative file names, joined makes the text, GetArguments splits such a
 * text again, and read picks out switches and files. Quotes survive the splitting, so the later
 * steps have to allow for them.
 */
#include "mainwindow/CommandLine.h"

#include <QDir>

namespace CommandLine {

QStringList GetArguments(const QString &sCommandLine)
{
    constexpr int kMaxArguments = 10;
    QStringList arguments;
    bool open = false;
    bool quoted = false;
    for (const QChar c : sCommandLine) {
        // Inside quotes, blanks are ordinary characters. The closing quote also ends the argument,
        // while a quote without a partner takes in the rest of the line.
        if (quoted) {
            arguments.last() += c;
            if (c == u'"') {
                quoted = false;
                open = false;
            }
            continue;
        }
        if (c == u' ' || c == u'\t') {
            open = false;
            continue;
        }
        if (!open) {
            // Only the start of an eleventh argument stops the loop, so the tenth is still read in
            // full.
            if (arguments.size() == kMaxArguments)
                break;
            arguments << QString();
            open = true;
        }
        if (c == u'"')
            quoted = true;
        arguments.last() += c;
    }
    return arguments;
}

Orders read(const QStringList &arguments)
{
    Orders orders;
    bool newProject = false;
    for (const QString &argument : arguments) {
        if (argument.isEmpty() || argument == u" ")
            continue;
        if (argument.compare(u"/n", Qt::CaseInsensitive) == 0)
            newProject = true;
        if (argument.compare(u"/o", Qt::CaseInsensitive) == 0)
            orders.openedBySuite = true;
        if (argument.contains(u".cfg", Qt::CaseInsensitive)) {
            // A later .cfg argument replaces the name taken from an earlier one.
            orders.configFileName
                    = QString(argument).replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
            orders.configFile = true;
        }
        if (argument.contains(u".mci", Qt::CaseInsensitive)) {
            orders.openProject = true;
            QString name = argument;
            if (name.startsWith(u'"'))
                name.remove(0, 1);
            if (name.endsWith(u'"'))
                name.chop(1);
            // A project after /n still sets openProject but is not listed: from a.mci /n b.mci
            // only a.mci is.
            if (!newProject)
                orders.projectsToOpen << name;
        }
    }
    return orders;
}

QStringList fromStartFolder(const QStringList &arguments, const QString &startFolder)
{
    QStringList resolved;
    for (const QString &argument : arguments) {
        const bool namesFile = argument.contains(u".mci", Qt::CaseInsensitive)
                               || argument.contains(u".cfg", Qt::CaseInsensitive);
        const bool quoted
                = argument.size() >= 2 && argument.startsWith(u'"') && argument.endsWith(u'"');
        // The quotes come off for the path test, since a leading quote would make a full name look
        // relative.
        const QString name = quoted ? argument.mid(1, argument.size() - 2) : argument;
        if (!namesFile || name.isEmpty() || !QDir::isRelativePath(name)) {
            resolved << argument;
            continue;
        }
        const QString full = QDir::cleanPath(QDir(startFolder).absoluteFilePath(name));
        resolved << (quoted ? u'"' + full + u'"' : full);
    }
    return resolved;
}

QString joined(const QStringList &arguments)
{
    QStringList parts;
    for (const QString &argument : arguments) {
        // Without the added quotes, GetArguments would split the argument at its blank.
        const bool needsQuotes = (argument.contains(u' ') || argument.contains(u'\t'))
                                 && !argument.startsWith(u'"');
        parts << (needsQuotes ? u'"' + argument + u'"' : argument);
    }
    return parts.join(u' ');
}

} // namespace CommandLine
