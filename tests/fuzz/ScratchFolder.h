#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace velumo::fuzzing {

// The template of the folder in which a target writes the one file it hands to a reader that
// takes only a path: in memory where the system offers it, so that writing the file, and the
// sync of a reader's atomic save, cost no disk time for each input.
inline QString scratchFolderTemplate()
{
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    const QString parent = memory.isDir() && memory.isWritable() ? memory.filePath()
                                                                 : QDir::tempPath();
    return parent + QStringLiteral("/velumo-fuzz-XXXXXX");
}

} // namespace velumo::fuzzing
