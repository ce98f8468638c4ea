#pragma once

#include <QByteArray>
#include <QString>

namespace velumo {

// What reading the start of a file gave: the bytes read, or the system's error number and
// whether the opening or the reading failed (a folder fails to open, with EISDIR).
struct FileBytes
{
    enum class Failed { Nothing, Opening, Reading };

    QByteArray bytes;
    Failed failed = Failed::Nothing;
    int error = 0;

    explicit operator bool() const { return failed == Failed::Nothing; }
};

// Up to `limit` bytes from the start of the file at `path`, read with the system's own calls
// straight into a buffer of the file's size. Reading a small file this way costs less than
// setting up a file object for it; a single read of the whole limit would reserve that much
// for every small file. A file that does not tell its size (or grows) is read in pieces that
// double.
FileBytes readFileBytes(const QString &path, qint64 limit);

} // namespace velumo
