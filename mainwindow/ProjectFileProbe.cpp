/*
 * Passes file questions on to FileHandling and the project header reader; a header without a title
 * gives nothing, while a missing description becomes an empty text.
 */
#include "mainwindow/ProjectFileProbe.h"

#include "core/FileHandling.h"
#include "project/ProjectHeader.h"

namespace ProjectFileProbe {

int GetMCFileType(const QString &path)
{
    return FileHandling::GetMCFileType(path);
}

std::optional<ProjectHeader> readProjectHeader(const QString &path)
{
    const velumo::ProjectHeader header = velumo::readProjectHeader(path);
    if (!header.title)
        return std::nullopt;
    return ProjectHeader{*header.title, header.description.value_or(QString())};
}

} // namespace ProjectFileProbe

QString ProjectFileProbe::runTimeErrorText(int number)
{
    return FileHandling::errorText(number);
}
