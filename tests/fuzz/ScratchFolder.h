#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstddef>
#include <cstdint>

#include <fcntl.h>
#include <unistd.h>

namespace velumo::fuzzing {

// The template of the folder in which a target writes the one file it hands to a reader that
// takes only a path: in memory where the system offers it, so that writing the file, and the
// sync of a reader's atomic save, cost no disk time for each input.
inline QString scratchFolderTemplate()
{
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    const QString parent
            = memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
    return parent + QStringLiteral("/velumo-fuzz-XXXXXX");
}

// Writes the input as the whole of the file at `path`, the file a target hands to a reader that
// takes only a path, with the system's own calls: a file object costs more to set up than writing
// a small input. False when the file cannot be written whole.
inline bool writeScratchFile(const QString &path, const uint8_t *bytes, size_t size)
{
    const int file = ::open(QFile::encodeName(path).constData(),
                            O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0)
        return false;
    size_t written = 0;
    while (written < size) {
        const ssize_t got = ::write(file, bytes + written, size - written);
        if (got <= 0)
            break;
        written += size_t(got);
    }
    return ::close(file) == 0 && written == size;
}

} // namespace velumo::fuzzing
