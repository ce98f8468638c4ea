#pragma once

#include <QString>

#include <optional>

// A look at the head of a file before it is opened: its kind, and for a project its title and
// description. Headless.
namespace ProjectFileProbe {

// The file-type code: 1 older project, 2 program, 3 positions, 4 parameters, 5 script, 6 servo
// trace, 7 project, 12 to 14 older header-less program, positions and parameter files, 0 not
// recognised, minus the error number when the file cannot be read (-53 no such file, -76 no
// such folder, -62 the file ended before its title).
int GetMCFileType(const QString &path);

// What a project file's header gives: the title and the description, its lines joined by CR LF
// as the project holds them.
struct ProjectHeader
{
    QString title;
    QString description;
};
// Nothing when the file cannot be read or holds no title line.
std::optional<ProjectHeader> readProjectHeader(const QString &path);

// The text that tells the user a file error by its number (53 file not found ...).
QString runTimeErrorText(int number);

} // namespace ProjectFileProbe
