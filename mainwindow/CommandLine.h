#pragma once

#include <QString>
#include <QStringList>

// The program's command line as the main window reads it. Headless.
namespace CommandLine {

// Splits a command line at blanks and tabs outside double quotes; the quotes stay part of their
// argument, a character right after a closing quote begins a new argument, and only the first
// ten arguments are kept.
QStringList GetArguments(const QString &sCommandLine);

// What the arguments ask for, in the order given: the switches, the suite's configuration file
// and the project files to open.
struct Orders
{
    bool openedBySuite = false; // "/o"
    bool configFile = false;    // an argument naming a ".cfg" file
    QString configFileName;     // its name, doubled backslashes made single, quotes kept
    bool openProject = false;   // an argument naming a ".mci" file
    QStringList projectsToOpen; // ".mci" names without their quotes, before any "/n"
};
Orders read(const QStringList &arguments);

// The arguments with each relative project (".mci") or configuration (".cfg") file name made
// absolute against `startFolder`, the folder the program was started from: the program works
// in its own folder later on, while a name typed in a shell or given by a launcher means the
// starting folder. Switches and full names stay as they are; quotes around a name stay.
QStringList fromStartFolder(const QStringList &arguments, const QString &startFolder);

// The command line as one text, from the arguments the system handed over (each re-quoted when
// it holds a blank or a tab).
QString joined(const QStringList &arguments);

} // namespace CommandLine
